/*
 * Stands in for the real property engine in tests. A fluid object obtains the shared fluid through
 * one of the CreateName overloads, and its property requests then look up an answer by member
 * name, log the call and either throw or return the prepared value. Tests steer and inspect this
 * through public fields, so an answer has to be in place before the request that should receive
 * it. The log grows with each logged call until a test clears it.
 */
#pragma once
// A fluid-property engine that records what a fluid object asks and answers what the test set:
// per member a value (or a failure), the method letter and the phase it writes back.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"
#include "fluidobject/engine_fluid.h"
#include "fluidobject/fluid_engine.h"

namespace Oxal3::testing {

// Holds the arguments as they arrived, before any write-back. A quantity the member does not take
// stays 0 or empty, so CalculateVaporTempK logs temperature 0.
struct EngineCall {
  std::string sMember;
  double dTempK = 0;
  double dPress = 0;
  std::string sMethod;
  std::string sPhase;
};

// An entry made only to change the letter or phase still returns 0, whereas a member with no entry
// returns 1. Set dValue too when the caller needs a nonzero result.
struct EngineAnswer {
  double dValue = 0;
  std::string sMethod = "F";  // written back
  std::string sPhase = "g";   // written back; for CalculatePhase the phase returned
  // When set, it wins over the other fields: the call is logged, then thrown, and the caller's
  // letter and phase stay unchanged.
  std::optional<automation::RuntimeError> failure;
};

class EngineFluidDouble : public EngineFluid {
 public:
  std::string sName() const override { return name; }
  std::string sLongName() const override { return longName; }
  std::shared_ptr<KVNFluid2::IntrinsicProperties> oOxal23IntrinsicProperties() override { return nullptr; }
  std::int32_t lOxal23LastPelorixError() const override { return lastError; }
  double CalculateDensityKgm3(double t, double p, std::string& m, std::string& ph) override {
    return Answer("CalculateDensityKgm3", t, p, m, &ph);
  }
  double CalculateHeatCapJkgK(double t, double p, std::string& m, std::string& ph) override {
    return Answer("CalculateHeatCapJkgK", t, p, m, &ph);
  }
  double CalculateHeatCapVolumeJkgK(double t, double p, std::string& m, std::string& ph) override {
    return Answer("CalculateHeatCapVolumeJkgK", t, p, m, &ph);
  }
  double CalculateViscosityPas(double t, double p, std::string& m, std::string& ph) override {
    return Answer("CalculateViscosityPas", t, p, m, &ph);
  }
  double CalculateViscosityKinematicm2s(double t, double p, std::string& m, std::string& ph) override {
    return Answer("CalculateViscosityKinematicm2s", t, p, m, &ph);
  }
  double CalculateThermCondWmK(double t, double p, std::string& m, std::string& ph) override {
    return Answer("CalculateThermCondWmK", t, p, m, &ph);
  }
  double CalculateVaporEnthalpyJkg(double t, double p, std::string& m) override {
    return Answer("CalculateVaporEnthalpyJkg", t, p, m, nullptr);
  }
  double CalculateVaporPressPa(double t, std::string& m) override {
    return Answer("CalculateVaporPressPa", t, 0, m, nullptr);
  }
  double CalculateVaporTempK(double p, std::string& m) override {
    return Answer("CalculateVaporTempK", 0, p, m, nullptr);
  }
  double CalculateMolMassKgMol(std::string& m) override {
    return Answer("CalculateMolMassKgMol", 0, 0, m, nullptr);
  }
  // Bypasses Answer because the result is text: dValue is ignored and the method letter is not
  // written back.
  std::string CalculatePhase(double t, double p, std::string& m) override {
    const EngineAnswer& answer = AnswerOf("CalculatePhase");
    calls.push_back({"CalculatePhase", t, p, m, {}});
    if (answer.failure) Fail(*answer.failure);
    return answer.sPhase;
  }
  // Does not consult the answers, so it cannot be made to fail. The log has no slot for the
  // density, which is kept in specifiedDensity, and the ignore flag travels in the method field.
  void SetSpecifiedDensityKgm3(double t, double p, const std::string& ph, double d, bool bIgnore) override {
    calls.push_back({"SetSpecifiedDensityKgm3", t, p, bIgnore ? "ignore" : "", ph});
    specifiedDensity = d;
  }
  void ResetSpecifiedDensities() override {
    calls.push_back({"ResetSpecifiedDensities", 0, 0, {}, {}});
    specifiedDensity = -1;
  }
  std::shared_ptr<KVNFluid2::Component> oComponent() const override { return nullptr; }

  // The members asked, in order, with what they were asked.
  std::vector<EngineCall> calls;
  // Keys must match the logged member names exactly; a misspelt key silently leaves the default
  // answer in force.
  std::map<std::string, EngineAnswer> answers;  // by member; a member without one answers 1
  std::string name = "Double";
  std::string longName = "Double fluid";
  // Fail does not update this, so a test that needs a code beside a failure sets both.
  std::int32_t lastError = 0;
  double specifiedDensity = -1;  // the one density set, -1 for none
  // Where the engine holds the errors it raises, as the real one does.
  KVNDebugDLL::Application* debug = nullptr;

  std::vector<std::string> Members() const {
    std::vector<std::string> members;
    for (const EngineCall& call : calls) members.push_back(call.sMember);
    return members;
  }

 private:
  // The error is stored before the throw, since nothing after it runs. With no debug object it
  // only throws.
  [[noreturn]] void Fail(const automation::RuntimeError& failure) const {
    if (debug != nullptr) debug->SetError(failure);
    throw failure;
  }
  const EngineAnswer& AnswerOf(const std::string& sMember) {
    // Static because a reference to it is returned; an ordinary local would dangle.
    static const EngineAnswer kDefault{1, "F", "g", std::nullopt};
    const auto found = answers.find(sMember);
    return found == answers.end() ? kDefault : found->second;
  }
  double Answer(const char* sMember, double t, double p, std::string& m, std::string* ph) {
    const EngineAnswer& answer = AnswerOf(sMember);
    // Logged before the failure check and the write-back, so refused calls appear too, with the
    // caller's original letter and phase.
    calls.push_back({sMember, t, p, m, ph != nullptr ? *ph : std::string()});
    if (answer.failure) Fail(*answer.failure);
    m = answer.sMethod;
    if (ph != nullptr) *ph = answer.sPhase;
    return answer.dValue;
  }
};

// An engine whose every fluid is the one double.
class FluidEngineDouble : public FluidEngine {
 public:
  std::vector<std::string> FindName(const std::string& sFilter, bool /*bExactMatch*/) override {
    return {sFilter};
  }
  std::shared_ptr<EngineFluid> CreateName(std::string& /*sFluid*/,
                                          const std::string& /*sCustomName*/) override {
    // Hands out the same object each time, so several fluids share one log and one set of answers.
    return fluid;
  }
  std::shared_ptr<EngineFluid> CreateName(std::string& /*sFluid*/, std::int32_t& lMixType,
                                          std::vector<std::string>& asFluid, std::vector<double>& adFraction,
                                          double& /*dTempK*/, double& /*dPressPa*/,
                                          const std::string& /*sCustomName*/) override {
    // Reports no mixture parts by emptying both lists, whatever the caller passed in; temperature
    // and pressure keep their values.
    lMixType = 0;
    asFluid.clear();
    adFraction.clear();
    return fluid;
  }
  std::string sPelorixVersion() const override { return "V9.99"; }
  std::string sPelorixDatabaseVersion() const override { return "D9.99"; }

  std::shared_ptr<EngineFluidDouble> fluid = std::make_shared<EngineFluidDouble>();
};

}  // namespace Oxal3::testing
