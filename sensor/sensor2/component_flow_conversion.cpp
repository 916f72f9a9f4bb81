// The sensor component's flow conversion between two fluids and its heavy-gas correction factor:
// how much less of a gas than of the standard fluid the sensor carries at its linearity limit.
#include <algorithm>
#include <array>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/cls_flow_conversion_model.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

// The conversion by heat capacity alone, which the correction factor compares with.
constexpr std::int32_t kHeatCapacityFormulaType = 0;

}  // namespace

// CalculateHeavyGasCorrectionFactor relies on this list: a type missing here gets the factor 1
// without the fluid's own maximum being calculated.
bool Component::IsFluidDependentFormulaType(std::int32_t lFormulaType) {
  constexpr std::array kFluidDependent{2, 3, 9, 10, 11};
  return std::find(kFluidDependent.begin(), kFluidDependent.end(), lFormulaType) != kFluidDependent.end();
}

double Component::ConvertFlow(double dTempKFrom, double dTempKTo, double dPressPaFrom, double dPressPaTo,
                              std::string& sCalcInfoFrom, std::string& sCalcInfoTo,
                              const std::shared_ptr<SensorFluid>& oFluidFrom,
                              const std::shared_ptr<SensorFluid>& oFluidTo, const std::string& sFluidPhase,
                              double dFlowKgsFrom, double dNxP, std::int32_t* lFormulaType,
                              double dSpecifiedMassFactor, double* dConversionFactor, double* dMassFactor) {
  return framework::RaisingProcedure(oDebug_.get(), Source("ConvertFlow"), [&] {
    // Set before anything can fail, so a conversion that ends in an error also leaves -1 and not
    // the factor of an earlier calculation.
    dHeavyGasCorrection_ = kNoHeavyGasCorrection;
    // Each medium has its own temperature, pressure and method letters, but both are calculated
    // for the same phase.
    const auto oMediumFrom = NewMedium(oFluidFrom, dTempKFrom, dPressPaFrom, sFluidPhase, sCalcInfoFrom);
    const auto oMediumTo = NewMedium(oFluidTo, dTempKTo, dPressPaTo, sFluidPhase, sCalcInfoTo);
    clsFlowConversionModel oModel;
    oModel.ClassInitialize(oDebug_, lClassID_, ModelRecord());
    // Stands in when the caller gives no pointer, so that the steps below can read and write the
    // type through one reference in either case.
    std::int32_t lNotGiven = kRecordFormulaType;
    std::int32_t& lType = lFormulaType != nullptr ? *lFormulaType : lNotGiven;
    if (lType == kRecordFormulaType) lType = RecordFormulaType();
    const double dFlowKgsTo = oModel.Convert(*oMediumFrom, dFlowKgsFrom, *oMediumTo, sFluidPhase, dNxP, lType,
                                             dSpecifiedMassFactor);
    // The model lives only for this call, so its factors must be copied out after Convert and
    // before the lambda returns.
    if (dConversionFactor != nullptr) *dConversionFactor = oModel.dConversionFactor();
    if (dMassFactor != nullptr) *dMassFactor = oModel.dMassFactor();
    // The caller's variable is overwritten with the type the model used. A caller who passes the
    // same variable again therefore asks for that type, and must set it back to -1 to get the
    // pair's own.
    lType = automation::CLng(automation::Variant(oModel.lUsedFormulaType()));
    return dFlowKgsTo;
  });
}

// With a standard maximum of 2e-5 kg/s and a converted maximum of 1.6e-5 the factor is 1.25. With
// a converted maximum of 2.5e-5 it is 0.8, or 1 when bMinimumOne is set.
double Component::CalculateHeavyGasCorrectionFactor(const clsMedium& oMedium,
                                                    const clsMedium& oStandardMedium,
                                                    bool bMinimumOne) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("CalculateHeavyGasCorrectionFactor"), [&] {
    const std::int32_t lFormulaType = RecordFormulaType();
    // Calculated ahead of the formula type test, so a standard fluid whose maximum cannot be
    // determined raises its error even for the types that return 1.
    const double dMaxStandardKgs = CalcMaxFlowSensorKgs(oStandardMedium, RecordDouble("dLinCrit"));
    if (!IsFluidDependentFormulaType(lFormulaType)) return 1.0;
    const double dMaxFluidKgs = CalcMaxFlowSensorKgs(oMedium, RecordDouble("dLinCrit"));
    clsFlowConversionModel oModel;
    oModel.ClassInitialize(oDebug_, lClassID_, ModelRecord());
    // The fluid's maximum is expressed as a flow of the standard fluid first, since two mass flows
    // of different fluids cannot be divided directly. The phase is fixed to gas here.
    const double dConvertedKgs =
        oModel.Convert(oMedium, dMaxFluidKgs, oStandardMedium, "g", 0.0, kHeatCapacityFormulaType, 0.0);
    if (!bMinimumOne || dConvertedKgs < dMaxStandardKgs) return kVb.Divide(dMaxStandardKgs, dConvertedKgs);
    return 1.0;
  });
}

}  // namespace KVNSensor2
