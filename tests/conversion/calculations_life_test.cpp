// The physics layer's creation and release: the component the calculation-method letters choose,
// its objects and the model components, the failures on the way and the release of everything.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "catalogues/units3/application.h"
#include "fluid/facade/application.h"
#include "fluidobject/interfaces/factory.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/polynomial.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/unit.h"
#include "math/application.h"
#include "tests/conversion/calculations_test_environment.h"

namespace KVNMultiFluidDLL::testing {
namespace {

using LifeTest = CalculationsTest;

// Weak references to every object the physics layer holds, to see that each one ended.
std::vector<std::weak_ptr<void>> HeldObjects(const Calculations& calc) {
  // Each shared pointer is converted to a weak one, so the list keeps no object alive. An object
  // that was never made gives an empty weak pointer, which also counts as expired, so an expired
  // entry proves a release only where the object existed before.
  return {calc.oOxal(),     calc.oFluidFrom(), calc.oFluidTo(),    calc.oSensor(),      calc.oRestriction(),
          calc.oFlowConv(), calc.oUnit(),      calc.oPolynomial(), calc.oKVNUnit3App(), calc.oKVNMath()};
}

TEST_F(LifeTest, TheLettersChooseTheComponentAndItsObjects) {
  const struct {
    const char* sInfo;
    const char* sComponent;
    bool bOlder;
  } cases[] = {{"DDDDDDDD", "Oxal3.Application", false},
               {"FFFFFFFF", "Oxal2.Application", true},
               {"ffffffff", "Oxal2.Application", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sInfo);
    // A new physics layer for each row, so that no row can pass on objects left by the letters of
    // the row before.
    auto calc = std::make_shared<Calculations>();
    ASSERT_EQ(calc->ClassInitialize(oDebug), "");
    EXPECT_EQ(calc->CreateOxalObjects(c.sInfo), "");
    ASSERT_NE(calc->oOxal(), nullptr);
    EXPECT_EQ(calc->oOxal()->Name(), c.sComponent);
    EXPECT_EQ(calc->IsOxal3(), !c.bOlder);
    EXPECT_TRUE(calc->oFluidFrom() && calc->oFluidTo() && calc->oFluidFrom() != calc->oFluidTo());
    EXPECT_TRUE(calc->oSensor() && calc->oRestriction() && calc->oFlowConv() && calc->oUnit());
    // The polynomial and the math component are expected only with the older component, so these
    // two comparisons also check that they are null under "DDDDDDDD".
    EXPECT_EQ(calc->oPolynomial() != nullptr, c.bOlder);
    EXPECT_EQ(calc->oKVNMath() != nullptr, c.bOlder);
    EXPECT_NE(calc->oKVNUnit3App(), nullptr);
    // The letters are held in upper case: "ffffffff" chooses the same component as "FFFFFFFF" and
    // reads back as "FFFFFFFF".
    EXPECT_EQ(calc->sCalcInfo(), automation::ToUpper(c.sInfo));
  }
}

TEST_F(LifeTest, LettersThatChooseNoComponentReleaseTheEarlierObjects) {
  // "ddff" is both too short and in lower case; the error text and the held letters must show it
  // as "DDFF".
  for (const char* sInfo : {"QQQQQQQQ", "ddff"}) {
    SCOPED_TRACE(sInfo);
    // The objects are made again in every pass, because the refused letters of the pass before
    // have released them.
    ASSERT_EQ(calculations->CreateOxalObjects("DDDDDDDD"), "");
    // The reference has to be weak: a shared pointer here would itself keep the fluid alive and
    // the check for expiry would fail.
    const std::weak_ptr<FluidObject::Fluid> earlier = calculations->oFluidFrom();
    const std::string sUpper = automation::ToUpper(sInfo);
    EXPECT_EQ(calculations->CreateOxalObjects(sInfo),
              "Creation of desired Oxal objects (" + sUpper + ") is not (yet) supported.");
    EXPECT_TRUE(earlier.expired());
    EXPECT_EQ(calculations->oOxal(), nullptr);
    EXPECT_EQ(calculations->oFluidFrom(), nullptr);
    EXPECT_EQ(calculations->sCalcInfo(), sUpper);
  }
}

TEST_F(LifeTest, TheSameLettersAgainKeepTheObjects) {
  ASSERT_EQ(calculations->CreateOxalObjects("DDDDDDDD"), "");
  // Holding the first objects keeps their addresses in use, so equal pointers below can only mean
  // the same objects and not new ones made at a freed address.
  const auto fluid = calculations->oFluidFrom();
  const auto sensor = calculations->oSensor();
  const auto unit3 = calculations->oKVNUnit3App();
  EXPECT_EQ(calculations->CreateOxalObjects("dddddddd"), "");
  EXPECT_EQ(calculations->oFluidFrom(), fluid);
  EXPECT_EQ(calculations->oSensor(), sensor);
  EXPECT_EQ(calculations->oKVNUnit3App(), unit3);
}

TEST_F(LifeTest, AnAbsentOlderComponentGivesTheCreationErrorAndNothingIsMade) {
  // The empty maker takes the place of the older component's registration, so the creation itself
  // fails; the object must stay in scope until CreateOxalObjects has run.
  const automation::ScopedRegistration absent("Oxal2.Application", {});
  const std::string sText = calculations->CreateOxalObjects("FFFFFFFF");
  EXPECT_EQ(sText, "clsCalculations.CreateOxalObjects:\r\n" +
                       automation::StandardDescription(automation::error::kCannotCreateObject));
  for (const auto& held : HeldObjects(*calculations)) EXPECT_TRUE(held.expired());
  // The letters are stored even though the creation failed, so held letters do not prove that a
  // component exists.
  EXPECT_EQ(calculations->sCalcInfo(), "FFFFFFFF");
  oDebug->ClearError();
}

// A fluid component whose start fails.
class RefusingFluidComponent : public KVNFluid::Application {
 private:
  // A text that is not empty means the start failed. The test looks for this text in what
  // CreateOxalObjects returns.
  std::string CreateDependencies() override { return "The fluid engine is not installed."; }
};

TEST_F(LifeTest, AModelComponentThatFailsToStartStopsTheLaterOnes) {
  const automation::ScopedRegistration refusing(
      "KVNFluid.Application",
      automation::ScopedRegistration::Double<KVNFluid::Application>(
          "KVNFluid.Application", [] { return std::make_shared<RefusingFluidComponent>(); }));
  // The older component's letters are used because only they also ask for the math component, so
  // two later components can be seen to be missing.
  const std::string sText = calculations->CreateOxalObjects("FFFFFFFF");
  EXPECT_NE(sText.find("The fluid engine is not installed."), std::string::npos) << sText;
  // A failure at this stage does not undo the earlier steps: the fluids made before the model
  // components are still held.
  EXPECT_NE(calculations->oFluidFrom(), nullptr);
  EXPECT_EQ(calculations->oKVNUnit3App(), nullptr);
  EXPECT_EQ(calculations->oKVNMath(), nullptr);
}

TEST_F(LifeTest, WithoutAComponentIsOxal3FailsAndTheReleaseHasNothingToDo) {
  // With no component there is no answer to give, so the question raises an error instead of
  // returning false.
  EXPECT_THROW(calculations->IsOxal3(), automation::RuntimeError);
  EXPECT_EQ(calculations->TerminateOxalObjects(), "");
  EXPECT_EQ(calculations->sCalcInfo(), "");
}

TEST_F(LifeTest, TheReleaseEndsEveryObjectOfBothComponents) {
  for (const char* sInfo : {"DDDDDDDD", "FFFFFFFF"}) {
    SCOPED_TRACE(sInfo);
    ASSERT_EQ(calculations->CreateOxalObjects(sInfo), "");
    // The references must be taken before the release, since afterwards the layer has no objects
    // left to hand out. Under "DDDDDDDD" the polynomial and math entries are empty from the start.
    const auto held = HeldObjects(*calculations);
    EXPECT_EQ(calculations->TerminateOxalObjects(), "");
    for (const auto& object : held) EXPECT_TRUE(object.expired());
  }
}

TEST_F(LifeTest, AMemberOnlyTheOlderComponentHasRaisesError438OnOxal3) {
  ASSERT_EQ(calculations->CreateOxalObjects("DDDDDDDD"), "");
  try {
    calculations->oRestriction()->oType();
    // Reached only if the call returned normally; without this line a missing error would let the
    // test pass.
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Description(), "Object doesn't support this property or method");
  }
}

TEST(CalculationsStart, WithoutADiagnosticsObjectTheStartGivesItsOwnText) {
  // This test does without the fixture, because the layer must not have been started with a
  // diagnostics object.
  Calculations calc;
  EXPECT_EQ(calc.ClassInitialize(nullptr),
            "clsCalculations.ClassInitialize(Error 91): \r\n" +
                automation::StandardDescription(automation::error::kObjectNotSet));
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
