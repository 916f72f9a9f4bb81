// The validation report: a converted fluidset, its curve and its calibration compared with the
// source slot, one line per difference under one heading per record.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "conversion/application.h"
#include "conversion/compared_properties.h"
#include "datamodel/property_access.h"
#include "tests/conversion/conversion_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

using automation::Variant;
using KVNDataClassic::CalData;
using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;
using KVNDataClassic::MeasurePoint;

constexpr const char* kNothing = "Cannot compare objects, one of the input parameters is nothing.";

// A fluidset with a rising five-point table, four polynomial constants and some properties.
void Fill(FluidSet& fluidSet) {
  fluidSet.sCapUnit = "ln/min";
  fluidSet.sFluid = "Air";
  fluidSet.dCapacity = 10;
  fluidSet.lFormulaType = 5;
  fluidSet.bUseZeroPoint = true;
  std::string sWarning;
  for (int point = 0; point < 5; ++point) fluidSet.AddLUTElement(point * 0.25, point * 2.5, sWarning);
  for (int index = 0; index < 6; ++index) fluidSet.SetPolUs(index, index * 0.5);
}

void Fill(CalData& calData, int lPoints) {
  calData.sFluid = "Air";
  calData.lCalibrationMethod = 2;
  for (int point = 0; point < lPoints; ++point) {
    const auto measurePoint = calData.aoMeasurePoint(calData.AddMeasurePointElement());
    measurePoint->dTemp = 20 + point;
    measurePoint->sDutOutputUnit = "%";
  }
}

std::string Line(const std::string& sName, const std::string& sA, const char* sLabel, const std::string& sB) {
  return sName + ", source: " + sA + sLabel + sB + "\r\n";
}

class ValidationReport : public testing::ConversionTest {
 protected:
  ValidationReport() {
    EXPECT_EQ(service_->ClassInitialize(debug_), "");
    for (const std::int32_t slot : {kSource, kDestination}) {
      Fill(*data_->aoFluidSets(slot));
      Fill(*data_->aoCalData(slot), 3);
    }
  }

  std::string Report() { return service_->CompareConversionData(data_, kSource, kDestination); }
  FluidSet& Destination() { return *data_->aoFluidSets(kDestination); }
  CalData& DestinationCalData() { return *data_->aoCalData(kDestination); }

  static constexpr std::int32_t kSource = 0;
  static constexpr std::int32_t kDestination = 9;
  static constexpr const char* kFluidsetHeading = "Compare fluidset 1 to 10:\r\n";
  static constexpr const char* kCalDataHeading = "Compare CalData fluidset 1 to 10:\r\n";
  std::shared_ptr<Application> service_ = std::make_shared<Application>();
  std::shared_ptr<Data> data_ = std::make_shared<Data>();
};

TEST_F(ValidationReport, AReproducedSourceGivesAnEmptyReport) { EXPECT_EQ(Report(), ""); }

TEST_F(ValidationReport, OneDifferingTableValueUnderTheFluidsetHeading) {
  Destination().ClearLUTElements();
  std::string sWarning;
  for (const double dY : {0.0, 2.5, 5.0, 7.6, 10.0}) {
    Destination().AddLUTElement(Destination().lLUTElementCount() * 0.25, dY, sWarning);
  }
  EXPECT_EQ(Report(), std::string(kFluidsetHeading) + Line("LUT[3] y ", automation::CStr(Variant(7.5)),
                                                           ", calculated: ", automation::CStr(Variant(7.6))));
}

TEST_F(ValidationReport, NumbersAreCalculatedValuesBooleansAndTextsDestinationValues) {
  const struct {
    const char* sName;
    Variant vntB;
    std::string sLine;
  } cases[] = {
      {"bUseZeroPoint", Variant(false), Line("bUseZeroPoint", "True", ", destination: ", "False")},
      {"sFluid", Variant("air"), Line("sFluid", "Air", ", destination: ", "air")},
      {"dCapacity", Variant(12.5),
       Line("dCapacity", "10", ", calculated: ", automation::CStr(Variant(12.5)))},
      {"lFormulaType", Variant(std::int32_t{6}), Line("lFormulaType", "5", ", calculated: ", "6")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    const Variant vntA = KVNDataClassic::GetProperty(Destination(), c.sName);
    KVNDataClassic::LetProperty(Destination(), c.sName, c.vntB);
    EXPECT_EQ(Report(), kFluidsetHeading + c.sLine);
    KVNDataClassic::LetProperty(Destination(), c.sName, vntA);
  }
}

TEST_F(ValidationReport, FluidsetPropertiesTableThenPolynomialUpToTheFourthConstant) {
  Destination().dPup = 3;
  Destination().SetPolUs(1, 7);
  Destination().SetPolUs(4, 9);
  Destination().SetPolUs(9, 1);
  Destination().ClearLUTElements();
  std::string sWarning;
  Destination().AddLUTElement(0.1, 0, sWarning);
  EXPECT_EQ(Report(), std::string(kFluidsetHeading) + Line("dPup", "0", ", calculated: ", "3") +
                          Line("lPolUsCount", "8", ", calculated: ", "10") +
                          Line("LUT[0] x ", "0", ", calculated: ", automation::CStr(Variant(0.1))) +
                          Line("PolUs[1]", automation::CStr(Variant(0.5)), ", calculated: ", "7"));
}

TEST_F(ValidationReport, TablePointsAreComparedWhileBothTablesHoldThem) {
  const auto oSource = data_->aoFluidSets(kSource);
  std::string sWarning;
  // Longer destination: the extra points are not compared.
  Destination().AddLUTElement(2, 20, sWarning);
  EXPECT_EQ(service_->CompareLUT_Table(oSource, data_->aoFluidSets(kDestination)), "");
  // Shorter destination: nothing from its first missing point on is reported.
  Destination().ClearLUTElements();
  Destination().AddLUTElement(0, 0, sWarning);
  Destination().AddLUTElement(0.25, 2.5, sWarning);
  EXPECT_EQ(service_->CompareLUT_Table(oSource, data_->aoFluidSets(kDestination)), "");
  // An empty source table compares nothing.
  oSource->ClearLUTElements();
  EXPECT_EQ(service_->CompareLUT_Table(oSource, data_->aoFluidSets(kDestination)), "");
}

TEST_F(ValidationReport, MeasurePointsFromOneUnderTheCalibrationHeading) {
  DestinationCalData().aoMeasurePoint(0)->dTemp = 99;
  EXPECT_EQ(Report(), "");
  DestinationCalData().aoMeasurePoint(2)->sDutOutputUnit = "V";
  EXPECT_EQ(Report(), std::string(kCalDataHeading) + "Compare measure point 2:\r\n" +
                          Line("sDutOutputUnit", "%", ", destination: ", "V"));
}

TEST_F(ValidationReport, MissingDestinationPointsFollowOneAnotherOnOneLine) {
  DestinationCalData().ClearMeasurePointElements();
  DestinationCalData().AddMeasurePointElement();
  DestinationCalData().aoMeasurePoint(0)->dTemp = 20;
  DestinationCalData().aoMeasurePoint(0)->sDutOutputUnit = "%";
  DestinationCalData().sFluid = "N2";
  EXPECT_EQ(Report(), std::string(kCalDataHeading) + Line("sFluid", "Air", ", destination: ", "N2") +
                          Line("lMeasurePointElementCount", "3", ", calculated: ", "1") +
                          "Compare measure point 1:\r\n" + kNothing + "Compare measure point 2:\r\n" +
                          kNothing);
}

TEST_F(ValidationReport, BothRecordsDifferingGiveBothSections) {
  Destination().sCapUnit = "kg/h";
  DestinationCalData().lCalibrationMethod = 1;
  EXPECT_EQ(Report(), std::string(kFluidsetHeading) + Line("sCapUnit", "ln/min", ", destination: ", "kg/h") +
                          kCalDataHeading + Line("lCalibrationMethod", "2", ", calculated: ", "1"));
}

TEST_F(ValidationReport, AMissingCalibrationRecordReplacesTheReportByTheErrorText) {
  Destination().sCapUnit = "kg/h";
  const std::string sReport = service_->CompareConversionData(data_, 10, kDestination);
  EXPECT_NE(sReport.find("CompareConversionData"), std::string::npos) << sReport;
  EXPECT_NE(sReport.find(automation::StandardDescription(automation::error::kObjectNotSet)),
            std::string::npos)
      << sReport;
  EXPECT_EQ(sReport.find("Compare fluidset"), std::string::npos) << sReport;
}

TEST_F(ValidationReport, ObjectsMissingOrOfDifferentTypesGiveFixedTexts) {
  const auto oFluidSet = ObjectOf(data_->aoFluidSets(kSource));
  const auto oCalData = ObjectOf(data_->aoCalData(kSource));
  EXPECT_EQ(service_->CompareObjects(oFluidSet, automation::ObjectRef()), kNothing);
  EXPECT_EQ(service_->CompareObjects(ObjectOf(std::shared_ptr<MeasurePoint>()), oFluidSet), kNothing);
  EXPECT_EQ(service_->CompareObjects(oFluidSet, oCalData),
            "Cannot compare objects of different types [obj1: FluidSet obj2: CalData]");
  // Records without a list of compared properties have nothing to differ in.
  const automation::ObjectRef oMix(data_->aoFluidSets(kSource)->oMix(), "Mix");
  EXPECT_EQ(service_->CompareObjects(oMix, automation::ObjectRef(data_->aoFluidSets(1)->oMix(), "Mix")), "");
}

TEST_F(ValidationReport, AnUnreadablePropertyNamesItselfInTheErrorText) {
  // An object that calls itself a fluidset but is none cannot give its first compared property.
  const automation::ObjectRef oImpostor(std::make_shared<CalData>(), "FluidSet");
  const std::string sText =
      service_->CompareObjectProperties(oImpostor, ObjectOf(data_->aoFluidSets(kSource)));
  const std::string sDescription =
      "sCapUnit " + automation::StandardDescription(automation::error::kTypeMismatch);
  EXPECT_NE(sText.find("CompareObjectProperties"), std::string::npos) << sText;
  EXPECT_EQ(sText.substr(sText.size() - sDescription.size()), sDescription) << sText;

  try {
    GetPropertyValues(oImpostor, {"sFluid"});
    ADD_FAILURE();
  } catch (const automation::RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), automation::error::kTypeMismatch);
    EXPECT_EQ(failure.Description(),
              "sFluid " + automation::StandardDescription(automation::error::kTypeMismatch));
  }
}

TEST(ComparedProperties, ListsByTypeNameInComparisonOrder) {
  const struct {
    automation::ObjectRef oObject;
    std::size_t count;
    const char* sFirst;
    const char* sLast;
  } cases[] = {
      {ObjectOf(std::make_shared<MeasurePoint>()), 23, "dTemp", "sRefOutputUnit"},
      {ObjectOf(std::make_shared<FluidSet>()), 44, "sCapUnit", "lPolUsCount"},
      {ObjectOf(std::make_shared<CalData>()), 35, "bGasInstrument", "lMeasurePointElementCount"},
      {automation::ObjectRef(std::make_shared<CalData>(), "CALDATA"), 35, "bGasInstrument",
       "lMeasurePointElementCount"},
      {automation::ObjectRef(std::make_shared<CalData>(), "Cori"), 0, "", ""},
      {automation::ObjectRef(), 0, "", ""},
  };
  for (const auto& c : cases) {
    const auto names = GetPropertyNames(c.oObject);
    SCOPED_TRACE(c.oObject.ClassName());
    ASSERT_EQ(names.size(), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(names.front(), c.sFirst);
    EXPECT_EQ(names.back(), c.sLast);
    // Every listed property is readable on its record.
    EXPECT_EQ(GetPropertyValues(c.oObject, names).size(), c.count);
  }
}

TEST(ComparedProperties, ValuesAreEqualByTheTypeOfTheFirst) {
  const struct {
    const char* sCase;
    Variant vntA;
    Variant vntB;
    bool bEqual;
  } cases[] = {
      {"sum against its decimal", Variant(0.1 + 0.2), Variant(0.3), true},
      {"fourteenth digit", Variant(1.0000000000001), Variant(1.0000000000002), false},
      {"Long", Variant(std::int32_t{4}), Variant(std::int32_t{4}), true},
      {"Long differing", Variant(std::int32_t{4}), Variant(std::int32_t{5}), false},
      {"Boolean", Variant(true), Variant(true), true},
      {"Boolean differing", Variant(true), Variant(false), false},
      {"text", Variant("bar (a)"), Variant("bar (a)"), true},
      {"text in another case", Variant("bar (a)"), Variant("BAR (A)"), false},
      {"Integer", Variant(std::int16_t{1}), Variant(std::int16_t{1}), false},
      {"Empty", Variant(), Variant(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(ComparePropertyValue(c.vntA, c.vntB), c.bEqual) << c.sCase;
  EXPECT_THROW(ComparePropertyValue(Variant(1.0), Variant("one")), automation::RuntimeError);
}

TEST(ComparedProperties, SameTypeByTypeName) {
  const auto oFluidSet = ObjectOf(std::make_shared<FluidSet>());
  EXPECT_TRUE(IsSameType(oFluidSet, ObjectOf(std::make_shared<FluidSet>())));
  EXPECT_FALSE(IsSameType(oFluidSet, ObjectOf(std::make_shared<CalData>())));
  EXPECT_FALSE(IsSameType(oFluidSet, automation::ObjectRef()));
}

}  // namespace
}  // namespace KVNMultiFluidDLL
