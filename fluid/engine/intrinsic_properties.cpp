#include "fluid/engine/intrinsic_properties.h"

#include "fluid/engine/library.h"
#include "framework/cls_general.h"

namespace KVNFluid2 {

void IntrinsicProperties::GetCpConst(double& dCpA, double& dCpB, double& dCpC, double& dCpD) const {
  dCpA = record_.cpA;
  dCpB = record_.cpB;
  dCpC = record_.cpC;
  dCpD = record_.cpD;
}

void IntrinsicProperties::GetVpConst(double& dVpA, double& dVpB, double& dVpC, double& dVpD) const {
  dVpA = record_.vpA;
  dVpB = record_.vpB;
  dVpC = record_.vpC;
  dVpD = record_.vpD;
}

void IntrinsicProperties::GetCplConst(double& dCplA, double& dCplB, double& dCplC, double& dCplTn,
                                      double& dCplTx) const {
  dCplA = record_.cplA;
  dCplB = record_.cplB;
  dCplC = record_.cplC;
  dCplTn = record_.cplTn;
  dCplTx = record_.cplTx;
}

void IntrinsicProperties::GetDelConst(double& dDelhg, double& dDelgf) const {
  dDelhg = record_.enthalpyOfFormation;
  dDelgf = record_.gibbsEnergyOfFormation;
}

void IntrinsicProperties::GetLambConst(double& dLambA, double& dLambB, double& dLambC, double& dLambT1,
                                       double& dLambT2) const {
  dLambA = record_.lambdaA;
  dLambB = record_.lambdaB;
  dLambC = record_.lambdaC;
  dLambT1 = record_.lambdaT1;
  dLambT2 = record_.lambdaT2;
}

void IntrinsicProperties::GetMuConst(double& dMuA, double& dMuB, double& dMuC, double& dMuT1,
                                     double& dMuT2) const {
  double dMuD = 0.0;
  GetDynLiqMuConst(dMuA, dMuB, dMuC, dMuD, dMuT1, dMuT2);
}

void IntrinsicProperties::GetDynLiqMuConst(double& dMuA, double& dMuB, double& dMuC, double& dMuD,
                                           double& dMuT1, double& dMuT2) const {
  dMuA = record_.muA;
  dMuB = record_.muB;
  dMuC = record_.muC;
  dMuD = record_.muD;
  dMuT1 = record_.muT1;
  dMuT2 = record_.muT2;
}

std::string IntrinsicProperties::Version() const {
  const auto& general = ThisLibrary().General();
  return general ? general->sVersion() : std::string();
}

}  // namespace KVNFluid2
