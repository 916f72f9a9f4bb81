// The working set: binding it to two slots, handing the records back, and the data checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/regional_settings.h"
#include "automation/runtime_error.h"
#include "conversion/cls_linearisation.h"
#include "tests/conversion/conversion_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

using KVNDataClassic::Data;

class WorkingSet : public testing::ConversionTest {
 protected:
  WorkingSet() { EXPECT_EQ(orchestrator_->ClassInitialize(debug_), ""); }
  ~WorkingSet() override { orchestrator_->TerminateObjects(); }

  // An instrument and a source fluidset (slot 2) that pass every check; destination slot 3.
  static std::shared_ptr<Data> PassingData() {
    auto data = std::make_shared<Data>();
    auto& instrument = *data->oInstrData();
    instrument.lIdentNr = 7;
    instrument.sSeals = "V,V";
    instrument.lRestrictionCode = 12;
    instrument.lSensorCode = 465;
    instrument.lValveCode = 0;
    instrument.dOrifice = 0;
    auto& source = *data->aoFluidSets(kSource);
    source.lFluidNr = 2;
    source.sFluid = "N2";
    source.sCapUnit = "ln/min";
    source.sLUTUnit = "*";
    source.dHeatCap = 1040;
    source.dVisco = 1.76e-5;
    source.dThermCond = 0.026;
    source.dCapacity = 10;
    source.SetCapUnitType("Normal", 1.25, 0, 1.01325);
    data->aoFluidSets(kDestination)->dCapacity = 10;
    return data;
  }

  KVNDataClassic::FluidSet& Source() const { return *data_->aoFluidSets(kSource); }
  KVNDataClassic::FluidSet& Destination() const { return *data_->aoFluidSets(kDestination); }

  // The warning CheckData leaves, bound to slots 2 and 3.
  std::string Findings(bool bBoundariesOnly) {
    std::string sWarning;
    EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
    EXPECT_EQ(orchestrator_->CheckData(sWarning, bBoundariesOnly), "");
    return sWarning;
  }

  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 3;
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();
  std::shared_ptr<Data> data_ = PassingData();
};

TEST_F(WorkingSet, HoldsTheDataObjectsOwnRecords) {
  std::string sWarning;
  ASSERT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
  EXPECT_EQ(orchestrator_->oData(), data_);
  EXPECT_EQ(orchestrator_->oFluidsetSource(), data_->aoFluidSets(kSource));
  EXPECT_EQ(orchestrator_->oFluidsetDestination(), data_->aoFluidSets(kDestination));
  EXPECT_EQ(orchestrator_->oCalDataFrom(), data_->aoCalData(kSource));
  EXPECT_EQ(orchestrator_->oCalDataTo(), data_->aoCalData(kDestination));
  EXPECT_EQ(sWarning, "");
}

TEST_F(WorkingSet, ANewDestinationOutsideACalibrationRunGetsTheLookUpTable) {
  const struct {
    double dDestinationCapacity;
    std::int32_t lSourceMethod;
    std::int32_t lDestinationMethod;
    bool bCalibration;
    std::int32_t lExpectedMethod;
  } rows[] = {
      {0, 0, 0, false, 999}, {0, 0, 0, true, 0},      {5, 0, 0, false, 0},
      {0, 1, 0, false, 0},   {0, 0, 130, false, 130},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.dDestinationCapacity << " " << row.lSourceMethod << " "
                                      << row.lDestinationMethod << " " << row.bCalibration);
    Destination().dCapacity = row.dDestinationCapacity;
    Source().lCalibrationMethod = row.lSourceMethod;
    Destination().lCalibrationMethod = row.lDestinationMethod;
    data_->bCalibration = row.bCalibration;
    data_->oInstrData()->dOutputHi = 5;
    data_->oInstrData()->dOutputLo = 2;
    // A warning from an earlier step does not keep the default from being set.
    std::string sWarning = "earlier";
    EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
    EXPECT_EQ(Destination().lCalibrationMethod, row.lExpectedMethod);
    const bool bDefaulted = row.lExpectedMethod == 999;
    EXPECT_EQ(data_->oInstrData()->dOutputHi, bDefaulted ? 1 : 5);
    EXPECT_EQ(data_->oInstrData()->dOutputLo, bDefaulted ? 0 : 2);
  }
}

TEST_F(WorkingSet, FlagsPressureAndCoriolisInstruments) {
  const struct {
    std::int32_t lIdentNr;
    std::int32_t lSensorType;
    bool bIsPressure;
    bool bIsCori;
  } rows[] = {
      {10, 128, true, false}, {10, 1, false, false}, {9, 0, true, false},   {9, 64, false, false},
      {27, 0, false, true},   {28, 3, false, true},  {26, 0, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.lIdentNr << " " << row.lSensorType);
    data_->oInstrData()->lIdentNr = row.lIdentNr;
    data_->oInstrData()->lSensorType = row.lSensorType;
    std::string sWarning;
    EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
    EXPECT_EQ(orchestrator_->bIsPressure(), row.bIsPressure);
    EXPECT_EQ(orchestrator_->bIsCori(), row.bIsCori);
  }
  // An arriving warning stops the flags from being set again.
  data_->oInstrData()->lIdentNr = 10;
  data_->oInstrData()->lSensorType = 0;
  std::string sWarning = "earlier";
  EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
  EXPECT_FALSE(orchestrator_->bIsPressure());
  EXPECT_EQ(sWarning, "earlier");
}

TEST_F(WorkingSet, ASlotOutsideTheDataObjectGivesTheMissingObjectErrorOfItsFirstUse) {
  const std::string sExpected =
      "clsLinearisation.SetData:\r\n" + automation::StandardDescription(automation::error::kObjectNotSet);
  for (const auto& slots : {std::pair{2, 10}, std::pair{-1, 3}, std::pair{10, 10}}) {
    SCOPED_TRACE(::testing::Message() << slots.first << " " << slots.second);
    std::string sWarning;
    EXPECT_EQ(orchestrator_->SetData(slots.first, slots.second, data_, sWarning, true, false), sExpected);
    EXPECT_EQ(sWarning, "");
  }
  // The checks and the physics layer never ran.
  EXPECT_TRUE(journal_->calls.empty() || journal_->calls.back().find("SetOxalObjects") == std::string::npos);
}

TEST_F(WorkingSet, WithChecksTheDataIsCheckedBeforeThePhysicsLayerLoadsIt) {
  std::string sWarning;
  journal_->sSetOxalObjectsWarning = "Oxal objects are not set.";
  EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, true, false), "");
  EXPECT_EQ(sWarning, "Oxal objects are not set.");
  EXPECT_EQ(journal_->calls.back(), "clsCalc.SetOxalObjects");

  journal_->calls.clear();
  data_->oInstrData()->lSensorCode = 0;
  sWarning.clear();
  EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, true, false), "");
  EXPECT_EQ(sWarning, "Sensor code is missing.");
  EXPECT_TRUE(journal_->calls.empty());
}

TEST_F(WorkingSet, GetDataGivesTheBoundObjectAndStoresTheDestinationRecordsLast) {
  std::string sWarning;
  ASSERT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
  const auto source = data_->aoFluidSets(kSource);
  const auto destination = data_->aoFluidSets(kDestination);
  const auto destinationCalibration = data_->aoCalData(kDestination);
  std::shared_ptr<Data> oData;
  EXPECT_EQ(orchestrator_->GetData(5, 5, oData, sWarning), "");
  EXPECT_EQ(oData, data_);
  EXPECT_EQ(data_->aoFluidSets(5), destination);
  EXPECT_EQ(data_->aoCalData(5), destinationCalibration);
  // Its own slots keep their records.
  EXPECT_EQ(data_->aoFluidSets(kSource), source);
  EXPECT_EQ(data_->aoFluidSets(kDestination), destination);
}

TEST_F(WorkingSet, APassingInstrumentAndFluidsetLeaveTheWarningAsItWas) {
  EXPECT_EQ(Findings(false), "");
  std::string sWarning = "earlier";
  EXPECT_EQ(orchestrator_->CheckData(sWarning, false), "");
  EXPECT_EQ(sWarning, "earlier");
  data_->oInstrData()->lRestrictionCode = 0;
  EXPECT_EQ(orchestrator_->CheckData(sWarning, false), "");
  EXPECT_EQ(sWarning, "earlier\r\nRestriction code is missing.");
}

// Each finding with and without the boundaries-only relaxation.
TEST_F(WorkingSet, ChecksReportEachFindingAndBoundariesOnlyRelaxesExactlyFour) {
  const std::string kHeading = "The following properties for fluidset 3 are incorrectly set:\r\n";
  const std::string kShortCurve = "Lookup table has too few elements (must be at least 2).";
  const struct {
    const char* sName;
    std::function<void(Data&)> change;
    std::string sFull;
    std::string sBoundariesOnly;
  } rows[] = {
      {"identity", [](Data& d) { d.oInstrData()->lIdentNr = 0; }, "Invalid identnr.", ""},
      {"seals", [](Data& d) { d.oInstrData()->sSeals = ""; }, "Seals information is missing.", ""},
      {"restriction", [](Data& d) { d.oInstrData()->lRestrictionCode = 0; }, "Restriction code is missing.",
       "Restriction code is missing."},
      {"sensor", [](Data& d) { d.oInstrData()->lSensorCode = 0; }, "Sensor code is missing.",
       "Sensor code is missing."},
      {"valve", [](Data& d) { d.oInstrData()->dOrifice = 0.3; }, "Valve code is missing.",
       "Valve code is missing."},
      {"valve of a 998 destination",
       [](Data& d) {
         d.oInstrData()->dOrifice = 0.3;
         d.aoFluidSets(3)->lCalibrationMethod = 998;
       },
       "", ""},
      {"fluid name", [](Data& d) { d.aoFluidSets(2)->sFluid = ""; },
       kHeading + "- Fluidname (cannot be empty)", kHeading + "- Fluidname (cannot be empty)"},
      {"capacity unit", [](Data& d) { d.aoFluidSets(2)->sCapUnit = ""; },
       kHeading + "- Capacity unit (cannot be empty)", kHeading + "- Capacity unit (cannot be empty)"},
      {"LUT unit", [](Data& d) { d.aoFluidSets(2)->sLUTUnit = ""; },
       kHeading + "- LUT unit (cannot be empty)", ""},
      {"certificate curve", [](Data& d) { d.aoCalData(2)->sCalCertNr = "C-1/CL"; }, kShortCurve, ""},
      {"certificate curve of a calibration run",
       [](Data& d) {
         d.aoCalData(2)->sCalCertNr = "C-1/ACTUAL";
         d.aoCalData(2)->AddMeasurePointElement();
         d.bCalibration = true;
       },
       kShortCurve, ""},
      {"certificate curve of two points",
       [](Data& d) {
         d.aoCalData(2)->sCalCertNr = "C-1/JST";
         std::string sWarning;
         d.aoFluidSets(2)->AddLUTElement(0, 0, sWarning);
         d.aoFluidSets(2)->AddLUTElement(1, 1, sWarning);
       },
       "", ""},
      {"marker in lower case", [](Data& d) { d.aoCalData(2)->sCalCertNr = "C-1/cl"; }, "", ""},
      {"capacity unit type pressure", [](Data& d) { d.aoFluidSets(2)->SetCapUnitType("Actual", 1.1, 20, 0); },
       kHeading + "- Pressure for Actual (cannot be 0).", kHeading + "- Pressure for Actual (cannot be 0)."},
      {"no capacity unit types", [](Data& d) { d.aoFluidSets(2)->ClearCapUnitTypes(); },
       "No capacity unit types present.", "No capacity unit types present."},
      {"properties",
       [](Data& d) {
         d.aoFluidSets(2)->dHeatCap = 0;
         d.aoFluidSets(2)->dVisco = 0;
         d.aoFluidSets(2)->dThermCond = 0;
       },
       kHeading + "- Heat capacity (cannot be 0)\r\n- Viscosity (cannot be 0)\r\n- Thermal conductivity "
                  "(cannot be 0)",
       kHeading + "- Heat capacity (cannot be 0)\r\n- Viscosity (cannot be 0)\r\n- Thermal conductivity "
                  "(cannot be 0)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sName);
    for (const bool bBoundariesOnly : {false, true}) {
      SCOPED_TRACE(bBoundariesOnly);
      data_ = PassingData();
      row.change(*data_);
      EXPECT_EQ(Findings(bBoundariesOnly), bBoundariesOnly ? row.sBoundariesOnly : row.sFull);
    }
  }
}

TEST_F(WorkingSet, TheHeadingNamesTheFluidsetByItsNumberPlusOne) {
  Source().lFluidNr = 3;
  Source().sFluid = "";
  Source().dVisco = 0;
  EXPECT_EQ(Findings(false),
            "The following properties for fluidset 4 are incorrectly set:\r\n"
            "- Fluidname (cannot be empty)\r\n- Viscosity (cannot be 0)");
}

TEST_F(WorkingSet, FindingsComeInTheirOrderAfterAnyWarningOfTheCapacityUnitTypes) {
  data_->oInstrData()->lIdentNr = 0;
  data_->oInstrData()->lSensorCode = 0;
  data_->aoCalData(kSource)->sCalCertNr = "/JST";
  Source().sCapUnit = "";
  Source().dThermCond = 0;
  EXPECT_EQ(Findings(false),
            "Invalid identnr.\r\nSensor code is missing.\r\n"
            "Lookup table has too few elements (must be at least 2).\r\n"
            "The following properties for fluidset 3 are incorrectly set:\r\n"
            "- Capacity unit (cannot be empty)\r\n- Thermal conductivity (cannot be 0)");
}

// Valid are a flow and a temperature of exactly 0 and any pressure above 0; the values are written
// as the general number form with the regional decimal separator.
TEST_F(WorkingSet, AMeasurePointIsValidWithFlowAndTemperatureFromZeroAndPressureAboveZero) {
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  const auto invalid = [](const std::string& sNumber, const std::string& sFlow,
                          const std::string& sTemperature, const std::string& sPressure) {
    return "Measurepoint: " + sNumber + " not valid!\r\nRefFlow: " + sFlow +
           " ln/min\r\nTemperature: " + sTemperature + " [°C]\r\nPressure: " + sPressure +
           " bar (a)\r\n(RefFlow >= 0, Temperature >= 0, Pressure > 0)";
  };
  const struct {
    std::int32_t lPoint;
    double dFlow;
    double dTemperature;
    double dPressure;
    std::string sExpected;
  } rows[] = {
      {1, 0, 0, 1e-9, ""},
      {2, 12.5, 20, 1.01325, ""},
      {3, 0, 0, 0, invalid("3", "0", "0", "0")},
      {4, -0.5, 20, 1, invalid("4", "-0,5", "20", "1")},
      {5, 1, -0.25, 2.5, invalid("5", "1", "-0,25", "2,5")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lPoint);
    EXPECT_EQ(
        orchestrator_->CheckMeasurePoint(row.lPoint, row.dFlow, "ln/min", row.dTemperature, row.dPressure),
        row.sExpected);
  }
  const std::string sNotANumber = orchestrator_->CheckMeasurePoint(6, 1, "ln/min", 20, std::nan(""));
  EXPECT_EQ(sNotANumber.rfind("Measurepoint: 6 not valid!\r\n", 0), 0u) << sNotANumber;
  automation::RegionalSettings::OverrideUser(std::nullopt);
}

}  // namespace
}  // namespace KVNMultiFluidDLL
