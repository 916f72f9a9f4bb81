#pragma once
// What a connect and a conversion leave in the engine, set and read directly: the properties word
// the writer determines, the marks of the fluidsets read in full since, and the capacity range.
// Tests of members that only judge or narrow that state use it instead of a simulated instrument
// or a whole conversion, on an engine whose conversion service has the conversion tests' doubles.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "automation/class_registry.h"
#include "config/application.h"
#include "config/capacity_range.h"
#include "tests/config/config_test_environment.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNFluidConfigDLL {

struct EngineStateAccess {
  static void SetInstrProp(Application& engine, std::int32_t lInstrProp) { engine.lInstrProp_ = lInstrProp; }
  static void MarkFluidsetRead(Application& engine, std::int32_t lFluidNr) {
    engine.abFluidsetRead_.at(static_cast<std::size_t>(lFluidNr)) = true;
  }
  static CapacityRange& Range(Application& engine) { return engine.oRange_; }
};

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
