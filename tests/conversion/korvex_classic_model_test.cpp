// The KORVEX conversion model over the classic sensor library itself: the insertion probe 451
// revision 1 on restriction 181, calibrated on air with its 12th point near 50 ln/min, gives a
// rising table for methane; a calibration whose 12th point lies elsewhere is refused by the probe
// model and leaves the destination as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "catalogues/units3/application.h"
#include "conversion/cls_linearisation_korvex.h"
#include "conversion/cls_linearisation_lut.h"
#include "fluid/facade/application.h"
#include "fluidobject/interfaces/factory.h"
#include "tests/catalogues/units3/units3_classes.h"
#include "tests/conversion/method_test_environment.h"
#include "tests/fluid/facade/fluid_classes.h"
#include "tests/fluidobject/oxal2/oxal2_classes.h"

namespace KVNMultiFluidDLL {
namespace {

// The probe's channel diameter (m).
constexpr double kChannelM = 0.05;

class KorvexOnClassicModel : public testing::MethodTest {
 protected:
  KorvexOnClassicModel() {
    auto units = automation::CreateObject<KVNUnit3::Application>("KVNUnit3.Application");
    EXPECT_EQ(units->ClassInitialize(oDebug), "");
    journal_->oKVNUnit3App = units;
    EXPECT_EQ(facade_->ClassInitialize(oDebug), "");
    EXPECT_EQ(facade_->Create("AiR", journal_->oKVNFluidFrom), "");
    EXPECT_EQ(facade_->Create("CH4", journal_->oKVNFluidTo), "");

    auto& instrument = *data_->oInstrData();
    instrument.lSensorCode = 451;
    instrument.lSensorRev = 1;
    instrument.lRestrictionCode = 181;
    auto& tables = *data_->oSensorData();
    tables.adTemperature(std::vector<double>{283.15, 293.15, 303.15, 313.15});
    // A heater table that puts the heater about 30 K above the fluid at the setting 202.
    tables.adRheater(std::vector<double>{928.6, 963.6, 998.6, 1033.6});
    tables.adRsensor(std::vector<double>{1035, 1070, 1105, 1140});
    for (auto* fluidSet : {&Source(), &Destination()}) {
      fluidSet->sCapUnit = "kg/s";
      fluidSet->dPup = 1.01325;
      fluidSet->dFluidTemp = 20;
    }
    Source().dTempPotM = 202;
    Bind();
    EXPECT_EQ(model_.ClassInitialize(oDebug), "");
    model_.oParent(orchestrator_);
  }
  ~KorvexOnClassicModel() override {
    model_.UnloadMe();
    facade_->Terminate(journal_->oKVNFluidFrom);
    facade_->Terminate(journal_->oKVNFluidTo);
  }

  // 21 calibration points on air, signal against kg/s, the 12th at dPoint11Kgs.
  void GivenCalibration(double dPoint11Kgs) const {
    CalFrom().ClearMeasurePointElements();
    for (int i = 0; i < 21; ++i) {
      auto& point = *CalFrom().aoMeasurePoint(CalFrom().AddMeasurePointElement());
      point.dOutputPercent = 0.8 + 0.3 * i;
      point.dCustFlow = i == 11 ? dPoint11Kgs : (i < 11 ? 0.00009 * i : dPoint11Kgs + 0.0001 * (i - 11));
    }
  }

  std::string Convert(double dChannelM = kChannelM) {
    return model_.ConvertLUT(data_, data_->aoFluidSets(kSource), data_->aoFluidSets(kDestination),
                             journal_->oFluidTo, journal_->oKVNFluidFrom, journal_->oKVNFluidTo,
                             data_->aoCalData(kDestination), [dChannelM] { return dChannelM; });
  }

  std::shared_ptr<KVNFluid::Application> facade_ =
      automation::CreateObject<KVNFluid::Application>("KVNFluid.Application");
  clsLinearisationKorvex model_;
};

TEST_F(KorvexOnClassicModel, MethaneGetsARisingTableUpToTheProbesMaximumFlow) {
  GivenCalibration(0.001);
  ASSERT_EQ(Convert(), "");
  const auto table = TableOf(Destination());
  ASSERT_EQ(table.size(), 21u);
  ASSERT_EQ(CalTo().lMeasurePointElementCount(), 21);
  EXPECT_EQ(table.front().y, 0);
  // 50 ln/min of the destination fluid, at its normal density.
  const double dMaxKgs = 50.0 / 60000 * journal_->oFluidTo->dDensityNormal();
  EXPECT_NEAR(table.back().y, dMaxKgs, dMaxKgs * 1e-12);
  for (std::size_t v = 1; v < table.size(); ++v) EXPECT_GT(table[v].x, table[v - 1].x) << v;
}

TEST_F(KorvexOnClassicModel, ACalibrationWhose12thPointIsNotNear50LnMinOfAirIsRefused) {
  GivenCalibration(0.002);
  SetTable(Destination(), {{3, 4}});
  const std::string sResult = Convert();
  EXPECT_NE(sResult.find("11th LUT point is not ~50 ln/min AiR, it is 0.002 kg/s."), std::string::npos)
      << sResult;
  EXPECT_EQ(TableOf(Destination()), (std::vector<testing::TablePoint>{{3, 4}}));
  EXPECT_EQ(CalTo().lMeasurePointElementCount(), 0);
}

// The restriction of either fluid-object component holds the sample probe channel, 50 mm across:
// the older one in its restriction type, this system's in its record.
TEST_F(KorvexOnClassicModel, TheLookUpTableMethodHandsTheModelTheChannelOfEitherComponentsRestriction) {
  GivenCalibration(0.001);
  auto standIn = automation::CreateObject<FluidObject::Factory>("Oxal2.Application");
  ASSERT_EQ(standIn->ClassInitialize(oDebug), "");
  Source().sFluid = "AiR";
  Destination().sFluid = "CH4";
  Destination().lFormulaType = 17;
  const struct {
    const char* sComponent;
    std::shared_ptr<FluidObject::Factory> factory;
  } cases[] = {{"older", standIn}, {"this system's", factory}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sComponent);
    auto restriction = c.factory->CreateRestriction();
    restriction->lSensorRev(1);
    restriction->lSensor(451);
    restriction->lRestrictionRev(0);
    restriction->lRestriction(181);
    journal_->oRestriction = restriction;
    Bind();
    std::string sWarning;
    std::string sIgnorableWarning;
    ASSERT_EQ(MethodOf<clsLinearisationLut>("2")->PerformLinearisation(sWarning, sIgnorableWarning), "");
    const auto table = TableOf(Destination());
    ASSERT_EQ(table.size(), 21u);
    // The model alone with that channel gives the same table, and with another channel another one.
    ASSERT_EQ(Convert(kChannelM), "");
    EXPECT_EQ(TableOf(Destination()), table);
    ASSERT_EQ(Convert(0.08), "");
    EXPECT_NE(TableOf(Destination()), table);
    journal_->oRestriction.reset();
    c.factory->TerminateRestriction(restriction);
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
