// The factory: its name, the collections every factory shares, the keys of the objects it makes,
// the terminate members with and without the caller's reference, a start whose engine fails, and
// the end of every object once the caller has terminated them and released the factories.
#include <gtest/gtest.h>

#include <string>

#include "fluidobject/flow_conversion.h"
#include "fluidobject/fluid.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/orifice.h"
#include "fluidobject/restriction.h"
#include "fluidobject/sensor.h"
#include "fluidobject/unit.h"
#include "tests/fluidobject/oxal3_test_environment.h"

namespace Oxal3 {
namespace {

using ApplicationTest = testing::Oxal3Test;

TEST_F(ApplicationTest, IsCreatableByNameAndNamedSoBeforeAndAfterItsStart) {
  const auto factory = automation::CreateObject<Application>("OXAL3.APPLICATION");
  EXPECT_EQ(factory->Name(), "Oxal3.Application");
  EXPECT_EQ(factory->ClassInitialize(oDebug), "");
  EXPECT_EQ(factory->Name(), "Oxal3.Application");
  EXPECT_EQ(factory->oDebug(), oDebug);
  EXPECT_EQ(factory->Version(), factory->sVersion());
  EXPECT_EQ(factory->sVersion(), "V3.30");
  EXPECT_FALSE(factory->sFullVersion().empty());
  factory->lCustomerCode(4711);
  EXPECT_EQ(factory->lCustomerCode(), 4711);
  const auto parent = automation::ObjectRef(std::make_shared<int>(1), "Caller");
  factory->Parent(parent);
  EXPECT_TRUE(factory->Parent().Is(parent));
  EXPECT_FALSE(factory->bTerminateExternal());
  // The engine's library: its folder and handle counts.
  EXPECT_EQ(factory->sPelorixDir(), std::filesystem::canonical(sPelorixFolder).string());
  EXPECT_EQ(factory->NrOfFluidHandles(), 0);
  EXPECT_EQ(factory->lMaxFluidHandles(), 1000);
  EXPECT_EQ(factory->CreateDebugObject("", ""), "");
}

TEST_F(ApplicationTest, KeysCountPerCollectionAndAFluidMakesItsOwnUnitFirst) {
  const auto factory = NewFactory();
  auto fluid = factory->NewFluid();
  ASSERT_NE(fluid, nullptr);
  EXPECT_EQ(fluid->sID(), "1");
  EXPECT_EQ(fluid->Application(), factory);
  auto unit = factory->NewUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->sID(), "2");
  unit->SetID("9");
  EXPECT_EQ(unit->sID(), "2");
  auto restriction = factory->NewRestriction();
  // The restriction made a flow conversion (with its unit), a unit and a fluid (with its unit).
  EXPECT_EQ(restriction->sID(), "1");
  auto conversion = factory->NewFlowConversion();
  EXPECT_EQ(conversion->sID(), "2");
  const LibraryCollections& shared = SharedCollections();
  EXPECT_EQ(shared.Units->Count(), 6);
  EXPECT_EQ(shared.Fluids->Count(), 2);
  EXPECT_EQ(shared.Fluids->Item("1"), fluid);
  EXPECT_EQ(shared.Units->NewEnum().back()->sID(), "6");
  factory->TerminateRestriction(restriction);
  EXPECT_EQ(restriction, nullptr);
  EXPECT_EQ(shared.Units->Count(), 3);
  EXPECT_EQ(shared.Fluids->Count(), 1);
  EXPECT_EQ(shared.FlowConversions->Count(), 1);
  factory->TerminateFlowConversion(conversion);
  factory->TerminateFluid(fluid);
  factory->TerminateUnit(unit);
  EXPECT_EQ(shared.Units->Count(), 0);
  // Keys are never used again.
  EXPECT_EQ(factory->NewUnit()->sID(), "7");
}

TEST_F(ApplicationTest, ASecondFactorySharesTheCollectionsUntilBothEnd) {
  auto first = NewFactory();
  auto second = NewFactory();
  auto fluid = first->NewFluid();
  auto unit = second->NewUnit();
  EXPECT_EQ(unit->sID(), "2");
  EXPECT_EQ(SharedCollections().Units->Item("2"), unit);
  first->TerminateFluid(fluid);
  first.reset();
  ASSERT_NE(SharedCollections().Units, nullptr);
  EXPECT_EQ(second->NewUnit()->sID(), "3");
  second->TerminateUnit(unit);
  second.reset();
  EXPECT_EQ(SharedCollections().Units, nullptr);
  EXPECT_EQ(SharedCollections().Fluids, nullptr);
  // Made again, the collections count from 1.
  const auto third = NewFactory();
  EXPECT_EQ(third->NewUnit()->sID(), "1");
}

TEST_F(ApplicationTest, TerminatingWithoutClearingLeavesTheCallersReferenceAndReportsASecondTime) {
  const auto factory = NewFactory();
  std::shared_ptr<Unit> none;
  factory->TerminateUnit(none);
  EXPECT_TRUE(Log("Error").empty());
  factory->bTerminateExternal(true);
  auto sensor = factory->NewSensor();
  const auto kept = sensor;
  factory->TerminateSensor(sensor);
  EXPECT_EQ(sensor, kept);
  EXPECT_EQ(SharedCollections().Sensors->Count(), 0);
  EXPECT_TRUE(Log("Error").empty());
  factory->TerminateSensor(sensor);
  EXPECT_EQ(sensor, kept);
  const auto errors = Log("Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Module          Sensors"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Procedure       Remove"), std::string::npos) << errors[0];
  // Elsewhere a key that is not held is an invalid argument to the caller of the collection.
  auto fluid = factory->NewFluid();
  factory->TerminateFluid(fluid);
  const auto failure = Failure([&] { SharedCollections().Fluids->Remove(fluid); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kInvalidProcedureCall);
  EXPECT_EQ(Failure([&] { SharedCollections().Fluids->Item("1"); })->Number(),
            automation::error::kInvalidProcedureCall);
  factory->bTerminateExternal(false);
  sensor.reset();
  fluid.reset();
}

TEST_F(ApplicationTest, UnitsRemoveDoesNothingOnAnEmptyCollection) {
  const auto factory = NewFactory();
  auto stray = std::make_shared<Unit>();
  stray->SetID("7");
  SharedCollections().Units->Remove(stray);
  auto unit = factory->NewUnit();
  EXPECT_EQ(Failure([&] { SharedCollections().Units->Remove(stray); })->Number(),
            automation::error::kInvalidProcedureCall);
  factory->TerminateUnit(unit);
}

TEST_F(ApplicationTest, RemovingNothingDoesNothingInEveryCollectionAndObjectsComeInTheOrderAdded) {
  const auto factory = NewFactory();
  const LibraryCollections& shared = SharedCollections();
  shared.FlowConversions->Remove(nullptr);
  shared.Restrictions->Remove(nullptr);
  shared.Sensors->Remove(nullptr);
  shared.Orifices->Remove(nullptr);
  shared.Fluids->Remove(nullptr);
  shared.Units->Remove(nullptr);
  EXPECT_TRUE(Log("Error").empty());
  auto first = factory->NewSensor();
  auto second = factory->NewSensor();
  auto third = factory->NewSensor();
  const std::vector<std::shared_ptr<Sensor>> inOrder{first, second, third};
  EXPECT_EQ(shared.Sensors->NewEnum(), inOrder);
  for (auto* sensor : {&first, &second, &third}) factory->TerminateSensor(*sensor);
}

TEST_F(ApplicationTest, ARestrictionNoLongerHeldIsReportedByTheFactorysTerminate) {
  const auto factory = NewFactory();
  factory->bTerminateExternal(true);
  auto restriction = factory->NewRestriction();
  factory->TerminateRestriction(restriction);
  EXPECT_TRUE(Log("Error").empty());
  factory->TerminateRestriction(restriction);
  const auto errors = Log("Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Procedure       TerminateRestriction"), std::string::npos) << errors[0];
  factory->bTerminateExternal(false);
}

TEST_F(ApplicationTest, ACounterAtItsEndReportsTheOverflowAndHoldsNoSecondObjectUnderItsKey) {
  const auto factory = NewFactory();
  const LibraryCollections& shared = SharedCollections();
  shared.Fluids->PresetCounter(2147483646);
  auto last = factory->NewFluid();
  EXPECT_EQ(last->sID(), "2147483647");
  EXPECT_TRUE(Log("Error").empty());
  auto beyond = factory->NewFluid();
  const auto errors = Log("Error");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Overflow"), std::string::npos) << errors[0];
  EXPECT_EQ(shared.Fluids->Count(), 1);
  EXPECT_EQ(shared.Fluids->Item("2147483647"), last);
  factory->TerminateFluid(last);
}

TEST_F(ApplicationTest, AFactoryStartedAfterOneWhoseEngineFailedWorks) {
  std::shared_ptr<Application> failed;
  {
    const automation::ScopedRegistration failingEngine(
        "KVNFluid2.Application",
        automation::ScopedRegistration::Double<KVNFluid2::Application>(
            "KVNFluid2.Application", []() -> std::shared_ptr<KVNFluid2::Application> {
              throw automation::RuntimeError(automation::error::kCannotCreateObject, "KVNFluid2",
                                             "The engine did not start.");
            }));
    failed = automation::CreateObject<Application>(Application::kName);
    const std::string sText = failed->ClassInitialize(oDebug);
    EXPECT_NE(sText.find("The engine did not start."), std::string::npos) << sText;
    EXPECT_EQ(failed->NewUnit(), nullptr);
    EXPECT_EQ(failed->NewFluid(), nullptr);
    EXPECT_EQ(Failure([&] { failed->sPelorixDir(); })->Number(), automation::error::kObjectNotSet);
  }
  const auto later = NewFactory();
  auto unit = later->NewUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->sID(), "1");
  EXPECT_EQ(later->sVersion(), "V3.30");
  later->TerminateUnit(unit);
}

TEST_F(ApplicationTest, FlowConversionsAndOrificesMakeAUnitOfTheirOwnAndSensorsNone) {
  const auto factory = NewFactory();
  const auto& units = SharedCollections().Units;
  auto sensor = factory->NewSensor();
  EXPECT_EQ(units->Count(), 0);
  auto orifice = factory->CreateOrifice();
  EXPECT_EQ(units->Count(), 1);
  auto conversion = factory->NewFlowConversion();
  EXPECT_EQ(units->Count(), 2);
  factory->TerminateOrifice(orifice);
  factory->TerminateFlowConversion(conversion);
  EXPECT_EQ(units->Count(), 0);
  factory->TerminateSensor(sensor);
  EXPECT_EQ(sensor, nullptr);
}

TEST_F(ApplicationTest, AUnitWhoseCatalogueFailedToStartIsStillMadeAndAnswersWithErrorTexts) {
  const auto factory = NewFactory();
  std::shared_ptr<Unit> unit;
  {
    const automation::ScopedRegistration noCatalogue("KVNUnit3.Application", {});
    unit = factory->NewUnit();
  }
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->sID(), "1");
  EXPECT_EQ(SharedCollections().Units->Item("1"), unit);
  ASSERT_EQ(Log("Error").size(), 1u);
  EXPECT_NE(Log("Error")[0].find("Number          429"), std::string::npos) << Log("Error")[0];
  double dValue = 20;
  EXPECT_NE(unit->ConvertUnit("°C", dValue, true, untTemperature), "");
  EXPECT_EQ(dValue, 20);
  factory->TerminateUnit(unit);
}

TEST_F(ApplicationTest, TheFirstStartMakesTheGeneralObjectWhicheverInstanceItIs) {
  const auto idle = automation::CreateObject<Application>(Application::kName);
  const auto started = NewFactory();
  EXPECT_EQ(started->sVersion(), "V3.30");
  EXPECT_EQ(idle->sVersion(), "V3.30");
  EXPECT_NE(started->NewUnit(), nullptr);
}

TEST_F(ApplicationTest, EveryObjectEndsOnceTerminatedAndTheFactoriesReleased) {
  {
    auto factory = NewFactory();
    auto other = NewFactory();
    auto fluid = factory->NewFluid();
    auto unit = other->NewUnit();
    double dValue = 20;
    EXPECT_EQ(unit->ConvertUnit("°C", dValue, true, untTemperature), "");
    std::int32_t lFlowNorm = 0;
    EXPECT_EQ(unit->GetFlowNorm("nothing", lFlowNorm), unit->GetFlowNorm("nothing", lFlowNorm));
    auto sensor = factory->NewSensor();
    auto restriction = factory->NewRestriction();
    auto conversion = other->NewFlowConversion();
    auto orifice = factory->CreateOrifice();
    factory->TerminateOrifice(orifice);
    other->TerminateFlowConversion(conversion);
    factory->TerminateRestriction(restriction);
    factory->TerminateSensor(sensor);
    other->TerminateUnit(unit);
    factory->TerminateFluid(fluid);
  }
  const auto started = TreePaths("Init");
  for (const char* sKey : {"Oxal3_", "FlowConversions", "Fluids", "Units", "Restrictions", "Sensors",
                           "Orifices", "Fluid", "Unit", "Sens", "Restr", "FlowC", "Orif"}) {
    EXPECT_TRUE(std::any_of(started.begin(), started.end(), [&](const std::string& path) {
      return path.find("." + std::string(sKey)) != std::string::npos || path.starts_with(sKey);
    })) << sKey;
  }
  EXPECT_EQ(TreePaths("Term"), started);
}

}  // namespace
}  // namespace Oxal3
