// The warnings a conversion in the PC hands back through the engine: the service's ignorable warnings
// (here the physics layer's note on the valve) reach the caller unless the target is factory-set.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "config/application.h"
#include "config/register_classes.h"
#include "datamodel/instr_data.h"
#include "tests/conversion/method_test_environment.h"
#include "tests/conversion/unit_and_fluid_doubles.h"

namespace KVNFluidConfigDLL {
namespace {

const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);

constexpr std::int32_t kEnabled = 1;
constexpr std::int32_t kFactorySet = 2;

class PcConversionWarningsTest : public KVNMultiFluidDLL::testing::MethodTest {
 protected:
  PcConversionWarningsTest() {
    journal_->oKVNUnit3App = std::make_shared<KVNMultiFluidDLL::testing::UnitCatalogueDouble>();
    journal_->oKVNFluidFrom = std::make_shared<KVNMultiFluidDLL::testing::DensityFluidDouble>("N2");
    journal_->dMaxFlowKgs = 1;
    journal_->adValveRangeKgs[1] = 1;
    journal_->sValveNote = "valve note";
    auto& instrument = *data_->oInstrData();
    instrument.sSeals = "V,V";
    instrument.lRestrictionCode = 12;
    instrument.lSensorCode = 465;
    MakeConvertible(Source(), "N2");
    MakeConvertible(Destination(), "Ar");
    engine_->lApp(1);
    engine_->sCalCertString("VZ-1");
    EXPECT_EQ(engine_->ClassInitialize(oDebug), "");
    engine_->oData(data_);
    EXPECT_EQ(engine_->InitializeConversion("DDDDDDDD"), "");
  }

  static void MakeConvertible(KVNDataClassic::FluidSet& fluidset, const char* sFluid) {
    fluidset.sFluid = sFluid;
    fluidset.sCapUnit = "ln/min";
    fluidset.sLUTUnit = "kg/s";
    fluidset.dHeatCap = 1040;
    fluidset.dVisco = 1.76e-5;
    fluidset.dThermCond = 0.026;
    fluidset.dCapacity = 10;
    fluidset.lFluidSetProp = kEnabled;
    fluidset.SetCapUnitType("Normal Volume Flow", 1.25, 0, 1.01325);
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
