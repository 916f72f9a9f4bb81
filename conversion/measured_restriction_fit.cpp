#include "conversion/measured_restriction_fit.h"

#include <cmath>
#include <utility>

#include "automation/checked_arithmetic.h"
#include "automation/conversions.h"
#include "conversion/common_numbers.h"
#include "conversion/mod_kvn_functions.h"

namespace KVNMultiFluidDLL {
namespace {

constexpr double kConvergedBelow = 0.99999;
constexpr double kConvergedAbove = 1.00001;
// Below this many inner passes, every third one averages the restriction value with the one
// before the last proportional step, which damps an oscillating fit.
constexpr std::int32_t kAveragingPasses = 500;
constexpr std::int32_t kAveragingEvery = 3;
// The restriction value has settled when an outer pass moves it by no more than this share.
constexpr double kSettledShare = 100000;

}  // namespace

MeasuredRestrictionFit::MeasuredRestrictionFit(
    RestrictionFitModel& model, std::function<std::string(const automation::RuntimeError&)> onFailure,
    std::function<void(const std::string&)> log)
    : model_(model), onFailure_(std::move(onFailure)), log_(std::move(log)) {}

template <typename Statement>
void MeasuredRestrictionFit::Trapped(RestrictionFitResult& result, Statement&& statement) {
  try {
    statement();
  } catch (const automation::RuntimeError& failure) {
    result.sError = onFailure_(failure);
  }
}

template <typename Statement>
void MeasuredRestrictionFit::Guarded(RestrictionFitResult& result, Statement&& statement) {
  if (result.sError.empty() && result.sWarning.empty()) Trapped(result, std::forward<Statement>(statement));
}

RestrictionFitResult MeasuredRestrictionFit::Run(const std::vector<RestrictionFitPoint>& points,
                                                 double dStart, const std::string& sError,
                                                 const std::string& sWarning) {
  adFlowKgs_.clear();
  adMeasuredV_.clear();
  for (const auto& point : points) {
    adFlowKgs_.push_back(point.dFlowKgs);
    adMeasuredV_.push_back(point.dMeasuredV);
  }
  adModelV_.assign(points.size(), 0);
  dPrevious_ = 0;
  dCurvatureMeasured_ = 0;
  dCurvatureModel_ = 0;
  dRatio_ = 0;
  dS0New_ = 0;
  RestrictionFitResult result{dStart, 0, sError, sWarning};
  const double dS0Original = model_.dS0();
  double dStartOfPass = 0;
  do {
    dStartOfPass = result.dRestriction;
    OuterPass(result);
    ++result.lOuterPasses;
  } while (result.sError.empty() && result.sWarning.empty() &&
           std::abs(result.dRestriction - dStartOfPass) > result.dRestriction / kSettledShare &&
           result.lOuterPasses < kMaxOuterPasses);
  model_.dS0(dS0Original);
  if (result.lOuterPasses >= kMaxOuterPasses) result.sWarning = kUnableText;
  return result;
}

// The model is scaled to meet the top point; then the restriction value is fitted to the
// curvature.
void MeasuredRestrictionFit::OuterPass(RestrictionFitResult& result) {
  double dTopSignalV = 0;
  Guarded(result,
          [&] { result.sError = model_.SignalV(adFlowKgs_.back(), result.dRestriction, dTopSignalV); });
  if (result.sError.empty()) {
    Trapped(result, [&] {
      dS0New_ = kVb.Divide(model_.dS0() * adMeasuredV_.back(), dTopSignalV);
      model_.dS0(dS0New_);
    });
  } else {
    dS0New_ = -1;
  }
  log_("SetMeasuredRestriction: Optimized sensor constant S0: " + automation::CStr(dS0New_) +
       "  Current measured restriction: " + automation::CStr(result.dRestriction) + " in iteration " +
       std::to_string(result.lOuterPasses));
  if (result.sError.empty() && result.sWarning.empty() && dS0New_ > 0) InnerLoop(result);
}

void MeasuredRestrictionFit::InnerLoop(RestrictionFitResult& result) {
  std::int32_t lPass = 0;
  bool bConverged = false;
  do {
    ++lPass;
    for (std::size_t k = 0; k < adFlowKgs_.size(); ++k) {
      double dSignalV = adModelV_[k];
      Guarded(result, [&] { result.sError = model_.SignalV(adFlowKgs_[k], result.dRestriction, dSignalV); });
      adModelV_[k] = dSignalV;
    }
    Guarded(result, [&] { dCurvatureMeasured_ = TopCurvature(adMeasuredV_); });
    Guarded(result, [&] { dCurvatureModel_ = TopCurvature(adModelV_); });
    // Not guarded: after a failure the last ratio stays, so the loop runs to its limit.
    Trapped(result, [&] { dRatio_ = kVb.Divide(dCurvatureModel_, dCurvatureMeasured_); });
    bConverged = kConvergedBelow < dRatio_ && dRatio_ < kConvergedAbove;
    if (!bConverged) {
      Trapped(result, [&] {
        if (lPass % kAveragingEvery == 0 && lPass < kAveragingPasses) {
          result.dRestriction = kVb.Add(result.dRestriction, dPrevious_) / 2;
        } else {
          dPrevious_ = result.dRestriction;
          result.dRestriction = kVb.Multiply(result.dRestriction, dRatio_);
        }
      });
    }
  } while (!bConverged && lPass <= kMaxInnerPasses);
  if (lPass > kMaxInnerPasses) result.sWarning = kUnableText;
}

double MeasuredRestrictionFit::TopCurvature(const std::vector<double>& adSignalV) const {
  const std::size_t t = adFlowKgs_.size() - 1;
  const auto& F = adFlowKgs_;
  const double dSlopeTop = modKVNFunctions::CalcSlope(adSignalV[t], F[t], adSignalV[t - 1], F[t - 1]);
  const double dSlopeBelow =
      modKVNFunctions::CalcSlope(adSignalV[t - 1], F[t - 1], adSignalV[t - 2], F[t - 2]);
  return modKVNFunctions::CalcSlope(dSlopeTop, F[t], dSlopeBelow, F[t - 2]);
}

}  // namespace KVNMultiFluidDLL
