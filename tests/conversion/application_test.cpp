// The conversion service's frame: creation by name, its start and end with the orchestrator and
// the data-model factory, its getters, the data object, the fluid-object choice, the
// temperature-offset flags and its own diagnostics object.
#include "conversion/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "platform/known_folders.h"
#include "tests/automation/error_number.h"
#include "tests/conversion/conversion_classes.h"
#include "tests/conversion/conversion_test_environment.h"
#include "tests/platform/temp_folder.h"

namespace KVNMultiFluidDLL {
namespace {

// Tests that need a running service take it from Started(); those about a failing or missing start
// make an Application themselves, because Started() expects an empty start text.
class Service : public testing::ConversionTest {
 protected:
  // Creates the service through the class registry by its name, not by its constructor. A start
  // that fails is recorded by EXPECT_EQ and the service is still returned, so the calling test
  // goes on.
  std::shared_ptr<Application> Started() {
    auto service = automation::CreateObject<Application>(Application::kName);
    EXPECT_EQ(service->ClassInitialize(debug_), "");
    return service;
  }
};

TEST_F(Service, StartsByNameWithTheOrchestratorUnderItAndEndsEveryObject) {
  auto service = Started();
  EXPECT_EQ(TreePaths(true), (std::vector<std::string>{"MFDLL", "MFDLL.clsLin", "MFDLL.clsLin.clsLinPoly",
                                                       "MFDLL.clsLin.clsLinLut", "MFDLL.clsLin.clsLinFreq",
                                                       "MFDLL.clsLin.clsCalc", "MFDLL.KVNDatC"}));
  // The test holds the only reference it took, so this release must end the service and everything
  // under it before the ended paths are read.
  service.reset();
  auto ended = TreePaths(false);
  auto started = TreePaths(true);
  // Both lists are sorted because the objects need not end in the order they started; what counts
  // is that the same paths appear in both. The one order required is checked below: the service
  // itself ends last.
  std::sort(ended.begin(), ended.end());
  std::sort(started.begin(), started.end());
  EXPECT_EQ(ended, started);
  EXPECT_EQ(TreePaths(false).back(), "MFDLL");
  EXPECT_TRUE(AllDoublesEnded());
}

// The two failing objects lie at different depths of the start: clsLinLut comes before clsCalc,
// and the data-model factory comes after both. Whichever fails, its ClassInitialize must be the
// last call in the journal, and CreateData must then return an error text.
TEST_F(Service, AFailingStartOfAMadeObjectIsTheResultAndSkipsTheLaterCreations) {
  for (const char* sFailing : {"clsLinLut", "clsCalc"}) {
    SCOPED_TRACE(sFailing);
    journal_->calls.clear();
    // Replaces the whole map, so clsLinLut starts normally again in the second round; otherwise
    // the start would stop there and never reach clsCalc.
    journal_->initTexts = {{sFailing, "cannot start"}};
    auto service = std::make_shared<Application>();
    EXPECT_EQ(service->ClassInitialize(debug_), "cannot start");
    EXPECT_EQ(journal_->calls.back(), std::string(sFailing) + ".ClassInitialize");
    // The data-model factory was not made.
    std::shared_ptr<KVNDataClassic::Data> oData;
    EXPECT_NE(service->CreateData(oData), "");
  }
  EXPECT_TRUE(AllDoublesEnded());
}

TEST_F(Service, APhysicsLayerNobodyFilledGivesTheUnregisteredClassText) {
  // The empty creator has to be in place before ClassInitialize, since the physics object is made
  // during that call.
  const ScopedFill<clsCalculations> unfilled(CalculationsCreator(), {});
  auto service = std::make_shared<Application>();
  EXPECT_EQ(service->ClassInitialize(debug_),
            "clsLinearisation.CreateObjects:\r\n" +
                automation::StandardDescription(automation::error::kCannotCreateObject));
}

// The expected text carries the method name and the error number 91 ahead of the standard
// description, although there is no diagnostics object to put it together.
TEST_F(Service, WithoutADiagnosticsObjectTheStartTextIsBuiltHere) {
  auto service = std::make_shared<Application>();
  EXPECT_EQ(service->ClassInitialize(nullptr),
            "Application.ClassInitialize(Error 91): \r\n" +
                automation::StandardDescription(automation::error::kObjectNotSet));
}

// Runs the same checks twice on one service, before and after its start, to show that starting
// alone fills in no result: numbers stay exactly 0, the unit text empty and the objects null.
TEST_F(Service, GettersGiveNothingUntilACalculationOrTheFluidObjectsGiveThem) {
  auto service = std::make_shared<Application>();
  for (const bool bStarted : {false, true}) {
    SCOPED_TRACE(bStarted);
    if (bStarted) {
      ASSERT_EQ(service->ClassInitialize(debug_), "");
    }
    for (const double dValue :
         {service->dMinFlowFluidKgs(), service->dMaxFlowFluidKgs(), service->dMinFlowLUTKgs(),
          service->dMaxFlowLUTKgs(), service->dMinFlowValveKgs(), service->dMaxFlowValveKgs(),
          service->dMaxSensorFluidToSignalV(), service->dMinSensorFluidToSignalV(),
          service->dMaxSensorFluidFromSignalV(), service->dMinSensorFluidFromSignalV()}) {
      EXPECT_EQ(dValue, 0);
    }
    EXPECT_EQ(service->sMinMaxFlowUnit(), "");
    EXPECT_EQ(service->oKVNFluid(), nullptr);
    EXPECT_EQ(service->oUnit(), nullptr);
    EXPECT_EQ(service->oRestriction(), nullptr);
  }
  // The source fluid is missing until CreateOxalObjects made it.
  EXPECT_EQ(automation::ErrorNumberOf([&] { service->sPelorixVersion(); }), automation::error::kObjectNotSet);
  EXPECT_EQ(automation::ErrorNumberOf([&] { service->sPelorixDatabaseVersion(); }),
            automation::error::kObjectNotSet);
  // A service that was never started answers with an empty text, whereas the started one above
  // raises the object-not-set error.
  EXPECT_EQ(std::make_shared<Application>()->sPelorixVersion(), "");
}

TEST_F(Service, CreatesAnEmptyDataObjectAndReleasesItForTheCaller) {
  auto service = Started();
  std::shared_ptr<KVNDataClassic::Data> oData;
  ASSERT_EQ(service->CreateData(oData), "");
  ASSERT_NE(oData, nullptr);
  EXPECT_EQ(oData->aoFluidSets(9)->dCapacity, 0);
  EXPECT_EQ(oData->aoCalData(0)->lMeasurePointElementCount(), 0);
  // A weak pointer does not keep the object alive, so its expiry after TerminateData shows that
  // the service held no second reference; the null oData alone would not prove that.
  const std::weak_ptr<KVNDataClassic::Data> released = oData;
  service->TerminateData(oData);
  EXPECT_EQ(oData, nullptr);
  EXPECT_TRUE(released.expired());
}

TEST_F(Service, CreateOxalObjectsHandsTheLettersToThePhysicsLayerAndItsTextBack) {
  auto service = Started();
  journal_->sCreateOxalObjectsText = "Creation of desired Oxal objects (X) is not (yet) supported.";
  EXPECT_EQ(service->CreateOxalObjects("X"), journal_->sCreateOxalObjectsText);
  EXPECT_EQ(journal_->calls.back(), "clsCalc.CreateOxalObjects(X)");
}

TEST_F(Service, SetDeltaTBooleansUsesAPhysicsObjectOfItsOwnUnderTheServiceAndReleasesIt) {
  auto service = Started();
  // Counted after the start, so the objects made by the start are left out and the later lMade + 1
  // stands for the single physics object of SetDeltaTBooleans.
  const std::size_t lMade = made_.size();
  journal_->sSetDeltaTBooleansText = "Delta T info for sensor 'S' in instrument '1'is not available.";
  std::shared_ptr<KVNDataClassic::Data> oData;
  ASSERT_EQ(service->CreateData(oData), "");
  EXPECT_EQ(service->SetDeltaTBooleans(oData), journal_->sSetDeltaTBooleansText);
  ASSERT_EQ(made_.size(), lMade + 1);
  // Already expired when the call returns: the object lives only as long as the call.
  EXPECT_TRUE(made_.back().expired());
  // The path tells the two physics objects apart: the temporary one sits directly under the
  // service, the lasting one under the orchestrator as MFDLL.clsLin.clsCalc.
  EXPECT_EQ(TreePaths(true).back(), "MFDLL.clsCalc");
  EXPECT_EQ(TreePaths(false).back(), "MFDLL.clsCalc");

  // A physics object that cannot start passes that text on instead.
  journal_->initTexts = {{"clsCalc", "cannot start"}};
  // With the journal emptied, the exact comparison below shows that after the failed
  // ClassInitialize nothing more was asked of the physics object.
  journal_->calls.clear();
  EXPECT_EQ(service->SetDeltaTBooleans(oData), "cannot start");
  EXPECT_EQ(journal_->calls, std::vector<std::string>{"clsCalc.ClassInitialize"});
}

TEST_F(Service, CreateDebugObjectKeepsADiagnosticsObjectItHas) {
  auto service = Started();
  // A copy, not a reference, so the comparison at the end shows that the call reached none of the
  // doubles. The name and folder given are ignored because debug_ is already there.
  const auto calls = journal_->calls;
  EXPECT_EQ(service->CreateDebugObject("Other", "/nowhere"), "");
  EXPECT_EQ(service->oDebug(), debug_);
  EXPECT_EQ(journal_->calls, calls);
}

TEST_F(Service, CreateDebugObjectWithoutOneBuildsTheChainInTheGivenFolders) {
  using KnownFolders = platform::KnownFolders;
  // Declared before the service, so the folders and the environment overrides below outlast it and
  // are still there while it ends.
  const mervane_test::TempFolder roots;
  const mervane_test::ScopedEnvironment user(KnownFolders::OverrideVariable(KnownFolders::kUserAppData),
                                             roots.Path("user"));
  const mervane_test::ScopedEnvironment local(KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                              roots.Path("local"));
  const mervane_test::ScopedEnvironment common(KnownFolders::OverrideVariable(KnownFolders::kCommonAppData),
                                               roots.Path("common"));
  auto service = std::make_shared<Application>();
  EXPECT_EQ(service->CreateDebugObject("", roots.Path("app")), "");
  ASSERT_NE(service->oDebug(), nullptr);
  ASSERT_NE(service->oDebug()->oSetting(), nullptr);
  // The test never calls ClassInitialize itself, so this entry shows that CreateDebugObject also
  // starts the service once the diagnostics object is built.
  EXPECT_EQ(journal_->calls.back(), "clsCalc.ClassInitialize");
  service.reset();
  EXPECT_TRUE(AllDoublesEnded());
}

}  // namespace
}  // namespace KVNMultiFluidDLL
