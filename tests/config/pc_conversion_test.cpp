// A conversion in the PC through the engine, end to end over the conversion service's own physics
// layer and the sample databases: the sample gas controller's nitrogen fluidset in the source
// position, the scratch slot prepared for argon as the fluidset editor prepares it, and the
// capacity range of the result read back in the editor's unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "config/application.h"
#include "conversion/application.h"
#include "datamodel/data.h"
#include "tests/config/config_classes.h"
#include "tests/conversion/sample_instruments.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace KVNFluidConfigDLL {
namespace {

using KVNMultiFluidDLL::testing::GasController;

constexpr std::int32_t kSourcePosition = 8;
constexpr std::int32_t kPcScratch = 9;

class PcConversionTest : public Oxal3::testing::FlowElementTest {
 protected:
  PcConversionTest() {
    engine->lApp(1);
    engine->sCalCertString("VZ-1");
    EXPECT_EQ(engine->ClassInitialize(oDebug), "");
    auto data = GasController::Make();
    auto service =
        automation::CreateObject<KVNMultiFluidDLL::Application>(KVNMultiFluidDLL::Application::kName);
    EXPECT_EQ(service->ClassInitialize(oDebug), "");
    std::string sCopyWarning;
    service->CopyFluidSetData(data, GasController::kNitrogenSlot, kSourcePosition, sCopyWarning);
    service->CopyCalData(data, GasController::kNitrogenSlot, kSourcePosition, sCopyWarning);
    service->CopyFluidSetData(data, kSourcePosition, kPcScratch, sCopyWarning);
    EXPECT_EQ(sCopyWarning, "");
    data->aoFluidSets(kPcScratch)->lFluidNr = 3;
    engine->oData(data);
    EXPECT_EQ(engine->InitializeConversion("DDDDDDDD"), "");
  }

  std::shared_ptr<Application> engine = automation::CreateObject<Application>(Application::kName);
  std::string sWarning;
};

TEST_F(PcConversionTest, TheRangeOfTheConvertedFluidsetIsReadInTheEditorsUnit) {
  ASSERT_EQ(engine->ConvertFluidset(nullptr, kSourcePosition, kPcScratch, "Ar", "ln/min ", sWarning), "");
  EXPECT_EQ(sWarning, "");
  const auto& scratch = *engine->oData()->aoFluidSets(kPcScratch);
  EXPECT_EQ(scratch.sFluid, "Ar");
  EXPECT_EQ(scratch.sCalCertNr, "VZ-1/CL9");
  EXPECT_EQ(scratch.dCapacity, scratch.dCapMin + (scratch.dCapMax - scratch.dCapMin) / 2);

  double dMinSensor = -1;
  double dMaxSensor = -1;
  double dMinValve = -1;
  double dMaxValve = -1;
  ASSERT_EQ(engine->GetSensorValveCapacities(kPcScratch, "ln/min", dMinSensor, dMaxSensor, dMinValve,
                                             dMaxValve, sWarning),
            "");
  EXPECT_EQ(sWarning, "");
  EXPECT_GE(dMinSensor, 0);
  EXPECT_GT(dMaxSensor, dMinSensor);
  EXPECT_GT(dMaxValve, 0);
  // The fluidset's own range is the narrowest of sensor, curve and valve: the smaller maximum here.
  const double dNarrowest = std::min(dMaxSensor, dMaxValve);
  EXPECT_NEAR(scratch.dCapMax, dNarrowest, dNarrowest * 1e-9);
}

// A fluid is refused where it is not gas, in the fluid engine's words, before it is calculated; a
// fluidset for a liquid, or one that does not say on a liquid instrument, is not held to being gas.
TEST_F(PcConversionTest, OnlyAGasFluidsetIsRefusedWhereItsFluidIsNotGas) {
  const struct {
    std::int32_t lFluidPhase;  // 0: as the instrument is
    bool bGasInstrument;
    bool bRefused;
  } cases[] = {{1, true, true}, {0, true, true}, {2, true, false}, {0, false, false}, {1, false, true}};
  const std::string sReason = "C4H10 #1 is not gas at <value>293.15</value> <unit>K</unit> and <value>500000";
  for (const auto& c : cases) {
    SCOPED_TRACE("phase " + std::to_string(c.lFluidPhase) + (c.bGasInstrument ? ", gas" : ", liquid") +
                 " instrument");
    auto& scratch = *engine->oData()->aoFluidSets(kPcScratch);
    scratch.lFluidPhase = c.lFluidPhase;
    scratch.dFluidTemp = 20;
    scratch.dPup = 5;
    engine->oData()->oInstrData()->bGasInstrument = c.bGasInstrument;
    sWarning.clear();
    const std::string sText =
        engine->ConvertFluidset(nullptr, kSourcePosition, kPcScratch, "C4H10 #1", "ln/min", sWarning);
    EXPECT_EQ(sText.rfind(sReason, 0) == 0, c.bRefused) << sText;
    if (c.bRefused) {
      EXPECT_EQ(engine->LastConversionFailure(), ConversionFailure::kCalculation);
    }
  }
}

// n-butane at 2.06 bar (a) and 20 °C, 99 % of its vapour pressure there, lies within the margin
// its look-up records keep below where it condenses: refused in the same words whether the PC
// converts the fluidset (where the records end at 1.97 bar (a)) or the instrument would (nothing
// lent: there is no line to lend it on), before either is tried.
TEST_F(PcConversionTest, WithinTheRecordsMarginAFluidIsRefusedOnEitherPath) {
  constexpr std::int32_t kInInstrumentFlag = 0x8000;
  const std::string sReason =
      "C4H10 #1 is too close to where it condenses at <value>293.15</value> <unit>K</unit> and "
      "<value>206000</value> <unit>Pa (a)</unit>: it condenses above <value>2";
  for (const bool bInInstrument : {false, true}) {
    SCOPED_TRACE(bInInstrument ? "in the instrument" : "in the PC");
    auto& source = *engine->oData()->aoFluidSets(kSourcePosition);
    source.lFormulaType = bInInstrument ? (source.lFormulaType | kInInstrumentFlag)
                                        : (source.lFormulaType & ~kInInstrumentFlag);
    auto& scratch = *engine->oData()->aoFluidSets(kPcScratch);
    scratch.dFluidTemp = 20;
    scratch.dPup = 2.06;
    sWarning.clear();
    const std::string sText =
        engine->ConvertFluidset(nullptr, kSourcePosition, kPcScratch, "C4H10 #1", "ln/min", sWarning);
    EXPECT_EQ(sText.rfind(sReason, 0), 0U) << sText;
    EXPECT_EQ(engine->LastConversionFailure(), ConversionFailure::kCalculation);
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL
