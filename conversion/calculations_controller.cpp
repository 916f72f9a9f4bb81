// The physics layer's valve and controller: the controller gain, the valve model set up for a
// fluidset, the inlet pressure that lets the valve pass the customer fluid's flow, and the
// sensor's temperature-compensation potentiometer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/common_numbers.h"
#include "conversion/controller_gain.h"
#include "conversion/required.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/sensor_data.h"
#include "diagnostics/application.h"
#include "fluid/facade/application.h"
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/unit.h"
#include "framework/text_procedure.h"
#include "sensor/classic/application.h"
#include "sensor/classic/component.h"
#include "sensor/classic/facade_fluid.h"
#include "valve/controlvalve2/application.h"
#include "valve/controlvalve2/component.h"

namespace KVNMultiFluidDLL {
namespace {

// An integral time of 0 stands for the instrument's default.
constexpr double kDefaultPIDTi = 0.03;
// The integral time that marks a controller whose gain is not computed but set to -1.
constexpr double kGainNotComputed = -1;
// Handed out through sWarning, while the returned text keeps the error that stopped the valve's
// creation.
constexpr const char* kInvalidValve =
    "Invalid valve code or revision. Please check if a software update is available.";
// Set as the warning beside the text that the sensor's creation returned, so the caller gets both
// the cause and this message.
constexpr const char* kInvalidControllerSensor =
    "Invalid sensor code or revision. Please check if a software update is available.";
// The valve's flow formula that needs the liquid's viscosity and actual density; every other
// formula takes the normal density.
constexpr std::int32_t kLiquidFlowFormula = 2;
// Positions in the property letters.
constexpr std::size_t kViscosityLetter = 3;
// The letter positions count from 1, as LetterAt and SetLetter expect; the fifth letter sits at
// index 4 of the string.
constexpr std::size_t kActualDensityLetter = 5;
constexpr std::size_t kNormalDensityLetter = 7;
// 0 °C and one standard atmosphere: the state at which the normal density is asked for and, if
// need be, specified.
constexpr double kNormalTempK = 273.15;
constexpr double kNormalPressPa = 101325;
// The pre-pressure is computed for sensor type 3 only; type 0 has nothing to compute.
constexpr std::int32_t kSensorTypeMask = 127;
constexpr std::int32_t kPrePressureSensorType = 3;

// Positions start at 1, and 0 must not be passed because the subtraction would wrap around.
// Position 7 of a seven-letter text gives its last letter; position 7 of a five-letter text gives
// an empty string instead of an out-of-range exception.
std::string LetterAt(const std::string& sLetters, std::size_t iPosition) {
  return iPosition <= sLetters.size() ? sLetters.substr(iPosition - 1, 1) : std::string();
}
// As VB's Mid statement: a position beyond the text changes nothing.
void SetLetter(std::string& sLetters, std::size_t iPosition, char cLetter) {
  // The test keeps the index inside the text, so a short text stays as it is and does not grow to
  // hold the mark.
  if (iPosition <= sLetters.size()) sLetters[iPosition - 1] = cLetter;
}

// A table of the instrument's sensor data; one never set cannot be handed on.
std::vector<double> SensorTable(const KVNDataClassic::SensorData::Array& adValues) {
  // The raised error is caught by the step that asked for the table and ends up in the returned
  // text. The table goes back by value, so the caller works on its own copy and the instrument's
  // record is not touched.
  if (!adValues) throw automation::RuntimeError(automation::error::kTypeMismatch, Calculations::kModule);
  return *adValues;
}

}  // namespace

// Loads the conversion objects, reads the two maximum flows from the parent and turns them into a
// gain, which is stored in the fluidset's dKp. The return is empty on success. Two strings carry
// failures: sText holds run-time errors and sMessage holds results that cannot be used. On failure
// the fluidset keeps the gain it had.
std::string Calculations::CalculateKp(const FluidSetRef& oFluidset, const FluidRef& /*oFluid*/,
                                      const KVNFluidRef& /*oKVNFluid*/, double dPIDTi, double dOrifice,
                                      std::string& /*sIgnorableWarning*/) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "CalculateKp");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::string sMessage;
  // Statements run through this are skipped as soon as sMessage is filled, so a warning from
  // loading or an unusable gain ends the work without raising an error.
  const auto guarded = [&](auto&& statement) {
    if (sMessage.empty()) framework::GuardedStep(sText, statement, onFailure);
  };
  // Only an exact 0 is replaced, giving 0.03; the mark -1 passes through to the test at the end.
  if (dPIDTi == 0) dPIDTi = kDefaultPIDTi;
  // The loading warning lands in sMessage and thereby stops the guarded steps below, even when the
  // returned text is empty.
  framework::Step(
      sText, [&] { sText = SetOxalObjects(sMessage); }, onFailure);
  double dMaxFlowValveKgs = 0;
  double dMaxFlowFluidKgs = 0;
  // This step does not look at sMessage. Required checks the parent on the first read, which is
  // why the second read uses the pointer directly.
  framework::Step(
      sText,
      [&] {
        dMaxFlowValveKgs = Required(oParent_).dMaxFlowValveKgs();
        dMaxFlowFluidKgs = oParent_->dMaxFlowFluidKgs();
      },
      onFailure);
  // Without a value, no gain could be worked out; that is kept apart from a gain of zero or less,
  // which has its own message.
  std::optional<double> dKp;
  guarded([&] {
    // The fluid's flow goes before the valve's in this call, the reverse of the order in which the
    // two were read. Both are plain doubles, so a swap would compile unnoticed.
    dKp = ControllerGainKp(dOrifice, dMaxFlowFluidKgs, dMaxFlowValveKgs, dPIDTi);
    if (!dKp) sMessage = "Kp calculation failed.";
  });
  // Reading *dKp relies on the step before: a missing value has filled sMessage, and that skips
  // this statement.
  guarded([&] { Required(oDebug_).LogMsg("Info", "Kp: " + automation::CStr(*dKp)); });
  guarded([&] {
    auto& fluidset = Required(oFluidset);
    // The mark is tested before the sign of the gain; otherwise the choice to store -1 would
    // depend on the computed value. With an integral time of -1 a computed gain of 2.5 is dropped
    // and -1 is stored.
    if (dPIDTi == kGainNotComputed) {
      fluidset.dKp = kGainNotComputed;
    } else if (*dKp > 0) {
      fluidset.dKp = *dKp;
    } else {
      sMessage = "Kp calculation failed (Kp zero or less).";
    }
  });
  // A run-time error outranks the message, because it is the more direct cause.
  if (sText.empty()) sText = sMessage;
  return sText;
}

// Creates the valve for the instrument's codes, fills in temperature and pressures in SI units,
// and makes sure the fluid component can supply the properties that the valve's flow formula
// needs. The caller must pass an empty sWarning, since it is not cleared here and a filled one
// skips the steps. The unit object and the fluids must have been loaded by SetOxalObjects before.
std::string Calculations::InitializeControlValve(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                                 const KVNFluidRef& oKVNFluid,
                                                 std::shared_ptr<KVNControlValve2::Component>& oControlValve,
                                                 double& dTempK, double& dPupPa, double& dPdownPa,
                                                 std::string& sInfo, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "InitializeControlValve");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  const auto guarded = [&](auto&& statement) {
    if (sWarning.empty()) framework::GuardedStep(sText, statement, onFailure);
  };
  guarded([&] {
    const auto& instrument = Required(WorkingData().oInstrData());
    oControlValve = Required(oKVNControlValve2App_).Create(instrument.lValveCode, instrument.lValveRev);
  });
  // Whatever went wrong in this first step is reported as an invalid valve. The return comes
  // before the outputs are filled, so temperature, pressures and sInfo keep the caller's values.
  if (!sText.empty()) {
    sWarning = kInvalidValve;
    return sText;
  }
  // The property letters are copied, so the "S" marks set below go into the caller's sInfo and not
  // into the fluidset.
  guarded([&] {
    const auto& fluidset = Required(oFluidset);
    dTempK = fluidset.dFluidTemp;
    dPupPa = fluidset.dPup;
    dPdownPa = fluidset.dPdown;
    sInfo = fluidset.sInfo;
  });
  // The flag gives the direction: false converts to the named unit, true converts from it. A
  // pressure of 3 bar becomes 300000 Pa. The conversions must come before the property calls
  // below, which take kelvin and pascal.
  guarded([&] { sText = Required(oUnit_).ConvertUnit("Pa (a)", dPupPa, false, Oxal3::untPressure); });
  guarded([&] { sText = oUnit_->ConvertUnit("Pa (a)", dPdownPa, false, Oxal3::untPressure); });
  // Here the named unit is the one the value is in, hence true: 20 °C becomes 293.15 K.
  guarded([&] { sText = oUnit_->ConvertUnit("°C", dTempK, true, Oxal3::untTemperature); });
  std::int32_t lFormula = 0;
  guarded([&] {
    // The valve's formula table is indexed by phase, with gas at 0 and anything else at 1.
    const std::int32_t lPhaseIndex = GetPhaseString(oFluidset) == "g" ? 0 : 1;
    lFormula = automation::CLng(
        Required(Required(oControlValve).oData(automation::Variant("alFormulaFlow"))).vntValue(lPhaseIndex));
  });
  // A property the fluid component cannot give is specified from the Fluid and marked "S".
  std::string sMethod;
  std::string sPhase;
  // The formula decides which properties are checked, not the phase, so a fluid that is not a gas
  // can still take the normal-density branch.
  if (lFormula != kLiquidFlowFormula) {
    guarded([&] {
      sMethod = LetterAt(sInfo, kNormalDensityLetter);
      double dDensity = 0;
      Required(oKVNFluid).CalculateDensity(kNormalTempK, kNormalPressPa, sMethod, sPhase, dDensity);
      // A positive density whose method is not "N" is good enough, and the component stays as it
      // is. A density of 0, or method "N", goes on to the replacement below.
      if (dDensity > 0 && sMethod != "N") return;
      Required(oFluid).GetDensityNormal(dDensity);
      // The phase is given as "g" whatever phase selected the formula; the liquid branch below
      // specifies its values for "l".
      sText = oKVNFluid->SetSpecifiedDensity(kNormalTempK, kNormalPressPa, "g", dDensity);
      SetLetter(sInfo, kNormalDensityLetter, 'S');
    });
  } else {
    // Viscosity and actual density are checked separately, each with its own letter, so one can be
    // calculated while the other is specified. Both are taken at the inlet temperature and
    // pressure and not at the normal state.
    guarded([&] {
      sMethod = LetterAt(sInfo, kViscosityLetter);
      double dViscosity = 0;
      Required(oKVNFluid).CalculateViscosity(dTempK, dPupPa, sMethod, sPhase, dViscosity);
      if (dViscosity > 0 && sMethod != "N") return;
      sText = oKVNFluid->SetSpecifiedViscosity(dTempK, dPupPa, "l", Required(oFluid).dLiquidViscosity());
      SetLetter(sInfo, kViscosityLetter, 'S');
    });
    guarded([&] {
      sMethod = LetterAt(sInfo, kActualDensityLetter);
      double dDensity = 0;
      Required(oKVNFluid).CalculateDensity(dTempK, dPupPa, sMethod, sPhase, dDensity);
      if (dDensity > 0 && sMethod != "N") return;
      Required(oFluid).GetDensityActual(dDensity);
      sText = oKVNFluid->SetSpecifiedDensity(dTempK, dPupPa, "l", dDensity);
      SetLetter(sInfo, kActualDensityLetter, 'S');
    });
  }
  return sText;
}

// Finds the inlet pressure in two passes through the valve model. The source's full-scale flow and
// pressures give a Kv; the customer's flow for the same signal, with that same Kv and the
// destination's outlet pressure, then gives the inlet pressure. Result and capacity go into the
// destination fluidset. The two fluid numbers play no part. The caller must look at sWarning as
// well as the returned text.
std::string Calculations::CalculatePrePressureForControllerOptimization(std::int32_t /*lFluidNrFrom*/,
                                                                        std::int32_t /*lFluidNrTo*/,
                                                                        std::string& sWarning,
                                                                        std::string& sIgnorableWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule,
                                           "CalculatePrePressureForControllerOptimization");
  std::string sText;
  // A run-time error here, and an error the valve model leaves, reach the text through the log.
  const auto collect = [&] { sText = Required(oDebug_).LogError(kModule, sWarning, sIgnorableWarning); };
  // Skips its statement once there is a text or a warning. A run-time error is first stored in the
  // log object, because collect builds the text from what the log holds.
  const auto step = [&](auto&& statement) {
    if (!sText.empty() || !sWarning.empty()) return;
    try {
      statement();
    } catch (const automation::RuntimeError& failure) {
      if (oDebug_) oDebug_->SetError(failure);
      collect();
    }
  };
  // Must come before the first step, which would be skipped if an old warning were still there.
  // sIgnorableWarning is not cleared.
  sWarning.clear();
  std::int32_t lSensorType = 0;
  // The mask keeps the lowest seven bits, so a stored type of 131 (128 + 3) counts as type 3.
  step([&] { lSensorType = Required(WorkingData().oInstrData()).lSensorType & kSensorTypeMask; });
  // Type 0 returns an empty text and no warning, which the caller sees as success with the
  // destination unchanged.
  if (!sText.empty() || lSensorType == 0) return sText;
  if (lSensorType != kPrePressureSensorType) {
    sWarning = "The sensortype of this instrument is not (yet) supported for calculating pressure 1.";
    return sText;
  }
  FluidSetRef source;
  FluidSetRef destination;
  step([&] {
    source = Required(oParent_).oFluidsetSource();
    destination = oParent_->oFluidsetDestination();
  });
  std::shared_ptr<KVNControlValve2::Component> oValve;
  double dTempK = 0;
  double dPress1Pa = 0;
  double dPress2Pa = 0;
  std::string sInfo;
  double dFlowKgs = 0;
  double dKv = 0;
  // Loads the source and destination fluids that the following steps use; a warning from it stops
  // them just as a text does.
  step([&] { sText = SetOxalObjects(sWarning); });
  step([&] {
    sText = InitializeControlValve(source, oFluidFrom_, oKVNFluidFrom_, oValve, dTempK, dPress1Pa, dPress2Pa,
                                   sInfo, sWarning);
  });
  step([&] {
    // The capacity is in the source's own unit and is converted to kg/s, the unit in which
    // dFlowKgs goes to the valve model.
    dFlowKgs = Required(source).dCapacity;
    sText = Required(oUnit_).ConvertFlowUnit(source->sCapUnit, dFlowKgs, true, oFluidFrom_);
  });
  // The Kv the valve shows at the source's full-scale flow and pressures.
  step([&] {
    std::string sPhase = GetPhaseString(source);
    dKv = Required(oValve).CalculateKvUsingFlow(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sInfo,
                                                *Required(oKVNFluidFrom_).oKVNFluid2());
  });
  // Asked for before the Kv is used any further, so an error left by the valve model stops the
  // steps after it.
  step(collect);
  // Done outside the steps, so the source's valve is let go after a failure too.
  oValve.reset();
  // The customer fluid's mass flow for the same sensor signal.
  step([&] {
    // Only the kg/s result is kept. From here on dFlowKgs is the customer's flow and no longer the
    // source's.
    double dCustFlow = 0;
    double dMassFactor = 0;
    double dCustFlowKgs = 0;
    sText = ConvertRef2CustFlow(dFlowKgs, "kg/s", dCustFlowKgs, dCustFlow, dMassFactor);
    dFlowKgs = dCustFlowKgs;
  });
  // Temperature, pressures and letters are overwritten with the destination's; only dKv and the
  // converted flow carry over from the source pass.
  step([&] {
    sText = InitializeControlValve(destination, oFluidTo_, oKVNFluidTo_, oValve, dTempK, dPress1Pa, dPress2Pa,
                                   sInfo, sWarning);
  });
  step([&] {
    std::string sPhase = GetPhaseString(destination);
    // The reverse of the Kv calculation: Kv, flow and outlet pressure are given, and the inlet
    // pressure read from the destination is replaced by the solved one.
    dPress1Pa = Required(oValve).CalculatePress1(dTempK, dPress2Pa, dKv, dFlowKgs, sPhase, sInfo,
                                                 *Required(oKVNFluidTo_).oKVNFluid2());
  });
  step(collect);
  oValve.reset();
  // Written only when the customer's capacity converts into its own unit: a flow in kg/s, or -1,
  // is no capacity in that unit.
  step([&] {
    // Converts a copy and returns before either field is written if that fails, so pressure and
    // capacity change together or not at all.
    double dCapacity = dFlowKgs;
    sText = Required(oUnit_).ConvertFlowUnit(Required(destination).sCapUnit, dCapacity, false, oFluidTo_);
    if (!sText.empty()) return;
    // The fluidset holds its pressure in bar: 350000 Pa is stored as 3.5.
    destination->dPup = dPress1Pa / kPaPerBar;
    destination->dCapacity = dCapacity;
  });
  return sText;
}

// Gathers the sensor component, an air component and the instrument's three sensor tables, and
// lets the sensor work out the potentiometer value at the source fluid's pressure. The source
// fluid must have been loaded before, as this method does not load it.
std::string Calculations::CalculateTemperatureCompensation(double& dDigPotValue, std::string& sWarning) {
  // This member's frame carries the class's short name.
  const framework::TextProcedure procedure(oDebug_.get(), "clsCalc", "CalculateTemperatureCompensation");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  const auto guarded = [&](auto&& statement) {
    if (sWarning.empty()) framework::GuardedStep(sText, statement, onFailure);
  };
  sWarning.clear();
  double dTemp = 0;
  double dPress = 0;
  // The conversion takes temperature and pressure together; the temperature is only a filler here,
  // and just the pressure is used afterwards.
  guarded([&] {
    dPress = Required(oFluidFrom_).dPress();
    sText = ConvertTempCAndPressBaraToSI(dTemp, dPress);
  });
  std::shared_ptr<KVNSensor::Component> oSensor;
  // The component is looked up by code and revision joined with a semicolon: code 12 at revision 1
  // gives "12;1".
  guarded([&] {
    const auto& instrument = Required(WorkingData().oInstrData());
    const std::string sKey =
        std::to_string(instrument.lSensorCode) + ";" + std::to_string(instrument.lSensorRev);
    sText = Required(oKVNSensorApp_).Create(automation::Variant(sKey), oSensor);
    if (!sText.empty()) sWarning = kInvalidControllerSensor;
  });
  std::shared_ptr<KVNFluid::Component> oAir;
  // The compensation is worked out for air, whatever fluids the conversion is for.
  guarded([&] { sText = Required(oKVNFluidApp_).Create(automation::Variant("AiR"), oAir); });
  guarded([&] {
    const auto& tables = Required(WorkingData().oSensorData());
    // All three tables are fetched before the calculation, so one that is not set raises its error
    // before the sensor component is called.
    std::vector<double> adTemperature = SensorTable(tables.adTemperature());
    std::vector<double> adRheater = SensorTable(tables.adRheater());
    std::vector<double> adRsensor = SensorTable(tables.adRsensor());
    // The adapter is a local handed over by address; it must live until the call returns.
    KVNSensor::FacadeFluid air(oAir);
    sText = Required(oSensor).CalculateTemperatureCompensation(&air, adTemperature, dPress, adRheater,
                                                               adRsensor, dDigPotValue);
  });
  // Both components end whatever happened before.
  if (oAir && oKVNFluidApp_) oKVNFluidApp_->Terminate(oAir);
  if (oSensor && oKVNSensorApp_) oKVNSensorApp_->Terminate(oSensor);
  return sText;
}

}  // namespace KVNMultiFluidDLL
