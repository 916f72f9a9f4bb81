// The stand-in's sensors, restrictions and flow conversions against the Oxal3 objects they wrap:
// made and ended through Oxal3, the members only the older component has, and conversions with the
// stand-in's fluids.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/oxal2/application.h"
#include "fluidobject/oxal2/fluid.h"
#include "tests/fluidobject/flow_element_test_environment.h"
#include "tests/fluidobject/oxal2/oxal2_classes.h"

namespace Oxal2 {
namespace {

class StandInFlowElements : public Oxal3::testing::FlowElementTest {
 protected:
  ~StandInFlowElements() override {
    standIn->TerminateFlowConversion(conversion);
    standIn->TerminateRestriction(restriction);
    standIn->TerminateSensor(sensor);
  }

  // A stand-in fluid over an Oxal3 fluid with the given properties.
  std::shared_ptr<FluidObject::Fluid> StandInFluid(const std::string& sName, const Given& given) const {
    return std::make_shared<Fluid>(GivenFluid(sName, true, given));
  }

  void LoadWorkedExample() const {
    restriction->lSensorRev(0);
    restriction->lSensor(484);
    restriction->lRestrictionRev(0);
    restriction->lRestriction(155);
    restriction->lNxP(4);
    restriction->oFluid(nitrogen);
    WrappedRestriction().WriteItem("dR1", 0.71);
    WrappedRestriction().WriteItem("dR2", 12);
    WrappedRestriction().WriteItem("dR3", -1e-9);
  }

  std::shared_ptr<FluidObject::Factory> Started() const {
    auto application = automation::CreateObject<FluidObject::Factory>("Oxal2.Application");
    EXPECT_EQ(application->ClassInitialize(oDebug), "");
    return application;
  }

  // The Oxal3 objects inside the stand-in's.
  Oxal3::Sensor& WrappedSensor() const { return *dynamic_cast<Sensor&>(*sensor).Inner(); }
  Oxal3::Restriction& WrappedRestriction() const { return *dynamic_cast<Restriction&>(*restriction).Inner(); }
  Oxal3::FlowConversion& WrappedConversion() const {
    return *dynamic_cast<FlowConversion&>(*conversion).Inner();
  }

  std::shared_ptr<FluidObject::Factory> standIn = Started();
  std::shared_ptr<FluidObject::Sensor> sensor = standIn->CreateSensor();
  std::shared_ptr<FluidObject::Restriction> restriction = standIn->CreateRestriction();
  std::shared_ptr<FluidObject::FlowConversion> conversion = standIn->CreateFlowConversion();
  std::shared_ptr<FluidObject::Fluid> nitrogen = StandInFluid("N2", {0.248, 1.8e-5, 0.0259});
};

TEST_F(StandInFlowElements, EachTerminateEndsTheWrappedObjectAndClearsTheCallersVariable) {
  const Oxal3::LibraryCollections& shared = Oxal3::SharedCollections();
  const std::weak_ptr<Oxal3::Sensor> wrappedSensor = dynamic_cast<Sensor&>(*sensor).Inner();
  const std::weak_ptr<Oxal3::Restriction> wrappedRestriction =
      dynamic_cast<Restriction&>(*restriction).Inner();
  const std::weak_ptr<Oxal3::FlowConversion> wrappedConversion =
      dynamic_cast<FlowConversion&>(*conversion).Inner();
  standIn->TerminateSensor(sensor);
  standIn->TerminateRestriction(restriction);
  standIn->TerminateFlowConversion(conversion);
  EXPECT_EQ(sensor, nullptr);
  EXPECT_EQ(restriction, nullptr);
  EXPECT_EQ(conversion, nullptr);
  for (const auto& held : shared.Sensors->NewEnum()) EXPECT_NE(held, wrappedSensor.lock());
  for (const auto& held : shared.Restrictions->NewEnum()) EXPECT_NE(held, wrappedRestriction.lock());
  for (const auto& held : shared.FlowConversions->NewEnum()) EXPECT_NE(held, wrappedConversion.lock());
}

TEST_F(StandInFlowElements, TheSensorTypeShowsTheRecordAndItsS0LetChangesIt) {
  sensor->lSensorRev(0);
  sensor->lSensor(484);
  ASSERT_EQ(sensor->lSensor(), 484);
  const auto type = sensor->oType();
  EXPECT_EQ(type->dT(), automation::CDbl(sensor->Item("dDeltaT")));
  EXPECT_EQ(type->sInfoDeltaT(), automation::CStr(sensor->Item("sInfoDeltaT")));
  EXPECT_EQ(type->sInfoDeltaT().size(), 3u);
  EXPECT_EQ(type->dS0(), automation::CDbl(sensor->Item("dS0")));
  type->dS0(1.234);
  EXPECT_EQ(automation::CDbl(WrappedSensor().Item("dS0")), 1.234);
}

TEST_F(StandInFlowElements, TheRestrictionTypeShowsTheBypassConstants) {
  LoadWorkedExample();
  const auto type = restriction->oType();
  EXPECT_EQ(type->dR1(), 0.71);
  EXPECT_EQ(type->dR2(), 12);
  EXPECT_EQ(type->dR3(), -1e-9);
}

TEST_F(StandInFlowElements, TheSignalOfATotalFlowIsTheSensorsSignalOfItsShare) {
  LoadWorkedExample();
  sensor->oFluid(nitrogen);
  sensor->lSensorRev(0);
  sensor->lSensor(484);
  const double dSensorFlowKgs = 1e-6;
  double dExpected = -1;
  ASSERT_EQ(sensor->GetSignal(dSensorFlowKgs, dExpected), "");
  ASSERT_GT(dExpected, 0);
  double dBypassKgs = -1;
  ASSERT_EQ(restriction->GetLFECapacity(dSensorFlowKgs, dBypassKgs), "");
  const struct {
    const char* name;
    std::int32_t lNxP;
    double dFlowKgs;
  } cases[] = {{"four elements", 4, dSensorFlowKgs + dBypassKgs}, {"no elements", 0, dSensorFlowKgs}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restriction->lNxP(c.lNxP);
    double dFlowKgs = c.dFlowKgs;
    double dSignalV = -1;
    EXPECT_EQ(restriction->GetSignalV(dFlowKgs, dSignalV), "");
    EXPECT_NEAR(dSignalV, dExpected, 1e-9 * dExpected);
  }
}

TEST_F(StandInFlowElements, TheSignalOfATotalFlowIsThatOfTheSensorShareOfTheBypassSplit) {
  LoadWorkedExample();
  sensor->oFluid(nitrogen);
  sensor->lSensorRev(0);
  sensor->lSensor(484);
  // Total flow = sensor flow + N x, sensor flow = R1 x (1 + (R2 + R3 N²) x / viscosity).
  const double dFlowKgs = 5e-6;
  const double dN = 4;
  const double dR1 = 0.71;
  const double dB = dN * dN * -1e-9 + 12;
  const double dViscosity = nitrogen->dGasViscosity();
  const double dA = dR1 * dB / dViscosity;
  const double dShareKgs = (std::sqrt((dN + dR1) * (dN + dR1) + 4 * dFlowKgs * dA) - (dN + dR1)) / (2 * dA);
  double dExpected = -1;
  ASSERT_EQ(sensor->GetSignal(dFlowKgs - dN * dShareKgs, dExpected), "");
  double dTotalKgs = dFlowKgs;
  double dSignalV = -1;
  EXPECT_EQ(restriction->GetSignalV(dTotalKgs, dSignalV), "");
  EXPECT_NEAR(dSignalV, dExpected, 1e-12 * dExpected);
}

// Without an R1 the element flow is 0 / 0, which VB reports as Overflow.
TEST_F(StandInFlowElements, ASplitWithoutAnR1GivesTheErrorText) {
  LoadWorkedExample();
  WrappedRestriction().WriteItem("dR1", 0);
  double dFlowKgs = 1e-5;
  double dSignalV = -1;
  EXPECT_EQ(restriction->GetSignalV(dFlowKgs, dSignalV), "Overflow");
}

TEST_F(StandInFlowElements, AConversionWithStandInFluidsConvertsAsWithTheWrappedOnes) {
  sensor->lSensor(490);
  conversion->sSensorID(sensor->sID());
  conversion->lFormulaType(0);
  const auto from = StandInFluid("N2", {1.0, 1.76e-5, 0.0259, 1.25});
  const auto to = StandInFluid("Ar", {2.0, 2.2e-5, 0.0177, 1.78});
  conversion->SetFluids(from, to);
  const double dConverted = conversion->Convert(1e-5, "kg/s");
  EXPECT_DOUBLE_EQ(dConverted, 0.5e-5);
  conversion->dR1conversion(0.3);
  EXPECT_EQ(dynamic_cast<FlowConversion&>(*conversion).dR1conversion(), 0.3);
  EXPECT_EQ(conversion->Convert(1e-5, "kg/s"), dConverted);
  WrappedConversion().SetFluids(dynamic_cast<Fluid&>(*from).Inner(), dynamic_cast<Fluid&>(*to).Inner());
  EXPECT_EQ(WrappedConversion().Convert(1e-5, "kg/s"), dConverted);
}

TEST_F(StandInFlowElements, AFluidOfTheOtherComponentIsRefusedWithATypeMismatch) {
  const std::shared_ptr<FluidObject::Fluid> oxal3Fluid = GivenFluid("N2", true, {0.248, 1.8e-5, 0.0259});
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"stand-in conversion, Oxal3 fluids", [&] { conversion->SetFluids(oxal3Fluid, oxal3Fluid); }},
      {"stand-in sensor, Oxal3 fluid", [&] { sensor->oFluid(oxal3Fluid); }},
      {"Oxal3 conversion, stand-in fluids", [&] { WrappedConversion().SetFluids(nitrogen, nitrogen); }},
      {"Oxal3 restriction, stand-in fluid", [&] { WrappedRestriction().oFluid(nitrogen); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), automation::error::kTypeMismatch);
    }
  }
}

}  // namespace
}  // namespace Oxal2
