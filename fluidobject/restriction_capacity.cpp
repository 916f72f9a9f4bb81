// The laminar-flow element's share of an instrument's flow: for a flow Qs through the sensor, the
// flow N x through the N elements, where Qs = dR1 x (1 + A x / η) with A = dR2 + dR3 N².
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/finite_number.h"
#include "automation/runtime_error.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/restriction.h"
#include "fluidobject/sensor.h"
#include "fluidobject/vb_double.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

namespace {

// Corrected constants of some sensor and element pairs, written into the restriction record before
// the calculation; every row that matches is applied.
struct ConstantCorrection {
  std::int32_t lSensor;
  std::int32_t lFirstRevision;
  std::int32_t lLastRevision;
  std::vector<std::int32_t> alRestrictions;
  std::optional<double> dR1;
  std::optional<double> dR2;
  std::optional<double> dR3;
};

constexpr std::int32_t kAny = INT_MIN;
constexpr std::int32_t kAnyLast = INT_MAX;

const std::array<ConstantCorrection, 19> kCorrections{{
    // NOLINT(cert-err58-cpp)
    {300, kAny, kAnyLast, {101, 102, 103}, 0.71, {}, {}},
    {461, 3, 8, {101, 102, 103}, 0.71, {}, {}},
    {461, 3, 8, {149}, 0.74, {}, {}},
    {461, 3, 8, {150}, 0.78, {}, {}},
    {461, 3, 8, {151}, 0.69, {}, {}},
    {461, 3, 8, {38}, 0.78, {}, {}},
    {461, 3, 8, {40}, 0.78, {}, {}},
    {461, 3, 8, {41}, 0.73, {}, {}},
    {461, 6, 6, {151}, {}, 12, {}},
    {461, 6, 6, {38}, {}, -2, {}},
    {461, 6, 6, {40}, {}, 10.22, -1.77e-8},
    {461, 6, 6, {41}, {}, 12, -1e-9},
    {462, kAny, kAnyLast, {101, 102, 103, 152, 153, 154, 155, 156, 157, 158, 159, 160}, 0.71, {}, {}},
    {462, kAny, kAnyLast, {149}, 0.74, {}, {}},
    {462, kAny, kAnyLast, {150}, 0.78, {}, {}},
    {462, kAny, kAnyLast, {151}, 0.69, 12, {}},
    {462, kAny, kAnyLast, {38}, 0.78, -2, {}},
    {462, kAny, kAnyLast, {40}, 0.78, 10.22, -1.77e-8},
    {462, kAny, kAnyLast, {41}, 0.73, 12, -1e-9},
}};

bool Applies(const ConstantCorrection& row, std::int32_t lSensor, std::int32_t lRevision,
             std::int32_t lRestriction) {
  if (row.lSensor != lSensor || lRevision < row.lFirstRevision || lRevision > row.lLastRevision) return false;
  for (const std::int32_t lCode : row.alRestrictions) {
    if (lCode == lRestriction) return true;
  }
  return false;
}

}  // namespace

std::string Restriction::GetLFECapacity(double dSensorFlowkgs, double& dLFEFlowKgs) {
  const framework::TextProcedure procedure(Debug().get(), "Restriction", "GetLFECapacity");
  const auto report = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  const double N = bUseRestrMeas_ ? dRestrMeas_ : static_cast<double>(lNxP_);
  std::string sText;
  framework::Step(
      sText,
      [&] {
        automation::RequireFinite("Restriction", "The sensor flow", dSensorFlowkgs);
        automation::RequireFinite("Restriction", "The element factor", N);
      },
      report);
  if (!sText.empty()) return sText;
  if (!oRestrictionData_) return "";
  if (N == 0) {
    dLFEFlowKgs = 0;
    return "";
  }
  bool bSelected = false;
  framework::Step(
      sText, [&] { bSelected = automation::CLng(Item("lCompCode")) > 0; }, report);
  if (sText.empty() && !bSelected) return "No restriction selected!";
  double dViscosity = 0;
  framework::GuardedStep(
      sText, [&] { sText = ViscosityOK(dViscosity); }, report);
  // The corrected constants are written whatever the checks found.
  std::string sCorrection;
  framework::Step(
      sCorrection,
      [&] {
        if (!oSensor_)
          throw automation::RuntimeError(automation::error::kObjectNotSet, "Restriction", "No own sensor.");
        const auto& sensor = SharedCollections().Sensors->Item(oSensor_->sID());
        if (!sensor->oSensorData()) return;
        const std::int32_t lSensor = automation::CLng(sensor->Item("lCompCode"));
        const std::int32_t lRevision = automation::CLng(sensor->Item("lCompHistIndex"));
        const std::int32_t lRestriction = automation::CLng(Item("lCompCode"));
        for (const auto& row : kCorrections) {
          if (!Applies(row, lSensor, lRevision, lRestriction)) continue;
          if (row.dR1) WriteItem("dR1", *row.dR1);
          if (row.dR2) WriteItem("dR2", *row.dR2);
          if (row.dR3) WriteItem("dR3", *row.dR3);
        }
      },
      report);
  if (sText.empty()) sText = sCorrection;
  if (sText.empty()) sText = RestrPropertiesOK();
  framework::GuardedStep(
      sText,
      [&] {
        const double dR1 = automation::CDbl(Item("dR1"));
        const double A = automation::CDbl(Item("dR2")) + automation::CDbl(Item("dR3")) * N * N;
        const double D = dR1 * dR1 + 4 * dSensorFlowkgs * dR1 * A / dViscosity;
        if (D < 0) {
          sText = "Given sensor is not valid (negative)";
          return;
        }
        // The root of dR1 A / η x² + dR1 x - Qs = 0 that is 0 for no flow; A = 0 makes it 0 / 0.
        const VbDouble x = VbDouble(std::sqrt(D) - dR1) / (2 * dR1 * A / dViscosity);
        dLFEFlowKgs = (N * x).value();
      },
      report);
  return sText;
}

}  // namespace Oxal3
