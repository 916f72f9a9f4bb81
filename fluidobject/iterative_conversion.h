#pragma once
// The conversion with no closed form: the to fluid's flow at which a model of the sensor gives the
// from fluid's value at its flow, found by the secant method with every step logged ("Info" lines
// ending " - Procedurename: FormulaType15"; the failure's text on an "Error" line). At most 200
// evaluations after the two at the from fluid's flow; the elapsed time of a found value is read on
// the bound clock.

#include <cstdint>
#include <functional>
#include <string>

#include "diagnostics/application.h"

namespace Oxal3 {

// A model's answer at one flow: its number (0 when it succeeded), its value and its error text.
struct ModelAnswer {
  std::int16_t iError = 0;
  double dValue = 0;
  std::string sText;
};
using FlowModel = std::function<ModelAnswer(double dFlowKgs)>;

// dNewFlow: the last estimate (the flow itself when both models agree there, 0 when a model fails
// before the search starts). Returns 0, a model's number, or 30 (the value stopped changing), 31 (a
// discontinuity at the end of the budget) or 32 (the budget spent).
std::int16_t SecantSearch(const FlowModel& from, const FlowModel& to, double dFlowKgs, double& dNewFlow,
                          KVNDebugDLL::Application* oDebug);

}  // namespace Oxal3
