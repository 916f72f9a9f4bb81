// Loading the physics layer's objects for one conversion: the instrument's sensor and restriction
// codes with the range sensor and range restriction derived from them, the flow conversion's
// settings, the source and destination fluids with their properties; and the delta-T flags of the
// instrument and reference records from the classic sensor records.

#include <cstdint>
#include <string>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "catalogues/records/component_data.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/mixture_info.h"
#include "conversion/mod_main.h"
#include "conversion/required.h"
#include "datamodel/cal_data.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/ref_data.h"
#include "fluid/facade/application.h"
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/sensor_type.h"
#include "fluidobject/sensor_heating_reason.h"
#include "framework/text_procedure.h"
#include "sensor/classic/application.h"
#include "sensor/classic/component.h"
#include "sensor/sensor2/application.h"
#include "sensor/sensor2/component.h"

namespace KVNMultiFluidDLL {
namespace {

// Set when the sensor's code cannot be read back or comes back different from the one that was
// set.
constexpr const char* kInvalidSensor =
    "Invalid sensor code or revision. Please check if a software update is available.";
constexpr const char* kInvalidRestriction =
    "Invalid restriction code or revision. Please check if a software update is available.";

// The sensor and restriction codes of the range combination of an instrument's sensor and
// restriction; the range restriction takes the older numbering at revision 0.
struct RangeCodes {
  std::int32_t lSensor = 0;
  std::int32_t lSensorRev = 0;
  std::int32_t lRestriction = 0;
  // Stays 0, as RangeCodesOf does not fill it; the restriction code beside it is already converted
  // to the older numbering that goes with that revision.
  std::int32_t lRestrictionRev = 0;
};

// Works in two lookups. The instrument's four codes find its own combination, whose record names
// the range combination by code and revision; that second component then supplies the sensor codes
// and, after conversion, the restriction code.
RangeCodes RangeCodesOf(KVNSensor2::Application& sensorModel, const KVNDataClassic::InstrData& instrument) {
  const auto combination = sensorModel.Create(instrument.lSensorCode, instrument.lSensorRev,
                                              instrument.lRestrictionCode, instrument.lRestrictionRev);
  const KVNSensor2::Component& own = Required(combination);
  const auto item = [&](const char* sKey) {
    return automation::CLng(Required(own.oData(automation::Variant(std::string(sKey)))).vntValue());
  };
  // Create2 looks up by the combination's own code and revision, unlike Create above, which takes
  // the separate sensor and restriction codes.
  const auto range = sensorModel.Create2(item("lSensRestrRange"), item("lSensRestrRevRange"));
  const KVNSensor2::Component& ranged = Required(range);
  RangeCodes codes;
  codes.lSensor = ranged.lSensorCode();
  codes.lSensorRev = ranged.lSensorRev();
  // The conversion is given the range sensor's codes along with the restriction's, and these must
  // be the range component's and not the instrument's.
  codes.lRestriction = sensorModel.Oxal23Convert2OldCode(ranged.lSensorCode(), ranged.lSensorRev(),
                                                         ranged.lRestrictionCode(), ranged.lRestrictionRev());
  return codes;
}

// The code an object reports after its let. A read-back that raises is a code the object did not
// take: the error becomes the text and the object's invalid-code warning is set as well.
template <typename Read>
std::int32_t ReadBack(Read&& read, std::string& sWarning, const char* sInvalid) {
  try {
    return read();
  } catch (const automation::RuntimeError&) {
    sWarning = sInvalid;
    throw;
  }
}

// The first text that is not empty.
template <typename... Texts>
std::string FirstNonEmpty(const Texts&... texts) {
  // The arguments are weighed from left to right, so their order is their priority: an empty text,
  // "b" and "c" give "b".
  std::string sFirst;
  ((sFirst.empty() ? (void)(sFirst = texts) : (void)0), ...);
  return sFirst;
}

}  // namespace

// Loads the objects made by CreateOxalObjects with the codes and fluids of one conversion. The
// order matters: sensors before restrictions, both before the flow conversion that takes their
// IDs, and the fluids last because they read the sensor's delta-T. The result is in two parts, a
// returned text for errors and sWarning for codes or fluids that were not accepted, and the caller
// must check both.
std::string Calculations::SetOxalObjects(std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "SetOxalObjects");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  sWarning.clear();
  // Without a factory the warning alone stops the steps, and the returned text can stay empty.
  if (!oOxal_) sWarning = "Oxal objects are not set.";
  // The first text or warning ends the loading, which leaves the objects handled so far changed
  // and the later ones as they were.
  const auto step = [&](auto&& statement) {
    if (sText.empty() && sWarning.empty()) framework::Step(sText, statement, onFailure);
  };
  // Looked up where it is used and not once at the start, so an error raised by the lookup falls
  // inside a step and becomes its text.
  const auto instrument = [&]() -> const KVNDataClassic::InstrData& {
    return Required(WorkingData().oInstrData());
  };
  RangeCodes range;
  // Derived before any object is set, because the range sensor and the range restriction both take
  // their codes from it.
  step([&] { range = RangeCodesOf(Required(oKVNSensor2App_), instrument()); });
  // The revision goes first: the code's let loads the record at the revision set before.
  step([&] {
    FluidObject::Sensor& sensor = Required(oSensor_);
    sensor.lSensorRev(instrument().lSensorRev);
    sensor.lSensor(instrument().lSensorCode);
    // The code is read back because the let itself gives no result. If 12 was set and something
    // else comes back, the object did not accept it, and the warning stops the loading with the
    // text still empty.
    if (ReadBack([&] { return sensor.lSensor(); }, sWarning, kInvalidSensor) != instrument().lSensorCode) {
      sWarning = kInvalidSensor;
    }
  });
  step([&] {
    // The range codes come from the combination's record and not from the instrument, and they are
    // not read back here.
    FluidObject::Sensor& sensor = Required(oSensorRange_);
    sensor.lSensorRev(range.lSensorRev);
    sensor.lSensor(range.lSensor);
  });
  step([&] {
    // A restriction is told its sensor first and then its own codes, with the revision ahead of
    // the code in both pairs. The read-back waits until the last value is set.
    FluidObject::Restriction& restriction = Required(oRestriction_);
    restriction.lSensorRev(instrument().lSensorRev);
    restriction.lSensor(instrument().lSensorCode);
    restriction.lRestrictionRev(instrument().lRestrictionRev);
    restriction.lRestriction(instrument().lRestrictionCode);
    restriction.lNxP(instrument().lNxP);
    restriction.dRestrMeas(instrument().dMeasuredRestriction);
    if (ReadBack([&] { return restriction.lRestriction(); }, sWarning, kInvalidRestriction) !=
        instrument().lRestrictionCode) {
      sWarning = kInvalidRestriction;
    }
  });
  step([&] {
    // Mixes two sources: the codes are those of the range combination, while lNxP and the measured
    // restriction are the instrument's own.
    FluidObject::Restriction& restriction = Required(oRestrictionRange_);
    restriction.lSensorRev(range.lSensorRev);
    restriction.lSensor(range.lSensor);
    restriction.lRestrictionRev(range.lRestrictionRev);
    restriction.lRestriction(range.lRestriction);
    restriction.lNxP(instrument().lNxP);
    restriction.dRestrMeas(instrument().dMeasuredRestriction);
  });
  step([&] {
    FluidObject::FlowConversion& conversion = Required(oFlowConv_);
    const KVNDataClassic::FluidSet& destination = Required(Required(oParent_).oFluidsetDestination());
    // The IDs are read from the sensor and the restriction, so both must have been loaded by the
    // steps above.
    conversion.sSensorID(Required(oSensor_).sID());
    conversion.sRestrictionID(Required(oRestriction_).sID());
    conversion.lFormulaType(destination.lFormulaType);
    conversion.dSpecifiedFactor(destination.dSpecifiedFactor);
    conversion.dNormFlow(destination.dNormMassFlow);
    conversion.lNxP(instrument().lNxP);
    conversion.dRestrMeas(instrument().dMeasuredRestriction);
    if (!IsOxal3()) {
      const KVNDataClassic::CalData& calTo = Required(Required(oParent_).oCalDataTo());
      // The adapted R1 counts only when the adapted S0 equals 0 in the formatted comparison. An S0
      // of 0 with an R1 of 1.02 passes 1.02 on; an S0 of 0.5 passes 0.
      conversion.dR1conversion(IsEqualFormatted(calTo.dS0adapted, 0) ? calTo.dR1adapted : 0);
    }
  });
  // Comes after the sensors, restrictions and flow conversion have their codes, and its text stops
  // the fluids from being loaded.
  step([&] { sText = SetRestr(false); });
  // Each fluid's property component is handed back before a new one is made.
  const auto loadFluid = [&](const FluidSetRef& oFluidset, KVNFluidRef& oKVNFluid, FluidRef& oFluid,
                             std::string& sFluidWarning) {
    step([&] {
      const KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
      KVNFluid::Application& fluidComponents = Required(oKVNFluidApp_);
      if (oKVNFluid) fluidComponents.Terminate(oKVNFluid);
      // A mixture loads as the mixture it holds, not as a fluid of its name ("Mix", a blend's).
      const std::string sMixInfo = MixInfoToCalculate(fluidSet, Required(fluidComponents.oKVNFluid2App()));
      sText = fluidComponents.Create(automation::Variant(fluidSet.sFluid), oKVNFluid);
      if (sText.empty()) {
        // Reached only when the property component was made. The delta-T comes from the
        // instrument's own sensor for both fluids, not from the range sensor.
        sText = SetFluidProperties(fluidSet.sFluid, sMixInfo, oFluidset, oSensor_, oFluid, sFluidWarning);
      }
    });
  };
  // The source's warning goes straight into sWarning and therefore keeps the destination from
  // being loaded.
  loadFluid(Required(oParent_).oFluidsetSource(), oKVNFluidFrom_, oFluidFrom_, sWarning);
  // The destination's warning is held apart, so it does not stop the copying step below; it is
  // merged there.
  std::string sDestinationWarning;
  loadFluid(Required(oParent_).oFluidsetDestination(), oKVNFluidTo_, oFluidTo_, sDestinationWarning);
  step([&] {
    std::string sSourceCopyWarning;
    std::string sDestinationCopyWarning;
    // Both copies run before either text is looked at, so a failure for the source does not keep
    // the destination from being filled.
    const std::string sSourceCopy = CopyPhysicalFluidPropertiesFluidset2KVNFluid(
        Required(oParent_).oFluidsetSource(), oKVNFluidFrom_, sSourceCopyWarning);
    const std::string sDestinationCopy = CopyPhysicalFluidPropertiesFluidset2KVNFluid(
        Required(oParent_).oFluidsetDestination(), oKVNFluidTo_, sDestinationCopyWarning);
    sText = FirstNonEmpty(sText, sSourceCopy, sDestinationCopy);
    // The destination's loading warning ranks ahead of the two copy warnings, and between those
    // the source comes first.
    sWarning = FirstNonEmpty(sWarning, sDestinationWarning, sSourceCopyWarning, sDestinationCopyWarning);
  });
  return sText;
}

// Fills one fluid object from its fluidset: mixture, name, phase, flow and unit, then the sensor's
// delta-T, and finally the physical properties stored in the fluidset. The last two parts run only
// if the text is still empty.
std::string Calculations::SetFluidProperties(const std::string& sFluidName, const std::string& sMixInfo,
                                             const FluidSetRef& oFluidset, const SensorRef& oSensor,
                                             FluidRef& oFluid, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "SetFluidProperties");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // The mixture goes in ahead of the name, so the fluid already holds it when the name is set. The
  // call's result is dropped, and only a raised error counts as a failure.
  framework::Step(
      sText, [&] { (void)Required(oFluid).SetMixData(sMixInfo); }, onFailure);
  framework::Step(
      sText, [&] { Required(oFluid).sFluid(sFluidName); }, onFailure);
  framework::Step(
      sText,
      [&] {
        // A phase of 0 leaves the choice to the instrument. Any other value decides by itself: 1
        // means gas, and 2 gives false even on a gas instrument.
        const std::int32_t lFluidPhase = Required(oFluidset).lFluidPhase;
        Required(oFluid).bGasInstrument(
            lFluidPhase != 0 ? lFluidPhase == 1 : Required(WorkingData().oInstrData()).bGasInstrument);
      },
      onFailure);
  // The number is in the fluidset's capacity unit, which the next step sets; the two must come
  // from the same fluidset.
  framework::Step(
      sText, [&] { Required(oFluid).dFlow(Required(oFluidset).dCapacity); }, onFailure);
  framework::Step(
      sText, [&] { Required(oFluid).sFlowUnit(Required(oFluidset).sCapUnit); }, onFailure);
  framework::Step(
      sText, [&] { Required(oFluid).bDisplayDensity(false); }, onFailure);
  if (sText.empty()) sText = SetFluidDeltaT(oFluid, oSensor);
  if (sText.empty()) sText = CopyPhysicalFluidPropertiesFluidset2Fluid(oFluidset, oFluid, sWarning);
  return sText;
}

// Copies the sensor's temperature difference and its info letters into the fluid. The sensor must
// already have its code, and a factory must be held, because the way to read the sensor depends on
// the component.
std::string Calculations::SetFluidDeltaT(const FluidRef& oFluid, const SensorRef& oSensor) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "SetFluidDeltaT");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        FluidObject::Fluid& fluid = Required(oFluid);
        FluidObject::Sensor& sensor = Required(oSensor);
        // Oxal3 sensors give the values by item name and need converting, while the older
        // component offers them as typed members of the sensor's type object.
        if (IsOxal3()) {
          fluid.dDeltaT(automation::CDbl(sensor.Item("dDeltaT")));
          fluid.sInfoDeltaT(automation::CStr(sensor.Item("sInfoDeltaT")));
        } else {
          const auto type = sensor.oType();
          fluid.dDeltaT(type->dT());
          fluid.sInfoDeltaT(type->sInfoDeltaT());
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// Sets the flags on the instrument's record and on each reference record of each fluidset. It
// needs only the classic sensor application, which it creates if missing, so it can run before
// CreateOxalObjects. The first error ends the walk, and records already handled keep their new
// flags.
std::string Calculations::SetDeltaTBooleans(std::shared_ptr<KVNDataClassic::Data>& oData) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "SetDeltaTBooleans");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText = CreateKVNSensor();
  framework::GuardedStep(
      sText, [&] { sText = SetDeltaTBooleansForSensor(Required(Required(oData).oInstrData())); }, onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        const KVNDataClassic::Data& data = Required(oData);
        // The bounds differ: the fluidset index runs up to and including its maximum, the
        // reference index stops before its count. A maximum of 2 visits 0, 1 and 2; a count of 2
        // visits 0 and 1.
        for (std::int32_t i = 0; i <= data.lFluidsetIndexMax() && sText.empty(); ++i) {
          const KVNDataClassic::CalData& calData = Required(data.aoCalData(i));
          for (std::int32_t j = 0; j < calData.lRefDataElementCount() && sText.empty(); ++j) {
            sText = SetDeltaTBooleansForSensor(Required(calData.aoRefData(j)));
          }
        }
      },
      onFailure);
  return sText;
}

// Reads a sensor's name, delta-T and info letters from its classic record, found by code and
// revision. The values are copied out before the record is ended, so the outputs do not depend on
// it. They are meaningful only when the returned text is empty.
std::string Calculations::GetSensorHeating(std::int32_t lSensorCode, std::int32_t lSensorRev,
                                           Oxal3::SensorHeating& heating, std::string& sSensorName) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "GetSensorHeating");
  std::string sText = CreateKVNSensor();
  std::shared_ptr<KVNSensor::Component> sensorRecord;
  framework::GuardedStep(
      sText,
      [&] {
        KVNSensor::Application& sensors = Required(oKVNSensorApp_);
        const std::string sKey = std::to_string(lSensorCode) + ";" + std::to_string(lSensorRev);
        sText = sensors.Create(automation::Variant(sKey), sensorRecord);
        // Without a record there is nothing to read; the text from the creation goes back to the
        // caller.
        if (!sText.empty()) return;
        const auto item = [&](const char* sItemKey) {
          return Required(Required(sensorRecord).oData(automation::Variant(std::string(sItemKey))))
              .vntValue();
        };
        sSensorName = automation::CStr(item("sName"));
        heating = {automation::CDbl(item("dDeltaT")), automation::CStr(item("sInfoDeltaT"))};
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  // Stands outside the step, so a record that was made is also ended when reading one of its items
  // failed.
  if (sensorRecord && oKVNSensorApp_) oKVNSensorApp_->Terminate(sensorRecord);
  return sText;
}

// Serves both the instrument's and the reference's records, which share the sensor codes, the
// serial number and the three flags by name. A failed lookup returns before any flag is written.
template <typename Record>
std::string Calculations::SetDeltaTBooleansForSensor(Record& record) {
  Oxal3::SensorHeating heating;
  std::string sSensorName;
  std::string sText = GetSensorHeating(record.lSensorCode, record.lSensorRev, heating, sSensorName);
  if (!sText.empty()) return sText;
  const std::string& sInfoDeltaT = heating.sInfoDeltaT;
  // One letter is needed for each flag, so any other length is refused and the record's flags stay
  // as they were. The test also keeps the indexing below inside the string.
  if (sInfoDeltaT.size() != 3) {
    return "Delta T info for sensor '" + sSensorName + "' in instrument '" + record.sSerialNr +
           "'is not available.";
  }
  // The position picks the property and only a capital "T" sets its flag: "TFT" turns delta-T on
  // for heat capacity and thermal conductivity and off for viscosity.
  record.bHeatCapUseDeltaT = sInfoDeltaT[0] == 'T';
  record.bViscoUseDeltaT = sInfoDeltaT[1] == 'T';
  record.bThermCondUseDeltaT = sInfoDeltaT[2] == 'T';
  return sText;
}

}  // namespace KVNMultiFluidDLL
