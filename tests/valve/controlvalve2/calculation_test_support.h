#pragma once
// The valve calculations against a fluid double: the environment of the model's tests, a fluid with
// fixed properties, and the calculations as one-line calls on a valve of the sample look-up
// database.

#include <cmath>
#include <memory>
#include <string>

#include "tests/valve/controlvalve2/fluid_double.h"
#include "tests/valve/controlvalve2/valve_test_environment.h"

namespace KVNControlValve2::testing {

// The Kv of the sample valves' orifice of that diameter.
inline double OrificeKv(double dOrificeM) { return std::pow(dOrificeM / 0.0076, 2); }

class CalculationTest : public ValveTestEnvironment {
 protected:
  static constexpr double kTempK = 293.15;

  std::shared_ptr<Component> Valve(std::int32_t lValveCode) {
    if (!application_) {
      application_ = NewApplication();
      // The look-up database's own warnings at its start are not the calculations'.
      oDebug->ClearWarning();
    }
    return application_->Create(lValveCode, 0);
  }
  double Flow(Component& valve, double dPress1Pa, double dPress2Pa, double dOrificeM, std::string sPhase = "",
              bool bLimitToKvMax = false) {
    return valve.CalculateFlow(kTempK, dPress1Pa, dPress2Pa, dOrificeM, sPhase, sCalcInfo, fluid,
                               bLimitToKvMax);
  }
  double KvForFlow(Component& valve, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                   std::string sPhase = "") {
    return valve.CalculateKvUsingFlow(kTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, fluid);
  }
  double KvOfOrifice(Component& valve, double dPress1Pa, double dPress2Pa, double dOrificeM,
                     std::string sPhase = "") {
    return valve.CalculateKvUsingOrifice(kTempK, dPress1Pa, dPress2Pa, dOrificeM, sPhase, sCalcInfo, fluid);
  }

  double Orifice(Component& valve, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                 std::string sPhase = "") {
    return valve.CalculateOrifice(kTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, fluid);
  }
  double Inlet(Component& valve, double dPress2Pa, double dKv, double dFlowKgs, std::string sPhase = "") {
    return valve.CalculatePress1(kTempK, dPress2Pa, dKv, dFlowKgs, sPhase, sCalcInfo, fluid);
  }
  double Outlet(Component& valve, double dPress1Pa, double dKv, double dFlowKgs, std::string sPhase = "") {
    return valve.CalculatePress2(kTempK, dPress1Pa, dKv, dFlowKgs, sPhase, sCalcInfo, fluid);
  }

  FluidDouble fluid;
  std::string sCalcInfo = "QQQQQQQQ";

 private:
  std::shared_ptr<Application> application_;
};

}  // namespace KVNControlValve2::testing
