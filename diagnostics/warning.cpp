#include "diagnostics/warning.h"

#include <optional>

#include "automation/display_number.h"
#include "automation/number_text.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "diagnostics/tagged_text.h"
#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

namespace {

constexpr std::string_view kSource = "KVNDebugDLL.Warning: ";
// The library's product name, the source of the one error raised without a procedure line.
constexpr std::string_view kProductName = "KVNDebug";

constexpr std::int32_t kPressureDifference = 120;
constexpr std::int32_t kNormalVolumeFlow = 710;
constexpr std::int32_t kStandardVolumeFlow = 720;
constexpr std::int32_t kActualVolumeFlow = 730;

// The first failure of one of the renderer's procedures: kept as text while the procedure goes
// on, raised when it ends.
class FirstFailure {
 public:
  explicit FirstFailure(std::string_view procedure) : procedure_(procedure) {}

  // A failure of a call the procedure made: the procedure's line, then the failure's description.
  void Keep(const automation::RuntimeError& failure) {
    if (!found_) Keep(failure.Number(), InternalErrorText(procedure_, {}, failure));
  }
  // A failure the procedure finds itself, in its own words.
  void Keep(std::int32_t number, std::string text) {
    if (found_) return;
    found_ = true;
    number_ = number;
    text_ = std::move(text);
  }
  bool Found() const { return found_; }
  void RaiseIfFound() const {
    if (found_) throw automation::RuntimeError(number_, std::string(kSource), text_);
  }

 private:
  std::string_view procedure_;
  bool found_ = false;
  std::int32_t number_ = 0;
  std::string text_;
};

bool IsVolumeFlow(std::int32_t unitTypeCode) {
  return unitTypeCode == kNormalVolumeFlow || unitTypeCode == kStandardVolumeFlow ||
         unitTypeCode == kActualVolumeFlow;
}

}  // namespace

void Warning::ProcessWarning(std::string& sText) {
  FirstFailure failure("ProcessWarning");
  std::size_t valueAt = 1;
  std::size_t unitAt = 1;
  std::size_t nextAt = 0;
  do {
    const std::string value = ProcessItem(valueAt, sText, "value");
    nextAt = valueAt;
    ProcessItem(nextAt, sText, "value");
    const std::string unit = ProcessItem(unitAt, sText, "unit");
    // A unit found behind the following value belongs to that value.
    const bool ownUnit = unitAt != 0 && !(nextAt > 0 && nextAt < unitAt);
    if (!ownUnit) unitAt = 0;
    PairEdits edits;
    try {
      ReplaceItems(valueAt, unitAt, value, unit, sText, edits);
    } catch (const automation::RuntimeError& raised) {
      failure.Keep(raised);
    }
    for (std::size_t* position : {&valueAt, &unitAt, &nextAt}) edits.Apply(*position);
    if (!ownUnit) unitAt = nextAt;
  } while (nextAt != 0);
  RemoveItemTags(sText, TagCase::kAsWritten);
  failure.RaiseIfFound();
}

std::string Warning::ProcessItem(std::size_t& position, const std::string& sText, std::string_view tag) {
  return FindTaggedItem(position, sText, tag).value_or("");
}

void Warning::ReplaceItems(std::size_t valueAt, std::size_t unitAt, const std::string& sValue,
                           const std::string& sUnit, std::string& sText, PairEdits& edits) {
  std::optional<double> number = automation::ParseNumber(sValue, automation::RegionalSettings::User());
  // A value that is no number is not made into one; it stays as written, and so does its unit.
  if (!number && valueAt >= 1) return;
  if (!number) number = 0;
  std::string displayUnit = sUnit;
  if (unitAt > 0) {
    FirstFailure failure("ReplaceItems");
    std::int32_t fromType = 0;
    try {
      if (!oUnit4App_) throw automation::RuntimeError(automation::error::kObjectNotSet, "oUnit4App");
      fromType = oUnit4App_->GetUnitTypeCode(sUnit);
    } catch (const automation::RuntimeError& raised) {
      failure.Keep(raised);
      failure.RaiseIfFound();
    }
    // An invalid display unit of pressure differences leaves at once, without this line.
    const std::string shown = DisplayUnitOf(fromType);
    if (!shown.empty()) {
      try {
        number = ConvertNumber(*number, sUnit, shown, fromType);
      } catch (const automation::RuntimeError& raised) {
        // A number that could not be converted is not shown in the display unit.
        failure.Keep(raised);
        failure.RaiseIfFound();
      }
      displayUnit = shown;
    }
  }
  const std::string valueText = Var2Str4GUI(*number);
  if (valueAt >= 1) {
    if (const auto delta = ReplaceTaggedContent(sText, valueAt, valueText)) edits.value = {valueAt, *delta};
  }
  if (unitAt >= 1) {
    std::size_t at = unitAt;
    PairEdits{edits.value, {}}.Apply(at);
    if (const auto delta = ReplaceTaggedContent(sText, at, displayUnit)) edits.unit = {at, *delta};
  }
}

double Warning::ConvertNumber(double number, const std::string& sUnit, const std::string& sDisplayUnit,
                              std::int32_t fromType) {
  const std::int32_t toType = oUnit4App_->GetUnitTypeCode(sDisplayUnit);
  ConvertConditions("From", fromType);
  ConvertConditions("To", toType);
  const double fromFactor = GetConvValue(fromType);
  const double toFactor = GetConvValue(toType);
  return oUnit4App_->ConvertUnit(number, sUnit, sDisplayUnit, fromFactor, toFactor);
}

std::string Warning::DisplayUnitOf(std::int32_t unitTypeCode) const {
  struct Family {
    std::int32_t code;
    const std::string Warning::*unit;
  };
  static constexpr Family kFamilies[] = {
      {100, &Warning::sPressUnit_},     {110, &Warning::sPressUnit_},    {200, &Warning::sTempUnit_},
      {400, &Warning::sViscosityUnit_}, {500, &Warning::sOrificeUnit_},  {700, &Warning::sFlowUnit_},
      {710, &Warning::sFlowUnit_},      {720, &Warning::sFlowUnit_},     {730, &Warning::sFlowUnit_},
      {900, &Warning::sHeatCapUnit_},   {1000, &Warning::sDensityUnit_}, {1100, &Warning::sThermalCondUnit_},
  };
  if (unitTypeCode == kPressureDifference) {
    if (sPressUnit_.find("(a)") == std::string::npos && sPressUnit_.find("(g)") == std::string::npos)
      throw automation::RuntimeError(kInvalidPressureUnit, std::string(kProductName),
                                     "Invalid pressure unit: " + sPressUnit_);
    return DifferenceUnitOf(sPressUnit_);
  }
  for (const Family& family : kFamilies)
    if (family.code == unitTypeCode) return this->*family.unit;
  return {};
}

void Warning::ConvertConditions(const std::string& sDirection, std::int32_t unitTypeCode) {
  if (unitTypeCode != kActualVolumeFlow) return;
  FirstFailure failure("ConvertConditions");
  const std::string unit = "ConvertUnit: Unit " + sDirection;
  if (dPress_ == -1 || sPressUnit_.empty())
    failure.Keep(kNoPressureCondition, unit + " requires a pressure condition.");
  if (!failure.Found() && (dTemp_ == -1 || sTempUnit_.empty()))
    failure.Keep(kNoTemperatureCondition, unit + " requires a temperature condition.");
  if (!failure.Found()) {
    try {
      dActualPressPa_ = oUnit4App_->ConvertUnit(dPress_, sPressUnit_, "Pa (a)", 0, 0);
      if (dActualPressPa_ == 0) failure.Keep(kVacuumCondition, unit + " condition can't be vacuum.");
    } catch (const automation::RuntimeError& raised) {
      failure.Keep(raised);
    }
  }
  if (!failure.Found()) {
    try {
      dActualTempK_ = oUnit4App_->ConvertUnit(dTemp_, sTempUnit_, "K", 0, 0);
      if (dActualTempK_ == 0)
        failure.Keep(kAbsoluteZeroCondition, unit + " condition can't be absolute zero point.");
    } catch (const automation::RuntimeError& raised) {
      failure.Keep(raised);
    }
  }
  failure.RaiseIfFound();
}

double Warning::GetConvValue(std::int32_t unitTypeCode) {
  double result = 1;
  if (!IsVolumeFlow(unitTypeCode)) return result;
  FirstFailure failure("GetConvValue");
  if (!oFluid_) {
    failure.Keep(kNoFluid, "Fluid object is needed to calculate the density.");
  } else {
    try {
      result =
          oFluid_->GetUnitTypeConvValue(unitTypeCode, dActualTempK_, dActualPressPa_, sCalcInfo_, sPhase_);
      if (result <= 0)
        failure.Keep(kNoDensity, "The density of " + oFluid_->sName() + " could not be calculated.");
    } catch (const automation::RuntimeError& raised) {
      failure.Keep(raised);
    }
  }
  failure.RaiseIfFound();
  return result;
}

std::string Warning::Var2Str4GUI(double dNumber) {
  return automation::FormatForDisplay(dNumber, automation::RegionalSettings::User()).text;
}

}  // namespace KVNDebugDLL
