// A component that stands for a mixture: its definition with the checks of names and fractions,
// the definition handed back, the library's text of it and the molar mass from its components.
#include <cstring>

#include "automation/conversions.h"
#include "automation/text.h"
#include "fluid/engine/application.h"
#include "fluid/engine/component.h"
#include "fluid/engine/engine_numbers.h"
#include "fluid/engine/library.h"
#include "fluid/engine/pelorix_module.h"
#include "framework/cls_file_handling.h"

namespace KVNFluid2 {

namespace {

const framework::modMain& MixtureMain() { return ThisLibrary().Main(); }

// The mixture's letter after a component's: "N" stays until a later success, "D" once reached stays.
void CombineMixMethod(KVNDebugDLL::Application& debug, const std::string& sProperty,
                      const std::string& sComponent, const std::string& sAsked,
                      const std::string& sComponentMethod, std::string& sMixMethod) {
  if (sComponentMethod == "N") {
    sMixMethod = "N";
    debug.AddWarning(0, kWarnMixtureComponent,
                     sAsked + ": Can't calculate " + sProperty + " for " + sComponent + " in mixture.");
    return;
  }
  if (sComponentMethod == sMixMethod) return;
  if (sComponentMethod == "D" && sMixMethod == "F") {
    sMixMethod = "D";
  } else if (sMixMethod != "D") {
    sMixMethod = sComponentMethod;
  }
}

}  // namespace

void Component::SetMixData(std::int32_t lMixType, const std::vector<std::string>& asFluid,
                           const std::vector<double>& adFraction, double dTempK, double dPressPa,
                           bool bNewLayout) {
  Procedure("SetMixData", [&] {
    bNewLayout_ = bNewLayout;
    const std::int32_t lMode = MixtureDefinition::ModeOf(lMixType);
    if (lMode == 0) {
      mixture_.reset();
      return;
    }
    if (asFluid.size() > MixtureDefinition::kMaxComponents || adFraction.size() < asFluid.size()) {
      throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName,
                                     "A mixture holds at most " +
                                         std::to_string(MixtureDefinition::kMaxComponents) +
                                         " components, each with its fraction.");
    }
    MixtureDefinition definition;
    definition.lMode = lMode;
    definition.dTempK = dTempK;
    definition.dPressBar = dPressPa / kPaPerBar;
    const std::size_t maxLength = MixtureDefinition::MaxNameLength(bNewLayout);
    double dSum = 0.0;
    for (std::size_t i = 0; i < asFluid.size(); ++i) {
      const std::string& sFluid = asFluid[i];
      const double dFraction = adFraction[i];
      definition.components.push_back({sFluid, dFraction});
      if (sFluid.size() > maxLength) {
        Debug().AddWarning(0, kWarnMixtureNameLength,
                           "Length of fluid structure formula '" + sFluid + "' must be less than " +
                               std::to_string(maxLength) + " characters.");
      }
      if (MixtureMain().IsDoubleLess(dFraction, 0.0) || MixtureMain().IsDoubleGreater(dFraction, 1.0)) {
        Debug().AddWarning(0, kWarnMixtureFraction,
                           "Fraction (" + automation::CStr(dFraction * 100.0) +
                               " must be between 0 and 100% for fluid '" + sFluid + "'.");
      }
      dSum += dFraction;
    }
    if (!MixtureMain().IsDoubleEqual(dSum, 1.0))
      Debug().AddWarning(0, kWarnMixtureSum, "Sum of fractions must be 100%.");
    mixture_ = std::move(definition);
  });
}

void Component::GetMixData(std::int32_t& lMixType, std::vector<std::string>& asFluid,
                           std::vector<double>& adFraction, double& dTempK, double& dPressPa) const {
  Procedure("GetMixData", [&] {
    dTempK = dPressPa = -1.0;
    if (!mixture_) {
      lMixType = 0;
      asFluid.assign(1, std::string());
      adFraction.assign(1, -1.0);
      return;
    }
    lMixType = mixture_->lMixType();
    asFluid.clear();
    adFraction.clear();
    for (const auto& component : mixture_->components) {
      asFluid.push_back(component.sName);
      adFraction.push_back(component.dFraction);
    }
    if (lMixType == 1) {
      dTempK = mixture_->dTempK;
      dPressPa = mixture_->dPressBar * kPaPerBar;
    }
  });
}

std::string Component::GetMixInfoLine() {
  return Procedure("GetMixInfoLine", [&]() -> std::string {
    if (!mixture_) return {};
    const PelorixModule* pelorix = Pelorix();
    if (pelorix == nullptr) {
      throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName,
                                     "The fluid-property library is not loaded.");
    }
    char text[PELORIX_MIX_INFO_CAPACITY + 1] = {};
    std::int32_t lStatus = 0;
    if (bNewLayout_) {
      const PelorixMixture record = mixture_->NewerRecord();
      lStatus = pelorix->CreateMixtureInfo(text, &record);
    } else {
      const PelorixMix record = mixture_->OlderRecord();
      lStatus = pelorix->CreateMixInfo(text, &record);
    }
    if (lStatus < 0) Debug().RaiseUserError(kErrMixtureText, kProductName, GetPelorixErrorText(lStatus));
    const std::string sLine =
        framework::clsFileHandling::StripTerminator(std::string(text, PELORIX_MIX_INFO_CAPACITY));
    return std::string(automation::Trim(automation::Latin1ToUtf8(sLine)));
  });
}

double Component::CalculateMixMolMass(std::string& sMethod) {
  const bool bBar = sMethod.size() >= 4 && sMethod.substr(1, 3) == "bar";
  const std::string sLetter = sMethod.substr(0, 1);
  const std::string sAsked = sLetter + (bBar ? "bar" : "");
  sMethod = sLetter;
  if (sLetter == "S") {
    sMethod = "N";
    return -1.0;
  }
  const double dTempK = mixture_->dTempK;
  const double dPress = bBar ? mixture_->dPressBar : mixture_->dPressBar * kPaPerBar;
  const bool bVolume = mixture_->lMixType() == 1;
  std::string sPhase;
  if (bVolume) {
    std::string sPhaseMethod = sAsked;
    sPhase = CalculatePhase(dTempK, dPress, sPhaseMethod);
    if (sPhase == "Mixed") {
      Debug().RaiseUserError(kErrMixtureMixedPhases, kProductName,
                             sLetter + ": Mixture contains fluid in different phases.");
    }
    if (sPhase == "#N/A") {
      Debug().RaiseUserError(kErrMixturePhaseMissing, kProductName,
                             sLetter + ": Phase of mixture is not available.");
    }
  }
  std::string sMixMethod;
  std::vector<double> amounts;
  std::vector<double> molMasses;
  double dSum = 0.0;
  bool bComponentMissing = false;
  for (const auto& item : mixture_->components) {
    double dDensity = 1.0;
    double dMolMass = 0.0;
    {
      // Each component is released at once, so that it holds no library handle afterwards.
      std::string sFluid = item.sName;
      const auto component = oApplication_->CreateName(sFluid);
      std::string sComponentMethod = sAsked;
      dMolMass = component->CalculateMolMassKgMol(sComponentMethod);
      CombineMixMethod(Debug(), "molmass", item.sName, sAsked, sComponentMethod, sMixMethod);
      bComponentMissing = bComponentMissing || sComponentMethod == "N";
      if (bVolume) {
        sComponentMethod = sAsked;
        std::string sComponentPhase = sPhase;
        dDensity = component->CalculateDensityKgm3(dTempK, dPress, sComponentMethod, sComponentPhase);
        CombineMixMethod(Debug(), "density", item.sName, sAsked, sComponentMethod, sMixMethod);
        bComponentMissing = bComponentMissing || sComponentMethod == "N";
      }
    }
    double dAmount = item.dFraction;
    if (mixture_->lMixType() == 1) dAmount = item.dFraction * dDensity / dMolMass;
    if (mixture_->lMixType() == 2) dAmount = item.dFraction / dMolMass;
    amounts.push_back(dAmount);
    molMasses.push_back(dMolMass);
    dSum += dAmount;
  }
  // A component without a molar mass (or density) leaves the mixture without one, rather than a
  // sum of whatever the others give.
  if (bComponentMissing) {
    sMethod = "N";
    return -1.0;
  }
  if (mixture_->lMixType() == 3 || dSum == 0.0) dSum = 1.0;
  double dMolMass = 0.0;
  for (std::size_t i = 0; i < amounts.size(); ++i) dMolMass += amounts[i] / dSum * molMasses[i];
  sMethod = sMixMethod;
  return dMolMass;
}

}  // namespace KVNFluid2
