// The destination's controller gain and speed factor after a conversion, and the temperature
// compensation written into the source.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "conversion/cls_linearisation.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "tests/conversion/conversion_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

// Drives the orchestrator's controller settings step and its temperature compensation step against
// the doubles of the base fixture, and checks the fields they leave in the two fluidsets.
// Construction initialises the orchestrator, when the base fixture has already filled the
// creators. A test then scripts the journal, fills in the data, calls Bind and runs one step. Bind
// hands over the data and empties the journal, so calls made while binding are not counted among
// those of the step.
class ControllerSettings : public testing::ConversionTest {
 protected:
  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 3;

  ControllerSettings() { EXPECT_EQ(orchestrator_->ClassInitialize(debug_), ""); }
  // Runs before any member or the base fixture is destroyed, so the log folder and the filled
  // creators still exist while the objects end.
  ~ControllerSettings() override { orchestrator_->TerminateObjects(); }

  void Bind() {
    std::string sWarning;
    EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
    journal_->calls.clear();
  }
  int GainComputations() const {
    int count = 0;
    for (const auto& call : journal_->calls) count += call == "clsCalc.CalculateKp" ? 1 : 0;
    return count;
  }
  KVNDataClassic::FluidSet& Source() const { return *data_->aoFluidSets(kSource); }
  KVNDataClassic::FluidSet& Destination() const { return *data_->aoFluidSets(kDestination); }

  std::shared_ptr<KVNDataClassic::Data> data_ = std::make_shared<KVNDataClassic::Data>();
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();
};

TEST_F(ControllerSettings, GainAndSpeedByMethodInstrumentValveAndSlot) {
  constexpr double kOld = 0.5;
  constexpr double kComputed = 2.5;
  const struct {
    const char* sCase;
    std::int32_t lCalibrationMethod;
    std::int32_t lIdentNr;  // 7 a flow controller, 9 a pressure controller, 27 a Coriolis instrument
    std::int32_t lRangeMethod;
    std::int32_t lValveCode;
    std::int32_t lInstrProp;
    std::int32_t lFluidNr;
    double dKspeed;
    // Three outcomes can be told apart: 0.5 is the old gain kept, 2.5 the computed one and 0 a
    // gain cleared without a computation.
    double dKpAfter;
    double dKspeedAfter;
  } rows[] = {
      {"method 998 changes nothing", 998, 7, 0, 6, 0, 3, 0, kOld, 0},
      {"a pressure instrument changes nothing", 999, 9, 0, 6, 0, 3, 0, kOld, 0},
      {"valve 6 gets its gain", 999, 7, 0, 6, 0, 3, 0, kComputed, 1},
      {"valve 21 gets its gain", 999, 7, 0, 21, 3, 3, 0.7, kComputed, 1},
      {"range method 1", 999, 7, 1, 6, 0, 3, 0.7, 0, 1},
      {"range method 2", 999, 7, 2, 6, 0, 3, 0, 0, 1},
      {"no valve", 999, 7, 0, 0, 0, 3, 0, 0, 1},
      {"own settings: speed 0 becomes 1", 999, 7, 0, 6, 4, 3, 0, 0, 1},
      {"own settings keep a speed", 999, 7, 0, 6, 23, 3, 0.7, 0, 0.7},
      {"valve 10 keeps the gain", 999, 7, 0, 10, 0, 3, 0, kOld, 1},
      {"valve 22 keeps the gain", 999, 7, 0, 22, 0, 3, 0, kOld, 1},
      {"the last fluidset keeps the gain", 999, 7, 0, 6, 0, 8, 0, kOld, 1},
      {"slot 7 is not last on a thermal instrument", 999, 7, 0, 6, 0, 7, 0, kComputed, 1},
      {"slot 7 is last on a Coriolis instrument", 999, 27, 0, 6, 0, 7, 0, kOld, 1},
  };
  journal_->dKp = kComputed;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sCase);
    // The same data object serves every row, so each field a row depends on is written again,
    // including the gain and speed the previous row changed.
    auto& instrument = *data_->oInstrData();
    instrument.lIdentNr = row.lIdentNr;
    instrument.lValveCode = row.lValveCode;
    instrument.lInstrProp = row.lInstrProp;
    Destination().lCalibrationMethod = row.lCalibrationMethod;
    Destination().lRangeMethod = row.lRangeMethod;
    Destination().lFluidNr = row.lFluidNr;
    Destination().dKp = kOld;
    Destination().dKspeed = row.dKspeed;
    Bind();
    std::string sWarning;
    EXPECT_EQ(orchestrator_->CalcControllerSettings(sWarning), "");
    // The double leaves a warning of its own with each computed gain, so an empty text here shows
    // that the step does not pass it on.
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(Destination().dKp, row.dKpAfter);
    EXPECT_EQ(Destination().dKspeed, row.dKspeedAfter);
    // Also proves that a kept or cleared gain was not computed first and then overwritten.
    EXPECT_EQ(GainComputations(), row.dKpAfter == kComputed ? 1 : 0);
  }
}

TEST_F(ControllerSettings, AFailedGainIsTheResultAfterTheSpeedIsSet) {
  data_->oInstrData()->lValveCode = 6;
  journal_->sCalculateKpText = "No gain.";
  Bind();
  std::string sWarning;
  EXPECT_EQ(orchestrator_->CalcControllerSettings(sWarning), "No gain.");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Destination().dKspeed, 1);
}

TEST_F(ControllerSettings, TemperatureCompensationWritesOnlyTheSourcesValueOnSuccess) {
  const struct {
    const char* sText;
    double dTempPotMAfter;
  } rows[] = {{"", 42}, {"No compensation.", 7}};
  // The double delivers 42 in both rows, even beside the failure text, so the 7 expected in the
  // second row shows that the step discards the value.
  journal_->dDigPotValue = 42;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sText);
    Source().dTempPotM = 7;
    Destination().dTempPotM = 7;
    journal_->sTemperatureCompensationText = row.sText;
    Bind();
    // The double leaves its warning argument alone, so the stale text must be cleared by the
    // orchestrator.
    std::string sWarning = "stale";
    EXPECT_EQ(orchestrator_->CalculateTemperatureCompensation(sWarning), row.sText);
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(Source().dTempPotM, row.dTempPotMAfter);
    EXPECT_EQ(Destination().dTempPotM, 7);
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
