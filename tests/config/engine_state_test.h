#pragma once
// An engine whose conversion service has the conversion tests' doubles, set to the state a connect
// left, for the members that only judge or narrow that state.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "automation/class_registry.h"
#include "config/application.h"
#include "tests/config/config_test_environment.h"
#include "tests/config/engine_state_access.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNFluidConfigDLL {

class EngineStateTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  // An initialised engine of the variant, as a connect with the properties word left it.
  std::shared_ptr<Application> Engine(std::int32_t lApp, std::int32_t lInstrProp = 0) {
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(lApp);
    EXPECT_EQ(engine->ClassInitialize(oDebug), "");
    EngineStateAccess::SetInstrProp(*engine, lInstrProp);
    return engine;
  }

  testing::ConversionDoubles conversion_;
  automation::ScopedRegistration units_ =
      testing::Replaced<KVNUnit3::Application, testing::UnitCatalogueDouble>("KVNUnit3.Application");
};

}  // namespace KVNFluidConfigDLL
