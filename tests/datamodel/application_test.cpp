// The library's Application: creation by name, its place in the object tree, and the data
// trees it makes and lets go.

#include "datamodel/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "datamodel/register_classes.h"
#include "diagnostics/application.h"

namespace KVNDataClassic {
namespace {

const automation::LinkedLibrary kDataModelClasses(&RegisterClasses);

class DataModelApplication : public ::testing::Test {
 protected:
  DataModelApplication() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("kvndatac-test-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    debug_->bLogging(true);
    debug_->sLogDirectory(folder_.string());
  }
  ~DataModelApplication() override {
    debug_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // The object-tree lines of the log, from "ObjTree : " on.
  std::vector<std::string> ObjectTreeLines() const {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      std::ifstream file(entry.path());
      for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto at = line.find("ObjTree : ");
        if (at != std::string::npos) lines.push_back(line.substr(at));
      }
    }
    return lines;
  }

  std::filesystem::path folder_;
  std::shared_ptr<KVNDebugDLL::Application> debug_ = std::make_shared<KVNDebugDLL::Application>();
};

TEST_F(DataModelApplication, IsCreatedByNameWithoutCase) {
  const auto application = automation::CreateObject<Application>("kvndataclassic.APPLICATION");
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->ClassInitialize(debug_), "");
  EXPECT_EQ(application->oDebug(), debug_);
}

TEST_F(DataModelApplication, DataTreeLivesAsOneTreeUnderTheApplicationsObjectTreeEntry) {
  std::weak_ptr<FluidSet> scratch;
  {
    const auto application = automation::CreateObject<Application>("KVNDataClassic.Application");
    ASSERT_EQ(application->ClassInitialize(debug_), "");
    std::shared_ptr<Data> data;
    ASSERT_EQ(application->CreateData(data), "");
    ASSERT_NE(data, nullptr);
    for (int slot = 0; slot <= 9; ++slot) ASSERT_NE(data->aoFluidSets(slot), nullptr);
    scratch = data->aoFluidSets(9);
    data->Clear();
    application->TerminateData(data);
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(scratch.expired());
  }
  // The records of the tree are plain storage: the only object-tree entry is the Application's.
  EXPECT_EQ(ObjectTreeLines(),
            (std::vector<std::string>{"ObjTree : 1 Init KVNDatC0001", "ObjTree : 1 Term KVNDatC0001"}));
}

TEST_F(DataModelApplication, CreateDataReplacesTheTreeTheArgumentHeld) {
  Application application;
  ASSERT_EQ(application.ClassInitialize(debug_), "");
  auto data = std::make_shared<Data>();
  const std::weak_ptr<Data> old = data;
  EXPECT_EQ(application.CreateData(data), "");
  EXPECT_TRUE(old.expired());
  EXPECT_NE(data, nullptr);

  std::shared_ptr<Data> none;
  application.TerminateData(none);
  EXPECT_EQ(none, nullptr);
}

TEST_F(DataModelApplication, CreateMeasurePointGivesAClearedPoint) {
  Application application;
  ASSERT_EQ(application.ClassInitialize(debug_), "");
  std::shared_ptr<MeasurePoint> point;
  EXPECT_EQ(application.CreateMeasurePoint(point), "");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->lMeasurePointSampleElementCount(), 0);
  EXPECT_EQ(point->aoMeasurePointSamples().size(), 1u);
}

TEST_F(DataModelApplication, FactoryMembersNeedClassInitializeButCopyDoesNot) {
  Application application;
  std::shared_ptr<Data> data;
  std::shared_ptr<MeasurePoint> point;
  for (const auto& member : std::vector<std::function<void()>>{[&] { application.CreateData(data); },
                                                               [&] { application.CreateMeasurePoint(point); },
                                                               [&] { application.TerminateData(data); }}) {
    try {
      member();
      ADD_FAILURE() << "no error";
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), automation::error::kObjectNotSet);
    }
  }
  EXPECT_EQ(data, nullptr);

  data = std::make_shared<Data>();
  data->aoFluidSets(2)->sFluid = "Helium";
  std::string warning;
  application.CopyFluidSetData(data, 2, data, 9, warning);
  EXPECT_EQ(data->aoFluidSets(9)->sFluid, "Helium");
  EXPECT_EQ(data->aoFluidSets(9)->lFluidNr, 9);
  EXPECT_EQ(warning, "No capacity unit types present.");
}

TEST_F(DataModelApplication, CreateDebugObjectOnABoundApplicationKeepsItsDiagnosticsObject) {
  Application application;
  ASSERT_EQ(application.ClassInitialize(debug_), "");
  EXPECT_EQ(application.CreateDebugObject("", ""), "");
  EXPECT_EQ(application.oDebug(), debug_);
  EXPECT_FALSE(application.sVersion().empty());
  EXPECT_FALSE(application.sFullVersion().empty());
}

}  // namespace
}  // namespace KVNDataClassic
