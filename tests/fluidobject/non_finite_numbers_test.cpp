// Numbers from outside given to every number member of the flow elements and the unit object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fluidobject/application.h"
#include "fluidobject/kvn_events.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/orifice.h"
#include "fluidobject/restriction.h"
#include "fluidobject/unit.h"
#include "tests/automation/number_fuzz.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace Oxal3 {
namespace {

using automation::testing::FromText;
using automation::testing::NumberOutcome;

constexpr double kUntouched = 42;

bool Kept(double dAfter, double dBefore) {
  return dAfter == dBefore || (std::isnan(dAfter) && std::isnan(dBefore));
}

class NonFiniteNumbersTest : public testing::FlowElementTest {
 protected:
  NonFiniteNumbersTest() {
    restriction->lSensorRev(0);
    restriction->lSensor(484);
    restriction->lRestrictionRev(0);
    restriction->lRestriction(155);
    restriction->lNxP(4);
    restriction->oFluid(from);
    conversion->sSensorID(sensor->sID());
    conversion->lFormulaType(0);
    conversion->SetFluids(from, to);
    orifice->oFluid(gas);
    orifice->dPress1(3);
    orifice->sPress1Unit("bar (a)");
    orifice->dPress2(2);
    orifice->sPress2Unit("bar (a)");
    orifice->dKv(0.01);
    orifice->dOrifice(0.0076);
  }
  ~NonFiniteNumbersTest() override {
    factory->TerminateRestriction(restriction);
    factory->TerminateUnit(unit);
    for (auto element : SharedCollections().Orifices->NewEnum()) factory->TerminateOrifice(element);
  }

  // The flow conversion gives no text: -1 with all six factors 0 is its failure.
  NumberOutcome Converted() const {
    const double dResult = conversion->Convert(-1, "");
    const bool bNoFactors = conversion->dMassFactor() == 0 && conversion->dConvFactor() == 0 &&
                            conversion->dFlowFactor() == 0 && conversion->dMassFactorCorrect() == 0 &&
                            conversion->dConvFactorCorrect() == 0 && conversion->dFlowFactorCorrect() == 0;
    return {dResult == -1, dResult == -1 && bNoFactors, "", dResult};
  }
  NumberOutcome Calculated(CalculationMethod cmMethod) const {
    double dValue = kUntouched;
    const bool bDone = orifice->Calculate(cmMethod, dValue);
    // A refused calculation leaves -1, or the solver's result that is not above 0.
    return {!bDone, !(dValue > 0), "", dValue};
  }

  std::shared_ptr<Fluid> from = GivenFluid("N2", true, {1.0, 1.76e-5, 0.0259, 1.25});
  std::shared_ptr<Fluid> to = GivenFluid("Ar", true, {2.0, 2.2e-5, 0.0177, 1.78});
  std::shared_ptr<Fluid> gas = GivenFluid("N2", true, {0.24, 1.76e-5, 0.0259, 1.293});
  std::shared_ptr<Sensor> sensor = NewSensor(490, 0, GivenFluid("H2O", false, {1.0, 1e-3, 0.1, 998.2}));
  std::shared_ptr<FlowConversion> conversion = factory->NewFlowConversion();
  std::shared_ptr<Restriction> restriction = factory->NewRestriction();
  std::shared_ptr<Orifice> orifice = factory->CreateOrifice();
  std::shared_ptr<Unit> unit = factory->NewUnit();
};

TEST_F(NonFiniteNumbersTest, EveryNumberMemberRefusesWhatIsNoNumberAndNeverReportsOneAsSuccess) {
  automation::testing::ExpectNoNumberReportedAsSuccess({
      {"Unit.ConvertFlowUnit in kg/s", true,
       [&](double d) {
         std::string sText = unit->ConvertFlowUnit("kg/s", d, true, from);
         return FromText(sText, d == -1, d);
       }},
      {"Unit.ConvertFlowUnit in ln/min", true,
       [&](double d) {
         std::string sText = unit->ConvertFlowUnit("ln/min", d, true, from);
         return FromText(sText, d == -1, d);
       }},
      {"Unit.ConvertUnit", true,
       [&](double d) {
         const double dGiven = d;
         std::string sText = unit->ConvertUnit("bar (g)", d, true, untPressure);
         return FromText(sText, Kept(d, dGiven), d);
       }},
      {"Unit.ConvertPressUnit", true,
       [&](double d) {
         const double dGiven = d;
         std::string sText = unit->ConvertPressUnit("bar (g)", d, true);
         return FromText(sText, Kept(d, dGiven), d);
       }},
      {"FlowConversion.Convert of the from fluid's flow", false,
       [&](double d) {
         from->dFlow(d);
         return Converted();
       }},
      {"Restriction.GetLFECapacity", true,
       [&](double d) {
         double dFlow = kUntouched;
         std::string sText = restriction->GetLFECapacity(d, dFlow);
         return FromText(sText, dFlow == kUntouched, dFlow);
       }},
      {"Sensor.GetSignal", true,
       [&](double d) {
         double dSignal = kUntouched;
         std::string sText = sensor->GetSignal(d, dSignal);
         return FromText(sText, dSignal == kUntouched, dSignal);
       }},
      {"Sensor.GetFlow", true,
       [&](double d) {
         double dFlow = kUntouched;
         std::string sText = sensor->GetFlow(d, dFlow);
         return FromText(sText, dFlow == 0, dFlow);
       }},
      {"Sensor.GetFlowRange at a criterion", true,
       [&](double d) {
         double dMin = kUntouched;
         double dMax = kUntouched;
         std::string sText = sensor->GetFlowRange(dMin, dMax, d);
         return FromText(sText, true, dMax);
       }},
      {"Orifice.Calculate of the orifice for a Kv", false,
       [&](double d) {
         orifice->dKv(d);
         return Calculated(cmOrificeUseKv);
       }},
      {"Orifice.Calculate of the Kv for an orifice", false,
       [&](double d) {
         orifice->dOrifice(d);
         return Calculated(cmKvUseOrifice);
       }},
      {"Orifice.Calculate of the flow for an inlet pressure", false,
       [&](double d) {
         orifice->dPress1(d);
         return Calculated(cmGasFlowUseKv);
       }},
      {"Orifice.Calculate of the Kv for a flow", false,
       [&](double d) {
         gas->dFlow(d);
         return Calculated(cmGasKvUsePinPoutFlow);
       }},
  });
}

}  // namespace
}  // namespace Oxal3
