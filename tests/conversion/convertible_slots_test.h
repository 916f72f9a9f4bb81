#pragma once
// What the service's converting entries are tested in: the method objects' environment with both
// slots ready to convert, nitrogen in the source and argon in the destination, each in ln/min with
// its properties and a normal volume flow; an instrument whose seals, sensor and restriction pass
// the data check; and a physics layer that finds a valve range of up to 1 kg/s.

#include <memory>

#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "tests/conversion/method_test_environment.h"
#include "tests/conversion/unit_and_fluid_doubles.h"

namespace KVNMultiFluidDLL::testing {

class ConvertibleSlotsTest : public MethodTest {
 protected:
  ConvertibleSlotsTest() {
    journal_->oKVNUnit3App = std::make_shared<UnitCatalogueDouble>();
    journal_->oKVNFluidFrom = std::make_shared<DensityFluidDouble>("N2");
    journal_->dMaxFlowKgs = 1;
    journal_->adValveRangeKgs[1] = 1;
    auto& instrument = *data_->oInstrData();
    instrument.sSeals = "V,V";
    instrument.lRestrictionCode = 12;
    instrument.lSensorCode = 465;
    MakeConvertible(Source(), "N2");
    MakeConvertible(Destination(), "Ar");
  }

 private:
  static void MakeConvertible(KVNDataClassic::FluidSet& fluidset, const char* sFluid) {
    fluidset.sFluid = sFluid;
    fluidset.sCapUnit = "ln/min";
    fluidset.sLUTUnit = "kg/s";
    fluidset.dHeatCap = 1040;
    fluidset.dVisco = 1.76e-5;
    fluidset.dThermCond = 0.026;
    fluidset.dCapacity = 10;
    fluidset.lFluidSetProp = 1;
    fluidset.SetCapUnitType("Normal Volume Flow", 1.25, 0, 1.01325);
  }
};

}  // namespace KVNMultiFluidDLL::testing
