// The restriction size NxP of the sensor component: how many restriction elements a gas flow needs
// beside the sensor, by the number-of-disks model and by the sensor curve alone. Both leave the
// heavy-gas correction factor they found in the component, also when the rest of the call fails.
#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/cls_nxp_model.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

// The range method whose sensor maximum follows from the curve rather than the record.
constexpr std::int32_t kLinearityCriterionMethod = 2;
constexpr const char* kGas = "g";

}  // namespace

template <typename Use>
auto Component::WithSizingMedia(const char* sMember, const std::shared_ptr<SensorFluid>& oFluid,
                                double dTempK, double dPressPa, std::string& sCalcInfo,
                                const std::shared_ptr<SensorFluid>& oStandardFluid, Use use) {
  return framework::RaisingProcedure(oDebug_.get(), Source(sMember), [&] {
    dHeavyGasCorrection_ = kNoHeavyGasCorrection;
    std::string sStandardCalcInfo = kStandardCalcInfo;
    const auto oMedium = NewMedium(oFluid, dTempK, dPressPa, kGas, sCalcInfo);
    const auto oStandardMedium =
        NewMedium(oStandardFluid, kStandardTempK, kStandardPressPa, kGas, sStandardCalcInfo);
    dHeavyGasCorrection_ = CalculateHeavyGasCorrectionFactor(*oMedium, *oStandardMedium, true);
    return use(*oMedium, *oStandardMedium);
  });
}

double Component::CalculateNxP(const std::shared_ptr<SensorFluid>& oFluid, double dTempK, double dPressPa,
                               std::string& sCalcInfo, double dFlowKgs,
                               const std::shared_ptr<SensorFluid>& oStandardFluid, std::int32_t lFormulaType,
                               double dSpecifiedMassFactor, std::int32_t& lNrOfDisks) {
  return WithSizingMedia(
      "CalculateNxP", oFluid, dTempK, dPressPa, sCalcInfo, oStandardFluid,
      [&](const clsMedium& oMedium, const clsMedium& oStandardMedium) {
        const double dSensorMaxKgs = RangeMethod() == kLinearityCriterionMethod
                                         ? CalcMaxFlowSensorKgs(oStandardMedium, RecordDouble("dLinCrit"))
                                         : RecordDouble("dSensorMax");
        const std::int32_t lType = lFormulaType == kRecordFormulaType ? RecordFormulaType() : lFormulaType;
        const double dMaxFluidKgs = IsFluidDependentFormulaType(lType)
                                        ? CalcMaxFlowSensorKgs(oMedium, RecordDouble("dLinCrit"))
                                        : dSensorMaxKgs;
        clsNxP_Model oModel;
        oModel.ClassInitialize(oDebug_, lClassID_, ModelRecord());
        const double dNxP = oModel.Calculate(oMedium, dFlowKgs, dMaxFluidKgs, oStandardMedium, dSensorMaxKgs,
                                             dHeavyGasCorrection_, lType, dSpecifiedMassFactor);
        lNrOfDisks = oModel.lNrOfDisks();
        return dNxP;
      });
}

// The formula type and the specified factor do not enter the size the curve gives.
double Component::CalculateNxP_QTV(const std::shared_ptr<SensorFluid>& oFluid, double dTempK, double dPressPa,
                                   std::string& sCalcInfo, double dFlowKgs,
                                   const std::shared_ptr<SensorFluid>& oStandardFluid,
                                   std::int32_t /*lFormulaType*/, double /*dSpecifiedMassFactor*/) {
  return WithSizingMedia(
      "CalculateNxP_QTV", oFluid, dTempK, dPressPa, sCalcInfo, oStandardFluid,
      [&](const clsMedium& oMedium, const clsMedium& oStandardMedium) {
        // The fluid's sensor flow at the signal the standard fluid gives at its linearity limit.
        const double dMaxStandardKgs = CalcMaxFlowSensorKgs(oStandardMedium, RecordDouble("dMaxLinCrit"));
        const double dSignal = GetSignal(oStandardMedium, dMaxStandardKgs);
        const double dSensorKgs = CalculateSensorFlowKgs(oMedium, dSignal);
        const double dElementKgs = kVb.Divide(RecordDouble("dRestrictionMax"), RecordDouble("dR4"));
        const double dElements = kVb.Divide(kVb.Subtract(dFlowKgs, dSensorKgs), dElementKgs);
        return static_cast<double>(automation::CLng(automation::Variant(dElements)));
      });
}

}  // namespace KVNSensor2
