// What the component asks of the fluid-property library: its fluid handle, property values with
// the liquid codes and the factors to SI units, and the library's error texts.
#include <array>
#include <cstring>

#include "automation/conversions.h"
#include "automation/text.h"
#include "fluid/engine/component.h"
#include "fluid/engine/engine_numbers.h"
#include "fluid/engine/library.h"
#include "fluid/engine/pelorix_module.h"
#include "framework/cls_file_handling.h"

namespace KVNFluid2 {

namespace {

// Handle numbers from which the library is about to run out: a warning above the first, a failure
// above the second.
constexpr std::int32_t kHandleWarningFrom = 948;
constexpr std::int32_t kHandleFailureFrom = 998;
constexpr std::int32_t kHandleCapacity = 999;

// A property the library answers under another code in the liquid, and what its value is
// multiplied by.
struct PropertyCode {
  std::int32_t lProperty;
  std::int32_t lLiquidCode;  // 0: the same code in every phase
  double dFactor;
};
constexpr std::array kPropertyCodes{
    PropertyCode{3, 0, kPaPerBar},
    // The library keeps the liquid cv under its own code; code 6 is the kinematic viscosity.
    PropertyCode{5, PELORIX_CV_LIQUID, 1000.0},
    PropertyCode{6, 0, 1.0},
    PropertyCode{15, 0, 1000.0},
    PropertyCode{16, PELORIX_DENSITY_LIQUID, 1.0},
    PropertyCode{18, PELORIX_CP_LIQUID, 1000.0},
    PropertyCode{20, PELORIX_VISCOSITY_LIQUID, 1.0},
    PropertyCode{22, PELORIX_CONDUCTIVITY_LIQUID, 1.0},
    PropertyCode{25, 0, 1.0},
    PropertyCode{26, 0, 1.0},
};

const PropertyCode* FindPropertyCode(std::int32_t lProperty) {
  for (const auto& code : kPropertyCodes) {
    if (code.lProperty == lProperty) return &code;
  }
  return nullptr;
}

}  // namespace

void Component::CheckMixtureProperty(std::int32_t lProperty) {
  if (!mixture_) return;
  const char* sName = lProperty == 3    ? "vapor pressure"
                      : lProperty == 25 ? "mol mass"
                      : lProperty == 26 ? "vapor temperature"
                                        : nullptr;
  if (sName != nullptr) {
    Debug().RaiseUserError(kErrMixtureProperty, kProductName,
                           std::string("Can't calculate ") + sName + " for a mixture.");
  }
}

double Component::CalcPelorixProp(std::int32_t lProperty, double dTempK, double dPressPa, std::string& sPhase,
                                  std::string& sMethod, bool bBar) {
  CheckMixtureProperty(lProperty);
  const PelorixModule* pelorix = bPelorixLibLoaded_ ? Pelorix() : nullptr;
  sMethod = "N";
  if (pelorix == nullptr) return -1.0;
  CreateFluidHandle();
  if (sPhase.empty()) {
    std::string sPhaseMethod = bBar ? "Fbar" : "F";
    sPhase = CalculatePhase(dTempK, dPressPa, sPhaseMethod);
  }
  const PropertyCode* code = FindPropertyCode(lProperty);
  std::int32_t lSent = lProperty;
  if (code != nullptr && code->lLiquidCode != 0 && sPhase.find('l') != std::string::npos)
    lSent = code->lLiquidCode;
  double dValue = -1.0;
  const std::int32_t lStatus =
      pelorix->Calculate(lHandle_, lSent, dTempK, bBar ? dPressPa : dPressPa / kPaPerBar, &dValue);
  if (lStatus != 0 || dValue < 0.0) {
    lOxal23LastPelorixError_ = lStatus;
    return -1.0;
  }
  double dFactor = code != nullptr ? code->dFactor : 1.0;
  if (lProperty == 3 && bBar) dFactor = 1.0;
  sMethod = "F";
  return dValue * dFactor;
}

void Component::CreateFluidHandle() {
  const PelorixModule* pelorix = Pelorix();
  if (pelorix == nullptr) return;
  if (lHandle_ == -1) {
    if (mixture_) {
      if (bNewLayout_) {
        const PelorixMixture record = mixture_->NewerRecord();
        lHandle_ = pelorix->CreateMixture(&record);
      } else {
        const PelorixMix record = mixture_->OlderRecord();
        lHandle_ = pelorix->CreateMix(&record);
      }
    } else {
      lHandle_ = pelorix->CreateNewFluidHandle(sName().c_str());
    }
    if (lHandle_ > kHandleWarningFrom) {
      Debug().AddWarning(
          1, kWarnHandlesRunningOut,
          "Please save your work soon and restart the application to prevent further errors (" +
              std::to_string(kHandleCapacity - lHandle_) + " fluid changes left).");
    }
    if (lHandle_ > kHandleFailureFrom) {
      Debug().RaiseUserError(kErrFluidChangeFailed, kProductName,
                             "Fluid change failed. Please restart the application.");
    }
    Debug().LogMsg("Info", "Number of fluid handles in use: " + std::to_string(lHandle_));
  }
  if (lHandle_ < 0) Debug().AddWarning(0, kWarnHandleFailed, HandleWarningText());
}

std::string Component::HandleWarningText() const {
  const std::string sFluid = mixture_ ? std::string("mix") : sName();
  const std::string sError = GetPelorixErrorText(lHandle_);
  return "Could not create PELORIX handle for " + sFluid +
         (sError.empty() ? std::string(".") : ": " + sError);
}

std::string Component::GetPelorixErrorText(std::int32_t lCode) const {
  const PelorixModule* pelorix = Pelorix();
  if (lCode == 0 || pelorix == nullptr) return {};
  char text[PELORIX_ERROR_TEXT_CAPACITY + 1] = {};
  pelorix->GetFLEString(lHandle_, lCode, text);
  return automation::Latin1ToUtf8(
      framework::clsFileHandling::StripTerminator(std::string(text, PELORIX_ERROR_TEXT_CAPACITY)));
}

}  // namespace KVNFluid2
