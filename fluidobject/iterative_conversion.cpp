#include "fluidobject/iterative_conversion.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "automation/bindings.h"
#include "automation/clock.h"
#include "automation/conversions.h"
#include "fluidobject/conversion_error.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/mod_kvn_functions.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

namespace {

constexpr double kTolerance = 1e-7;
constexpr double kFirstStep = 1.02;
constexpr std::int16_t kMaxEvaluations = 200;
constexpr const char* kProcedure = " - Procedurename: FormulaType15";

std::string Number(double dValue) { return automation::CStr(automation::Variant(dValue)); }

int Sign(double x) { return (x > 0) - (x < 0); }

class SearchLog {
 public:
  explicit SearchLog(KVNDebugDLL::Application* oDebug) : oDebug_(oDebug) {}
  void Info(const std::string& sMessage) const {
    if (oDebug_ != nullptr) oDebug_->LogMsg("Info", sMessage + kProcedure);
  }
  void Error(std::int16_t iError) const {
    if (oDebug_ != nullptr) oDebug_->LogMsg("Error", FlowConversion::GetErrorText(iError) + kProcedure);
  }

 private:
  KVNDebugDLL::Application* oDebug_;
};

// A model call fails on its number, or on its text with 0 as the number.
bool Failed(const ModelAnswer& answer) { return answer.iError != 0 || !answer.sText.empty(); }

}  // namespace

std::int16_t SecantSearch(const FlowModel& from, const FlowModel& to, double dFlowKgs, double& dNewFlow,
                          KVNDebugDLL::Application* oDebug) {
  using namespace conversion_error;
  const SearchLog log(oDebug);
  const auto clock = automation::Current<automation::Clock>();
  const auto t0 = clock->Now();
  double xCur = 0;
  const auto end = [&](std::int16_t iNumber) {
    dNewFlow = xCur;
    if (iNumber != kSuccess) log.Error(iNumber);
    return iNumber;
  };
  double xPrev = dFlowKgs;
  const ModelAnswer target = from(dFlowKgs);
  if (Failed(target)) return end(target.iError);
  ModelAnswer previous = to(dFlowKgs);
  if (Failed(previous)) return end(previous.iError);
  if (std::abs(previous.dValue - target.dValue) < kTolerance) {
    log.Info("OK, Finished succesfully");
    xCur = dFlowKgs;
    return end(kSuccess);
  }
  xCur = kFirstStep * dFlowKgs;
  std::int16_t i = 1;
  for (;;) {
    const ModelAnswer current = to(xCur);
    if (Failed(current)) return end(current.iError);
    log.Info("Seeking: " + Number(target.dValue) + ", Iteration: " + std::to_string(i) +
             ", Value: " + Number(current.dValue));
    ++i;
    if (std::abs(current.dValue - target.dValue) < kTolerance) {
      const double dSeconds = std::chrono::duration<double>(clock->Now() - t0).count();
      log.Info("Value found! Duration = " + modKVNFunctions::FormatDouble(dSeconds, "%#.4G") +
               " sec Result = " + Number(std::floor(xCur / 1e-7) * 1e-7));
      return end(kSuccess);
    }
    if (std::abs(current.dValue - previous.dValue) < kTolerance) return end(kNoChange);
    if (i > kMaxEvaluations) {
      const bool bMovingAway =
          Sign(current.dValue - target.dValue) == Sign(previous.dValue - target.dValue) &&
          std::abs(previous.dValue - target.dValue) < std::abs(current.dValue - target.dValue);
      return end(bMovingAway ? kDiscontinuity : kIterationLimit);
    }
    double xNext = ((xCur - xPrev) * target.dValue + xPrev * current.dValue - xCur * previous.dValue) /
                   (current.dValue - previous.dValue);
    // The estimate stays positive.
    if (xNext < 0) xNext = xCur / 2;
    xPrev = xCur;
    previous = current;
    xCur = xNext;
  }
}

// The sensor tube's heat model of each fluid, searched for the to fluid's flow with the from fluid's
// heat at its flow.
std::int16_t FlowConversion::FormulaType15(const FormulaArguments& args, double& dNewFlow) {
  const framework::TextProcedure procedure(Debug().get(), "FlowConversion", "FormulaType15");
  const auto model = [this, &args](double dHeatCap, double dVisco, double dThermCond) -> FlowModel {
    return [this, &args, dHeatCap, dVisco, dThermCond](double dFlowKgs) {
      ModelAnswer answer;
      answer.sText = CalcSensorModelFlow(dHeatCap, dVisco, dThermCond, dFlowKgs, args.bGasProperties,
                                         answer.iError, answer.dValue);
      return answer;
    };
  };
  return SecantSearch(model(args.dHeatCapFrom, args.dViscoFrom, args.dThermCondFrom),
                      model(args.dHeatCapTo, args.dViscoTo, args.dThermCondTo), args.dMassFlow, dNewFlow,
                      Debug().get());
}

}  // namespace Oxal3
