// Whether the connected instrument suits the application variant, whether its fluidsets may be
// converted, and which fluidset a conversion starts from. All of them judge data the engine
// already holds; none talks to the instrument.
#include <algorithm>
#include <array>
#include <string>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/fluid_lists.h"
#include "fieldbus_io/capability_word.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kApplicationValidationModule = "Application";

// Bits 0, 1, 2 and 4 of the properties word together: a multi-range/multi-fluid instrument.
constexpr std::int32_t kMultiRangeMultiFluid =
    KVNMultiFluidWriteFB::CapabilityWord::kPolynomial | KVNMultiFluidWriteFB::CapabilityWord::kCurveTable |
    KVNMultiFluidWriteFB::CapabilityWord::kCurveUnitName |
    KVNMultiFluidWriteFB::CapabilityWord::kPropertiesBit3WithoutBit0;
static_assert(kMultiRangeMultiFluid == 23);
// lFluidSetProp of a fluidset a conversion may start from: factory set or actual-fluid calibration.
constexpr std::int32_t kSourceCalibrationBits = 2 | 4;
// The sensor type code the instruments of identity 7 and 8 must have.
constexpr std::int32_t kRequiredSensorTypeCode = 3;

constexpr const char* kNotKorvexWarning = "The instrument is not a KORVEX instrument.";
constexpr const char* kWrongTypeWarning = "The instrument is not of the correct type for this application.";
constexpr const char* kWrongSensorWarning =
    "The sensor of this instrument is not of the correct type for this application.";
constexpr const char* kWrongValveWarning =
    "The valve of this instrument is not supported by this application.";
constexpr const char* kNotZembraWarning = "The instrument is not a ZEMBRA instrument.";
constexpr const char* kNoSourceWarning =
    "No valid source fluidset found. The instrument contains no actual fluid calibration and/or a factory "
    "set "
    "fluidset on its source fluidset position. Conversions from the source fluidset are not possible.";

// How an identity number is judged; a number the table lacks is not supported, with the warning.
struct IdentityRule {
  std::int32_t lIdentNr;
  bool bChecksSensor;  // else the instrument is supported with the wrong-type warning
};
constexpr std::array<IdentityRule, 8> kIdentityRules{
    {{7, true}, {8, true}, {9, false}, {10, false}, {12, false}, {13, false}, {27, false}, {28, false}}};

constexpr std::array<std::int32_t, 19> kAcceptedValveCodes{0,  5,  6,  7,  8,  9,  11, 12, 17, 18,
                                                           20, 21, 36, 40, 42, 44, 46, 54, 59};

bool IsMultiRangeMultiFluid(std::int32_t lInstrProp) {
  return (lInstrProp & kMultiRangeMultiFluid) == kMultiRangeMultiFluid;
}

}  // namespace

void Application::GetSensorTypeCode(std::int32_t lSensorType, std::int32_t& lSensorTypeCode) {
  constexpr std::int32_t kSensorTypeBits = 127;  // bit 7 is a flag of its own
  lSensorTypeCode = lSensorType & kSensorTypeBits;
}

// The identity, sensor and valve warnings reach the user only for a multi-range/multi-fluid
// instrument; an identity the table lacks always does.
std::string Application::ValidateInstrumentForApplication(KVNBusComTalnetDLL::IConversation* /*oCom*/,
                                                          bool& bSupportedInstrument, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationValidationModule,
                                           "ValidateInstrumentForApplication");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  sWarning.clear();
  bSupportedInstrument = true;
  const bool bMultiRangeMultiFluid = IsMultiRangeMultiFluid(lInstrProp_);
  if (lApp_ == 3 || lApp_ == -1) return sText;
  if (lApp_ == 2) {
    bool bKorvex = false;
    framework::Step(
        sText, [&] { bKorvex = InstrData().sKVNModel.starts_with("KX"); }, onFailure);
    if (!bKorvex) {
      sWarning = kNotKorvexWarning;
      bSupportedInstrument = false;
    }
    return sText;
  }
  const IdentityRule* rule = nullptr;
  framework::Step(
      sText,
      [&] {
        const std::int32_t lIdentNr = InstrData().lIdentNr;
        const auto* found = std::ranges::find(kIdentityRules, lIdentNr, &IdentityRule::lIdentNr);
        if (found != kIdentityRules.end()) rule = found;
      },
      onFailure);
  if (rule == nullptr) {
    sWarning = kWrongTypeWarning;
    bSupportedInstrument = false;
  } else if (!rule->bChecksSensor) {
    sWarning = kWrongTypeWarning;
  } else {
    bool bSensorFits = false;
    framework::Step(
        sText,
        [&] {
          std::int32_t lSensorTypeCode = 0;
          GetSensorTypeCode(InstrData().lSensorType, lSensorTypeCode);
          bSensorFits = lSensorTypeCode == kRequiredSensorTypeCode;
        },
        onFailure);
    if (!bSensorFits) sWarning = kWrongSensorWarning;
  }
  if (sWarning.empty() && (lInstrProp_ & kConvertsInInstrument) == 0) {
    framework::Step(
        sText,
        [&] {
          if (std::ranges::find(kAcceptedValveCodes, InstrData().lValveCode) == kAcceptedValveCodes.end()) {
            sWarning = kWrongValveWarning;
          }
        },
        onFailure);
  }
  if (bSupportedInstrument && !bMultiRangeMultiFluid) sWarning.clear();
  return sText;
}

std::string Application::ValidateFluidsetsForApplication(KVNBusComTalnetDLL::IConversation* /*oCom*/,
                                                         bool& bMRMF, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationValidationModule,
                                           "ValidateFluidsetsForApplication");
  sWarning.clear();
  bMRMF = IsMultiRangeMultiFluid(lInstrProp_);
  if (!bMRMF) sWarning = kNotZembraWarning;
  return {};
}

// The source is always the source-fluidset position, whichever fluidset is edited. sWarning is
// only ever set here: the caller passes it empty.
std::string Application::DetermineSourceFluidset(std::int32_t lFluidNr, std::int32_t& lFluidNrSource,
                                                 bool& bRequiresReadSourceFluidset, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationValidationModule,
                                           "DetermineSourceFluidset");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  bRequiresReadSourceFluidset = true;
  lFluidNrSource = kPrimaryFluidNr;
  framework::Step(
      sText, [&] { Slot(lFluidNr); }, onFailure);
  bool bValidSource = false;
  framework::Step(
      sText, [&] { bValidSource = (Slot(kPrimaryFluidNr).lFluidSetProp & kSourceCalibrationBits) != 0; },
      onFailure);
  if (!bValidSource) sWarning = kNoSourceWarning;
  bRequiresReadSourceFluidset = !reads_.bRead(kPrimaryFluidNr);
  reads_.EditorOpensOn(lFluidNr);
  return sText;
}

}  // namespace KVNFluidConfigDLL
