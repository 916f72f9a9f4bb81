// The working set: binding it to two slots of a data object and handing the records back.
#include "conversion/cls_linearisation.h"

#include "conversion/common_numbers.h"
#include "conversion/required.h"

namespace KVNMultiFluidDLL {

namespace {

// The low seven bits of lSensorType are the sensor type code; bit 7 is a flag of its own.
constexpr std::int32_t kSensorTypeCodeMask = 127;

// Both the identity number and the sensor type code must fit. The flag bit does not count:
// lSensorType 128 masks to 0 and passes, while 129 masks to 1 and fails.
bool IsPressureInstrument(const KVNDataClassic::InstrData& instrument) {
  const bool bPressureIdentity = instrument.lIdentNr == 9 || instrument.lIdentNr == 10;
  return bPressureIdentity && (instrument.lSensorType & kSensorTypeCodeMask) == 0;
}

bool IsCoriolisInstrument(const KVNDataClassic::InstrData& instrument) {
  return instrument.lIdentNr == 27 || instrument.lIdentNr == 28;
}

}  // namespace

framework::TextProcedure clsLinearisation::Procedure(const char* sSubName) const {
  return framework::TextProcedure(oDebug_.get(), kModule, sSubName);
}

clsCalculations& clsLinearisation::Calculations() const { return Required(clsCalculations_); }

std::string clsLinearisation::SetCalculationType(const std::string& sInfo) {
  return Traced("SetCalculationType", [&](std::string& sText) {
    if (clsCalculations_) sText = clsCalculations_->CreateOxalObjects(sInfo);
  });
}

// Reads both records whatever the first comparison gives, so a missing source record fails here.
void clsLinearisation::DefaultNewDestination() const {
  const auto& data = Required(oData_);
  auto& destination = Required(oFluidsetDestination_);
  const auto& source = Required(oFluidsetSource_);
  // All four conditions must hold, so a destination that already has a capacity or a method, or
  // data of a calibration run, keeps its settings and the instrument's output range.
  const bool bNewDestination = destination.dCapacity == 0 && source.lCalibrationMethod == 0 &&
                               destination.lCalibrationMethod == 0 && !data.bCalibration;
  if (!bNewDestination) return;
  destination.lCalibrationMethod = kLookUpTableMethod;
  auto& instrument = Required(data.oInstrData());
  instrument.dOutputHi = 1;
  instrument.dOutputLo = 0;
}

// Rebinds the working set in a fixed order: references, defaults, instrument flags, then the
// optional check. sWarning should be empty on entry, because any text in it skips every guarded
// step and both flags then keep the values of an earlier call.
std::string clsLinearisation::SetData(std::int32_t lIndexSource, std::int32_t lIndexDestination,
                                      const std::shared_ptr<KVNDataClassic::Data>& oData,
                                      std::string& sWarning, bool bCheck,
                                      bool bCalculateFluidSetBoundariesOnly) {
  const auto procedure = Procedure("SetData");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // Runs only while neither the result nor the warning holds a text.
  const auto guarded = [&](auto&& statement) {
    if (sWarning.empty()) framework::GuardedStep(sText, statement, onFailure);
  };
  // The old fluidsets go before the new object is bound, so a lookup that fails in the next step
  // cannot leave the previous call's fluidsets in use.
  framework::Step(
      sText,
      [&] {
        oData_.reset();
        oFluidsetSource_.reset();
        oFluidsetDestination_.reset();
        oCalDataFrom_.reset();
        oData_ = oData;
      },
      onFailure);
  framework::Step(
      sText,
      [&] {
        const auto& data = Required(oData_);
        oFluidsetSource_ = data.aoFluidSets(lIndexSource);
        oFluidsetDestination_ = data.aoFluidSets(lIndexDestination);
        oCalDataFrom_ = data.aoCalData(lIndexSource);
        oCalDataTo_ = data.aoCalData(lIndexDestination);
      },
      onFailure);
  // Needs the records bound above, and comes before the check so that CheckData and the physics
  // layer meet the look-up table method instead of 0.
  framework::Step(
      sText, [&] { DefaultNewDestination(); }, onFailure);
  guarded([&] { bIsPressure_ = IsPressureInstrument(Required(Required(oData_).oInstrData())); });
  guarded([&] { bIsCori_ = IsCoriolisInstrument(Required(Required(oData_).oInstrData())); });
  if (bCheck) {
    // CheckData reports findings through sWarning and failures through its result; either one
    // keeps the next step from loading the data into the physics layer.
    guarded([&] { sText = CheckData(sWarning, bCalculateFluidSetBoundariesOnly); });
    guarded([&] { sText = Calculations().SetOxalObjects(sWarning); });
  }
  return sText;
}

// The slots are those of this call, which need not be the ones given to SetData. Whatever oData
// held on entry is replaced, and without a bound data object the call fails before a slot is
// written. If both indexes are the same, the destination's records are the ones that remain.
std::string clsLinearisation::GetData(std::int32_t lIndexSource, std::int32_t lIndexDestination,
                                      std::shared_ptr<KVNDataClassic::Data>& oData,
                                      std::string& /*sWarning*/) {
  return Traced("GetData", [&](std::string&) {
    oData = oData_;
    auto& data = Required(oData);
    data.aoFluidSets(lIndexSource, oFluidsetSource_);
    data.aoFluidSets(lIndexDestination, oFluidsetDestination_);
    data.aoCalData(lIndexSource, oCalDataFrom_);
    data.aoCalData(lIndexDestination, oCalDataTo_);
  });
}

}  // namespace KVNMultiFluidDLL
