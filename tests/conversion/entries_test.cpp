// The service's converting entries: each binds the working set to two slots, runs its steps while
// the result and the warning are empty and hands the records back.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "conversion/application.h"
#include "datamodel/cal_data.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/fluid.h"
#include "tests/conversion/conversion_classes.h"
#include "tests/conversion/convertible_slots_test.h"

namespace KVNMultiFluidDLL {
namespace {

constexpr std::int32_t kEntriesScratch = 9;

class Entries : public testing::ConvertibleSlotsTest {
 protected:
  Entries() { EXPECT_EQ(service_->ClassInitialize(oDebug), ""); }

  // The physics layer was asked for these operations in this order (others between them).
  bool AskedInOrder(const std::vector<std::string>& asSteps) const {
    std::size_t k = 0;
    for (const auto& call : journal_->calls) {
      if (k < asSteps.size() && call == "clsCalc." + asSteps[k]) ++k;
    }
    return k == asSteps.size();
  }

  std::shared_ptr<Application> service_ = automation::CreateObject<Application>(Application::kName);
};

TEST_F(Entries, ConversionRunsItsStepsInOrderAndClearsBothWarningsFirst) {
  std::string sWarning = "stale";
  std::string sIgnorable = "stale";
  journal_->sValveNote = "valve note";
  EXPECT_EQ(service_->Conversion(kSource, kDestination, data_, sWarning, sIgnorable), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(sIgnorable, "valve note");
  EXPECT_TRUE(AskedInOrder({"SetOxalObjects", "SetFullScaleCapacity(10.000000)", "SetRestr(True)",
                            "DetermineFluidCapacities", "DetermineValveCapacity", "SetNormalisedMassFlow",
                            "SetRestr(False)", "CopyPhysicalFluidPropertiesFluid2Fluidset"}));
  EXPECT_GT(Destination().dCapMax, 0);
  EXPECT_EQ(Destination().dKspeed, 1);
  EXPECT_EQ(service_->dMaxFlowFluidKgs(), 1);
  EXPECT_EQ(service_->sMinMaxFlowUnit(), "kg/s");
}

TEST_F(Entries, ASourceWithoutFluidNameStopsAtTheBindingWithItsWarning) {
  Source().sFluid = "";
  std::string sWarning;
  std::string sIgnorable;
  EXPECT_EQ(service_->Conversion(kSource, kDestination, data_, sWarning, sIgnorable), "");
  EXPECT_EQ(sWarning,
            "The following properties for fluidset 3 are incorrectly set:\r\n- Fluidname (cannot be empty)");
  EXPECT_EQ(CallsOf("SetRestr"), 0);
  EXPECT_EQ(CallsOf("SetOxalObjects"), 0);
}

TEST_F(Entries, InValidationModeTheComparisonReportIsTheResult) {
  data_->bRvAvalidation = true;
  std::string sWarning;
  std::string sIgnorable;
  const std::string sResult = service_->Conversion(kSource, kDestination, data_, sWarning, sIgnorable);
  EXPECT_EQ(sWarning, "");
  EXPECT_TRUE(sResult.starts_with("Compare fluidset 3 to 6:\r\n")) << sResult;
  EXPECT_EQ(sResult, service_->CompareConversionData(data_, kSource, kDestination));
}

TEST_F(Entries, ConvertCert2LutIsAConversionFromTheScratchSlot) {
  std::string sWarning;
  std::string sIgnorable;
  service_->CopyFluidSetData(data_, kSource, kEntriesScratch, sWarning);
  ASSERT_EQ(sWarning, "");
  journal_->calls.clear();
  EXPECT_EQ(service_->Conversion(kEntriesScratch, kDestination, data_, sWarning, sIgnorable), "");
  const auto conversionCalls = journal_->calls;
  const double dCapMax = Destination().dCapMax;
  Destination().dCapMax = 0;
  journal_->calls.clear();
  EXPECT_EQ(service_->ConvertCert2Lut(kDestination, sWarning, data_, sIgnorable), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(journal_->calls, conversionCalls);
  EXPECT_EQ(Destination().dCapMax, dCapMax);
}

// The default table checks the scratch slot as its source; a warning there keeps the ignorable
// warning the caller passed.
TEST_F(Entries, LoadDefaultLutTableChecksTheScratchSlot) {
  data_->aoFluidSets(kEntriesScratch)->lFluidNr = kEntriesScratch;
  std::string sWarning = "stale";
  std::string sIgnorable = "earlier";
  EXPECT_EQ(service_->LoadDefaultLutTable(kDestination, sWarning, data_, sIgnorable), "");
  EXPECT_TRUE(sWarning.starts_with("The following properties for fluidset 10 are incorrectly set:"))
      << sWarning;
  EXPECT_EQ(sIgnorable, "earlier");
  service_->CopyFluidSetData(data_, kSource, kEntriesScratch, sWarning);
  EXPECT_EQ(service_->LoadDefaultLutTable(kDestination, sWarning, data_, sIgnorable), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(CallsOf("SetOxalObjects"), 1);
}

TEST_F(Entries, PrePressureWithoutAValveCopiesTheSourcesPressure) {
  const struct {
    std::int32_t lValveCode;
    double dPupAfter;
    int iPhysicsCalls;
  } rows[] = {{0, 3.5, 0}, {-1, 3.5, 0}, {6, 1, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.lValveCode);
    data_->oInstrData()->lValveCode = row.lValveCode;
    Source().dPup = 3.5;
    Destination().dPup = 1;
    journal_->calls.clear();
    std::string sWarning = "stale";
    std::string sIgnorable = "stale";
    EXPECT_EQ(service_->CalculatePrePressureForControllerOptimization(kSource, kDestination, data_, sWarning,
                                                                      sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(sIgnorable, "");
    EXPECT_EQ(Destination().dPup, row.dPupAfter);
    EXPECT_EQ(CallsOf("CalculatePrePressureForControllerOptimization"), row.iPhysicsCalls);
  }
}

TEST_F(Entries, TemperatureCompensationClearsNothingAndAWarningLetsNoStepRun) {
  journal_->dDigPotValue = 42;
  std::string sWarning = "caller's warning";
  std::string sIgnorable;
  journal_->calls.clear();
  EXPECT_EQ(service_->CalculateTemperatureCompensation(kSource, kDestination, data_, sWarning, sIgnorable),
            "");
  EXPECT_EQ(sWarning, "caller's warning");
  EXPECT_TRUE(journal_->calls.empty());
  sWarning.clear();
  EXPECT_EQ(service_->CalculateTemperatureCompensation(kSource, kDestination, data_, sWarning, sIgnorable),
            "");
  EXPECT_EQ(Source().dTempPotM, 42);
}

// The boundary entries fill the getters, the curve's range never; a destination that is not in
// use changes nothing.
TEST_F(Entries, BoundariesFillTheGettersExceptForADestinationNotInUse) {
  journal_->adLUTRangeKgs[1] = 0.5;
  journal_->adValveRangeKgs[1] = 0.8;
  std::string sWarning;
  std::string sIgnorable;
  EXPECT_EQ(service_->CalculateFluidSetBoundaries(kSource, kDestination, data_, sWarning, sIgnorable), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(service_->dMaxFlowFluidKgs(), 1);
  EXPECT_EQ(service_->dMaxFlowLUTKgs(), 0);
  EXPECT_EQ(service_->dMaxFlowValveKgs(), 0.8);
  Destination().lFluidSetProp = 0;
  journal_->adValveRangeKgs[1] = 0.6;
  EXPECT_EQ(service_->CalculateFluidSetBoundaries(kSource, kDestination, data_, sWarning, sIgnorable), "");
  EXPECT_EQ(service_->CalculateControlValveBoundaries(kSource, kDestination, data_, sWarning, sIgnorable),
            "");
  EXPECT_EQ(service_->dMaxFlowFluidKgs(), 1);
  EXPECT_EQ(service_->dMaxFlowValveKgs(), 0.8);
  Destination().lFluidSetProp = 1;
  EXPECT_EQ(service_->CalculateControlValveBoundaries(kSource, kDestination, data_, sWarning, sIgnorable),
            "");
  EXPECT_EQ(service_->dMaxFlowFluidKgs(), 0);
  EXPECT_EQ(service_->dMaxFlowValveKgs(), 0.6);
}

// A failed copy returns nothing, so its error must reach the caller as a warning line.
TEST_F(Entries, AFailedCopyIsAWarningLine) {
  for (const bool bCalibration : {false, true}) {
    SCOPED_TRACE(bCalibration);
    std::string sWarning;
    if (bCalibration) {
      service_->CopyCalData(data_, kSource, 10, sWarning);
    } else {
      service_->CopyFluidSetData(data_, kSource, 10, sWarning);
    }
    EXPECT_NE(sWarning.find("Object variable or With block variable not set"), std::string::npos) << sWarning;
  }
  std::string sWarning = "stale";
  service_->CopyFluidSetData(data_, kSource, kEntriesScratch, sWarning);
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(data_->aoFluidSets(kEntriesScratch)->sFluid, "N2");
}

TEST_F(Entries, ConvertUnitThroughTheBaseUnitOrWithASlotsFluid) {
  const auto unit = std::make_shared<testing::UnitDouble>();
  const auto factoryUnit = journal_->oUnit;
  journal_->oUnit = unit;
  const struct {
    const char* sCase;
    double dValueFrom;
    const char* sUnitFrom;
    std::int32_t lFluidNr;
    const char* sFluidWarning;
    std::string sResult;
    double dValueTo;
    std::vector<std::string> calls;
  } rows[] = {
      {"no value", 1E+99, "g/s", -1, "", "", 1E+99, {}},
      {"no value with a fluid", 1E+99, "g/s", kSource, "", "", 1E+99, {}},
      {"through the base unit",
       1,
       "g/s",
       -1,
       "",
       "",
       3.6,
       {"ConvertUnit(g/s to base)", "ConvertUnit(kg/h from base)"}},
      {"with a fluid through kg/s",
       1,
       "g/s",
       kSource,
       "",
       "",
       3.6,
       {"ConvertFlowUnit(g/s to base)", "ConvertFlowUnit(kg/h from base)"}},
      {"a fluid that cannot be loaded", 1, "g/s", kSource, "No density.", "", 7, {}},
      {"an unknown unit", 2, "x/s", -1, "", "Unit not found: x/s", 2, {"ConvertUnit(x/s to base)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sCase);
    unit->calls.clear();
    journal_->sFluidset2FluidWarning = row.sFluidWarning;
    journal_->oFluidTo->sFluid("He");
    double dValueTo = 7;
    std::string sWarning = "stale";
    EXPECT_EQ(
        service_->ConvertUnit(data_, row.dValueFrom, row.sUnitFrom, "kg/h", dValueTo, sWarning, row.lFluidNr),
        row.sResult);
    EXPECT_EQ(sWarning, row.sFluidWarning);
    EXPECT_DOUBLE_EQ(dValueTo, row.dValueTo);
    EXPECT_EQ(unit->calls, row.calls);
    const bool bFluidLoaded = row.lFluidNr != -1 && row.dValueFrom != 1E+99;
    EXPECT_EQ(journal_->oFluidTo->sFluid(), bFluidLoaded ? "N2" : "He");
  }
  journal_->oUnit = factoryUnit;
}

}  // namespace
}  // namespace KVNMultiFluidDLL
