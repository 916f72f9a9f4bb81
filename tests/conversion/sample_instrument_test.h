#pragma once
// What a conversion of a sample instrument runs in: the flow elements' environment (the sample
// look-up, standards, relations and model databases, a private copy of the fluid-property
// library, folders and log in a temporary folder, a started factory), the gas controller's data
// object, and an orchestrator started with its method objects as doubles. Its physics layer is
// either the double of conversion_test_environment.h, which notes its calls in the journal, or
// the library's own class.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/internal_creators.h"
#include "fluidobject/interfaces/fluid.h"
#include "tests/conversion/conversion_test_environment.h"
#include "tests/conversion/sample_instruments.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace KVNMultiFluidDLL::testing {

enum class PhysicsLayer { kDouble, kLibrary };

class SampleInstrumentTest : public Oxal3::testing::FlowElementTest {
 protected:
  explicit SampleInstrumentTest(PhysicsLayer physics = PhysicsLayer::kDouble) {
    if (physics == PhysicsLayer::kDouble) {
      calculations_.emplace(CalculationsCreator(),
                            [this] { return std::make_shared<CalculationsDouble>(journal); });
    }
    sStartText = orchestrator->ClassInitialize(oDebug);
  }
  ~SampleInstrumentTest() override { orchestrator->TerminateObjects(); }

  // Binds the orchestrator to two slots of the data object; with bCheck the data are checked and
  // the physics layer loads them.
  std::string Bind(std::int32_t lSource, std::int32_t lDestination, std::string& sWarning,
                   bool bCheck = true) {
    return orchestrator->SetData(lSource, lDestination, data, sWarning, bCheck, false);
  }
  // A gas fluid of the fluid-property library at 20 °C and 1.01325 bar (a).
  static void GasAtRoomConditions(FluidObject::Fluid& fluid, const std::string& sFluid) {
    fluid.bGasInstrument(true);
    fluid.sFluid(sFluid);
    fluid.dTemp(20);
    fluid.sTempUnit("°C");
    fluid.dPress(1.01325);
    fluid.sPressUnit("bar (a)");
    fluid.SetCalcInfo("FFFFFFFF");
  }
  // The library's own physics layer the orchestrator made; none with the double.
  std::shared_ptr<Calculations> LibraryPhysics() const {
    return std::dynamic_pointer_cast<Calculations>(orchestrator->oCalculations());
  }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

 private:
  static ScopedFill<LinearisationMethod> FilledWithDouble(std::size_t index,
                                                          const std::shared_ptr<Journal>& journal,
                                                          const char* sKey) {
    return {MethodClasses()[index].creator,
            [journal, sKey] { return std::make_shared<MethodDouble>(journal, sKey); }};
  }

  std::optional<ScopedFill<clsCalculations>> calculations_;
  ScopedFill<LinearisationMethod> poly_ = FilledWithDouble(0, journal, "clsLinPoly");
  ScopedFill<LinearisationMethod> lut_ = FilledWithDouble(1, journal, "clsLinLut");
  ScopedFill<LinearisationMethod> freq_ = FilledWithDouble(2, journal, "clsLinFreq");

 protected:
  std::shared_ptr<KVNDataClassic::Data> data = GasController::Make();
  std::shared_ptr<clsLinearisation> orchestrator = std::make_shared<clsLinearisation>();
  // What the orchestrator's start returned ("" when its objects were made).
  std::string sStartText;
};

}  // namespace KVNMultiFluidDLL::testing
