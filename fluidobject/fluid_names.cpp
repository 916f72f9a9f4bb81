// Loading a fluid by name or a mixture by its text, the mixture's data, and the engine's view of
// other fluids.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <utility>

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "fluidobject/fluid.h"
#include "fluidobject/status_letters.h"
#include "framework/raising_procedure.h"
#include "framework/text_procedure.h"

namespace Oxal3 {
namespace {

constexpr const char* kFluidNamesModule = "Oxal3::Fluid";
// The engine's name of the fluid whose properties come from the user alone.
constexpr const char* kCustomFluid = "Custom";

// The time of day as text: a name no fluid has, so the next load is never skipped.
std::string TimeOfDayText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::string WithoutNul(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

}  // namespace

void Fluid::bIsMix(bool value) {
  if (value != bIsMix_) sFluid_ = TimeOfDayText();
  bIsMix_ = value;
}

void Fluid::sFluid(const std::string& value) {
  const framework::TextProcedure trace(DebugObject(), kFluidNamesModule, "Fluid");
  framework::RaisingProcedure(DebugObject(), std::string(kFluidNamesModule) + ".sFluid", [&] {
    std::string sName(automation::Trim(value));
    if (sName.empty()) return;
    try {
      const bool bLoaded = bIsMix_ ? LoadMixture(sName) : LoadSingleFluid(sName);
      if (!bLoaded) return;
    } catch (...) {
      // A failed load leaves no fluid, so the same name loads afresh next time.
      engineFluid_.reset();
      sFluid_.clear();
      bIsFluidLoaded_ = false;
      throw;
    }
    sFluid_ = sName;
    sCalcInfo_ = kAllUnknown;
    sInfo_ = kAllUnknown;
  });
}

bool Fluid::LoadMixture(std::string& sName) {
  if (sMixInfo_ == sLoadedMixInfo_) return false;
  sFluid_.clear();
  std::string sMixInfo = sMixInfo_;
  CloseFluid();
  sMixInfo_ = std::move(sMixInfo);
  CreateMix();
  bIsFluidLoaded_ = true;
  sLoadedMixInfo_ = sMixInfo_;
  sName = engineFluid_->sName();
  return true;
}

bool Fluid::LoadSingleFluid(std::string& sName) {
  if (sName == sFluid_) return false;
  sLoadedMixInfo_.clear();
  CloseFluid();
  const std::vector<std::string> asMatch = Engine().FindName(sName, true);
  if (asMatch.empty() || asMatch.front().empty()) {
    // Not a fluid of the library or the database under that name: a custom fluid that carries the
    // name, as the fluid records make it, so a fluid the user describes under a name of his own is
    // calculated from the properties he gives. The name stays the caller's.
    std::string sEngineName = kCustomFluid;
    engineFluid_ = Engine().CreateName(sEngineName, sName);
  } else {
    engineFluid_ = Engine().CreateName(sName, {});
    sName = engineFluid_->sName();
  }
  bIsFluidLoaded_ = true;
  return true;
}

void Fluid::CreateMix() {
  framework::RaisingProcedure(DebugObject(), std::string(kFluidNamesModule) + ".CreateMix", [&] {
    bIsMix_ = false;
    // The engine names the fluid it makes of the text ("Mix"); the fluid keeps the text it was made
    // of, which a copy of it is made of in turn.
    std::string sMixText = sMixInfo_;
    engineFluid_ = Engine().CreateName(sMixText, lMixType_, asMixFluids_, adMixFraction_, dMixTempK_,
                                       dMixPressPa_, "Mixture");
    bIsMix_ = !asMixFluids_.empty() && !asMixFluids_.front().empty() && lMixType_ != 0;
    lNrOfMixFluids_ = static_cast<std::int32_t>(asMixFluids_.size());
  });
}

std::string Fluid::SetMixData(const std::string& sMix) {
  const framework::TextProcedure procedure(DebugObject(), kFluidNamesModule, "SetMixData");
  sMixInfo_ = automation::Trim(sMix);
  bIsMix_ = !sMixInfo_.empty();
  lMixType_ = 0;
  return {};
}

void Fluid::GetMixData(std::int32_t& lMixType, std::int32_t& lNrOfMixFluids,
                       std::vector<std::string>& asMixFluids, std::vector<double>& adFraction,
                       double& dMixTempK, double& dMixPressPa) const {
  lMixType = lMixType_;
  lNrOfMixFluids = lNrOfMixFluids_;
  asMixFluids = asMixFluids_;
  adFraction = adMixFraction_;
  dMixTempK = dMixTempK_;
  dMixPressPa = dMixPressPa_;
}

double Fluid::dMolMassMix() {
  const framework::TextProcedure procedure(DebugObject(), kFluidNamesModule, "dMolMassMix");
  if (!bIsMix_) return -1;
  double dResult = -1;
  std::string sText;
  framework::Step(
      sText,
      [&] {
        std::string sMethod = "Fbar";
        dResult = LoadedFluid().CalculateMolMassKgMol(sMethod);
      },
      [&](const automation::RuntimeError& failure) {
        dResult = -1;
        return procedure.Error(failure);
      });
  return dResult;
}

std::string Fluid::CheckNameAndGetLongName(std::string& sFluid, std::string& sLongName) {
  const framework::TextProcedure procedure(DebugObject(), kFluidNamesModule, "CheckNameAndGetLongName");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const std::shared_ptr<EngineFluid> oTemporary = Engine().CreateName(sFluid, {});
        sFluid = oTemporary->sName();
        sLongName = oTemporary->sLongName();
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Fluid::GetPrivateMolMassOrDensity(const std::string& sFluid) {
  double dMolMassKgmol = -1;
  return GetPrivateMolMassOrDensity(sFluid, dMolMassKgmol);
}

std::string Fluid::GetPrivateMolMassOrDensity(const std::string& sFluid, double& dMolMassKgmol) {
  double dDensity = -1;
  return GetPrivateMolMassOrDensity(sFluid, dMolMassKgmol, -1, -1, dDensity);
}

std::string Fluid::GetPrivateMolMassOrDensity(const std::string& sFluid, double& dMolMassKgmol, double dTempK,
                                              double dPressBara, double& dDensity) {
  const framework::TextProcedure procedure(DebugObject(), kFluidNamesModule, "GetPrivateMolMassOrDensity");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::shared_ptr<EngineFluid> oTemporary;
  framework::Step(
      sText,
      [&] {
        std::string sName(automation::Trim(WithoutNul(sFluid)));
        oTemporary = Engine().CreateName(sName, {});
      },
      onFailure);
  if (dMolMassKgmol != -1 && sText.empty()) {
    framework::Step(
        sText,
        [&] {
          std::string sMethod = "Fbar";
          dMolMassKgmol = oTemporary->CalculateMolMassKgMol(sMethod);
        },
        [&](const automation::RuntimeError& failure) {
          dMolMassKgmol = -1;
          return onFailure(failure);
        });
  }
  if (dDensity != -1 && sText.empty()) {
    framework::Step(
        sText,
        [&] {
          std::string sMethod = "Fbar";
          std::string sPhase;
          dDensity = oTemporary->CalculateDensityKgm3(dTempK, dPressBara, sMethod, sPhase);
        },
        [&](const automation::RuntimeError& failure) {
          dDensity = -1;
          return onFailure(failure);
        });
  }
  return sText;
}

}  // namespace Oxal3
