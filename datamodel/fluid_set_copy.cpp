#include "datamodel/fluid_set_copy.h"

#include <variant>
#include <vector>

#include "automation/runtime_error.h"

namespace KVNDataClassic {

namespace {

std::shared_ptr<FluidSet> FluidSetOf(const std::shared_ptr<Data>& data, std::int32_t lFluidNr) {
  std::shared_ptr<FluidSet> fluidSet = data ? data->aoFluidSets(lFluidNr) : nullptr;
  if (!fluidSet) throw automation::RuntimeError(automation::error::kObjectNotSet, "KVNDataClassic");
  return fluidSet;
}

#define KVN_COPY(name) target.name = source.name

// The copied properties beyond the settings every copy takes; the excluded ones keep the values
// Clear gave them.
void CopyProperties(const FluidSet& source, FluidSet& target, std::int32_t lFluidNrTo) {
  CopyFluidSetSettings(source, target, lFluidNrTo);
  KVN_COPY(bShowCertificate);
  KVN_COPY(bDiagnosticBitPresent);
  KVN_COPY(dPressureCalibratedForLo);
  KVN_COPY(dPressureCalibratedForHi);
  KVN_COPY(sPressureCalibratedForUnit);
  KVN_COPY(dTemperatureCalibratedForLo);
  KVN_COPY(dTemperatureCalibratedForHi);
  KVN_COPY(sTemperatureCalibratedForUnit);
  // A converted fluidset comes back from the scratch slot through this copy; without it the
  // controller's integration time and the mixture (CopyMix) of the result would be lost.
  KVN_COPY(dTi);
}

void CopyLookUpTable(const FluidSet& source, FluidSet& target, std::string& sWarning) {
  const std::int32_t count = source.lLUTElementCount();
  target.ClearLUTElements();
  for (std::int32_t index = 0; index < count && sWarning.empty(); ++index) {
    double x = 0;
    double y = 0;
    source.GetLUTElement(index, x, y, sWarning);
    if (sWarning.empty()) target.AddLUTElement(x, y, sWarning);
  }
}

void CopyCapUnitTypes(const FluidSet& source, FluidSet& target, std::string& sWarning) {
  const std::vector<std::string> names = source.GetListCapUnitType();
  target.ClearCapUnitTypes();
  for (const std::string& name : names) {
    if (!sWarning.empty()) return;
    double density = 0;
    double temperature = 0;
    double pressure = 0;
    source.GetCapUnitType(name, density, temperature, pressure, sWarning);
    if (sWarning.empty()) target.SetCapUnitType(name, density, temperature, pressure);
  }
}

void CopyPolUs(const FluidSet& source, FluidSet& target) {
  const std::int32_t count = source.lPolUsCount();
  for (std::int32_t index = 0; index < count; ++index) {
    double constant = 0;
    source.GetPolUs(index, constant);
    target.SetPolUs(index, constant);
  }
}

void CopyMix(const Mix& source, Mix& target) {
  target.lMixFractionType = source.lMixFractionType;
  target.dMixVolumeTemperature = source.dMixVolumeTemperature;
  target.dMixVolumePressure = source.dMixVolumePressure;
  target.ClearMixComponents();
  for (std::int32_t index = 0; index < source.lMixComponentCount(); ++index) {
    const std::shared_ptr<MixComponent> component = target.aoMixComponent(target.AddMixComponent());
    *component = *source.aoMixComponent(index);
  }
}

void CopyFluidSet(const FluidSet& source, FluidSet& target, std::int32_t lFluidNrTo, std::string& sWarning) {
  sWarning.clear();
  target.Clear();
  CopyProperties(source, target, lFluidNrTo);
  CopyCalibrationCurve(source, target, sWarning);
  CopyMix(*source.oMix(), *target.oMix());
}

}  // namespace

void CopyFluidSetSettings(const FluidSet& source, FluidSet& target, std::int32_t lFluidNrTo) {
  KVN_COPY(sCalCertNr);
  KVN_COPY(sCalDate);
  KVN_COPY(sCapUnit);
  KVN_COPY(sLUTUnit);
  KVN_COPY(sFluid);
  KVN_COPY(sMixInfo);
  KVN_COPY(sInfo);
  KVN_COPY(dPup);
  KVN_COPY(dPdown);
  KVN_COPY(dKp);
  KVN_COPY(dKspeed);
  KVN_COPY(dNormMassFlow);
  KVN_COPY(dCapacity);
  KVN_COPY(dCapacity0);
  KVN_COPY(dCapMin);
  KVN_COPY(dCapMax);
  KVN_COPY(dFluidTemp);
  KVN_COPY(dHeatCap);
  KVN_COPY(dVisco);
  KVN_COPY(dThermCond);
  KVN_COPY(dSpecifiedFactor);
  target.lFluidNr = lFluidNrTo;
  KVN_COPY(lFluidSetProp);
  KVN_COPY(lFormulaType);
  KVN_COPY(lCalibrationMethod);
  KVN_COPY(lRangeMethod);
  KVN_COPY(bUseZeroPoint);
  KVN_COPY(dTempPotM);
  KVN_COPY(dRatedAccuracyRd);
  KVN_COPY(dRatedAccuracyFS);
  KVN_COPY(dConversionUncertainty);
  KVN_COPY(dCustPressure);
  KVN_COPY(sCustPressureUnit);
  KVN_COPY(dCustTemperature);
  KVN_COPY(sCustTemperatureUnit);
  KVN_COPY(dFlowUnitPressure);
  KVN_COPY(sFlowUnitPressureUnit);
  KVN_COPY(dFlowUnitTemperature);
  KVN_COPY(sFlowUnitTemperatureUnit);
  KVN_COPY(dPressureInletLo);
  KVN_COPY(dPressureInletHi);
  KVN_COPY(dPressureOutletLo);
  KVN_COPY(dPressureOutletHi);
  KVN_COPY(dTemperatureLo);
  KVN_COPY(dTemperatureHi);
}

#undef KVN_COPY

void CopyCalibrationCurve(const FluidSet& source, FluidSet& target, std::string& sWarning) {
  CopyLookUpTable(source, target, sWarning);
  CopyCapUnitTypes(source, target, sWarning);
  CopyPolUs(source, target);
}

void CopyFluidSetDescription(const FluidSet& source, FluidSet& target) {
  CopyFluidSetSettings(source, target, target.lFluidNr);
  // The one warning a copy of the unit types can give is for a source without any, which leaves
  // the target without any as well: the copy is whole either way.
  std::string sWarning;
  CopyCapUnitTypes(source, target, sWarning);
  CopyMix(*source.oMix(), *target.oMix());
}

void CopyWholeFluidSet(const FluidSet& source, FluidSet& target, std::string& sWarning) {
  CopyFluidSet(source, target, source.lFluidNr, sWarning);
  for (const auto& property : FluidSet::Properties().Properties())
    std::visit([&](auto member) { target.*member = source.*member; }, property.member);
}

void CopyFluidSetData(const std::shared_ptr<Data>& oDataFrom, std::int32_t lFluidNrFrom,
                      const std::shared_ptr<Data>& oDataTo, std::int32_t lFluidNrTo, std::string& sWarning) {
  sWarning.clear();
  const std::shared_ptr<FluidSet> target = FluidSetOf(oDataTo, lFluidNrTo);
  std::shared_ptr<FluidSet> source = FluidSetOf(oDataFrom, lFluidNrFrom);
  if (source == target) {
    // Clearing the target first would wipe the source: copy from a snapshot of it instead.
    auto snapshot = std::make_shared<FluidSet>();
    CopyFluidSet(*source, *snapshot, source->lFluidNr, sWarning);
    source = snapshot;
  }
  CopyFluidSet(*source, *target, lFluidNrTo, sWarning);
}

}  // namespace KVNDataClassic
