#pragma once
// The method objects' tests: the conversion fixture over the fluid-object component's environment,
// so the physics-layer double can hand out real fluids, a flow conversion and a unit object, and an
// orchestrator bound to a source and a destination slot of one data object.

#include <cstdint>
#include <memory>
#include <string>

#include "conversion/cls_linearisation.h"
#include "tests/conversion/conversion_test_environment.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace KVNMultiFluidDLL::testing {

class MethodTest : public ConversionTestOn<Oxal3::testing::FlowElementTest> {
 protected:
  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 3;

  MethodTest() {
    journal_->objects.oFluidFrom = GivenFluid("N2", true, {0.25, 1.76e-5, 0.0259, 1.25});
    journal_->objects.oFluidTo = GivenFluid("Ar", true, {0.125, 2.2e-5, 0.0177, 1.78});
    journal_->objects.oFlowConv = factory->CreateFlowConversion();
    journal_->objects.oUnit = factory->CreateUnit();
    EXPECT_EQ(orchestrator_->ClassInitialize(debug_), "");
  }
  ~MethodTest() override {
    orchestrator_->TerminateObjects();
    factory->TerminateFlowConversion(journal_->objects.oFlowConv);
    factory->TerminateUnit(journal_->objects.oUnit);
  }

  // Binds the orchestrator to the two slots, as a pressure instrument or a flow instrument.
  void Bind(bool bPressure) {
    auto& instrument = *data_->oInstrData();
    instrument.lIdentNr = bPressure ? 9 : 7;
    instrument.lSensorType = 0;
    std::string sWarning;
    EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sWarning, false, false), "");
  }

  KVNDataClassic::FluidSet& Source() const { return *data_->aoFluidSets(kSource); }
  KVNDataClassic::FluidSet& Destination() const { return *data_->aoFluidSets(kDestination); }
  KVNDataClassic::CalData& CalDataFrom() const { return *data_->aoCalData(kSource); }
  KVNDataClassic::CalData& CalDataTo() const { return *data_->aoCalData(kDestination); }

  std::shared_ptr<KVNDataClassic::Data> data_ = std::make_shared<KVNDataClassic::Data>();
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();
};

}  // namespace KVNMultiFluidDLL::testing
