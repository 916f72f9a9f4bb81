#pragma once
// Steps on a fluid of a flow element that are all attempted whatever fails: each failing step is
// reported through the procedure and its text replaces the text of the one before, so the last
// failure's text is the result. Also the one sequence that makes a fluid the norm fluid of a
// working fluid: "AiR" for a gas instrument, else "H2O", at 20 °C and 1.01325 bar (a), its density
// conditions 0 °C and 1.01325 bar (a), its flow in kg/s, with the working fluid's heater offset.

#include <memory>
#include <string>

#include "automation/runtime_error.h"
#include "fluidobject/fluid.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

// The fluid, or run-time error 91 for a missing one.
Fluid& HeldFluid(const std::shared_ptr<Fluid>& oFluid);

class FluidSteps {
 public:
  FluidSteps(const framework::TextProcedure& procedure, const std::shared_ptr<Fluid>& oTarget)
      : procedure_(procedure), oTarget_(oTarget) {}

  template <typename Step>
  FluidSteps& operator()(Step&& step) {
    framework::Step(
        sText_, [&] { step(HeldFluid(oTarget_)); },
        [&](const automation::RuntimeError& failure) { return procedure_.Error(failure); });
    return *this;
  }
  // A member that reports its failure as a text.
  template <typename Step>
  FluidSteps& Text(Step&& step) {
    return (*this)([&](Fluid& target) {
      if (const std::string sFailure = step(target); !sFailure.empty()) {
        throw automation::RuntimeError(automation::error::kInvalidProcedureCall, "Fluid", sFailure);
      }
    });
  }
  const std::string& sText() const { return sText_; }

 private:
  const framework::TextProcedure& procedure_;
  const std::shared_ptr<Fluid>& oTarget_;
  std::string sText_;
};

// Makes oNormFluid the norm fluid of oFluid; the last failure's text, "" when every step passed.
std::string SetNormFluidSteps(const framework::TextProcedure& procedure,
                              const std::shared_ptr<Fluid>& oNormFluid, const std::shared_ptr<Fluid>& oFluid);

}  // namespace Oxal3
