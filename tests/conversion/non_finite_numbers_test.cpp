// Numbers from outside given to the physics layer's capacity and reference-conversion members.

#include <gtest/gtest.h>

#include <string>

#include "fluidobject/restriction.h"
#include "tests/automation/number_fuzz.h"
#include "tests/conversion/calculations_test_environment.h"

namespace KVNMultiFluidDLL::testing {
namespace {

using automation::testing::FromText;
using automation::testing::NumberOutcome;

// Passes values that are no numbers to the calculations object and checks that none of them is
// reported as a success. Every row pairs a member with a lambda that takes the bad value, makes
// the call and packs the returned text, the state of the outputs and one output into a
// NumberOutcome. ExpectNoNumberReportedAsSuccess judges those outcomes. Outputs start at
// kUntouched, which tells an output that was left alone from one that was reset to 0 or -1.
constexpr double kUntouched = 42;

class NonFiniteNumbers : public AirToNitrogenTest {
 protected:
  NonFiniteNumbers() {
    // A cast to a reference throws when the object is of another type, so the setup cannot go on
    // with a null pointer.
    auto& restriction = dynamic_cast<Oxal3::Restriction&>(*calculations->oRestriction());
    restriction.lSensorRev(0);
    restriction.lSensor(484);
    restriction.lRestrictionRev(0);
    restriction.lRestriction(155);
    // The unit "*" makes the table relative. It runs from 0 to 1, so the capacity of the fluidset
    // takes part in the result.
    Destination().sLUTUnit = "*";
    Destination().sCapUnit = "ln/min";
    std::string sWarning;
    Destination().AddLUTElement(0, 0, sWarning);
    Destination().AddLUTElement(1, 1, sWarning);
  }
  ~NonFiniteNumbers() override { oDebug->ClearError(); }

  // Serves both the flow and the element count row. A refusal must leave both outputs as they
  // were.
  NumberOutcome SensorCapacity(double dFlowKgs, double dElements) const {
    double dSensorKgs = kUntouched;
    double dElementKgs = kUntouched;
    // The call stands in its own statement because the order in which function arguments are
    // evaluated is not fixed; inside FromText the outputs could be read before they are written.
    std::string sText = calculations->CalculateSensorCapacity(
        calculations->oRestriction(), calculations->oFluidTo(), dFlowKgs, dElements, dSensorKgs, dElementKgs);
    return FromText(sText, dSensorKgs == kUntouched && dElementKgs == kUntouched, dSensorKgs);
  }
};

TEST_F(NonFiniteNumbers, EveryCapacityAndReferenceMemberRefusesWhatIsNoNumber) {
  automation::testing::ExpectNoNumberReportedAsSuccess({
      {"DetermineLUTCapacity of a relative table", true,
       [&](double d) {
         // The bad value enters through the fluidset here, not as an argument.
         Destination().dCapacity = d;
         double dMin = kUntouched;
         double dMax = kUntouched;
         std::string sWarning;
         std::string sText = calculations->DetermineLUTCapacity(
             data->aoFluidSets(kDestination), calculations->oFluidTo(), dMin, dMax, sWarning);
         return FromText(sText, dMin == 0 && dMax == 0, dMax);
       }},
      {"CalculateSensorCapacity of a total flow", true, [&](double d) { return SensorCapacity(d, 4); }},
      {"CalculateSensorCapacity of an element count", true,
       [&](double d) { return SensorCapacity(1e-6, d); }},
      {"ConvertRef2CustFlow", true,
       [&](double d) {
         double dCustFlowKgs = kUntouched;
         double dCustFlow = kUntouched;
         double dMassFactor = kUntouched;
         std::string sText =
             calculations->ConvertRef2CustFlow(d, "ln/min", dCustFlowKgs, dCustFlow, dMassFactor);
         // A refused flow conversion sets the flows to -1 and the mass factor to 0, where the
         // table capacity above goes to 0.
         return FromText(sText, dCustFlowKgs == -1 && dCustFlow == -1 && dMassFactor == 0, dCustFlowKgs);
       }},
      {"ConvertCust2RefFlow", true,
       [&](double d) {
         double dRefFlowKgs = kUntouched;
         std::string sText = calculations->ConvertCust2RefFlow(d, "ln/min", dRefFlowKgs);
         return FromText(sText, dRefFlowKgs == -1, dRefFlowKgs);
       }},
      // The pressure and temperature conversions keep what the unit object left: only the text counts.
      {"ConvertRef2CustPress", true,
       [&](double d) {
         double dPressBara = kUntouched;
         double dPress = kUntouched;
         std::string sText = calculations->ConvertRef2CustPress(d, "bar (g)", dPressBara, dPress);
         return FromText(sText, true, dPressBara);
       }},
      {"ConvertTemp2Temp", true,
       [&](double d) {
         double dTemp = kUntouched;
         std::string sText = calculations->ConvertTemp2Temp(d, "°C", dTemp, "K");
         return FromText(sText, true, dTemp);
       }},
  });
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
