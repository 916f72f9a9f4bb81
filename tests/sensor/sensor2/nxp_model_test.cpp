// The number-of-disks model: the element count and disks of a restriction for a process flow, the
// LFE spindles' closed formula and its errors, and the ceiling it counts with.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sensor/sensor2/cls_nxp_model.h"
#include "tests/sensor/sensor2/model_fixture.h"
#include "tests/sensor/sensor2/record_double.h"

namespace KVNSensor2::testing {
namespace {

// A process fluid and a standard fluid of the same heat capacity: formula type 0 keeps the flow.
const FixedFluid kProcess{"N2", 1040, 1.76e-5, 0.0259, 1.2505};
const FixedFluid kStandard{"Air", 1040, 1.81e-5, 0.0257, 1.293};
constexpr double kLnMin = 2.15503750646196E-05;
constexpr std::int32_t kSensorMaxItem = 2523;
constexpr std::int32_t kR4Item = 2512;

class NxPModelTest : public ModelTest {
 protected:
  std::unique_ptr<clsNxP_Model> Model(std::int32_t lCode) {
    auto model = std::make_unique<clsNxP_Model>();
    model->ClassInitialize(oDebug, lClient, Pair(lCode));
    return model;
  }
  double Run(clsNxP_Model& model, double dFlowKgs, double dMaxKgs, double dHeavyGasCorrection) {
    return model.Calculate(*process, dFlowKgs, dMaxKgs, *standard, dMaxKgs, dHeavyGasCorrection, 0, 0);
  }
  // The spindle formula in its factored form.
  static double Spindle(double dExcessKgs, double R4, double dHeavyGasCorrection) {
    const double x = dExcessKgs / kLnMin;
    const double q = 18 * x * x + 99 * x - 175000;
    const double D = R4 * q * q - 9 * 96250000.0 * x * x;
    return dHeavyGasCorrection * R4 * (-4 * (q * std::sqrt(R4) + std::sqrt(D)) / (99 * x * std::sqrt(R4)));
  }

  std::unique_ptr<clsMedium> process = MediumOf(kProcess);
  std::unique_ptr<clsMedium> standard = MediumOf(kStandard);
};

TEST(CeilLongTest, TheSmallestLongNotBelowTheValue) {
  for (const auto& [dValue, lCeiling] :
       {std::pair{2.5, 3}, std::pair{3.5, 4}, std::pair{-2.5, -2}, std::pair{3.0, 3}, std::pair{-0.2, 0}}) {
    EXPECT_EQ(clsNxP_Model::CeilLong(dValue), lCeiling) << dValue;
  }
  for (const double dOutside : {3e9, -3e9, std::nan("")}) {
    try {
      clsNxP_Model::CeilLong(dOutside);
      ADD_FAILURE() << dOutside;
    } catch (const automation::RuntimeError& failure) {
      EXPECT_EQ(failure.Number(), automation::error::kOverflow);
    }
  }
}

TEST_F(NxPModelTest, OnlyRestrictions63To65AtRevision2AreSpindles) {
  EXPECT_TRUE(Model(511)->IsLFE_Spindle());   // 63 revision 2
  EXPECT_TRUE(Model(512)->IsLFE_Spindle());   // 64 revision 2
  EXPECT_FALSE(Model(517)->IsLFE_Spindle());  // 63 revision 1
  EXPECT_FALSE(Model(510)->IsLFE_Spindle());  // 13 revision 0
}

TEST_F(NxPModelTest, ElementsAndDisksOfARestrictionOfDisks) {
  // Combination 510: restriction maximum 1.5e-3 kg/s over 5 elements a disk.
  const double c = 1.5e-3 / 5;
  const struct {
    double flow, max, correction;
  } cases[] = {{1e-3, 6e-5, 1.0}, {1e-3, 6e-5, 1.3}, {5e-3, 6e-5, 1.0}, {4e-5, 6e-5, 1.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.flow);
    const auto model = Model(510);
    const double n = Run(*model, k.flow, k.max, k.correction);
    const double expected = std::ceil(k.correction * (k.flow - k.max) / c);
    EXPECT_EQ(n, expected);
    EXPECT_EQ(model->lNrOfDisks(), static_cast<std::int32_t>(std::ceil(expected / 5)));
    EXPECT_DOUBLE_EQ(model->dStandardFluidEquivalentFlowKgS(), k.flow);
  }
}

TEST_F(NxPModelTest, SpindlesTakeTheirCountFromTheClosedFormula) {
  // Combination 511: restriction 63 revision 2, 8 elements a disk, sensor maximum 7e-5 kg/s.
  const double dExcess = 1.2e-4 - 7e-5;
  const auto model = Model(511);
  const double n = Run(*model, 1.2e-4, 7e-5, 1.0);
  const double expected = std::nearbyint(Spindle(dExcess, 8, 1.0));
  EXPECT_EQ(n, expected);
  EXPECT_EQ(model->lNrOfDisks(), static_cast<std::int32_t>(std::nearbyint(expected / 8)));

  // A standard-equivalent flow below the sensor maximum needs no disk; the count still comes back.
  SetItem(511, kSensorMaxItem, "0.001");
  KVNLookupDB::State().cache.Clear();
  const auto below = Model(511);
  EXPECT_EQ(Run(*below, 1.2e-4, 7e-5, 1.0), expected);
  EXPECT_EQ(below->lNrOfDisks(), 0);
  SetItem(511, kSensorMaxItem, "7e-05");
  KVNLookupDB::State().cache.Clear();

  // Fewer elements than half a disk: one disk; no element at all counts as one.
  for (const auto& [correction, elements] :
       {std::pair{0.01, std::nearbyint(Spindle(dExcess, 8, 0.01))}, std::pair{0.001, 1.0}}) {
    const auto small = Model(511);
    EXPECT_EQ(Run(*small, 1.2e-4, 7e-5, correction), elements) << correction;
    EXPECT_EQ(small->lNrOfDisks(), 1) << correction;
  }
}

TEST_F(NxPModelTest, SpindleFlowsTheFormulaCannotServe) {
  const struct {
    const char* what;
    double flow;
    const char* r4;
    std::int32_t error;
    const char* text;
  } cases[] = {
      {"negative dR4", 1.2e-4, "-1", 724, "Flow too high for selected disktype."},
      {"below the maximum", 3e-5, "8", 725,
       "Cannot determine number of disks required. Please select proper restriction."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetItem(511, kR4Item, c.r4);
    KVNLookupDB::State().cache.Clear();
    const auto model = Model(511);
    const auto failure = Failure([&] { Run(*model, c.flow, 7e-5, 1.0); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.error));
    EXPECT_EQ(failure->Description(), c.text);
    EXPECT_NE(failure->Source().find("NxP_Model.Calculate:"), std::string::npos);
    EXPECT_EQ(model->lNrOfDisks(), -1);
    EXPECT_EQ(model->dStandardFluidEquivalentFlowKgS(), -1.0);
  }
}

TEST_F(NxPModelTest, TheLoopStopsAtItsTwoHundredAndFirstConversion) {
  // A process fluid of a quarter of the standard fluid's viscosity under formula type 1, with a
  // heavy-gas correction of 1000 on combination 510: 4059 elements give a flow that asks for 4060
  // and 4060 one that asks for 4059, so the flow never settles.
  const auto thin = MediumOf({"Thin", 1040, 4.5e-6, 0.0259, 1.2505});
  const auto air = MediumOf({"Air", 1040, 1.8e-5, 0.0257, 1.293});
  const auto record = std::make_shared<RecordDouble>(Pair(510));
  clsNxP_Model model;
  model.ClassInitialize(oDebug, lClient, record);
  const double n = model.Calculate(*thin, 1e-3, 6e-5, *air, 6e-5, 1000, 1, 0);
  // Each conversion of formula type 1 checks the restriction's "dR2" once.
  EXPECT_EQ(record->Reads("dR2"), 201);
  EXPECT_EQ(n, 4059);
  EXPECT_EQ(model.lNrOfDisks(), 812);
}

TEST_F(NxPModelTest, AModelRegistersUnderItsCallerAndLeaves) {
  { Run(*Model(510), 1e-3, 6e-5, 1.0); }
  EXPECT_EQ(LifeUnderClient("NxP"), (std::vector<std::string>{"Init", "Term"}));
}

}  // namespace
}  // namespace KVNSensor2::testing
