/*
 * Supplies what is needed to compare two data records property by property: which properties count
 * for a record's type, their values, and a test for one pair of values. A static table links each
 * record type to a typed reader and a list of names, and both the name and the value lookup go
 * through it by the object's type name. Values come back in the order of the names passed in, so
 * the lists read from two records of one type can be compared position by position.
 */
#include "conversion/compared_properties.h"

#include <array>
#include <string_view>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "conversion/library.h"
#include "conversion/mod_main.h"
#include "datamodel/cal_data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/measure_point.h"
#include "datamodel/property_access.h"

namespace KVNMultiFluidDLL {

namespace {

using PropertyReader = automation::Variant (*)(const automation::ObjectRef&, std::string_view);

// Gives the record types one common signature so that their readers fit into the table. The cast
// result is dereferenced untested, so the object's type must have been matched by ComparedTypeOf
// first.
template <typename Record>
automation::Variant ReadProperty(const automation::ObjectRef& oObject, std::string_view sName) {
  return KVNDataClassic::GetProperty(*oObject.As<Record>(), sName);
}

struct ComparedType {
  std::string_view sTypeName;
  PropertyReader read;
  std::vector<std::string_view> asNames;
};

// Unit texts and counts are compared as well as values; list and table contents, certificate
// numbers, dates, controller settings and library versions are not.
const std::array<ComparedType, 3>& ComparedTypes() {
  // Built at the first call and kept, so pointers to its entries stay valid. Each name listed
  // should yield a Boolean, String, Long or Double: ComparePropertyValue answers false for any
  // other type, and such a property would make even identical records differ. A further record
  // type needs its own reader instance and a larger array size.
  static const std::array<ComparedType, 3> kTypes{{
      {KVNDataClassic::MeasurePoint::kTypeName,
       &ReadProperty<KVNDataClassic::MeasurePoint>,
       {"dTemp",           "dSupplyPress",
        "dMassFactor",     "dCustFlow",
        "dNominalPoint",   "dSetPoint",
        "dAtmPressure",    "dRelativeHumidity",
        "dDensityActual",  "dDensityActualCalc",
        "dDutTemperature", "dReferenceFlow",
        "dOutputPercent",  "dDeviationFS",
        "lRefDataIndex",   "sTemperatureUnit",
        "sPressureUnit",   "sMeasureTimeUnit",
        "sFrequencyUnit",  "sAtmPressUnit",
        "sDutOutputUnit",  "lMeasurePointSampleElementCount",
        "sRefOutputUnit"}},
      {KVNDataClassic::FluidSet::kTypeName,
       &ReadProperty<KVNDataClassic::FluidSet>,
       {"sCapUnit",
        "sFluid",
        "sInfo",
        "sRatedAccuracyZeroStabUnit",
        "dPup",
        "dPdown",
        "dNormMassFlow",
        "dCapacity",
        "dCapacity0",
        "dCapMin",
        "dCapMax",
        "dFluidTemp",
        "dThermCond",
        "dVisco",
        "dHeatCap",
        "dSpecifiedFactor",
        "lFluidSetProp",
        "lFormulaType",
        "lRangeMethod",
        "lCalibrationMethod",
        "lFluidPhase",
        "bUseZeroPoint",
        "bShowCertificate",
        "dRatedAccuracyRd",
        "dRatedAccuracyFS",
        "dRatedAccuracyZeroStab",
        "dConversionUncertainty",
        "dFlowUnitTemperature",
        "dFlowUnitPressure",
        "dCustTemperature",
        "dCustPressure",
        "dPressureInletLo",
        "dPressureInletHi",
        "dPressureOutletLo",
        "dPressureOutletHi",
        "dTemperatureLo",
        "dTemperatureHi",
        "sFlowUnitTemperatureUnit",
        "sFlowUnitPressureUnit",
        "sCustTemperatureUnit",
        "sCustPressureUnit",
        "lFullScale",
        "lZeroScale",
        "lPolUsCount"}},
      {KVNDataClassic::CalData::kTypeName,
       &ReadProperty<KVNDataClassic::CalData>,
       {"bGasInstrument",
        "bIsMeasPressP1",
        "bCalibration",
        "sPrimaryCertNr",
        "sReferenceFlowUnit",
        "dFlowUnitTemperature",
        "dFlowUnitPressure",
        "sFlowUnitTemperatureUnit",
        "sFlowUnitPressureUnit",
        "sFluid",
        "dFlow",
        "sFlowUnit",
        "sPressureUnit",
        "sTemperatureUnit",
        "sAtmPressureUnit",
        "sRelativeHumidityUnit",
        "sDensityCalculationMethod",
        "sCalibrationNotes",
        "dDensityRefFluidCustFlowUnitCond",
        "dDensityRefFluidRefFlowUnitCond",
        "dCapMin",
        "dCapMax",
        "dDensityActualIndicated",
        "dDensityActualCalc",
        "dLFSpanAdj",
        "dR1adapted",
        "dS0adapted",
        "lCalibrationMethod",
        "lCompanyCode",
        "dDensityNormal",
        "dHeatCap",
        "dVisco",
        "dThermCond",
        "lRefDataElementCount",
        "lMeasurePointElementCount"}},
  }};
  return kTypes;
}

std::string UpperTypeName(const automation::Variant& vntValue) {
  return automation::ToUpper(automation::TypeName(vntValue));
}

// Both names are put in upper case, so case does not matter here. The result points into the
// static table and is null for an empty reference or a type without an entry.
const ComparedType* ComparedTypeOf(const automation::ObjectRef& oObject) {
  const std::string sType = UpperTypeName(automation::Variant(oObject));
  for (const ComparedType& type : ComparedTypes()) {
    if (automation::ToUpper(type.sTypeName) == sType) return &type;
  }
  return nullptr;
}

}  // namespace

// A type without an entry gives an empty list, not an error, so a caller looping over the names
// compares nothing.
std::vector<std::string> GetPropertyNames(const automation::ObjectRef& oObject) {
  std::vector<std::string> colNames;
  if (const ComparedType* type = ComparedTypeOf(oObject))
    colNames.assign(type->asNames.begin(), type->asNames.end());
  return colNames;
}

// Gives one value for each name, in the same order. The first name that fails ends the call with
// an error and the values read so far are lost; an empty list of names succeeds even without an
// object.
std::vector<automation::Variant> GetPropertyValues(const automation::ObjectRef& oObject,
                                                   const std::vector<std::string>& colNames) {
  std::vector<automation::Variant> colValues;
  const ComparedType* type = ComparedTypeOf(oObject);
  for (const std::string& sName : colNames) {
    try {
      // An object of a type without compared properties supports none of them by name.
      if (!type) {
        // Raised inside the try so that this error, too, gets the property name in front of its
        // description.
        throw automation::RuntimeError(
            oObject.IsNothing() ? automation::error::kObjectNotSet : automation::error::kMemberNotFound,
            kDeliverable);
      }
      colValues.push_back(type->read(oObject, sName));
    } catch (const automation::RuntimeError& failure) {
      // Number and source are kept for callers that test them; only the text changes, so a failure
      // on dTemp starts with "dTemp ".
      throw automation::RuntimeError(failure.Number(), failure.Source(), sName + " " + failure.Description());
    }
  }
  return colValues;
}

// Unlike the table lookup, this compares the type names exactly as they are, including case.
bool IsSameType(const automation::ObjectRef& oA, const automation::ObjectRef& oB) {
  return automation::TypeName(automation::Variant(oA)) == automation::TypeName(automation::Variant(oB));
}

// The type of vntA alone picks the comparison and vntB is converted to suit it, so swapping the
// arguments can change the answer when their types differ.
bool ComparePropertyValue(const automation::Variant& vntA, const automation::Variant& vntB) {
  const std::string sType = UpperTypeName(vntA);
  if (sType == "BOOLEAN") return automation::CBool(vntA) == automation::CBool(vntB);
  if (sType == "STRING") return automation::CStr(vntA) == automation::CStr(vntB);
  // Compared as Doubles, which hold every 32-bit whole number exactly and keep a fraction in vntB:
  // Long 3 against Double 3.2 is unequal, not rounded to a match.
  if (sType == "LONG") return automation::CDbl(vntA) - automation::CDbl(vntB) == 0.0;
  if (sType == "DOUBLE") return IsEqualFormatted(automation::CDbl(vntA), automation::CDbl(vntB));
  // Reached for types such as Integer, Date or Empty, so two Empty values count as different.
  return false;
}

}  // namespace KVNMultiFluidDLL
