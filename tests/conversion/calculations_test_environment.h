#pragma once
// What the physics layer's tests run in: the fluid-object component's environment on the sample
// databases, and one physics-layer object started with the diagnostics object.

#include <gtest/gtest.h>

#include <memory>

#include "conversion/calculations.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace KVNMultiFluidDLL::testing {

class CalculationsTest : public Oxal3::testing::FlowElementTest {
 protected:
  CalculationsTest() { EXPECT_EQ(calculations->ClassInitialize(oDebug), ""); }

  std::shared_ptr<Calculations> calculations = std::make_shared<Calculations>();
};

}  // namespace KVNMultiFluidDLL::testing
