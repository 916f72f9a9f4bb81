// Unit conversion and calibration fluids through the older fluid-object component.

#include "math/cls_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/ref_data.h"
#include "math/members_of.h"
#include "tests/automation/error_number.h"
#include "tests/math/math_test_environment.h"
#include "tests/math/oxal2_double.h"

namespace KVNMath {
namespace {

using testing::UserError;

class ClsUnit : public testing::MathTest {
 protected:
  ClsUnit() {
    unit_.ClassInitialize(debug_);
    unit_.oOxalUnit(app_->unit);
    unit_.oOxalApp(app_);
  }

  std::shared_ptr<testing::Oxal2Journal> journal_ = std::make_shared<testing::Oxal2Journal>();
  std::shared_ptr<testing::ApplicationDouble> app_ = std::make_shared<testing::ApplicationDouble>(journal_);
  clsUnit unit_;
};

TEST_F(ClsUnit, ConvertsThroughTheBaseUnitByTypeOrAsAFlow) {
  auto fluid = std::make_shared<testing::FluidDouble>(journal_);
  const struct {
    const char* name;
    double dValue;
    const char* sFrom;
    const char* sTo;
    std::int16_t nType;
    bool bFluid;
    double dExpected;
    std::vector<std::string> calls;
  } cases[] = {
      {"equal flow units with a fluid",
       5,
       "l/min",
       "l/min",
       0,
       true,
       5,
       {"Unit.ConvertFlowUnit l/min to base", "Unit.ConvertFlowUnit l/min from base"}},
      {"a fluid makes a temperature type a flow",
       60,
       "l/min",
       "g/h",
       1,
       true,
       60 * 1.2 * 60,
       {"Unit.ConvertFlowUnit l/min to base", "Unit.ConvertFlowUnit g/h from base"}},
      {"equal units by type",
       5,
       "K",
       "K",
       1,
       false,
       5,
       {"Unit.ConvertUnit K to base type 1", "Unit.ConvertUnit K from base type 1"}},
      {"pressure by type",
       1.5,
       "bar (a)",
       "mbar (a)",
       0,
       false,
       1500,
       {"Unit.ConvertUnit bar (a) to base type 0", "Unit.ConvertUnit mbar (a) from base type 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal_->calls.clear();
    const double dValue = unit_.ConvertUnit(c.dValue, c.sFrom, c.sTo, c.nType, c.bFluid ? fluid : nullptr);
    EXPECT_NEAR(dValue, c.dExpected, 1e-9 * c.dExpected);
    EXPECT_EQ(journal_->calls, c.calls);
  }
}

TEST_F(ClsUnit, AnErrorTextOfTheFirstStepIsUserError1903AndEndsTheConversion) {
  journal_->failingUnits["psi (a)"] = "No unit psi (a).";
  for (const bool bFluid : {false, true}) {
    SCOPED_TRACE(bFluid ? "as a flow" : "by type");
    journal_->calls.clear();
    try {
      unit_.ConvertUnit(1, "psi (a)", "bar (a)", 0,
                        bFluid ? std::make_shared<testing::FluidDouble>(journal_) : nullptr);
      ADD_FAILURE() << "no error";
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), UserError(1903));
      EXPECT_EQ(error.Description(), "Error converting number from [psi (a)] to [bar (a)]. No unit psi (a).");
      EXPECT_EQ(error.Source().rfind("clsUnit.ConvertUnit:", 0), 0u) << error.Source();
    }
    EXPECT_EQ(journal_->calls.size(), 1u);
    debug_->ClearError();
  }
}

TEST_F(ClsUnit, WithoutTheComponentsUnitObjectTheCallFailsOnTheMissingObject) {
  clsUnit unlinked;
  unlinked.ClassInitialize(debug_);
  EXPECT_EQ(automation::ErrorNumberOf([&] { unlinked.ConvertUnit(1, "K", "K", 1, nullptr); }),
            automation::error::kObjectNotSet);
}

TEST_F(ClsUnit, CreateFluidFillsTheFluidFromTheReferenceDataInOrder) {
  KVNDataClassic::RefData reference;
  reference.sFluid = "AiR";
  reference.bGasInstrument = true;
  reference.dDensityTemp = 20;
  reference.sDensityTempUnit = "°C";
  reference.dDensityPress = 1013.25;
  reference.sDensityPressUnit = "mbar (a)";
  const auto fluid = unit_.CreateFluid(MembersOf(reference));
  ASSERT_NE(fluid, nullptr);
  EXPECT_EQ(journal_->calls, (std::vector<std::string>{
                                 "Application.CreateFluid", "Fluid.sFluid=AiR", "Fluid.bGasInstrument=True",
                                 "Fluid.dDensityTemp=20", "Fluid.sDensityTempUnit=°C",
                                 "Fluid.dDensityPress=1013.25", "Fluid.sDensityPressUnit=mbar (a)"}));
}

TEST_F(ClsUnit, AFluidWithoutDensityConditionsKeepsItsOwnAndNoErrorIsHeld) {
  journal_->bFluidLacksDensityConditions = true;
  KVNDataClassic::RefData reference;
  reference.sFluid = "H2O";
  const auto fluid = unit_.CreateFluid(MembersOf(reference));
  ASSERT_NE(fluid, nullptr);
  EXPECT_EQ(journal_->calls, (std::vector<std::string>{"Application.CreateFluid", "Fluid.sFluid=H2O",
                                                       "Fluid.bGasInstrument=False"}));
  EXPECT_EQ(fluid->dDensityTemp(), 20);
  EXPECT_EQ(debug_->GetErrorNumber(), 0);
}

TEST_F(ClsUnit, AFluidThatCannotBeFilledIsHandedBackBeforeTheErrorTravels) {
  journal_->bFluidRejectsName = true;
  KVNDataClassic::RefData reference;
  reference.sFluid = "Unobtainium";
  try {
    unit_.CreateFluid(MembersOf(reference));
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Description(), "Unknown fluid Unobtainium");
    EXPECT_EQ(error.Source().rfind("clsUnit.CreateFluid:", 0), 0u) << error.Source();
  }
  EXPECT_EQ(journal_->liveFluids, 0);
  debug_->ClearError();
}

TEST_F(ClsUnit, TerminateFluidHandsTheFluidBackAndReturnsEmpty) {
  KVNDataClassic::RefData reference;
  auto fluid = unit_.CreateFluid(MembersOf(reference));
  EXPECT_TRUE(unit_.TerminateFluid(fluid).IsEmpty());
  EXPECT_EQ(fluid, nullptr);
  EXPECT_EQ(journal_->liveFluids, 0);
}

}  // namespace
}  // namespace KVNMath
