#pragma once
// The initial density dependence of a gas's viscosity, eta = eta0 (1 + B_eta rho + ...), by the
// theory of Rainwater and Friend for the Lennard-Jones potential (Phys. Rev. A 36 (1987) 4062),
// in the form fitted by Vogel, Kuechenmeister, Bich and Laesecke (J. Phys. Chem. Ref. Data 27
// (1998) 947) for reduced temperatures 0.3 to 100. Unlike a density correction fitted to dense
// fluids, it follows the sign change of B_eta: negative for vapours, positive near twice the well
// depth and falling back towards zero for gases far above their critical temperature.

namespace pelorix {

// The reduced temperature T / (epsilon/k) at which B_eta is largest (0.717 sigma^3 N_A).
constexpr double kLargestViscosityVirialReducedT = 2.165;

// B_eta in m3/mol from the Lennard-Jones diameter (nm) and well depth (K).
double SecondViscosityVirialM3Mol(double temperatureK, double sigmaNm, double epsilonOverKK);

// The share, 0 to 1, of a density correction whose first-order term `fittedFirstOrderM3Mol` is the
// same at every temperature that agrees with B_eta: all of it up to the temperature where B_eta is
// largest; above, B_eta over the smaller of that term and B_eta's largest value, so that the share
// falls from 1 without a step. A fitted term of 0 or less is left whole.
double FirstOrderShare(double temperatureK, double sigmaNm, double epsilonOverKK,
                       double fittedFirstOrderM3Mol);

}  // namespace pelorix
