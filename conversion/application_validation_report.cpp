// The validation report: the destination of a conversion compared with its source, field by field.
#include <string>

#include "automation/conversions.h"
#include "conversion/application.h"
#include "conversion/compared_properties.h"
#include "conversion/mod_kvn_functions.h"
#include "conversion/required.h"
#include "conversion/traced.h"
#include "datamodel/cal_data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/measure_point.h"

namespace KVNMultiFluidDLL {

namespace {

constexpr const char* kApplicationValidationReportModule = "Application";
// PolUs constants 0 to 3 are compared; a higher index stays out of the report.
constexpr std::int32_t kComparedPolynomialConstants = 4;

// Slots are shown from 1, as the user numbers fluidsets.
std::string Heading(const std::string& sCompared, std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo) {
  // sCompared goes straight in front of "fluidset", so a caller that passes a name adds the
  // trailing space itself. Heading("", 0, 1) gives "Compare fluidset 1 to 2:" and a line break.
  return "Compare " + sCompared + "fluidset " + std::to_string(lFluidNrFrom + 1) + " to " +
         std::to_string(lFluidNrTo + 1) + ":\r\n";
}

}  // namespace

// Builds the report in two sections, first the fluidset with its table and polynomial, then the
// calibration with its measure points. A section gets its heading only when its comparisons
// returned text, so an empty result means that no difference was found. Both slot numbers count
// from 0, and the same pair selects the fluidsets and the calibrations.
std::string Application::CompareConversionData(const std::shared_ptr<KVNDataClassic::Data>& oData,
                                               std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo) {
  return Traced(oDebug().get(), kApplicationValidationReportModule, "CompareConversionData",
                [&](std::string& sReport) {
                  const auto& data = Required(oData);
                  const auto oSource = data.aoFluidSets(lFluidNrFrom);
                  const auto oDestination = data.aoFluidSets(lFluidNrTo);
                  // The report shows properties, table and polynomial in this order, but C++ does
                  // not fix the order in which the three calls run. None of them may therefore
                  // depend on another having run first.
                  const std::string sFluidset = CompareObjects(ObjectOf(oSource), ObjectOf(oDestination)) +
                                                CompareLUT_Table(oSource, oDestination) +
                                                ComparePolynomial(oSource, oDestination);
                  if (!sFluidset.empty()) sReport = Heading("", lFluidNrFrom, lFluidNrTo) + sFluidset;

                  const auto oCalSource = data.aoCalData(lFluidNrFrom);
                  const auto oCalDestination = data.aoCalData(lFluidNrTo);
                  // Not const, because the differences of the measure points are added to it
                  // below; the heading is decided after both are known.
                  std::string sCalibration = CompareObjects(ObjectOf(oCalSource), ObjectOf(oCalDestination));
                  // Point 0 is the calibration's own reference point and is not recalculated.
                  const std::int32_t lCount = Required(oCalSource).lMeasurePointElementCount();
                  // The source's element count sets the range: with 4 elements, points 1, 2 and 3
                  // are compared, and with 0 or 1 the loop does not run.
                  for (std::int32_t lPoint = 1; lPoint < lCount; ++lPoint) {
                    const std::string sPoint =
                        CompareObjects(ObjectOf(oCalSource->aoMeasurePoint(lPoint)),
                                       ObjectOf(Required(oCalDestination).aoMeasurePoint(lPoint)));
                    // Points without differences leave no trace, so they cannot make sCalibration
                    // non-empty and bring up a heading on their own.
                    if (!sPoint.empty())
                      sCalibration += "Compare measure point " + std::to_string(lPoint) + ":\r\n" + sPoint;
                  }
                  if (!sCalibration.empty()) {
                    // Appended, so a fluidset section already in sReport stays in front. The type
                    // name of the calibration object and a space tell this heading from the
                    // fluidset's.
                    sReport += Heading(automation::TypeName(automation::Variant(ObjectOf(oCalSource))) + " ",
                                       lFluidNrFrom, lFluidNrTo) +
                               sCalibration;
                  }
                });
}

// A pair that cannot be compared also returns text, so callers that test for an empty string
// report it like a difference.
std::string Application::CompareObjects(const automation::ObjectRef& oA, const automation::ObjectRef& oB) {
  return Traced(oDebug().get(), kApplicationValidationReportModule, "CompareObjects",
                [&](std::string& sText) {
                  // Tested before the types, so the later branches work with two existing objects.
                  if (oA.IsNothing() || oB.IsNothing()) {
                    sText = "Cannot compare objects, one of the input parameters is nothing.";
                  } else if (!IsSameType(oA, oB)) {
                    sText = "Cannot compare objects of different types [obj1: " +
                            automation::TypeName(automation::Variant(oA)) +
                            " obj2: " + automation::TypeName(automation::Variant(oB)) + "]";
                  } else {
                    sText = CompareObjectProperties(oA, oB);
                  }
                });
}

// Expects two objects of the same type, which CompareObjects has checked. The names come from oA
// alone and are used to read both objects, so position k means the same property in all three
// lists.
std::string Application::CompareObjectProperties(const automation::ObjectRef& oA,
                                                 const automation::ObjectRef& oB) {
  return Traced(
      oDebug().get(), kApplicationValidationReportModule, "CompareObjectProperties", [&](std::string& sText) {
        const auto colNames = GetPropertyNames(oA);
        const auto colValuesA = GetPropertyValues(oA, colNames);
        const auto colValuesB = GetPropertyValues(oB, colNames);
        for (std::size_t k = 0; k < colValuesA.size(); ++k) {
          if (!ComparePropertyValue(colValuesA[k], colValuesB[k]))
            sText += modKVNFunctions::FormatCompareDifference(colNames[k], colValuesA[k], colValuesB[k]);
        }
      });
}

// Walks both tables by index and compares x and y separately, so one point can add two entries to
// the text.
std::string Application::CompareLUT_Table(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetA,
                                          const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetB) {
  return Traced(oDebug().get(), kApplicationValidationReportModule, "CompareLUT_Table",
                [&](std::string& sText) {
                  const auto& fluidsetA = Required(oFluidsetA);
                  const std::int32_t lCount = fluidsetA.lLUTElementCount();
                  // A point missing in either table ends the comparison; the read's message is not reported.
                  for (std::int32_t lIndex = 0; lIndex <= lCount; ++lIndex) {
                    double dXA = 0, dYA = 0, dXB = 0, dYB = 0;
                    // Both reads share this message. It is new for each point, and the second
                    // table is read only while it is still empty.
                    std::string sMessage;
                    fluidsetA.GetLUTElement(lIndex, dXA, dYA, sMessage);
                    if (!sMessage.empty()) break;
                    Required(oFluidsetB).GetLUTElement(lIndex, dXB, dYB, sMessage);
                    if (!sMessage.empty()) break;
                    const std::string sPoint = "LUT[" + std::to_string(lIndex) + "] ";
                    // The doubles are wrapped in Variants so that table values go through the same
                    // equality test as the object properties.
                    if (!ComparePropertyValue(automation::Variant(dXA), automation::Variant(dXB)))
                      sText += modKVNFunctions::FormatCompareDifference(sPoint + "x ", dXA, dXB);
                    if (!ComparePropertyValue(automation::Variant(dYA), automation::Variant(dYB)))
                      sText += modKVNFunctions::FormatCompareDifference(sPoint + "y ", dYA, dYB);
                  }
                });
}

// Compares a fixed number of constants, unlike the table, whose length comes from the fluidset.
// Differences are labelled PolUs[0] to PolUs[3].
std::string Application::ComparePolynomial(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetA,
                                           const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetB) {
  return Traced(
      oDebug().get(), kApplicationValidationReportModule, "ComparePolynomial", [&](std::string& sText) {
        for (std::int32_t lIndex = 0; lIndex < kComparedPolynomialConstants; ++lIndex) {
          // Both start at 0 for each index, so no value from the previous constant can carry over.
          double dA = 0, dB = 0;
          Required(oFluidsetA).GetPolUs(lIndex, dA);
          Required(oFluidsetB).GetPolUs(lIndex, dB);
          if (!ComparePropertyValue(automation::Variant(dA), automation::Variant(dB)))
            sText +=
                modKVNFunctions::FormatCompareDifference("PolUs[" + std::to_string(lIndex) + "]", dA, dB);
        }
      });
}

}  // namespace KVNMultiFluidDLL
