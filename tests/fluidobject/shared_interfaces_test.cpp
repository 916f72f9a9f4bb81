// Oxal3's objects held through the interfaces the calculation layer uses for either fluid-object
// component: the factory's makers and terminate members, and the members only the older
// component has, which raise error 438 here.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "automation/runtime_error.h"
#include "fluidobject/application.h"
#include "fluidobject/interfaces/factory.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/unit.h"
#include "fluidobject/library_collections.h"
#include "tests/fluidobject/oxal3_test_environment.h"

namespace Oxal3 {
namespace {

// Holds the factory through the interface type only, so the tests can reach nothing that the
// interface does not offer. GoogleTest builds a new fixture for each test, and with it a new
// factory.
class SharedInterfaces : public testing::Oxal3Test {
 protected:
  std::shared_ptr<FluidObject::Factory> factory = NewFactory();
};

TEST_F(SharedInterfaces, TheFactoryIsKnownByItsNameAndStartsWithItsText) {
  EXPECT_EQ(factory->Name(), "Oxal3.Application");
  EXPECT_EQ(factory->ClassInitialize(oDebug), "");
}

TEST_F(SharedInterfaces, EachObjectMadeThroughTheInterfaceGoesBackAndClearsTheCallersVariable) {
  const LibraryCollections& shared = SharedCollections();
  auto fluid = factory->CreateFluid();
  auto sensor = factory->CreateSensor();
  auto restriction = factory->CreateRestriction();
  auto conversion = factory->CreateFlowConversion();
  auto unit = factory->CreateUnit();
  // An assertion that stops the test, because the next lines call through these pointers.
  ASSERT_TRUE(fluid && sensor && restriction && conversion && unit);
  // The keys are copied now because the terminate calls clear the variables, and nothing would be
  // left to ask for an sID afterwards.
  const std::string sSensorKey = sensor->sID();
  const std::string sConversionKey = conversion->sID();
  factory->TerminateFluid(fluid);
  factory->TerminateSensor(sensor);
  factory->TerminateRestriction(restriction);
  factory->TerminateFlowConversion(conversion);
  factory->TerminateUnit(unit);
  EXPECT_TRUE(!fluid && !sensor && !restriction && !conversion && !unit);
  // Cleared variables alone would not prove the release, since the library's shared collections
  // hold objects as well. The search goes by key, so other entries in the collections do not
  // disturb it.
  for (const auto& held : shared.Sensors->NewEnum()) EXPECT_NE(held->sID(), sSensorKey);
  for (const auto& held : shared.FlowConversions->NewEnum()) EXPECT_NE(held->sID(), sConversionKey);
}

TEST_F(SharedInterfaces, MembersOnlyTheOlderComponentHasRaiseError438) {
  auto sensor = factory->CreateSensor();
  auto restriction = factory->CreateRestriction();
  auto conversion = factory->CreateFlowConversion();
  // Stays empty throughout: with no maker for polynomials there is nothing to put in it, and the
  // terminate member must raise the error even so.
  std::shared_ptr<FluidObject::Polynomial> polynomial;
  double dFlowKgs = 1e-5;
  double dSignalV = 0;
  // Each call is wrapped so that one loop can check them all. The lambdas capture by reference, so
  // the objects must stay alive until the loop is done, which is why they are given back only
  // after it.
  const struct {
    const char* sMember;
    std::function<void()> call;
  } cases[] = {
      {"Sensor.oType", [&] { sensor->oType(); }},
      {"Restriction.oType", [&] { restriction->oType(); }},
      {"Restriction.GetSignalV", [&] { restriction->GetSignalV(dFlowKgs, dSignalV); }},
      {"FlowConversion.dR1conversion", [&] { conversion->dR1conversion(0.5); }},
      {"Application.CreatePolynomial", [&] { factory->CreatePolynomial(); }},
      {"Application.TerminatePolynomial", [&] { factory->TerminatePolynomial(polynomial); }},
  };
  // A call that returns normally is recorded as a failure without leaving the test, so the
  // remaining members are still tried. The trace names the member concerned.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sMember);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), automation::error::kMemberNotFound);
      EXPECT_EQ(error.Description(), "Object doesn't support this property or method");
    }
  }
  factory->TerminateFlowConversion(conversion);
  factory->TerminateRestriction(restriction);
  factory->TerminateSensor(sensor);
}

}  // namespace
}  // namespace Oxal3
