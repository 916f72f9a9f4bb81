// The conversion formulas of the flow-conversion model, chosen by formula type. Most model the
// thermal sensor's signal as a quadratic function of the sensor flow with heat-capacity and
// conductivity terms; some add the laminar restriction that carries the rest of the flow beside
// the sensor. Each ends in a conversion error number, 0 for success; where checks come in a row,
// a later failing one replaces the number of an earlier one.
#include <cmath>
#include <string>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "sensor/sensor2/cls_chip.h"
#include "sensor/sensor2/cls_flow_conversion_model.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

constexpr std::int16_t kNoFormula = 1;
constexpr std::int16_t kNoSensorFlow = 4;
constexpr std::int16_t kNoRoot = 5;
constexpr std::int16_t kNoElements = 6;
constexpr std::int16_t kNoSpecifiedFactor = 7;
constexpr std::int16_t kReserved = 9;
constexpr std::int16_t kNoR2 = 12;
constexpr std::int16_t kNoRestrictionMax = 15;
constexpr std::int16_t kNegativeS1 = 21;
constexpr std::int16_t kNegativeS2 = 22;
constexpr std::int16_t kNoSensorMax = 24;

constexpr double kFormula1Constant = 8.57;

// The whole flow of the to-medium from its sensor flow, where the restriction beside the sensor
// carries dShare times the sensor's flow plus a quadratic term dR / ν: the positive root of the
// restriction's flow, scaled back up by the share.
std::int16_t WholeFlowOfSensorFlow(double dSensorTo, double dShare, double dR, double nuT,
                                   double& dNewFlowKgs) {
  const double D2 =
      kVb.Add(kVb.Multiply(kVb.Divide(kVb.Multiply(4.0, dSensorTo), dShare), kVb.Divide(dR, nuT)), 1.0);
  if (D2 < 0.0) return kNoRoot;
  const double qTo = kVb.Divide(kVb.Subtract(kVb.Sqr(D2), 1.0), kVb.Multiply(2.0, kVb.Divide(dR, nuT)));
  dNewFlowKgs = kVb.Multiply(kVb.Add(dShare, 1.0), qTo);
  return kSuccess;
}

}  // namespace

void clsFlowConversionModel::NotImplemented(std::int16_t iFormulaType) const {
  oDebug_->RaiseUserError(734, kProductName,
                          "Formulatype not implemented yet: " + std::to_string(iFormulaType));
}

std::int16_t clsFlowConversionModel::ConvertByFormulaType(std::int16_t iFormulaType, double dNxP,
                                                          const clsMedium& oMediumFrom,
                                                          const clsMedium& oMediumTo,
                                                          double dSpecifiedMassFactor, double dFlowKgs,
                                                          double& dNewFlowKgs) {
  const Properties p{oMediumFrom.dHeatCapJkgK(), oMediumTo.dHeatCapJkgK(),    oMediumFrom.dViscosityPas(),
                     oMediumTo.dViscosityPas(),  oMediumFrom.dThermCondWmK(), oMediumTo.dThermCondWmK()};
  sRuntimeError_.clear();
  switch (iFormulaType) {
    case -1:
      dNewFlowKgs = -1.0;
      return kNoFormula;
    case 0:
    case 18:
      return FormulaType0(p, dFlowKgs, dNewFlowKgs);
    case 1:
      return Labelled("FormulaType 1: ", dNewFlowKgs,
                      [&] { return FormulaType1(p, dNxP, dFlowKgs, dNewFlowKgs); });
    case 2:
      return Labelled("FormulaType 2: ", dNewFlowKgs, [&] { return FormulaType2(dFlowKgs, dNewFlowKgs); });
    case 3:
      return Labelled("FormulaType 3: ", dNewFlowKgs,
                      [&] { return FormulaType3(p, dNxP, dFlowKgs, dNewFlowKgs); });
    case 4:
      return Labelled("FormulaType 4: ", dNewFlowKgs, [&] { return FormulaType4(p, dFlowKgs, dNewFlowKgs); });
    case 5:
    case 14:
      NotImplemented(iFormulaType);
    case 6:
      return Labelled("FormulaType 6: ", dNewFlowKgs, [&] { return FormulaType6(p, dFlowKgs, dNewFlowKgs); });
    case 7:
      // Reserved: it converts nothing, and is never reported as a conversion to 0.
      return kReserved;
    case 8:
      return Labelled("FormulaType 8: ", dNewFlowKgs, [&] { return FormulaType8(p, dFlowKgs, dNewFlowKgs); });
    case 9:
      return Labelled("FormulaType 9: ", dNewFlowKgs, [&] { return FormulaType9(); });
    case 10:
    case 11:
      return Labelled("FormulaType 11: ", dNewFlowKgs,
                      [&] { return FormulaType11(p, dNxP, dFlowKgs, iFormulaType, dNewFlowKgs); });
    case 12:
      return FormulaType12(dSpecifiedMassFactor, dFlowKgs, dNewFlowKgs);
    case 13:
      return Labelled("FormulaType 13: ", dNewFlowKgs,
                      [&] { return FormulaType13(p, dFlowKgs, dNewFlowKgs); });
    case 15:
      return Labelled("FormulaType 15: ", dNewFlowKgs,
                      [&] { return FormulaType15(p, dFlowKgs, dNewFlowKgs); });
    case 16:
      dNewFlowKgs = dFlowKgs;
      return kSuccess;
    case 19: {
      clsChip chip;
      chip.ClassInitialize(oDebug_, lClassID_, oSensRestr_);
      dNewFlowKgs = chip.ConvertFlow(oMediumFrom, oMediumTo, dFlowKgs);
      return kSuccess;
    }
    default:
      dNewFlowKgs = dFlowKgs;
      return kNoFormula;
  }
}

std::int16_t clsFlowConversionModel::ElementChecks(double n, double dFlowKgs) const {
  std::int16_t iError = kSuccess;
  if (n <= 0.0) iError = kNoElements;
  if (dFlowKgs < 0.0) iError = kNegativeFlow;
  if (Item("dR2") <= 0.0) iError = kNoR2;
  return iError;
}

std::int16_t clsFlowConversionModel::FormulaType0(const Properties& p, double dFlowKgs, double& dNewFlowKgs) {
  dNewFlowKgs = kVb.Divide(kVb.Multiply(dFlowKgs, p.cpF), p.cpT);
  return kSuccess;
}

std::int16_t clsFlowConversionModel::FormulaType1(const Properties& p, double n, double dFlowKgs,
                                                  double& dNewFlowKgs) const {
  dNewFlowKgs = -1.0;
  if (const std::int16_t iError = ElementChecks(n, dFlowKgs); iError != kSuccess) return iError;
  const double A = kVb.Divide(kFormula1Constant, n);
  const double S = kVb.Multiply(kVb.Add(kVb.Multiply(kVb.Divide(A, p.nuF), dFlowKgs), 1.0), dFlowKgs);
  const double C = kVb.Multiply(kVb.Divide(p.cpF, p.cpT), S);
  const double D = kVb.Add(kVb.Multiply(kVb.Divide(A, p.nuT), kVb.Multiply(4.0, C)), 1.0);
  if (D < 0.0) return kNoRoot;
  dNewFlowKgs = kVb.Divide(kVb.Subtract(kVb.Sqr(D), 1.0), kVb.Multiply(2.0, kVb.Divide(A, p.nuT)));
  return kSuccess;
}

std::int16_t clsFlowConversionModel::FormulaType2(double dFlowKgs, double& dNewFlowKgs) const {
  dNewFlowKgs = -1.0;
  std::int16_t iError = kSuccess;
  if (Item("dSensorMax") <= 0.0) iError = kNoSensorMax;
  if (dFlowKgs < 0.0) iError = kNegativeFlow;
  if (iError != kSuccess) return iError;
  NotImplemented(9);
}

std::int16_t clsFlowConversionModel::SensorFlow(const Properties& p, double dFlowFrom,
                                                double& dFlowTo) const {
  const double S1 = Item("dS1");
  const double S2 = Item("dS2");
  const double kF = kVb.Add(kVb.Divide(S1, p.lambdaF), S2);
  const double kT = kVb.Add(kVb.Divide(S1, p.lambdaT), S2);
  const double dHeat = kVb.Multiply(p.cpF, dFlowFrom);
  const double D = kVb.Subtract(
      1.0,
      kVb.Multiply(kVb.Multiply(4.0, kT), kVb.Multiply(dHeat, kVb.Subtract(1.0, kVb.Multiply(kF, dHeat)))));
  if (D < 0.0) return kNoRoot;
  dFlowTo = kVb.Divide(kVb.Subtract(1.0, kVb.Sqr(D)), kVb.Multiply(kVb.Multiply(2.0, kT), p.cpT));
  return kSuccess;
}

std::int16_t clsFlowConversionModel::FormulaType3(const Properties& p, double n, double dFlowKgs,
                                                  double& dNewFlowKgs) const {
  dNewFlowKgs = -1.0;
  if (const std::int16_t iError = ElementChecks(n, dFlowKgs); iError != kSuccess) return iError;
  const double R2 = Item("dR2");
  const double r2 = kVb.Divide(R2, n);
  const double r1 = kVb.Divide(Item("dR1"), n);
  const double q = kVb.Divide(dFlowKgs, kVb.Add(r1, 1.0));
  const double dSensor =
      kVb.Multiply(kVb.Add(kVb.Multiply(kVb.Divide(r2, p.nuF), q), 1.0), kVb.Multiply(q, r1));
  double dSensorTo = 0.0;
  if (SensorFlow(p, dSensor, dSensorTo) != kSuccess) return kNoRoot;
  return WholeFlowOfSensorFlow(dSensorTo, r1, r2, p.nuT, dNewFlowKgs);
}

std::int16_t clsFlowConversionModel::FormulaType4(const Properties& p, double dFlowKgs,
                                                  double& dNewFlowKgs) const {
  dNewFlowKgs = -1.0;
  std::int16_t iError = kSuccess;
  if (dFlowKgs < 0.0) iError = kNegativeFlow;
  const double dRestrictionMax = Item("dRestrictionMax");
  if (dRestrictionMax <= 0.0) iError = kNoRestrictionMax;
  const double dSensorMax = Item("dSensorMax");
  if (dSensorMax <= 0.0) iError = kNoSensorMax;
  const double R2 = Item("dR2");
  if (R2 <= 0.0) iError = kNoR2;
  if (Item("dS1") < 0.0) iError = kNegativeS1;
  if (Item("dS2") < 0.0) iError = kNegativeS2;
  if (iError != kSuccess) return iError;
  // The forward step takes R3, the inverse step R2.
  const double m = kVb.Divide(dSensorMax, dRestrictionMax);
  const double q = kVb.Divide(dFlowKgs, kVb.Add(m, 1.0));
  const double dSensor =
      kVb.Multiply(kVb.Multiply(q, m), kVb.Add(1.0, kVb.Multiply(kVb.Divide(Item("dR3"), p.nuF), q)));
  double dSensorTo = 0.0;
  if (SensorFlow(p, dSensor, dSensorTo) != kSuccess) return kNoRoot;
  return WholeFlowOfSensorFlow(dSensorTo, m, R2, p.nuT, dNewFlowKgs);
}

std::int16_t clsFlowConversionModel::FormulaType6(const Properties& p, double dFlowKgs,
                                                  double& dNewFlowKgs) const {
  const double S1 = Item("dS1");
  const double S2 = Item("dS2");
  const double kT = kVb.Add(kVb.Multiply(S1, kVb.Divide(p.cpT, p.lambdaT)), kVb.Multiply(S2, p.cpT));
  const double kF = kVb.Add(kVb.Multiply(S1, kVb.Divide(p.cpF, p.lambdaF)), kVb.Multiply(S2, p.cpF));
  const double D = kVb.Add(
      kVb.Multiply(kVb.Multiply(kVb.Multiply(kVb.Multiply(p.cpT, 4.0), kT), kVb.Multiply(p.cpF, dFlowKgs)),
                   kVb.Add(kVb.Multiply(kF, dFlowKgs), 1.0)),
      kVb.Multiply(p.cpT, p.cpT));
  if (D < 0.0) {
    dNewFlowKgs = -1.0;
    return kNoRoot;
  }
  dNewFlowKgs = kVb.Divide(kVb.Subtract(kVb.Sqr(D), p.cpT), kVb.Multiply(kVb.Multiply(2.0, p.cpT), kT));
  return dNewFlowKgs < 0.0 ? kNoFormula : kSuccess;
}

std::int16_t clsFlowConversionModel::FormulaType8(const Properties& p, double dFlowKgs,
                                                  double& dNewFlowKgs) const {
  dNewFlowKgs = -1.0;
  // These checks do not stop the formula; their number is returned after it.
  std::int16_t iError = kSuccess;
  if (dFlowKgs < 0.0) iError = kNegativeFlow;
  if (Item("dS1") < 0.0) iError = kNegativeS1;
  if (Item("dS2") < 0.0) iError = kNegativeS2;
  double dNew = 0.0;
  if (SensorFlow(p, dFlowKgs, dNew) != kSuccess) return kNoRoot;
  dNewFlowKgs = dNew;
  return iError;
}

std::int16_t clsFlowConversionModel::FormulaType9() const { NotImplemented(9); }

std::int16_t clsFlowConversionModel::FormulaType11(const Properties& p, double n, double dFlowKgs,
                                                   std::int16_t iFormulaType, double& dNewFlowKgs) const {
  if (dFlowKgs < 0.0) {
    dNewFlowKgs = -1.0;
    return kNegativeFlow;
  }
  double r1 = 0.0;
  double r2 = 0.0;
  double r3 = 0.0;
  double N = 0.0;
  if (iFormulaType == 11) {
    r1 = Item("dR1");
    r2 = Item("dR2");
    r3 = Item("dR3");
    N = n;
  }
  double a = 0.0;
  double s = dFlowKgs;
  if (N > 0.0) {
    const double r2c = DataKeyExists("dR2conversion", *oSensRestr_) ? Item("dR2conversion") : r2;
    const double r3c = DataKeyExists("dR3conversion", *oSensRestr_) ? Item("dR3conversion") : r3;
    a = kVb.Add(kVb.Multiply(r3c, kVb.Multiply(N, N)), r2c);
    const double dR1N = kVb.Add(r1, N);
    const double x = kVb.Divide(
        kVb.Subtract(kVb.Sqr(kVb.Add(
                         kVb.Multiply(dR1N, dR1N),
                         kVb.Divide(kVb.Multiply(kVb.Multiply(kVb.Multiply(4.0, dFlowKgs), r1), a), p.nuF))),
                     dR1N),
        kVb.Divide(kVb.Multiply(kVb.Multiply(2.0, a), r1), p.nuF));
    s = kVb.Subtract(dFlowKgs, kVb.Multiply(x, N));
  }
  const double kF = kVb.Add(kVb.Divide(Item("dS1"), p.lambdaF), Item("dS2"));
  const double kT = kVb.Add(kVb.Divide(Item("dS1"), p.lambdaT), Item("dS2"));
  const double U = kVb.Subtract(
      kVb.Multiply(s, p.cpF), kVb.Multiply(kVb.Multiply(kF, kVb.Multiply(s, s)), kVb.Multiply(p.cpF, p.cpF)));
  const double cpT2 = kVb.Multiply(p.cpT, p.cpT);
  const double D = kVb.Subtract(cpT2, kVb.Multiply(kVb.Multiply(kVb.Multiply(4.0, cpT2), kT), U));
  if (D <= 0.0) {
    dNewFlowKgs = -1.0;
    return kNoRoot;
  }
  const double sTo = kVb.Divide(kVb.Subtract(p.cpT, kVb.Sqr(D)), kVb.Multiply(kVb.Multiply(2.0, cpT2), kT));
  if (sTo < 0.0) {
    dNewFlowKgs = -1.0;
    return kNoSensorFlow;
  }
  if (N > 0.0) {
    const double D2 = kVb.Add(kVb.Multiply(r1, r1),
                              kVb.Divide(kVb.Multiply(kVb.Multiply(kVb.Multiply(4.0, sTo), r1), a), p.nuT));
    if (D2 <= 0.0) {
      dNewFlowKgs = -1.0;
      return kNoRoot;
    }
    const double xTo =
        kVb.Divide(kVb.Subtract(kVb.Sqr(D2), r1), kVb.Divide(kVb.Multiply(kVb.Multiply(2.0, a), r1), p.nuT));
    dNewFlowKgs = kVb.Add(kVb.Multiply(xTo, N), sTo);
  } else {
    dNewFlowKgs = sTo;
  }
  return kSuccess;
}

std::int16_t clsFlowConversionModel::FormulaType12(double f, double dFlowKgs, double& dNewFlowKgs) {
  if (f <= 0.0) return kNoSpecifiedFactor;
  dNewFlowKgs = kVb.Multiply(dFlowKgs, f);
  return kSuccess;
}

std::int16_t clsFlowConversionModel::FormulaType13(const Properties& p, double dFlowKgs,
                                                   double& dNewFlowKgs) const {
  const std::int32_t lSensorCode = automation::CLng(RelatedItemValue(*oSensRestr_, "aoSensor", "lCompCode"));
  constexpr double eCp = 0.66;
  constexpr double eLambda = 1.33;
  constexpr double eNuTo = 0.33;
  if (lSensorCode >= 200 && lSensorCode <= 299) {
    const double a = (1.0 / 3.0) / 0.8;
    const double dNumerator =
        kVb.Multiply(kVb.Multiply(kVb.Multiply(dFlowKgs, kVb.Power(p.cpF, a)), kVb.Power(p.nuF, a - 1.0)),
                     kVb.Power(p.lambdaF, 1.0 - a));
    const double dDenominator = kVb.Multiply(kVb.Multiply(kVb.Power(p.cpT, a), kVb.Power(p.nuT, a - 1.0)),
                                             kVb.Power(p.lambdaT, 1.0 - a));
    dNewFlowKgs = kVb.Divide(dNumerator, dDenominator);
    return kSuccess;
  }
  const double dNumerator =
      kVb.Multiply(kVb.Multiply(kVb.Multiply(dFlowKgs, kVb.Power(p.cpF, eCp)), kVb.Power(p.lambdaF, eLambda)),
                   kVb.Power(p.nuT, eNuTo));
  const double dDenominator = kVb.Multiply(kVb.Multiply(kVb.Power(p.cpT, eCp), kVb.Power(p.lambdaT, eLambda)),
                                           kVb.Power(p.nuF, eNuTo));
  dNewFlowKgs = kVb.Divide(dNumerator, dDenominator);
  return kSuccess;
}

}  // namespace KVNSensor2
