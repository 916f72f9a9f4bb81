#pragma once
// The fit of an instrument's measured restriction to its look-up table. The table's top point
// fixes the sensor constant S0 (the model then meets that point exactly); the restriction value is
// then moved until the model's curvature over the three top points equals the measured one. The
// two are repeated until the restriction value settles.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/runtime_error.h"

namespace KVNMultiFluidDLL {

// The sensor and its bypass as the fit asks them.
class RestrictionFitModel {
 public:
  virtual ~RestrictionFitModel() = default;
  // The sensor constant S0 of the sensor record.
  virtual double dS0() const = 0;
  virtual void dS0(double dValue) = 0;
  // The sensor signal in V for a total flow in kg/s split at a restriction value; "" or the error
  // text.
  virtual std::string SignalV(double dFlowKgs, double dRestriction, double& dSignalV) = 0;
};

struct RestrictionFitPoint {
  double dFlowKgs;
  double dMeasuredV;
};

struct RestrictionFitResult {
  double dRestriction = 0;
  std::int32_t lOuterPasses = 0;
  std::string sError;
  std::string sWarning;
};

class MeasuredRestrictionFit {
 public:
  static constexpr std::int32_t kMaxOuterPasses = 25;
  static constexpr std::int32_t kMaxInnerPasses = 1000;
  static constexpr const char* kUnableText = "Unable to determine measured restriction.";

  // onFailure turns a run-time error of the fit's own sums into the error text; log writes one
  // "Info" line.
  MeasuredRestrictionFit(RestrictionFitModel& model,
                         std::function<std::string(const automation::RuntimeError&)> onFailure,
                         std::function<void(const std::string&)> log);

  // Fits from the restriction value dStart over at least four points in rising flow; the model's
  // S0 is what it was before when the fit ends, whatever its outcome. An error or a warning that
  // the caller already holds stops every step that asks the model, as one of the fit's own does.
  RestrictionFitResult Run(const std::vector<RestrictionFitPoint>& points, double dStart,
                           const std::string& sError = {}, const std::string& sWarning = {});

 private:
  void OuterPass(RestrictionFitResult& result);
  void InnerLoop(RestrictionFitResult& result);
  // The change of slope over the three top points of one column of signals.
  double TopCurvature(const std::vector<double>& adSignalV) const;
  // A guarded statement: runs only while no text is held; a run-time error becomes the error text.
  template <typename Statement>
  void Guarded(RestrictionFitResult& result, Statement&& statement);
  template <typename Statement>
  void Trapped(RestrictionFitResult& result, Statement&& statement);

  RestrictionFitModel& model_;
  std::function<std::string(const automation::RuntimeError&)> onFailure_;
  std::function<void(const std::string&)> log_;
  std::vector<double> adFlowKgs_;
  std::vector<double> adMeasuredV_;
  std::vector<double> adModelV_;
  double dPrevious_ = 0;
  double dCurvatureMeasured_ = 0;
  double dCurvatureModel_ = 0;
  double dRatio_ = 0;
  double dS0New_ = 0;
};

}  // namespace KVNMultiFluidDLL
