// The heat-transfer half of the probe model: factor B, the convective heater power at a flow
// velocity and the total heater power at a mass flow.
#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/cls_kx.h"
#include "sensor/sensor2/cls_medium.h"
#include "sensor/sensor2/kx_formulas.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

double clsKX::GetFactorB(double dDeltaTh) const {
  return framework::RaisingProcedure(oDebug_.get(), "clsKX.GetFactorB", [&] {
    switch (automation::CLng(ItemValue(Record(), "lCompRevCode"))) {
      case 0:
        return RecordDouble("dBfactor");
      case 1:
        return dDeltaTh;
      default:
        RaiseUserError(715, "Factor B cannot be determined for sensor " +
                                automation::CStr(RelatedItemValue(Record(), "aoSensor", "sName")) +
                                " and restriction " +
                                automation::CStr(RelatedItemValue(Record(), "aoRestriction", "sName")) + ".");
    }
  });
}

double clsKX::CalcHeaterPower(const clsMedium& oMedium, double dVelocity, double dDeltaT) const {
  return framework::RaisingProcedure(oDebug_.get(), "clsKX.CalcHeaterPower", [&] {
    const std::int32_t lRestrictionCode = RestrictionCode();
    const std::int32_t lSensorCode = SensorCode();
    const std::int32_t lSensorRevCode = SensorRevCode();
    const double dLchar = RecordDouble("dLchar");
    const double dLheater = RecordDouble("dLheater");
    const double dReynolds =
        kx::CalcReynolds(oMedium.dDensityNormalKgm3(), oMedium.dViscosityPas(), dVelocity, dLchar);
    const double dPrandtl =
        kx::CalcPrandtl(oMedium.dHeatCapJkgK(), oMedium.dViscosityPas(), oMedium.dThermCondWmK());
    double dC = 0.0;
    double dN = 0.0;
    double dK = 0.0;
    GetConstant(lSensorCode, lSensorRevCode, lRestrictionCode, oMedium.sName(), dReynolds, dC, dN, dK);
    const double dFactorB = GetFactorB(dDeltaT);
    double dDiameter = 0.0;
    double dNusselt = 0.0;
    if (lSensorCode == kTubeSensor) {
      dDiameter = RecordDouble("dDinner");
      dNusselt = kx::CalcNusseltGraetz(dReynolds, dPrandtl, dLheater,
                                       kVb.Multiply(dDiameter, kx::QuarterPi()), dC, dK);
    } else {
      dDiameter = RecordDouble("dDouter");
      dNusselt = kx::CalcNusseltProbe(dReynolds, dPrandtl, dLheater, dLchar, dC, dN, dK);
    }
    const double dH = kx::CalcHeatTransferCoefficient(dNusselt, oMedium.dThermCondWmK(), dLchar);
    const double dBiot =
        kx::CalcBiotNumber(dH, RecordDouble("dDouter"), RecordDouble("dDinner"), kx::kWallConductivity,
                           kx::kLayerConductivity, RecordDouble("dLins"));
    return kx::CalcConvectionPower(dLheater, dDiameter, dBiot, dFactorB, dH);
  });
}

double clsKX::CalcPheaterCustomFlow(const std::shared_ptr<SensorFluid>& oFluid, double dPressPa,
                                    double dTempK, double dDeltaTh, double dSpanF, double dFactorA,
                                    double dRestrictionLength, double dFlow) const {
  return framework::RaisingProcedure(oDebug_.get(), "clsKX.CalcPheaterCustomFlow", [&] {
    const std::int32_t lRestrictionCode = RestrictionCode();
    const std::int32_t lSensorCode = SensorCode();
    const std::int32_t lSensorRevCode = SensorRevCode();
    clsMedium oMedium;
    CalcGasProperties(oMedium, oFluid, dTempK, dPressPa);
    const double dAreaM2 = FlowArea(lSensorCode, dRestrictionLength);
    const double dFactorB = GetFactorB(dDeltaTh);
    double dConductionPower =
        kx::CalcConductionPower(kx::kWallConductivity, RecordDouble("dDouter"), RecordDouble("dDinner"),
                                oMedium.dThermCondWmK(), dAreaM2, dFactorB, dFactorA);
    dConductionPower = kVb.Divide(
        dConductionPower,
        GetMediumConversionConstant(lSensorCode, lSensorRevCode, lRestrictionCode, oMedium.sName()));
    const double dVelocity = kx::CalcNormalVelocity(dFlow, dAreaM2, oMedium.dDensityNormalKgm3());
    // Factor B stands for the over-temperature: factor B of factor B is factor B.
    const double dConvectionPower = CalcHeaterPower(oMedium, dVelocity, dFactorB);
    return kx::CalcPheaterTotal(dSpanF, dConvectionPower, dConductionPower);
  });
}

}  // namespace KVNSensor2
