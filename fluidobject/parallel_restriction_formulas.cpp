// The conversion formula of a restriction and a thermal sensor side by side (type 11), both driven by
// one flow variable w: the restriction carries rv w, the sensor dR1 w (1 + B w / η) with
// B = dR2 + dR3 rv², and the sensor's signal follows its second-order relation. Type 10 runs it with a
// vanishing restriction, which leaves the sensor alone; types 9 and 14 convert the sensor's share of
// the instrument's flow that way and scale it back.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "fluidobject/formula_frame.h"

namespace Oxal3 {

namespace {

// Restriction constants that replace the catalogue's for a sensor and restriction, written into the
// restriction record, where they stay until it is loaded again.
struct ConstantOverride {
  std::int32_t lSensor;
  bool bSensorRevisions3To8;  // only at these revisions of the sensor
  std::vector<std::int32_t> alRestrictions;
  std::optional<double> dR1;
  std::optional<double> dR2;
  std::optional<double> dR3;
};

const std::array<ConstantOverride, 15> kConstantOverrides{{
    // NOLINT(cert-err58-cpp)
    {300, false, {101, 102, 103}, 0.71, {}, {}},
    {461, true, {101, 102, 103}, 0.71, {}, {}},
    {461, true, {149}, 0.74, {}, {}},
    {461, true, {150}, 0.78, {}, {}},
    {461, true, {151}, 0.69, {}, {}},
    {461, true, {38}, 0.78, {}, {}},
    {461, true, {40}, 0.78, {}, {}},
    {461, true, {41}, 0.73, {}, {}},
    {462, false, {101, 102, 103, 152, 153, 154, 155, 156, 157, 158, 159, 160}, 0.71, {}, {}},
    {462, false, {149}, 0.74, {}, {}},
    {462, false, {150}, 0.78, {}, {}},
    {462, false, {151}, 0.69, 12, {}},
    {462, false, {38}, 0.78, -2, {}},
    {462, false, {40}, 0.78, 10.22, -1.77e-8},
    {462, false, {41}, 0.73, 12, -1e-9},
}};

// Working values of dR2 and dR3 for sensor 461 at revisions 6 to 8; the record keeps its own.
struct WorkingValues {
  std::int32_t lRestriction;
  std::optional<double> d2;
  std::optional<double> d3;
};

constexpr std::array<WorkingValues, 4> kWorkingValues{{
    {151, 12, {}},
    {38, -2, {}},
    {40, 10.22, -1.77e-8},
    {41, 12, -1e-9},
}};

bool Between(std::int32_t lValue, std::int32_t lLow, std::int32_t lHigh) {
  return lValue >= lLow && lValue <= lHigh;
}

const ConstantOverride* FindOverride(std::int32_t lSensor, std::int32_t lRevision,
                                     std::int32_t lRestriction) {
  for (const auto& row : kConstantOverrides) {
    if (row.lSensor != lSensor || (row.bSensorRevisions3To8 && !Between(lRevision, 3, 8))) continue;
    if (std::find(row.alRestrictions.begin(), row.alRestrictions.end(), lRestriction) !=
        row.alRestrictions.end()) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

std::int16_t FlowConversion::FormulaType11(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType11");
  // Every fault makes the conversion fail with 10; the steps after it still run.
  std::int16_t iError = kSuccess;
  const auto step = [&](const std::function<void()>& body) {
    if (!frame.Run(body)) {
      dNewFlow = -1;
      iError = kUnexpected;
    }
  };
  bool bRecords = true;
  step([&] {
    bRecords = OwnRestriction().oRestrictionData() != nullptr || OwnSensor().oSensorData() != nullptr;
  });
  if (!bRecords) return kSuccess;
  // A code or revision that cannot be read matches no row.
  std::int32_t lSensor = -1;
  std::int32_t lRevision = -1;
  std::int32_t lRestriction = -1;
  step([&] { lSensor = automation::CLng(OwnSensor().Item("lCompCode")); });
  step([&] {
    lRevision = automation::CLng(OwnSensor().Item("lCompHistIndex"));
    lRestriction = automation::CLng(OwnRestriction().Item("lCompCode"));
  });
  if (const ConstantOverride* row = FindOverride(lSensor, lRevision, lRestriction)) {
    step([&] {
      if (row->dR1) OwnRestriction().WriteItem("dR1", *row->dR1);
      if (row->dR2) OwnRestriction().WriteItem("dR2", *row->dR2);
      if (row->dR3) OwnRestriction().WriteItem("dR3", *row->dR3);
    });
  }
  double d1 = 0;
  double d2 = 0;
  double d3 = 0;
  step([&] { d1 = automation::CDbl(OwnRestriction().Item("dR1")); });
  step([&] { d2 = automation::CDbl(OwnRestriction().Item("dR2")); });
  step([&] { d3 = automation::CDbl(OwnRestriction().Item("dR3")); });
  if (lSensor == 461 && Between(lRevision, 6, 8)) {
    for (const auto& row : kWorkingValues) {
      if (row.lRestriction != lRestriction) continue;
      d2 = row.d2.value_or(d2);
      d3 = row.d3.value_or(d3);
    }
  }
  const double cf = args.dHeatCapFrom * kGasHeatCapacityJkgK;
  const double ct = args.dHeatCapTo * kGasHeatCapacityJkgK;
  const double q = args.dMassFlow;
  const double rv = args.dRestrValue;
  if (q < 0) iError = kNoPositiveFlow;
  if (iError != kSuccess) {
    dNewFlow = -1;
    return iError;
  }
  double Sf = 0;
  double St = 0;
  step([&] {
    const double dS1 = automation::CDbl(OwnSensor().Item("dS1"));
    const double dS2 = automation::CDbl(OwnSensor().Item("dS2"));
    Sf = dS2 + dS1 / args.dThermCondFrom;
    St = dS2 + dS1 / args.dThermCondTo;
  });
  const double B = d2 + d3 * rv * rv;
  // The flow variable: the root of (d1 B / ηf) w² + (rv + d1) w - q = 0.
  double w = 0;
  step([&] {
    const double dRadicand = (rv + d1) * (rv + d1) + 4 * q * d1 * B / args.dViscoFrom;
    if (dRadicand < 0) throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kModule);
    w = (std::sqrt(dRadicand) - (rv + d1)) / (2 * d1 * B / args.dViscoFrom);
  });
  const double qs = q - rv * w;
  const double sigma = cf * qs - Sf * cf * cf * qs * qs;
  const double D = ct * ct - 4 * St * ct * ct * sigma;
  if (D <= 0) {
    dNewFlow = -1;
    return kRoot;
  }
  // The to fluid's sensor flow.
  const double qs2 = (ct - std::sqrt(D)) / (2 * St * ct * ct);
  if (qs2 < 0) {
    dNewFlow = -1;
    return kNoPositiveSensorFlow;
  }
  const double E = d1 * d1 + 4 * qs2 * d1 * B / args.dViscoTo;
  if (E <= 0) {
    dNewFlow = -1;
    return kRoot;
  }
  const double w2 = (std::sqrt(E) - d1) / (2 * d1 * B / args.dViscoTo);
  dNewFlow = rv * w2 + qs2;
  frame.ReportIfNotFinite(dNewFlow);
  return iError;
}

std::int16_t FlowConversion::FormulaType10(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType10");
  if (!frame.HasRecords(Needs::kRestriction)) return kSuccess;
  // The restriction vanishes for the call and gets its constants back whatever formula 11 did.
  static constexpr std::array<const char*, 4> kConstants{"dR1", "dR2", "dR3", "dR4"};
  std::array<double, 4> adKept{};
  for (std::size_t i = 0; i < kConstants.size(); ++i) {
    adKept[i] = frame.Restriction(kConstants[i]);
    (void)frame.Run([&] { OwnRestriction().WriteItem(kConstants[i], 1e-10); });
  }
  FormulaArguments sensorOnly = args;
  sensorOnly.dRestrValue = 0;
  const std::int16_t iError = FormulaType11(sensorOnly, dNewFlow);
  for (std::size_t i = 0; i < kConstants.size(); ++i) {
    (void)frame.Run([&] { OwnRestriction().WriteItem(kConstants[i], adKept[i]); });
  }
  return iError;
}

std::int16_t FlowConversion::FormulaType9(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType9");
  if (!frame.HasRecords(Needs::kSensor)) return kSuccess;
  if (!(dNormFlow_ > 0)) return kNormFlow;
  const double R = frame.Sensor("dMaxFlow") / dNormFlow_;
  FormulaArguments share = args;
  share.dMassFlow = R * args.dMassFlow / (R + 1);
  const std::int16_t iError = FormulaType10(share, dNewFlow);
  // Scaled back also after a failure.
  dNewFlow = dNewFlow / R * (R + 1);
  return iError;
}

std::int16_t FlowConversion::FormulaType14(const FormulaArguments& args, double& dNewFlow) {
  using namespace formulas;
  using namespace conversion_error;
  Frame frame(*this, Debug().get(), "FormulaType14");
  if (!frame.HasRecords(Needs::kSensor)) return kSuccess;
  frame.CheckRestriction("dMaxFlow", NotPositive, kRestrictionMaxFlow);
  frame.CheckSensor("dMaxFlow", NotPositive, kSensorMaxFlow);
  if (frame.iError != kSuccess) return frame.iError;
  const double R = frame.Sensor("dMaxFlow") / frame.Restriction("dMaxFlow");
  FormulaArguments share = args;
  share.dMassFlow = R * args.dMassFlow / (R + 1);
  const std::int16_t iError = FormulaType10(share, dNewFlow);
  // Scaled back also after a failure.
  dNewFlow = dNewFlow / R * (R + 1);
  return iError;
}

}  // namespace Oxal3
