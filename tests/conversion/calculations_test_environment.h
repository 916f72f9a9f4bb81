#pragma once
// What the physics layer's tests run in: the fluid-object component's environment on the sample
// databases and one physics-layer object started with the diagnostics object; bound, the object
// is also the physics layer of an orchestrator whose working set is two slots of an instrument
// data object.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/internal_creators.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/sensor.h"
#include "tests/conversion/conversion_test_environment.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace KVNMultiFluidDLL::testing {

class CalculationsTest : public Oxal3::testing::FlowElementTest {
 protected:
  CalculationsTest() { EXPECT_EQ(calculations->ClassInitialize(oDebug), ""); }

  std::shared_ptr<Calculations> calculations = std::make_shared<Calculations>();
};

class BoundCalculationsTest : public CalculationsTest {
 protected:
  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 5;

  BoundCalculationsTest() {
    for (const std::int32_t lSlot : {kSource, kDestination}) data->aoFluidSets(lSlot)->lFluidNr = lSlot;
    {
      const ScopedFill<clsCalculations> ours(CalculationsCreator(), [this] { return calculations; });
      EXPECT_EQ(orchestrator->ClassInitialize(oDebug), "");
    }
    std::string sWarning;
    EXPECT_EQ(orchestrator->SetData(kSource, kDestination, data, sWarning, false, false), "");
  }
  ~BoundCalculationsTest() override { orchestrator->TerminateObjects(); }

  KVNDataClassic::InstrData& Instrument() const { return *data->oInstrData(); }
  KVNDataClassic::FluidSet& Source() const { return *data->aoFluidSets(kSource); }
  KVNDataClassic::FluidSet& Destination() const { return *data->aoFluidSets(kDestination); }

  std::shared_ptr<KVNDataClassic::Data> data = std::make_shared<KVNDataClassic::Data>();
  std::shared_ptr<clsLinearisation> orchestrator = std::make_shared<clsLinearisation>();

 private:
  // The orchestrator's method objects are doubles: these tests are about the physics layer.
  static InternalCreator<LinearisationMethod>::Make MethodDoubles(const std::shared_ptr<Journal>& journal,
                                                                  const char* sKey) {
    return [journal, sKey] { return std::make_shared<MethodDouble>(journal, sKey); };
  }

  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  ScopedFill<LinearisationMethod> poly_{MethodClasses()[0].creator, MethodDoubles(journal_, "clsLinPoly")};
  ScopedFill<LinearisationMethod> lut_{MethodClasses()[1].creator, MethodDoubles(journal_, "clsLinLut")};
  ScopedFill<LinearisationMethod> freq_{MethodClasses()[2].creator, MethodDoubles(journal_, "clsLinFreq")};
};

// Air as the source and nitrogen as the destination fluid, with the fluid library's properties,
// converted by the heat-capacity ratio of formula type 0 with the sensor of the sample data.
class AirToNitrogenTest : public BoundCalculationsTest {
 protected:
  AirToNitrogenTest() {
    EXPECT_EQ(calculations->CreateOxalObjects("DDDDDDDD"), "");
    Prepare(*calculations->oFluidFrom(), "AiR", "ln/min");
    Prepare(*calculations->oFluidTo(), "N2", "ln/min");
    calculations->oSensor()->lSensorRev(0);
    calculations->oSensor()->lSensor(490);
    calculations->oFlowConv()->sSensorID(calculations->oSensor()->sID());
    calculations->oFlowConv()->lFormulaType(0);
  }

  static void Prepare(FluidObject::Fluid& fluid, const char* sName, const char* sFlowUnit) {
    fluid.bGasInstrument(true);
    fluid.sFluid(sName);
    fluid.dTemp(20);
    fluid.sTempUnit("°C");
    fluid.dPress(1.01325);
    fluid.sPressUnit("bar (a)");
    fluid.sFlowUnit(sFlowUnit);
    fluid.SetCalcInfo("FFFFFFFF");
    fluid.CalculateProperties();
  }

  static double NormalDensity(FluidObject::Fluid& fluid) {
    double dDensity = -1;
    fluid.GetDensityNormal(dDensity);
    return dDensity;
  }
};

}  // namespace KVNMultiFluidDLL::testing
