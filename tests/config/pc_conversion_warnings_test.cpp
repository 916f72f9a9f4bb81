// The warnings a conversion in the PC hands back through the engine: the service's ignorable warnings
// (here the physics layer's note on the valve) reach the caller unless the target is factory-set.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "config/application.h"
#include "datamodel/instr_data.h"
#include "tests/config/config_classes.h"
#include "tests/conversion/convertible_slots_test.h"

namespace KVNFluidConfigDLL {
namespace {

constexpr std::int32_t kEnabled = 1;
constexpr std::int32_t kFactorySet = 2;

class PcConversionWarningsTest : public KVNMultiFluidDLL::testing::ConvertibleSlotsTest {
 protected:
  PcConversionWarningsTest() {
    journal_->sValveNote = "valve note";
    engine_->lApp(1);
    engine_->sCalCertString("VZ-1");
    EXPECT_EQ(engine_->ClassInitialize(oDebug), "");
    engine_->oData(data_);
    EXPECT_EQ(engine_->InitializeConversion("DDDDDDDD"), "");
  }

  std::shared_ptr<Application> engine_ = automation::CreateObject<Application>(Application::kName);
};

TEST_F(PcConversionWarningsTest, TheIgnorableWarningsReachTheCallerUnlessTheTargetIsFactorySet) {
  struct Case {
    const char* sWhat;
    std::int32_t lFluidSetProp;
    const char* sWarning;
  };
  const Case cases[] = {
      {"a target of the customer's", kEnabled, "valve note"},
      {"a factory-set target", kEnabled | kFactorySet, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    Destination().lFluidSetProp = c.lFluidSetProp;
    std::string sWarning;
    ASSERT_EQ(engine_->ConvertFluidset(nullptr, kSource, kDestination, "Ar", "ln/min", sWarning), "");
    EXPECT_EQ(sWarning, c.sWarning);
    EXPECT_EQ(CallsOf("DetermineValveCapacity"), 1);
    journal_->calls.clear();
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL
