// The classic sensor component's probe calculations: the span factor and factor A of a probe's signal curve
// from two points of its look-up table, and the probe's signal at a flow. Each question makes its own medium
// and constant tables; a failure comes back as text and leaves the outputs as they were.

#include <cmath>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "framework/text_procedure.h"
#include "sensor/classic/cls_kx_sensor_const_table.h"
#include "sensor/classic/cls_medium.h"
#include "sensor/classic/component.h"
#include "sensor/classic/library.h"
#include "sensor/sensor2/kx_formulas.h"

namespace KVNSensor {
namespace {

namespace kx = KVNSensor2::kx;

constexpr const char* kComponentProbeModule = "Component";
// The probe of restriction 181 on sensor 451, revision 1, is calibrated at its point 11, which must lie near
// 50 ln/min of air.
constexpr std::size_t kCalibrationPoint = 11;
constexpr double kCalibrationMinKgs = 0.00095;
constexpr double kCalibrationMaxKgs = 0.0012;

bool UsesInnerDiameter(std::int32_t lSensorCode) { return lSensorCode == 286 || lSensorCode == 294; }

double At(const std::vector<double>& adTable, std::size_t lIndex) {
  if (lIndex >= adTable.size())
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  return adTable[lIndex];
}

double Last(const std::vector<double>& adTable) {
  if (adTable.empty()) throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  return adTable.back();
}

// C Re^N (Pr π/4 D / Lh)^K.
double CalcNusselt(double dReynolds, double dPrandtl, double dLheater, double dDiameter, double dC, double dK,
                   double dN) {
  return kMath.Multiply(
      kMath.Multiply(dC, kMath.Power(dReynolds, dN)),
      kMath.Power(
          kMath.Divide(kMath.Multiply(kMath.Multiply(dPrandtl, kx::QuarterPi()), dDiameter), dLheater), dK));
}

// A property the fluid could not give never enters a formula.
std::string CheckMedium(const clsMedium& oMedium) {
  const struct {
    const char* sName;
    double dValue;
  } properties[] = {{"Viscosity", oMedium.dViscosity()},
                    {"Heat capacity", oMedium.dHeatCap()},
                    {"Thermal conductivity", oMedium.dThermCond()},
                    {"Normal density", oMedium.dDensity()}};
  for (const auto& property : properties) {
    if (property.dValue < 0)
      return std::string(property.sName) + " of " + oMedium.sFluid() + " could not be calculated.";
  }
  return "";
}

}  // namespace

double Component::FlowArea(double dRestrictionLength) const {
  const double dDiameter =
      UsesInnerDiameter(RecordLong("lCompCode")) ? RecordDouble("dDinner") : dRestrictionLength;
  return kMath.Multiply(kMath.Multiply(kx::QuarterPi(), dDiameter), dDiameter);
}

std::string Component::CalculateSpanAndFactor(std::int32_t lRestrictionCode,
                                              const std::vector<double>& adLutX,
                                              const std::vector<double>& adLutY, double dDeltaTh,
                                              Fluid* oFluid, double dPressPa, double dTempK,
                                              double dRestrictionLength, double& dSpanF, double& dFactorA) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentProbeModule, "CalculateSpanAndFactor");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  if (oDebug_) oDebug_->SetParentClass(lClassID_);
  clsMedium medium;
  std::string sText = medium.ClassInitialize(oDebug_);
  double dFactorB = 0;
  framework::GuardedStep(
      sText, [&] { sText = GetFactorB(lRestrictionCode, dFactorB, nullptr, dDeltaTh); }, onFailure);
  double dFilmTempK = 0;
  framework::Step(
      sText, [&] { dFilmTempK = kx::FilmTemperature(dTempK, dFactorB); }, onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        sText = medium.CalcFluidConditions(oFluid, dFilmTempK, dPressPa);
        if (sText.empty()) sText = CheckMedium(medium);
      },
      onFailure);
  if (!(dDeltaTh > -1)) return sText;
  double dPower0 = 0;
  double dPower1 = 0;
  double dArea = 0;
  double dVelocity = 0;
  framework::GuardedStep(
      sText,
      [&] {
        dPower0 = kx::CalcPheaterFromSignal(At(adLutX, 0), dDeltaTh, dFactorB);
        const bool bAtPoint11 =
            lRestrictionCode == 181 && RecordLong("lCompCode") == 451 && RecordLong("lCompHistIndex") == 1;
        const double dSignal = bAtPoint11 ? At(adLutX, kCalibrationPoint) : Last(adLutX);
        const double dFlow = bAtPoint11 ? At(adLutY, kCalibrationPoint) : Last(adLutY);
        if (bAtPoint11 && (dFlow < kCalibrationMinKgs || dFlow > kCalibrationMaxKgs)) {
          sText = "11th LUT point is not ~50 ln/min AiR, it is " +
                  automation::CStr(automation::Variant(dFlow)) + " kg/s.";
          return;
        }
        dPower1 = kx::CalcPheaterFromSignal(dSignal, dDeltaTh, dFactorB);
        dArea = FlowArea(dRestrictionLength);
        dVelocity = kx::CalcNormalVelocity(dFlow, dArea, medium.dDensity());
      },
      onFailure);
  double dConvection = 0;
  framework::GuardedStep(
      sText, [&] { sText = CalcHeaterPower(lRestrictionCode, medium, dVelocity, dDeltaTh, dConvection); },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        const double dSpan = kx::CalcSpanFactor(dPower1, dPower0, dConvection);
        const double dA =
            kx::CalcConductionPower(kx::kWallConductivity, RecordDouble("dDouter"), RecordDouble("dDinner"),
                                    medium.dThermCond(), dArea, dFactorB, dPower0);
        dSpanF = dSpan;
        dFactorA = dA;
      },
      onFailure);
  return sText;
}

std::string Component::CalculateSignal(std::int32_t lRestrictionCode, Fluid* oFluid, double dPressPa,
                                       double dTempK, double dDeltaTh, double dSpanF, double dFactorA,
                                       double dRestrictionLength, double& dDesiredFlow,
                                       double& dSignalValue) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentProbeModule, "CalculateSignal");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  double dFactorB = 0;
  framework::Step(
      sText, [&] { sText = GetFactorB(lRestrictionCode, dFactorB, nullptr, dDeltaTh); }, onFailure);
  double dFilmTempK = 0;
  framework::Step(
      sText, [&] { dFilmTempK = kx::FilmTemperature(dTempK, dFactorB); }, onFailure);
  double dPower = 0;
  framework::GuardedStep(
      sText,
      [&] {
        sText = CalcPheaterCustomFlow(lRestrictionCode, oFluid, dPressPa, dFilmTempK, dDeltaTh, dSpanF,
                                      dFactorA, dRestrictionLength, dDesiredFlow, dPower);
      },
      onFailure);
  framework::GuardedStep(
      sText, [&] { dSignalValue = kx::CalcSignalFromPheater(dPower, dDeltaTh, dFactorB); }, onFailure);
  return sText;
}

std::string Component::CalcPheaterCustomFlow(std::int32_t lRestrictionCode, Fluid* oFluid, double dPressPa,
                                             double dTempK, double dDeltaTh, double dSpanF, double dFactorA,
                                             double dRestrictionLength, double dFlow, double& dPower) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentProbeModule, "CalcPheaterCustomFlow");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  if (oDebug_) oDebug_->SetParentClass(lClassID_);
  clsKX_SensorConstTable table;
  std::string sText = table.ClassInitialize(oDebug_);
  clsMedium medium;
  framework::GuardedStep(
      sText,
      [&] {
        if (oDebug_) oDebug_->SetParentClass(lClassID_);
        sText = medium.ClassInitialize(oDebug_);
        if (sText.empty()) sText = medium.CalcFluidConditions(oFluid, dTempK, dPressPa);
        if (sText.empty()) sText = CheckMedium(medium);
      },
      onFailure);
  double dArea = 0;
  framework::GuardedStep(
      sText, [&] { dArea = FlowArea(dRestrictionLength); }, onFailure);
  double dFactorB = 0;
  framework::GuardedStep(
      sText, [&] { sText = GetFactorB(lRestrictionCode, dFactorB, &table, dDeltaTh); }, onFailure);
  double dConduction = 0;
  double dVelocity = 0;
  framework::GuardedStep(
      sText,
      [&] {
        const double dConversion = table.GetMediumConversionConstant(
            RecordLong("lCompCode"), RecordLong("lCompHistIndex"), lRestrictionCode, medium.sFluid());
        // A missing constant (-1) would turn the sign of the conductive power.
        if (!(dConversion > 0)) {
          sText = "No conversion constant available for fluid " + medium.sFluid();
          return;
        }
        dConduction = kMath.Divide(
            kx::CalcConductionPower(kx::kWallConductivity, RecordDouble("dDouter"), RecordDouble("dDinner"),
                                    medium.dThermCond(), dArea, dFactorB, dFactorA),
            dConversion);
        dVelocity = kx::CalcNormalVelocity(dFlow, dArea, medium.dDensity());
      },
      onFailure);
  double dConvection = 0;
  framework::GuardedStep(
      sText, [&] { sText = CalcHeaterPower(lRestrictionCode, medium, dVelocity, dFactorB, dConvection); },
      onFailure);
  framework::GuardedStep(
      sText, [&] { dPower = kx::CalcPheaterTotal(dSpanF, dConvection, dConduction); }, onFailure);
  return sText;
}

std::string Component::CalcHeaterPower(std::int32_t lRestrictionCode, const clsMedium& oMedium,
                                       double dVelocity, double dDeltaT, double& dPower) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentProbeModule, "CalcHeaterPower");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  double dReynolds = 0;
  double dPrandtl = 0;
  double dC = 0;
  double dN = 0;
  double dK = 0;
  double dFactorB = 0;
  std::string sText;
  {
    if (oDebug_) oDebug_->SetParentClass(lClassID_);
    clsKX_SensorConstTable table;
    sText = table.ClassInitialize(oDebug_);
    framework::GuardedStep(
        sText,
        [&] {
          dReynolds =
              kx::CalcReynolds(oMedium.dDensity(), oMedium.dViscosity(), dVelocity, RecordDouble("dLchar"));
          dPrandtl = kx::CalcPrandtl(oMedium.dHeatCap(), oMedium.dViscosity(), oMedium.dThermCond());
        },
        onFailure);
    framework::GuardedStep(
        sText,
        [&] {
          sText = table.GetConstant(RecordLong("lCompCode"), RecordLong("lCompHistIndex"), lRestrictionCode,
                                    oMedium.sFluid(), dReynolds, dC, dN, dK);
        },
        onFailure);
    framework::GuardedStep(
        sText, [&] { sText = GetFactorB(lRestrictionCode, dFactorB, &table, dDeltaT); }, onFailure);
  }
  framework::GuardedStep(
      sText,
      [&] {
        const double dDiameter =
            UsesInnerDiameter(RecordLong("lCompCode")) ? RecordDouble("dDinner") : RecordDouble("dDouter");
        const double dLheater = RecordDouble("dLheater");
        const double dNusselt = CalcNusselt(dReynolds, dPrandtl, dLheater, dDiameter, dC, dK, dN);
        const double dH =
            kx::CalcHeatTransferCoefficient(dNusselt, oMedium.dThermCond(), RecordDouble("dLchar"));
        const double dBiot =
            kx::CalcBiotNumber(dH, RecordDouble("dDouter"), RecordDouble("dDinner"), kx::kWallConductivity,
                               kx::kLayerConductivity, RecordDouble("dLins"));
        dPower = kx::CalcConvectionPower(dLheater, dDiameter, dBiot, dFactorB, dH);
      },
      onFailure);
  return sText;
}

std::string Component::GetMaxFlow(std::int32_t lRestrictionCode, const std::string& sFluidName,
                                  double& dMaxFlow, std::string& sFlowUnit) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentProbeModule, "GetMaxFlow");
  if (oDebug_) oDebug_->SetParentClass(lClassID_);
  clsKX_SensorConstTable table;
  std::string sText = table.ClassInitialize(oDebug_);
  framework::Step(
      sText,
      [&] {
        dMaxFlow = table.GetMaxFlow(RecordLong("lCompCode"), RecordLong("lCompHistIndex"), lRestrictionCode,
                                    sFluidName, sFlowUnit);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Component::GetFactorB(std::int32_t lRestrictionCode, double& dFactorB,
                                  clsKX_SensorConstTable* oTable, double dDeltaTh) {
  framework::TextProcedure procedure(oDebug_.get(), kComponentProbeModule, "GetFactorB");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const std::int32_t lRevision = RecordLong("lCompHistIndex");
        if (lRevision == 0) {
          std::unique_ptr<clsKX_SensorConstTable> created;
          if (oTable == nullptr) {
            if (oDebug_) oDebug_->SetParentClass(lClassID_);
            created = std::make_unique<clsKX_SensorConstTable>();
            sText = created->ClassInitialize(oDebug_);
            oTable = created.get();
          }
          if (sText.empty()) sText = oTable->GetFactorB(RecordLong("lCompCode"), lRestrictionCode, dFactorB);
        } else if (lRevision == 1) {
          dFactorB = dDeltaTh;
        } else {
          sText =
              "Factor B cannot be determined for sensor code: " + std::to_string(RecordLong("lCompCode")) +
              ", revision code: " + std::to_string(lRevision);
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNSensor
