#pragma once
// What the conversion benchmarks run in: the sample databases, folders and the fluid-property
// library's copy of the tests, and a diagnostics object that logs nothing, as the program's is by
// default. (With every category on, as the tests have it, each unit record the fluid-object
// component makes and ends writes its lines.) sText holds what went wrong in the set-up.

#include <memory>
#include <string>

#include "diagnostics/application.h"
#include "tests/fluidobject/oxal3_test_environment.h"

namespace KVNMultiFluidDLL::bench {

struct QuietSampleEnvironment : Oxal3::testing::Oxal3Test {
  QuietSampleEnvironment() {
    databases.AddDataSource("KVNModelODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_MODEL_DATABASE, "model.sqlite"));
    sText = quiet->ClassInitialize(setting);
    quiet->bLogging(false);
  }
  void TestBody() override {}

  std::shared_ptr<KVNDebugDLL::Application> quiet = std::make_shared<KVNDebugDLL::Application>();
  std::string sText;
};

}  // namespace KVNMultiFluidDLL::bench
