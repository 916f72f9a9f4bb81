#pragma once
// The gain of a flow controller's PI loop from its valve: the orifice sets how strongly the valve
// acts, the ratio of the fluid's to the valve's maximum flow how much of that range the fluid
// uses, and the integral time scales the result.

#include <optional>

namespace KVNMultiFluidDLL {

// Kp for an orifice in mm, the fluid's and the valve's maximum flows (kg/s) and the integral time
// Ti (s); nothing when the orifice and the flow ratio give no positive opening term. A valve flow
// of 0 raises error 11.
std::optional<double> ControllerGainKp(double dOrificeMm, double dMaxFlowFluidKgs, double dMaxFlowValveKgs,
                                       double dPIDTi);

}  // namespace KVNMultiFluidDLL
