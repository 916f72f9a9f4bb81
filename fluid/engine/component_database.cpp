// Method "D": a property from the formula records (component type 110) the look-up database keeps
// for a pure fluid, tried by priority among those whose range holds the conditions: a constant, a
// density by corresponding states, a polynomial in temperature and pressure, or the Antoine equation
// for vapour temperature and pressure.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "automation/conversions.h"
#include "db/lookup/component.h"
#include "fluid/engine/component.h"
#include "fluid/engine/corresponding_states.h"
#include "fluid/engine/engine_numbers.h"
#include "fluid/engine/library.h"

namespace KVNFluid2 {

namespace {

const framework::modMain& Main() { return ThisLibrary().Main(); }

std::string Text(double value) { return automation::CStr(value); }

automation::Variant Item(const KVNLookupDB::Component& record, const std::string& sKey) {
  const auto item = record.oData(sKey);
  if (!item) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName,
                                   "Property '" + sKey + "' is missing in a fluid property record.");
  }
  return item->vntValue();
}

double Number(const KVNLookupDB::Component& record, const std::string& sKey) {
  return automation::CDbl(Item(record, sKey));
}

double Element(const KVNLookupDB::Component& record, const std::string& sKey, std::size_t index) {
  const automation::Variant list = Item(record, sKey);
  const automation::VariantArray* array = list.Array();
  if (array == nullptr || index >= array->elements.size()) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName,
                                   "Property '" + sKey + "' has no element " + std::to_string(index) + ".");
  }
  return automation::CDbl(array->elements[index]);
}

double Log10(double x) { return std::log(x) / std::log(10.0); }

// Where a record of formula 1 to 3 holds, judged as its range check judges it.
struct RecordRange {
  double dPressMin;
  double dPressMax;
  double dTempMin;
  double dTempMax;

  // A pressure that is no number fails the lower bound, as a temperature that is none does below.
  bool PressTooLow(double dPressPa) const {
    return std::isnan(dPressPa) || Main().IsDoubleLess(dPressPa, dPressMin);
  }
  bool PressTooHigh(double dPressPa) const { return Main().IsDoubleGreater(dPressPa, dPressMax); }
  bool TempTooLow(double dTempK) const { return !(dTempK >= dTempMin); }
  bool TempTooHigh(double dTempK) const { return dTempK > dTempMax; }
  bool Holds(double dTempK, double dPressPa) const {
    return !PressTooLow(dPressPa) && !PressTooHigh(dPressPa) && !TempTooLow(dTempK) && !TempTooHigh(dTempK);
  }
  // How far the temperature lies outside the range; 0 inside it.
  double TempDistance(double dTempK) const { return std::max({dTempMin - dTempK, dTempK - dTempMax, 0.0}); }
};

RecordRange RangeOf(const KVNLookupDB::Component& record) {
  return {Number(record, "dPressMin"), Number(record, "dPressMax"), Number(record, "dTempMin"),
          Number(record, "dTempMax")};
}

// Formulas 4 and 5 hold wherever their arguments are valid; the others within their range.
bool HasRange(const KVNLookupDB::Component& record) {
  const std::int32_t lFormula = automation::CLng(Item(record, "lFormula"));
  return lFormula >= 1 && lFormula <= 3;
}

using RecordsByPriority = std::map<std::int32_t, std::shared_ptr<KVNLookupDB::Component>>;

// The records to run, by priority: those whose range holds the conditions, since a property may
// have records for different ranges (a condensing gas's region is no rectangle); where none holds
// them, the one that comes nearest, whose range check then names its limit: the one nearest in
// temperature, and of those the one reaching the highest pressure, so that the limit named is how
// far the fluid's data reach at that temperature.
std::vector<std::shared_ptr<KVNLookupDB::Component>> RecordsToRun(const RecordsByPriority& byPriority,
                                                                  double dTempK, double dPressPa) {
  std::vector<std::shared_ptr<KVNLookupDB::Component>> holding;
  std::shared_ptr<KVNLookupDB::Component> nearest;
  double dNearestDistance = 0;
  double dNearestPressMax = 0;
  for (const auto& [lPriority, record] : byPriority) {
    if (!HasRange(*record)) {
      holding.push_back(record);
      continue;
    }
    const RecordRange range = RangeOf(*record);
    if (range.Holds(dTempK, dPressPa)) holding.push_back(record);
    const double dDistance = range.TempDistance(dTempK);
    if (!nearest || dDistance < dNearestDistance ||
        (dDistance == dNearestDistance && range.dPressMax > dNearestPressMax)) {
      nearest = record;
      dNearestDistance = dDistance;
      dNearestPressMax = range.dPressMax;
    }
  }
  if (holding.empty() && nearest) holding.push_back(nearest);
  return holding;
}

// The records of the property by priority; a later record of the same priority replaces an
// earlier one, and a priority no record has is passed over.
RecordsByPriority RecordsOf(const automation::Variant& records, std::int32_t lProperty) {
  RecordsByPriority byPriority;
  if (const automation::VariantArray* array = records.Array()) {
    for (const auto& element : array->elements) {
      const auto ref = element.If<automation::ObjectRef>();
      const auto record = ref != nullptr ? ref->As<KVNLookupDB::Component>() : nullptr;
      if (!record) continue;
      if (automation::CLng(Item(*record, "lProperty")) != lProperty) continue;
      byPriority[automation::CLng(Item(*record, "lPriority"))] = record;
    }
  }
  return byPriority;
}

}  // namespace

double Component::DoubleItem(const std::string& sKey) const {
  return automation::CDbl(oData(sKey)->vntValue());
}

std::optional<TemperatureSpanK> Component::RecordTemperatureSpanK(std::int32_t lProperty, double dPressPa) {
  return Procedure("RecordTemperatureSpanK", [&]() -> std::optional<TemperatureSpanK> {
    if (bCustom_ || mixture_ || lProperty == kMolMass || !data_.Contains("aoFluidProperty"))
      return std::nullopt;
    std::optional<TemperatureSpanK> span;
    for (const auto& [lPriority, record] : RecordsOf(oData("aoFluidProperty")->vntValue(), lProperty)) {
      // A record without a range holds at every temperature: nothing bounds the property.
      if (!HasRange(*record)) return std::nullopt;
      const RecordRange range = RangeOf(*record);
      if (range.PressTooLow(dPressPa) || range.PressTooHigh(dPressPa)) continue;
      if (!span) span = TemperatureSpanK{range.dTempMin, range.dTempMax};
      span->dLowest = std::min(span->dLowest, range.dTempMin);
      span->dHighest = std::max(span->dHighest, range.dTempMax);
    }
    return span;
  });
}

double Component::CalcDBProp(std::int32_t lProperty, double dTempK, double dPressPa, std::string& sPhase,
                             std::string& sMethod) {
  const bool bRuntimeErrorOnEntry = Debug().IsRuntimeError();
  try {
    CheckMixtureProperty(lProperty);
    if (lProperty == kMolMass) {
      const double dValue = DoubleItem("dMolMass");
      if (dValue != -1.0) sMethod = "D";
      return dValue;
    }
    const RecordsByPriority byPriority = RecordsOf(oData("aoFluidProperty")->vntValue(), lProperty);
    double dValue = -1.0;
    for (const auto& record : RecordsToRun(byPriority, dTempK, dPressPa)) {
      if (sPhase.empty()) sPhase = automation::CStr(Item(*record, "sPhase"));
      dValue = RunFormula(*record, dTempK, dPressPa);
      // Neither 0 nor a value beyond the range of numbers (an overflow, the Antoine pole) is a
      // property's value.
      if (dValue == 0.0 || !std::isfinite(dValue)) dValue = -1.0;
      if (dValue != -1.0) break;
    }
    if (dValue != -1.0) sMethod = "D";
    return dValue;
  } catch (...) {
    const automation::RuntimeError failure = automation::ToRuntimeError(std::current_exception());
    // A range or argument error stays held for the caller to read; any other is dropped.
    Debug().IsErrorNow(failure);
    if (!bRuntimeErrorOnEntry && Debug().IsRuntimeError()) Debug().ClearError();
    const std::int32_t lUserError = failure.Number() & 0xFFFF;
    if (Debug().IsUserError(lUserError)) lHeldFormulaError_ = lUserError;
    sMethod = "N";
    return -1.0;
  }
}

double Component::RunFormula(const KVNLookupDB::Component& record, double dTempK, double dPressPa) {
  const std::int32_t lFormula = automation::CLng(Item(record, "lFormula"));
  switch (lFormula) {
    case 1:
      return CalcDBFormula1(record, dTempK, dPressPa);
    case 2:
      return CalcDBFormula2(record, dTempK, dPressPa);
    case 3:
      return CalcDBFormula3(record, dTempK, dPressPa);
    case 4:
    case 5:
      return CalcDBFormula4Or5(record, lFormula, dTempK, dPressPa);
    default:
      return -1.0;
  }
}

void Component::CheckRange(const KVNLookupDB::Component& record, double dTempK, double dPressPa) {
  const RecordRange range = RangeOf(record);
  const std::string sPressure =
      "Pressure (<value>" + Text(dPressPa) + "</value> <unit>Pa (a)</unit>) must be ";
  const std::string sTemperature = "Temperature (<value>" + Text(dTempK);
  constexpr const char* kTail = " for fluid property calculation.";
  if (range.PressTooLow(dPressPa)) {
    Debug().RaiseUserError(
        kErrPressureTooLow, kProductName,
        sPressure + "greater than <value>" + Text(range.dPressMin) + "</value> <unit>Pa (a)</unit>" + kTail);
  }
  if (range.PressTooHigh(dPressPa)) {
    Debug().RaiseUserError(
        kErrPressureTooHigh, kProductName,
        sPressure + "less than <value>" + Text(range.dPressMax) + "</value> <unit>Pa (a)</unit>" + kTail);
  }
  if (range.TempTooLow(dTempK)) {
    Debug().RaiseUserError(kErrTempTooLow, kProductName,
                           sTemperature + "</value> <unit>K</unit>) must be greater than <value>" +
                               Text(range.dTempMin) + "</value> <unit>K</unit>" + kTail);
  }
  if (range.TempTooHigh(dTempK)) {
    Debug().RaiseUserError(kErrTempTooHigh, kProductName,
                           sTemperature + " </value> <unit>K</unit>) must be less than <value>" +
                               Text(range.dTempMax) + "</value> <unit>K</unit>" + kTail);
  }
}

double Component::CalcDBFormula1(const KVNLookupDB::Component& record, double dTempK, double dPressPa) {
  CheckRange(record, dTempK, dPressPa);
  return Number(record, "dValue");
}

double Component::CalcDBFormula2(const KVNLookupDB::Component& record, double dTempK, double dPressPa) {
  CheckRange(record, dTempK, dPressPa);
  const CriticalConstants fluid{DoubleItem("dMolMass"), DoubleItem("dAcentricFactor"),
                                DoubleItem("dPressCritical"), DoubleItem("dTempCritical")};
  const double dDensity = CorrespondingStatesDensityKgm3(fluid, dTempK, dPressPa);
  if (std::isnan(dDensity)) {
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kProductName);
  }
  return dDensity;
}

double Component::CalcDBFormula3(const KVNLookupDB::Component& record, double dTempK, double dPressPa) {
  CheckRange(record, dTempK, dPressPa);
  const double t = dTempK - 273.15;
  const double x = dPressPa / kPaPerBar - 1.0;
  return Element(record, "adPolynomial", 0) + Element(record, "adPolynomial", 1) * t +
         Element(record, "adPolynomial", 2) * x + Element(record, "adPolynomial", 3) * t * x;
}

double Component::CalcDBFormula4Or5(const KVNLookupDB::Component& record, std::int32_t lFormula,
                                    double dTempK, double dPressPa) {
  const double A = Element(record, "adAntoine", 0);
  const double B = Element(record, "adAntoine", 1);
  const double C = Element(record, "adAntoine", 2);
  if (lFormula == 4) {
    const std::string sPressure =
        "Vapor pressure (<value>" + Text(dPressPa) + "</value> <unit>Pa (a)</unit>) must be ";
    if (std::isnan(dPressPa) || Main().IsDoubleLessOrEqual(dPressPa, 0.0)) {
      Debug().RaiseUserError(kErrVaporPressureNotPositive, kProductName,
                             sPressure + "greater than <value>0</value> <unit>Pa (a)</unit>.");
    }
    const double L = Log10(dPressPa / kPaPerBar);
    if (Main().IsDoubleLessOrEqual(A, L)) {
      Debug().RaiseUserError(
          kErrVaporPressureTooHigh, kProductName,
          sPressure + "less than <value>" + Text(std::pow(10.0, A) * kPaPerBar) + "</value>.");
    }
    return (C * L - A * C - B) / (A - L);
  }
  const std::string sTemperature =
      "Vapor temperature (<value>" + Text(dTempK) + "</value> <unit>K</unit>) must be ";
  if (std::isnan(dTempK) || Main().IsDoubleLessOrEqual(dTempK, 0.0)) {
    Debug().RaiseUserError(kErrVaporTempNotPositive, kProductName,
                           sTemperature + "greater than <value>0</value> <unit>K</unit>.");
  }
  if (Main().IsDoubleLess(dTempK, -C)) {
    Debug().RaiseUserError(kErrVaporTempBelowPole, kProductName,
                           sTemperature + "greater than <value>" + Text(-C) + "</value> <unit>K</unit>.");
  }
  return kPaPerBar * std::pow(10.0, A + B / (dTempK + C));
}

}  // namespace KVNFluid2
