// Copies between the records of the working set. Each copy names its members in one table, in the
// order they are copied; whatever a table leaves out keeps the target's value (or, where the
// target is cleared first, the cleared value).
#include <array>
#include <variant>

#include "conversion/cls_linearisation.h"
#include "conversion/required.h"

namespace KVNMultiFluidDLL {

namespace {

using KVNDataClassic::CalData;
using KVNDataClassic::FluidSet;
using KVNDataClassic::MeasurePoint;
using KVNDataClassic::Mix;
using KVNDataClassic::MixComponent;

template <typename Record>
using Member = typename KVNDataClassic::PropertyTable<Record>::Member;

// The fluidset's own values up to the fluid number, which takes the destination slot instead.
const auto kFluidSetMembersBeforeFluidNr = std::to_array<Member<FluidSet>>({
    &FluidSet::sCalCertNr,
    &FluidSet::sCalDate,
    &FluidSet::sCapUnit,
    &FluidSet::sLUTUnit,
    &FluidSet::sFluid,
    &FluidSet::sMixInfo,
    &FluidSet::sInfo,
    &FluidSet::dPup,
    &FluidSet::dPdown,
    &FluidSet::dKp,
    &FluidSet::dTi,
    &FluidSet::dKspeed,
    &FluidSet::dNormMassFlow,
    &FluidSet::dCapacity,
    &FluidSet::dCapacity0,
    &FluidSet::dCapMin,
    &FluidSet::dCapMax,
    &FluidSet::dCapMinSensRestr,
    &FluidSet::dCapMaxSensRestr,
    &FluidSet::dCapMinValve,
    &FluidSet::dCapMaxValve,
    &FluidSet::dFluidTemp,
    &FluidSet::dHeatCap,
    &FluidSet::dVisco,
    &FluidSet::dThermCond,
    &FluidSet::dSpecifiedFactor,
});

// The phase is not among them: a copied fluidset takes its phase from the instrument's gas flag.
const auto kFluidSetMembersAfterFluidNr = std::to_array<Member<FluidSet>>({
    &FluidSet::lFluidNrPrimary,
    &FluidSet::lFluidSetProp,
    &FluidSet::lFormulaType,
    &FluidSet::lCalibrationMethod,
    &FluidSet::lRangeMethod,
    &FluidSet::bUseZeroPoint,
    &FluidSet::dTempPotM,
    &FluidSet::dRatedAccuracyRd,
    &FluidSet::dRatedAccuracyFS,
    &FluidSet::dConversionUncertainty,
    &FluidSet::dCustPressure,
    &FluidSet::sCustPressureUnit,
    &FluidSet::dCustTemperature,
    &FluidSet::sCustTemperatureUnit,
    &FluidSet::dFlowUnitPressure,
    &FluidSet::sFlowUnitPressureUnit,
    &FluidSet::dFlowUnitTemperature,
    &FluidSet::sFlowUnitTemperatureUnit,
    &FluidSet::dPressureInletLo,
    &FluidSet::dPressureInletHi,
    &FluidSet::dPressureOutletLo,
    &FluidSet::dPressureOutletHi,
    &FluidSet::dTemperatureLo,
    &FluidSet::dTemperatureHi,
});

const auto kMixMembers = std::to_array<Member<Mix>>(
    {&Mix::lMixFractionType, &Mix::dMixVolumeTemperature, &Mix::dMixVolumePressure});

const auto kMixComponentMembers = std::to_array<Member<MixComponent>>({&MixComponent::dMixComponentFraction,
                                                                       &MixComponent::sMixComponentFluidName,
                                                                       &MixComponent::lMixComponentIndex});

// A calibration copy takes the values only: units, samples and the reference index stay new.
const auto kMeasurePointValues = std::to_array<Member<MeasurePoint>>({
    &MeasurePoint::dTemp,
    &MeasurePoint::dSupplyPress,
    &MeasurePoint::dMassFactor,
    &MeasurePoint::dCustFlow,
    &MeasurePoint::dNominalPoint,
    &MeasurePoint::dSetPoint,
    &MeasurePoint::dAtmPressure,
    &MeasurePoint::dDensityActual,
    &MeasurePoint::dDensityActualCalc,
    &MeasurePoint::dReferenceFlow,
    &MeasurePoint::dOutputPercent,
    &MeasurePoint::dDeviationFS,
});

const auto kMeasurePointUnits = std::to_array<Member<MeasurePoint>>({
    &MeasurePoint::sAtmPressUnit,
    &MeasurePoint::sDutOutputUnit,
    &MeasurePoint::sRefOutputUnit,
    &MeasurePoint::sTemperatureUnit,
    &MeasurePoint::sFrequencyUnit,
    &MeasurePoint::sMeasureTimeUnit,
    &MeasurePoint::sPressureUnit,
});

const auto kMeasurePointCalculatedValues =
    std::to_array<Member<MeasurePoint>>({&MeasurePoint::dOutputPercent, &MeasurePoint::dTemp,
                                         &MeasurePoint::dAtmPressure, &MeasurePoint::dReferenceFlow});

template <typename Record>
void CopyMember(const Member<Record>& member, const Record& source, Record& target) {
  std::visit([&](auto field) { target.*field = source.*field; }, member);
}

template <typename Record, std::size_t N>
void CopyMembers(const std::array<Member<Record>, N>& members, const Record& source, Record& target) {
  for (const auto& member : members) CopyMember(member, source, target);
}

void CopyLookUpTable(const FluidSet& source, FluidSet& target, std::string& sWarning) {
  const std::int32_t lCount = source.lLUTElementCount();
  target.ClearLUTElements();
  for (std::int32_t i = 0; i < lCount; ++i) {
    double dX = 0;
    double dY = 0;
    if (sWarning.empty()) source.GetLUTElement(i, dX, dY, sWarning);
    if (sWarning.empty()) target.AddLUTElement(dX, dY, sWarning);
  }
}

void CopyCapUnitTypes(const FluidSet& source, FluidSet& target, std::string& sWarning) {
  const std::vector<std::string> asNames = source.GetListCapUnitType();
  target.ClearCapUnitTypes();
  for (const std::string& sName : asNames) {
    double dDensity = 0;
    double dTemperature = 0;
    double dPressure = 0;
    if (sWarning.empty()) source.GetCapUnitType(sName, dDensity, dTemperature, dPressure, sWarning);
    if (sWarning.empty()) target.SetCapUnitType(sName, dDensity, dTemperature, dPressure);
  }
}

void CopyPolUs(const FluidSet& source, FluidSet& target) {
  for (std::int32_t i = 0; i < source.lPolUsCount(); ++i) {
    double dPolConst = 0;
    source.GetPolUs(i, dPolConst);
    target.SetPolUs(i, dPolConst);
  }
}

void CopyMix(const Mix& source, Mix& target) {
  CopyMembers(kMixMembers, source, target);
  for (std::int32_t i = 0; i < source.lMixComponentCount(); ++i) {
    const std::int32_t k = target.AddMixComponent();
    CopyMembers(kMixComponentMembers, Required(source.aoMixComponent(i)), Required(target.aoMixComponent(k)));
  }
}

}  // namespace

void clsLinearisation::CopyFluidSetData(std::int32_t /*lFluidNrFrom*/, std::int32_t lFluidNrTo,
                                        std::string& sWarning) {
  sWarning.clear();
  const auto& source = Required(oFluidsetSource_);
  auto& target = Required(oFluidsetDestination_);
  // Clearing the target first would wipe the source: a slot copied onto itself stays as it is.
  if (&source == &target) return;
  target.Clear();
  CopyMembers(kFluidSetMembersBeforeFluidNr, source, target);
  target.lFluidNr = lFluidNrTo;
  CopyMembers(kFluidSetMembersAfterFluidNr, source, target);
  CopyLookUpTable(source, target, sWarning);
  CopyCapUnitTypes(source, target, sWarning);
  CopyPolUs(source, target);
  CopyMix(Required(source.oMix()), Required(target.oMix()));
}

void clsLinearisation::CopyCalData(const std::shared_ptr<KVNDataClassic::Data>& /*oData*/,
                                   std::int32_t /*lFluidNrFrom*/, std::int32_t lFluidNrTo,
                                   std::string& sWarning) {
  sWarning.clear();
  const auto procedure = Procedure("CopyCalData");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // The same record as source and target would be emptied before it is read.
  if (oCalDataFrom_ && oCalDataFrom_ == oCalDataTo_) return;
  framework::Step(
      sText, [&] { Required(Required(oData_).aoCalData(lFluidNrTo)).Clear(); }, onFailure);
  std::int32_t lCount = 0;
  framework::Step(
      sText, [&] { lCount = Required(oCalDataFrom_).lMeasurePointElementCount(); }, onFailure);
  for (std::int32_t i = 0; i < lCount; ++i) {
    framework::Step(
        sText,
        [&] {
          auto& target = Required(oCalDataTo_);
          const std::int32_t k = target.AddMeasurePointElement();
          CopyMembers(kMeasurePointValues, Required(Required(oCalDataFrom_).aoMeasurePoint(i)),
                      Required(target.aoMeasurePoint(k)));
        },
        onFailure);
  }
  if (sWarning.empty()) sWarning = sText;
}

std::string clsLinearisation::CopyMeasurePointUnitData(
    const std::shared_ptr<KVNDataClassic::CalData>& oCalDataSrc,
    const std::shared_ptr<KVNDataClassic::CalData>& oCalDataDst) {
  return Traced("CopyMeasurePointUnitData", [&](std::string&) {
    const auto& source = Required(oCalDataSrc);
    const auto& target = Required(oCalDataDst);
    for (std::int32_t i = 0; i < source.lMeasurePointElementCount(); ++i) {
      if (i > target.lMeasurePointElementCount() - 1) continue;
      CopyMembers(kMeasurePointUnits, Required(source.aoMeasurePoint(i)), Required(target.aoMeasurePoint(i)));
    }
  });
}

std::string clsLinearisation::CopyMeasurePointCalculatedData(
    const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePointSrc,
    const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePointDst) {
  const auto procedure = Procedure("CopyMeasurePointCalculatedData");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // Every copy runs; the result is the text of the last one that failed.
  for (const auto& member : kMeasurePointCalculatedValues) {
    framework::Step(
        sText, [&] { CopyMember(member, Required(oMeasurePointSrc), Required(oMeasurePointDst)); },
        onFailure);
  }
  return sText;
}

std::string clsLinearisation::CopyPhysicalPropertiesFluid2Fluidset(const std::string& sFluidSet,
                                                                   std::string& sWarning) {
  sWarning.clear();
  return Traced("CopyPhysicalPropertiesFluid2Fluidset", [&](std::string& sText) {
    if (sFluidSet == "FROM") {
      sText =
          Calculations().CopyPhysicalFluidPropertiesFluid2Fluidset(oFluidFrom(), oFluidsetSource_, sWarning);
    } else if (sFluidSet == "TO") {
      sText = Calculations().CopyPhysicalFluidPropertiesFluid2Fluidset(oFluidTo(), oFluidsetDestination_,
                                                                       sWarning);
    }
  });
}

}  // namespace KVNMultiFluidDLL
