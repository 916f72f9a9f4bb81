// The reference fluid's densities in a converted calibration record: at the reference flow unit's
// and the capacity unit's conditions, and at each measure point of a real calibration, water on a
// Coriolis instrument by the maker's relation.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "conversion/cls_linearisation.h"
#include "conversion/water_density.h"
#include "datamodel/cal_data.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/measure_point.h"
#include "tests/conversion/conversion_test_environment.h"
#include "tests/conversion/unit_and_fluid_doubles.h"

namespace KVNMultiFluidDLL {
namespace {

using testing::DensityFluidDouble;

constexpr double kUnwritten = -1;
constexpr const char* kAlternativeMethod =
    "Densities calculated using alternative density calculation method.";

class ReferenceDensities : public testing::ConversionTest {
 protected:
  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 3;

  ReferenceDensities() {
    EXPECT_EQ(orchestrator_->ClassInitialize(debug_), "");
    journal_->oKVNUnit3App = std::make_shared<testing::UnitCatalogueDouble>();
    journal_->oUnit = std::make_shared<testing::UnitDouble>();
    UseReferenceFluid("N2");
    CalFrom().sReferenceFlowUnit = "ln/min";
    Source().SetCapUnitType("Normal Volume Flow", 1.25, 20, 2);
    Source().SetCapUnitType("Volume Flow", 1.2, 25, 4);
    Destination().sCapUnit = "kg/h";
    Destination().SetCapUnitType("Mass Flow", 0, 30, 3);
    CalTo().dDensityRefFluidRefFlowUnitCond = kUnwritten;
    CalTo().dDensityRefFluidCustFlowUnitCond = kUnwritten;
  }
  ~ReferenceDensities() override { orchestrator_->TerminateObjects(); }

  void UseReferenceFluid(const std::string& sFluid) {
    fluid_ = std::make_shared<DensityFluidDouble>(sFluid);
    journal_->oKVNFluidFrom = fluid_;
  }
  KVNDataClassic::FluidSet& Source() const { return *data_->aoFluidSets(kSource); }
  KVNDataClassic::FluidSet& Destination() const { return *data_->aoFluidSets(kDestination); }
  KVNDataClassic::CalData& CalFrom() const { return *data_->aoCalData(kSource); }
  KVNDataClassic::CalData& CalTo() const { return *data_->aoCalData(kDestination); }

  std::string Calculate(std::string& sWarning) {
    std::string sBindWarning;
    EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sBindWarning, false, false), "");
    sWarning = "stale";
    return orchestrator_->CalculateReferenceDensities(sWarning);
  }

  std::shared_ptr<KVNDataClassic::Data> data_ = std::make_shared<KVNDataClassic::Data>();
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();
  std::shared_ptr<DensityFluidDouble> fluid_;
};

TEST_F(ReferenceDensities, TheReferenceFluidAtTheConditionsOfBothFlowUnits) {
  std::string sWarning;
  EXPECT_EQ(Calculate(sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_DOUBLE_EQ(CalTo().dDensityRefFluidRefFlowUnitCond, DensityFluidDouble::DensityAt(293.15, 200000));
  EXPECT_DOUBLE_EQ(CalTo().dDensityRefFluidCustFlowUnitCond, DensityFluidDouble::DensityAt(303.15, 300000));
  ASSERT_EQ(fluid_->asked.size(), 2U);
  EXPECT_EQ(fluid_->asked[0].sMethodAndPhase, "Q g");
}

// Which conditions the reference flow unit's density takes, or which warning stops the procedure.
TEST_F(ReferenceDensities, TheReferenceUnitsConditionsWithTheirFallbackAndWarnings) {
  const struct {
    const char* sCase;
    const char* sReferenceFlowUnit;
    const char* sPhase;
    bool bWithoutNormalRecord;
    double dTempK;  // of the reference unit's density; 0 when none is written
    double dPressPa;
    const char* sWarning;
  } rows[] = {
      {"stored normal conditions", "ln/min", "g", false, 293.15, 200000, ""},
      {"normal conditions when none are stored", "ln/min", "g", true, 273.15, 101325, ""},
      {"a liquid's custom volume flow reads as volume flow", "lc/min", "l", false, 298.15, 400000, ""},
      {"a gas's custom volume flow has no record", "lc/min", "g", false, 0, 0,
       "Element not present in capacity unit types: Custom Volume Flow. (reference flow unit in source "
       "fluidset)"},
      {"another missing type has no fallback", "m3s/h", "g", false, 0, 0,
       "Element not present in capacity unit types: Standard Volume Flow. (reference flow unit in source "
       "fluidset)"},
      {"no reference flow unit", "", "g", false, 0, 0, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sCase);
    CalFrom().sReferenceFlowUnit = row.sReferenceFlowUnit;
    journal_->sPhaseString = row.sPhase;
    Source().ClearCapUnitTypes();
    if (!row.bWithoutNormalRecord) Source().SetCapUnitType("Normal Volume Flow", 1.25, 20, 2);
    Source().SetCapUnitType("Volume Flow", 1.2, 25, 4);
    CalTo().dDensityRefFluidRefFlowUnitCond = kUnwritten;
    CalTo().dDensityRefFluidCustFlowUnitCond = kUnwritten;
    std::string sWarning;
    EXPECT_EQ(Calculate(sWarning), "");
    EXPECT_EQ(sWarning, row.sWarning);
    const double dExpected =
        row.dTempK == 0 ? kUnwritten : DensityFluidDouble::DensityAt(row.dTempK, row.dPressPa);
    EXPECT_NEAR(CalTo().dDensityRefFluidRefFlowUnitCond, dExpected, 1e-12);
    // A warning ends the procedure before the customer unit's density.
    const bool bCustomerUnit = std::string(row.sWarning).empty();
    EXPECT_EQ(CalTo().dDensityRefFluidCustFlowUnitCond != kUnwritten, bCustomerUnit);
  }
}

TEST_F(ReferenceDensities, AMissingRecordOfTheCapacityUnitTypeIsAWarningWithoutFallback) {
  Destination().ClearCapUnitTypes();
  Destination().SetCapUnitType("Normal Volume Flow", 1.25, 0, 1.01325);
  std::string sWarning;
  EXPECT_EQ(Calculate(sWarning), "");
  EXPECT_EQ(sWarning, "Element not present in capacity unit types: Mass Flow.");
  EXPECT_EQ(CalTo().dDensityRefFluidCustFlowUnitCond, kUnwritten);
}

TEST_F(ReferenceDensities, WaterDensityRelationAtItsPublishedPoints) {
  EXPECT_NEAR(WaterDensity::Kgm3(293.15, 100000), 998.2277947, 5e-8);
  EXPECT_NEAR(WaterDensity::Kgm3(293.15, 1000000), 998.6458325, 5e-8);
}

// The measure point's density: by the fluid library at the conditions given, or by the water
// relation strictly inside its range on a Coriolis instrument.
TEST_F(ReferenceDensities, MeasurePointDensitiesByLibraryOrWaterRelation) {
  const struct {
    const char* sCase;
    const char* sFluid;
    bool bCoriolis;
    std::int32_t lSourcePhase;
    double dDutTemperatureK;
    double dSupplyPressPa;
    bool bWaterRelation;
    double dLibraryTempK;
    double dLibraryPressPa;
  } rows[] = {
      {"water at exactly 1 bar", "H2O", true, 2, 293.15, 100000, false, 293.15, 100000},
      {"water just above 1 bar", "H2O", true, 2, 293.15, 100001, true, 0, 0},
      {"water at exactly 10 °C", "H2O", true, 2, 283.15, 200000, false, 283.15, 200000},
      {"water at exactly 40 °C", "H2O", true, 2, 313.15, 200000, false, 313.15, 200000},
      {"water at exactly 25 bar", "H2O", true, 2, 293.15, 2500000, false, 293.15, 2500000},
      {"water of a gas fluidset", "H2O", true, 1, 293.15, 200000, false, 293.15, 200000},
      {"nitrogen", "N2", true, 2, 293.15, 200000, false, 293.15, 200000},
      {"water on a thermal instrument takes dTemp", "H2O", false, 2, 293.15, 200000, false, 300, 200000},
      {"a DUT temperature of 0 gives way to dTemp", "N2", true, 2, 0, 200000, false, 300, 200000},
      {"a small vacuum reads as 0", "N2", false, 2, 293.15, -50, false, 300, 0},
      {"-100 Pa stays", "N2", false, 2, 293.15, -100, false, 300, -100},
  };
  data_->bCalibration = true;
  CalFrom().sPressureUnit = "Pa (a)";
  CalFrom().sTemperatureUnit = "K";
  CalFrom().AddMeasurePointElement();
  CalTo().AddMeasurePointElement();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sCase);
    UseReferenceFluid(row.sFluid);
    data_->oInstrData()->lIdentNr = row.bCoriolis ? 27 : 7;
    Source().lFluidPhase = row.lSourcePhase;
    CalTo().sDensityCalculationMethod = "";
    auto& point = *CalFrom().aoMeasurePoint(0);
    point.dDutTemperature = row.dDutTemperatureK;
    point.dTemp = 300;
    point.dSupplyPress = row.dSupplyPressPa;
    std::string sWarning;
    EXPECT_EQ(Calculate(sWarning), "");
    EXPECT_EQ(sWarning, "");
    const double dStored = CalTo().aoMeasurePoint(0)->dDensityActualCalc;
    if (row.bWaterRelation) {
      EXPECT_EQ(fluid_->asked.size(), 2U);
      EXPECT_EQ(dStored, WaterDensity::Kgm3(row.dDutTemperatureK, row.dSupplyPressPa));
      EXPECT_EQ(CalTo().sDensityCalculationMethod, kAlternativeMethod);
    } else {
      ASSERT_EQ(fluid_->asked.size(), 3U);
      EXPECT_DOUBLE_EQ(fluid_->asked[2].dTempK, row.dLibraryTempK);
      EXPECT_NEAR(fluid_->asked[2].dPressPa, row.dLibraryPressPa, 1e-9);
      EXPECT_EQ(dStored, DensityFluidDouble::DensityAt(fluid_->asked[2].dTempK, fluid_->asked[2].dPressPa));
      EXPECT_EQ(CalTo().sDensityCalculationMethod, "");
    }
  }
}

TEST_F(ReferenceDensities, OutsideACalibrationNoMeasurePointDensity) {
  CalFrom().AddMeasurePointElement();
  CalTo().AddMeasurePointElement();
  CalTo().aoMeasurePoint(0)->dDensityActualCalc = kUnwritten;
  std::string sWarning;
  EXPECT_EQ(Calculate(sWarning), "");
  EXPECT_EQ(CalTo().aoMeasurePoint(0)->dDensityActualCalc, kUnwritten);
  EXPECT_EQ(fluid_->asked.size(), 2U);
}

}  // namespace
}  // namespace KVNMultiFluidDLL
