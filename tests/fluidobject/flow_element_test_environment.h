#pragma once
// What the flow elements' tests run in: the fluid-object component's environment with the sample
// model database (the formula-type catalogue of every flow conversion), a started factory, and
// fluids whose properties are given rather than calculated.

#include <memory>
#include <string>

#include "fluidobject/flow_conversion.h"
#include "fluidobject/fluid.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/sensor.h"
#include "tests/fluidobject/oxal3_test_environment.h"

namespace Oxal3::testing {

class FlowElementTest : public Oxal3Test {
 protected:
  FlowElementTest() {
    databases.AddDataSource("KVNModelODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_MODEL_DATABASE, "model.sqlite"));
  }
  // The test ends what it made, as every caller of the factory does; the elements first, as they
  // end the fluids they made themselves.
  ~FlowElementTest() override {
    const LibraryCollections& shared = SharedCollections();
    for (auto sensor : shared.Sensors->NewEnum()) factory->TerminateSensor(sensor);
    for (auto conversion : shared.FlowConversions->NewEnum()) factory->TerminateFlowConversion(conversion);
    for (auto restriction : shared.Restrictions->NewEnum()) factory->TerminateRestriction(restriction);
    for (auto fluid : shared.Fluids->NewEnum()) factory->TerminateFluid(fluid);
  }

  // A sensor of the factory with the record of code and revision (none loaded for code 0).
  std::shared_ptr<Sensor> NewSensor(std::int32_t lCode, std::int32_t lRevision = 0,
                                    std::shared_ptr<Fluid> oFluid = nullptr) const {
    auto sensor = factory->NewSensor();
    sensor->oFluid(std::move(oFluid));
    sensor->lSensorRev(lRevision);
    if (lCode != 0) sensor->lSensor(lCode);
    return sensor;
  }

  struct Given {
    double dHeatCapacity;  // in the getters' unit: kcal/(kg K) for a gas, kJ/(kg K) for a liquid
    double dViscosity;
    double dThermalCond;
    double dDensity = 1.25;
  };

  // A fluid of the factory in kg/s whose heat capacity, viscosity, conductivity and density are
  // the given ones, whatever the fluid-property library would say.
  std::shared_ptr<Fluid> GivenFluid(const std::string& sName, bool bGas, const Given& given) const {
    auto fluid = factory->NewFluid();
    fluid->bGasInstrument(bGas);
    fluid->sFluid(sName);
    fluid->dTemp(20);
    fluid->sTempUnit("°C");
    fluid->dPress(1.01325);
    fluid->sPressUnit("bar (a)");
    fluid->sFlowUnit("kg/s");
    fluid->SetCalcInfo("SSSSSSSS");
    fluid->dHeatCapacity(given.dHeatCapacity);
    fluid->dViscosity(given.dViscosity);
    fluid->dThermalCond(given.dThermalCond);
    fluid->dDensity(given.dDensity);
    fluid->dDensityActual(given.dDensity);
    fluid->dDensityCustom(given.dDensity);
    fluid->dDensityNormal(given.dDensity);
    fluid->dDensityStandard(given.dDensity);
    return fluid;
  }

  std::shared_ptr<Application> factory = NewFactory();
};

}  // namespace Oxal3::testing
