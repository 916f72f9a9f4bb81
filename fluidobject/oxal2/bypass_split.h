#pragma once
// How a total mass flow divides between a flow sensor and the laminar elements of its bypass: each
// of the N elements takes x with Q = q_sensor + N·x, from the record's bypass constants R1 to R3
// and the fluid's dynamic viscosity.

namespace Oxal2 {

struct BypassSplit {
  double dSensorFlowKgs;
  double dElementFlowKgs;
};

// The root that is 0 for no flow, in VB's arithmetic: error 6 (0 / 0) for R1 or N²·R3 + R2 of 0,
// error 11 for a viscosity of 0 with a flow, error 5 where the flow has no real split or a flow or
// element count is no finite number, error 6 where a NaN or an infinity would come out.
BypassSplit SplitTotalFlow(double dFlowKgs, double dNxP, double dR1, double dR2, double dR3,
                           double dViscosityPas);

}  // namespace Oxal2
