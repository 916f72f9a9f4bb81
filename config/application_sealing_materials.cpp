// Whether the instrument's sealing materials withstand a fluid at process conditions.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/required_object.h"
#include "config/sealing_materials.h"
#include "datamodel/fluid_set_mixture.h"
#include "fluid/engine/application.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

// Judges whether the seals named in the instrument's sSeals text withstand a fluid at a given
// temperature and pressure, and words the refusal when they do not. SealingRefusal drives this:
// SealedFluids lists the fluids to judge, CheckSealingMaterialCompatibility compares the
// instrument's material codes with those suited to each fluid, and a limit sentence may follow the
// warning. Errors travel as returned text, empty meaning success, while the warning comes back
// separately until SealingRefusal returns whichever of the two it meets first.
constexpr const char* kApplicationSealingMaterialsModule = "Application";
constexpr const char* kUnknownPosition =
    "Requested sealing material position is unknown. Please check for a new version of this software.";
// Asked for a position that has no item of its own.
constexpr std::size_t kNoSuchItem = 1000;

// The comma-separated items as they stand; an empty text has none.
std::vector<std::string> SplitAtCommas(const std::string& sText) {
  // Items are neither trimmed nor dropped, so each keeps its place: "A,,B" gives "A", an empty
  // item and "B", and "A," gives "A" and an empty item.
  std::vector<std::string> asItems;
  if (sText.empty()) return asItems;
  std::size_t begin = 0;
  for (std::size_t comma = sText.find(','); comma != std::string::npos; comma = sText.find(',', begin)) {
    asItems.push_back(sText.substr(begin, comma - begin));
    begin = comma + 1;
  }
  asItems.push_back(sText.substr(begin));
  return asItems;
}

std::string IncompatibleText(const std::string& sFluid, SealedFluid sealed, const char* sWhat) {
  const std::string sNamed = sealed == SealedFluid::kMixtureComponent ? "The mixture's component " + sFluid
                                                                      : "The current fluid (" + sFluid + ")";
  return sNamed + " (at actual conditions) is incompatible with the instrument's " + sWhat +
         ". This instrument cannot be used for this fluid at these conditions.";
}

}  // namespace

std::string Application::CheckSealingMaterialCompatibility(const std::string& sFluid, double dTemperatureC,
                                                           double dPressureBara, std::string& sWarning,
                                                           bool& bKnownFluid, SealedFluid sealed) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationSealingMaterialsModule,
                                           "CheckSealingMaterialCompatibility");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  bKnownFluid = false;
  sWarning.clear();
  std::array<bool, 2> abCompatible{};
  std::string sText;
  // The instrument position has to come first: its pass decides bKnownFluid, which the plunger
  // pass then relies on.
  for (const std::int32_t lPosition : {kSealingPositionInstrument, kSealingPositionPlunger}) {
    if (!sText.empty()) break;
    std::int32_t lCode = kUnknownSealingMaterial;
    std::vector<std::int32_t> alCompatible;
    framework::Step(
        sText, [&] { sText = GetInstrumentSealingMaterial(lPosition, lCode); }, onFailure);
    framework::GuardedStep(
        sText,
        [&] {
          // The lookup takes kelvin and pascal, whereas this method is given Celsius and bar.
          sText = GetCompatibleSealingMaterials(lPosition, sFluid, dTemperatureC + kZeroCelsiusK,
                                                dPressureBara * kPaPerBar, alCompatible);
        },
        onFailure);
    if (!sText.empty()) break;
    // The first code of the list tells whether the fluid is known, so the list must not be empty
    // here. For an unknown fluid nothing is compared and no warning is given; bKnownFluid staying
    // false is what tells the caller.
    if (lPosition == kSealingPositionInstrument)
      bKnownFluid = alCompatible.front() != kUnknownSealingMaterial;
    // The position doubles as the index, so the two positions must be 1 and 2 to stay within the
    // array.
    if (bKnownFluid)
      abCompatible[lPosition - 1] = std::ranges::find(alCompatible, lCode) != alCompatible.end();
  }
  if (bKnownFluid) {
    // At most one warning is given: when both positions fail, the plunger is not mentioned
    // separately.
    if (!abCompatible[0]) {
      sWarning = IncompatibleText(sFluid, sealed, "sealing materials");
    } else if (!abCompatible[1]) {
      sWarning = IncompatibleText(sFluid, sealed, "plunger sealing material");
    }
  }
  return sText;
}

std::vector<std::string> Application::SealedFluids(const KVNDataClassic::FluidSet& oTarget) const {
  const std::shared_ptr<KVNDataClassic::Mix> oMix = oTarget.oMix();
  const bool bComponents =
      KVNDataClassic::HoldsMixture(oTarget) && oMix && KVNDataClassic::HasMixtureComponents(*oMix);
  const std::shared_ptr<KVNFluid2::Application> oFluidEngine = components_.FluidEngine();
  // A fluid the fluid engine knows by its name is that fluid, as the calculation takes it, whatever
  // mixture words an earlier mixture left beside it.
  const bool bKnownByName = !KVNDataClassic::HasMixtureEditorsName(oTarget) && oFluidEngine &&
                            !oFluidEngine->FindName(oTarget.sFluid, true).front().empty();
  // Without a fluid engine the name cannot be recognised, so a fluidset that holds mixture
  // components is then judged by them.
  if (!bComponents || bKnownByName) return {oTarget.sFluid};
  std::vector<std::string> asFluids;
  for (std::int32_t i = 0; i < oMix->lMixComponentCount(); ++i) {
    const auto component = oMix->aoMixComponent(i);
    if (component && KVNDataClassic::IsMixtureComponent(*component))
      asFluids.emplace_back(automation::Trim(component->sMixComponentFluidName));
  }
  return asFluids;
}

// The returned text is either an error or a refusal, and the first fluid that yields one ends the
// search. Empty means no fluid was found incompatible, which also covers fluids that are not
// known.
std::string Application::SealingRefusal(const KVNDataClassic::FluidSet& oTarget) {
  for (const std::string& sFluid : SealedFluids(oTarget)) {
    std::string sWarning;
    bool bKnownFluid = false;
    // A fluid other than the fluidset's own is a component of the mixture it holds.
    const SealedFluid sealed =
        automation::EqualsNoCase(automation::Trim(sFluid), automation::Trim(oTarget.sFluid))
            ? SealedFluid::kCurrentFluid
            : SealedFluid::kMixtureComponent;
    std::string sError = CheckSealingMaterialCompatibility(sFluid, oTarget.dFluidTemp, oTarget.dPup, sWarning,
                                                           bKnownFluid, sealed);
    if (!sError.empty()) return sError;
    if (!sWarning.empty()) {
      const std::string sLimit = SealingLimitSentence(sFluid, oTarget.dFluidTemp, oTarget.dPup);
      if (!sLimit.empty()) sWarning.append(" ").append(sLimit);
      return sWarning;
    }
  }
  return {};
}

// On success alCodes holds two codes, the instrument's first and the plunger's second, the latter
// being kNoPlungerSeal where the text names one material. After an error it may hold the first
// code alone, so check the returned text before using the codes.
std::string Application::InstrumentSealingMaterials(std::vector<std::int32_t>& alCodes) {
  alCodes.clear();
  for (const std::int32_t lPosition : {kSealingPositionInstrument, kSealingPositionPlunger}) {
    std::int32_t lCode = kUnknownSealingMaterial;
    if (std::string sText = GetInstrumentSealingMaterial(lPosition, lCode); !sText.empty()) return sText;
    alCodes.push_back(lCode);
  }
  return {};
}

std::string Application::SealingLimitSentence(const std::string& sFluid, double dTemperatureC,
                                              double dPressureBara, std::string_view sTaken) {
  const auto advice = SealingAdviceOf(sFluid, dTemperatureC, dPressureBara);
  // The qualification is needed: inside the class the bare name finds this member, which hides the
  // namespace's function.
  return advice ? KVNFluidConfigDLL::SealingLimitSentence(*advice, sTaken) : std::string();
}

std::optional<SealingAdvice> Application::SealingAdviceOf(const std::string& sFluid, double dTemperatureC,
                                                          double dPressureBara) {
  std::vector<std::int32_t> alCodes;
  // A failure to read the materials counts as no advice and its text is dropped, so
  // SealingRefusal's warning then simply goes without the limit sentence.
  if (!InstrumentSealingMaterials(alCodes).empty()) return std::nullopt;
  return KVNFluidConfigDLL::SealingAdviceOf(alCodes, sFluid, dTemperatureC, dPressureBara);
}

// lCode is written only when a material is determined, so the value a caller preset survives an
// error.
std::string Application::GetInstrumentSealingMaterial(std::int32_t lPosition, std::int32_t& lCode) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationSealingMaterialsModule,
                                           "GetInstrumentSealingMaterial");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const std::vector<std::string> asItems =
            SplitAtCommas(Required(Required(oData_.get()).oInstrData().get()).sSeals);
        // One item alone means there is no plunger seal, not a missing entry. An empty text has no
        // items at all, so it passes this test by and ends in the unknown-position text for both
        // positions.
        if (lPosition == kSealingPositionPlunger && asItems.size() == 1) {
          lCode = kNoPlungerSeal;
          return;
        }
        // With "A,B" the instrument position takes "A" and the plunger position "B".
        const std::size_t item = lPosition == kSealingPositionInstrument ? 0
                                 : lPosition == kSealingPositionPlunger  ? 1
                                                                         : kNoSuchItem;
        if (item >= asItems.size()) {
          sText = kUnknownPosition;
          return;
        }
        lCode = SealingMaterialCode(asItems[item]);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::GetCompatibleSealingMaterials(std::int32_t lPosition, const std::string& sFluid,
                                                       double dTemperatureK, double dPressurePa,
                                                       std::vector<std::int32_t>& alCodes) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationSealingMaterialsModule,
                                           "GetCompatibleSealingMaterials");
  std::string sText;
  // A RuntimeError from the lookup becomes the returned text, and alCodes then keeps what it held,
  // since it is assigned only once the lookup has returned.
  framework::Step(
      sText, [&] { alCodes = CompatibleSealingMaterials(lPosition, sFluid, dTemperatureK, dPressurePa); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNFluidConfigDLL
