// The stand-in for the older fluid-object component over Oxal3, with the sample
// standards data and the fluid-property library: what the flow mathematics gets
// through it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "datamodel/ref_data.h"
#include "fluidobject/fluid.h"
#include "fluidobject/oxal2/application.h"
#include "fluidobject/oxal2/fluid.h"
#include "fluidobject/oxal2/register_classes.h"
#include "fluidobject/oxal2/unit.h"
#include "math/application.h"
#include "math/measure_data.h"
#include "math/members_of.h"
#include "math/register_classes.h"
#include "tests/fluidobject/oxal2/oxal2_classes.h"
#include "tests/fluidobject/oxal3_test_environment.h"

namespace Oxal2 {
namespace {

const automation::LinkedLibrary kMathClasses(&KVNMath::RegisterClasses);

// Reference data of a calibration with the fluid at 20 °C and 1013.25 mbar (a).
KVNDataClassic::RefData Reference(const char* sFluid, bool bGasInstrument) {
  KVNDataClassic::RefData reference;
  reference.sFluid = sFluid;
  reference.bGasInstrument = bGasInstrument;
  reference.dDensityTemp = 20;
  reference.sDensityTempUnit = "°C";
  reference.dDensityPress = 1013.25;
  reference.sDensityPressUnit = "mbar (a)";
  return reference;
}

class StandIn : public Oxal3::testing::Oxal3Test {
 protected:
  StandIn() { math_->ClassInitialize(oDebug, -1); }
  ~StandIn() override {
    for (auto& fluid : fluids_) factory_->TerminateFluid(fluid);
  }

  // An Oxal3 fluid at the density conditions of the reference data.
  std::shared_ptr<Oxal3::Fluid> Oxal3FluidLike(const KVNDataClassic::RefData& reference) {
    auto fluid = factory_->NewFluid();
    fluid->sFluid(reference.sFluid);
    fluid->bGasInstrument(reference.bGasInstrument);
    fluid->dDensityTemp(reference.dDensityTemp);
    fluid->sDensityTempUnit(reference.sDensityTempUnit);
    fluid->dDensityPress(reference.dDensityPress);
    fluid->sDensityPressUnit(reference.sDensityPressUnit);
    fluids_.push_back(fluid);
    return fluid;
  }

  std::shared_ptr<KVNMath::Application> math_ =
      automation::CreateObject<KVNMath::Application>("KVNMath.Application");
  std::shared_ptr<Oxal3::Application> factory_ = NewFactory();

 private:
  std::vector<std::shared_ptr<Oxal3::Fluid>> fluids_;
};

TEST_F(StandIn, AReferenceVolumeFlowBecomesNormalLitresOfAGasAndGramsOfALiquid) {
  const struct {
    const char* sFluid;
    bool bGas;
    const char* sUnit;
  } cases[] = {{"AiR", true, "ln/min"}, {"H2O", false, "g/h"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sFluid);
    KVNDataClassic::RefData reference = Reference(c.sFluid, c.bGas);
    reference.dDensityTemp = 21.5;
    reference.dDensityPress = 1250;
    KVNMath::MeasureData measure;
    measure.lInstrumentType = 6;
    measure.dVolumeFlow = 10;
    measure.sVolumeFlowUnit = "l/min";
    std::string sUnit;
    KVNMath::MembersOf members(measure);
    const double dFlow = math_->CalcRefFlow(members, KVNMath::MembersOf(reference), sUnit);
    EXPECT_EQ(sUnit, c.sUnit);

    auto fluid = Oxal3FluidLike(reference);
    double dDensity = -1;
    fluid->GetDensityCustom(dDensity);
    ASSERT_GT(dDensity, 0);
    double dExpected = 10 / 60000.0 * dDensity;
    if (c.bGas) {
      double dNormalDensity = -1;
      fluid->GetDensityNormal(dNormalDensity);
      ASSERT_GT(dNormalDensity, 0);
      dExpected = dExpected / dNormalDensity * 60000.0;
    } else {
      dExpected *= 3.6e6;
    }
    EXPECT_NEAR(dFlow, dExpected, 1e-9 * dExpected);
  }
}

TEST_F(StandIn, AMeasuredVolumeFlowConvertsAtItsConditionsAndTheFluidKeepsItsOwn) {
  KVNDataClassic::RefData reference = Reference("AiR", true);
  auto fluid = math_->oUnit()->CreateFluid(KVNMath::MembersOf(reference));
  KVNMath::MeasureData measure;
  measure.lInstrumentType = 10;
  measure.dVolumeFlow = 10;
  measure.sVolumeFlowUnit = "l/min";
  measure.dTemperature = 35;
  measure.sTemperatureUnit = "°C";
  measure.dAbsPress = 2500;
  std::string sUnit;
  const double dFlow = math_->Conv2MassFlow(KVNMath::MembersOf(measure), fluid, sUnit);
  EXPECT_EQ(sUnit, "ln/min");
  EXPECT_EQ(fluid->dDensityTemp(), 20);
  EXPECT_EQ(fluid->sDensityTempUnit(), "°C");
  EXPECT_EQ(fluid->dDensityPress(), 1013.25);
  EXPECT_EQ(fluid->sDensityPressUnit(), "mbar (a)");
  math_->oUnit()->TerminateFluid(fluid);

  KVNDataClassic::RefData measured = reference;
  measured.dDensityTemp = 35;
  measured.dDensityPress = 2500;
  auto oxal3Fluid = Oxal3FluidLike(measured);
  double dDensity = -1;
  double dNormalDensity = -1;
  oxal3Fluid->GetDensityCustom(dDensity);
  oxal3Fluid->GetDensityNormal(dNormalDensity);
  ASSERT_GT(dNormalDensity, 0);
  EXPECT_NEAR(dFlow, 10 * dDensity / dNormalDensity, 1e-9 * dFlow);
  EXPECT_GT(dFlow, 10 * 2500 / 1013.25 * 273.15 / 308.15 * 0.99);
}

TEST_F(StandIn, AStartThatOxal3RefusesRaisesOxal3sText) {
  const automation::ScopedRegistration noEngine("KVNFluid2.Application", {});
  const std::string sRefused =
      automation::CreateObject<Oxal3::Application>(Oxal3::Application::kName)->ClassInitialize(oDebug);
  ASSERT_NE(sRefused, "");
  auto component = automation::CreateObject<KVNMath::Oxal2Application>("Oxal2.Application");
  try {
    component->ClassInitialize(oDebug);
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Description(), sRefused);
    EXPECT_EQ(error.Source(), "Oxal2.Application");
  }
}

TEST_F(StandIn, EveryUnitTextOfTheFlowMathematicsIsInTheSampleData) {
  auto component = automation::CreateObject<KVNMath::Oxal2Application>("Oxal2.Application");
  component->ClassInitialize(oDebug);
  auto oUnit = component->CreateUnit();
  for (const char* sUnit : {"l/min", "ln/min", "g/h", "g/min", "kg/s", "mbar (a)", "hPa (a)", "bar (a)",
                            "bar (g)", "Pa (a)", "Pa (g)", "°C", "K"}) {
    double dValue = 1;
    EXPECT_EQ(oUnit->ConvertUnit(sUnit, dValue, true, 0), "") << sUnit;
  }
  component->TerminateUnit(oUnit);
}

TEST_F(StandIn, PressuresConvertFromUnitToUnit) {
  auto unit = automation::CreateObject<KVNMath::Oxal2Application>("Oxal2.Application");
  unit->ClassInitialize(oDebug);
  auto oUnit = unit->CreateUnit();
  double dValue = 1.5;
  EXPECT_EQ(oUnit->ConvertUnit2Unit("bar (a)", "mbar (a)", 0, false, dValue), "");
  EXPECT_NEAR(dValue, 1500, 1e-9);
  unit->TerminateUnit(oUnit);
  EXPECT_EQ(oUnit, nullptr);
}

TEST_F(StandIn, ItsNameIsNotOxal3sAndAPolynomialIsHandedBackCleared) {
  auto component = automation::CreateObject<FluidObject::Factory>("Oxal2.Application");
  EXPECT_EQ(component->Name(), "Oxal2.Application");
  EXPECT_EQ(component->Name().find("Oxal3"), std::string::npos);
  auto oPolynomial = component->CreatePolynomial();
  ASSERT_NE(oPolynomial, nullptr);
  const std::weak_ptr<FluidObject::Polynomial> made = oPolynomial;
  component->TerminatePolynomial(oPolynomial);
  EXPECT_EQ(oPolynomial, nullptr);
  EXPECT_TRUE(made.expired());
}

TEST_F(StandIn, TheUnitGivesFlowNormsAndGaugePressuresAsTheWrappedOne) {
  auto component = automation::CreateObject<FluidObject::Factory>("Oxal2.Application");
  ASSERT_EQ(component->ClassInitialize(oDebug), "");
  auto oUnit = component->CreateUnit();
  auto& unit = *oUnit;
  const struct {
    const char* sUnit;
    std::int32_t lFlowNorm;
  } norms[] = {{"g/h", 0}, {"ln/min", 1}, {"l/min", 3}};
  for (const auto& c : norms) {
    std::int32_t lFlowNorm = -1;
    EXPECT_EQ(unit.GetFlowNorm(c.sUnit, lFlowNorm), "") << c.sUnit;
    EXPECT_EQ(lFlowNorm, c.lFlowNorm) << c.sUnit;
  }
  double dPress = 1;
  EXPECT_EQ(unit.ConvertPressUnit("bar (g)", dPress, true, automation::Variant(0.9)), "");
  EXPECT_NEAR(dPress, 1.9, 1e-12);
  component->TerminateUnit(oUnit);
}

// A name neither the library nor the look-up database knows is a custom fluid of that name: made
// without an error, with no density until the user gives one; a reference flow with it is refused
// with the fluid's reason instead of being computed.
TEST_F(StandIn, AFluidNameTheLibraryDoesNotKnowMakesACustomFluidWithoutDensity) {
  KVNDataClassic::RefData reference = Reference("Unobtainium", true);
  auto fluid = math_->oUnit()->CreateFluid(KVNMath::MembersOf(reference));
  ASSERT_NE(std::dynamic_pointer_cast<Fluid>(fluid), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<Fluid>(fluid)->sFluid(), "Unobtainium");
  EXPECT_LT(fluid->dGasDensity(), 0);
  EXPECT_FALSE(fluid->bIsDensitySpecified());
  math_->oUnit()->TerminateFluid(fluid);

  KVNMath::MeasureData measure;
  measure.lInstrumentType = 6;
  measure.dVolumeFlow = 10;
  measure.sVolumeFlowUnit = "l/min";
  KVNMath::MembersOf members(measure);
  std::string sUnit;
  try {
    math_->CalcRefFlow(members, KVNMath::MembersOf(reference), sUnit);
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(
        error.Description(),
        "Error converting number from [l/min] to [ln/min]. Custom Density needed for fluid 'Unobtainium'.");
  }
  oDebug->ClearError();
}

}  // namespace
}  // namespace Oxal2
