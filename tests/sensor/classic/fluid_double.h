#pragma once
// A fluid for the classic sensor library's tests whose properties are functions the test sets
// (ideal air and constant transport properties unless changed), each with the method letter and
// phase it gives back and an optional error text. It records every call ("density 293.15 300000 Q").

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "sensor/classic/fluid.h"

namespace KVNSensor::testing {

class FluidDouble : public Fluid {
 public:
  using Property = std::function<double(double dTempK, double dPressPa)>;
  struct Answer {
    Property value;
    std::string letter = "S";
    std::string error;  // returned instead of a value when not empty
  };

  static Answer Constant(double dValue) {
    Answer answer;
    answer.value = [dValue](double, double) { return dValue; };
    return answer;
  }

  std::string name = "AiR";
  std::string phase = "g";
  std::map<std::string, Answer> answers{
      {"density", Constant(0)},
      {"viscosity", Constant(1.8e-5)},
      {"heatcap", Constant(1005.0)},
      {"thermcond", Constant(0.026)},
  };
  std::vector<std::string> calls;

  FluidDouble() {
    // Ideal air.
    answers["density"].value = [](double dTempK, double dPressPa) {
      return dPressPa * 0.0289647 / (8.314462618 * dTempK);
    };
  }

  std::string sFluid() const override { return name; }
  std::string CalculateDensity(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                               double& dValue) override {
    return Ask("density", dTempK, dPressPa, sMethod, sPhase, dValue);
  }
  std::string CalculateViscosity(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                                 double& dValue) override {
    return Ask("viscosity", dTempK, dPressPa, sMethod, sPhase, dValue);
  }
  std::string CalculateHeatCap(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                               double& dValue) override {
    return Ask("heatcap", dTempK, dPressPa, sMethod, sPhase, dValue);
  }
  std::string CalculateThermCond(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                                 double& dValue) override {
    return Ask("thermcond", dTempK, dPressPa, sMethod, sPhase, dValue);
  }

 private:
  std::string Ask(const std::string& sWhat, double dTempK, double dPressPa, std::string& sMethod,
                  std::string& sPhase, double& dValue) {
    calls.push_back(sWhat + " " + automation::CStr(automation::Variant(dTempK)) + " " +
                    automation::CStr(automation::Variant(dPressPa)) + " " + sMethod);
    const Answer& answer = answers.at(sWhat);
    if (!answer.error.empty()) return answer.error;
    sMethod = answer.letter;
    sPhase = phase;
    dValue = answer.letter == "N" ? -1.0 : answer.value(dTempK, dPressPa);
    return "";
  }
};

}  // namespace KVNSensor::testing
