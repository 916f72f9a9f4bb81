#pragma once
// The constants of a fluid as the fluid-property library keeps them (IntrinsicProperties): critical
// data, the coefficient sets of its correlations and its temperature range, in the library's units.
// The fluid component fills it once from the library's intrinsic record.

#include <string>

#include "platform/pelorix/pelorix.h"

namespace KVNFluid2 {

class IntrinsicProperties {
 public:
  // For the fluid component: the record the library filled for the fluid's handle.
  void Fill(const PelorixIntrinsic& record) { record_ = record; }

  double dBoilingPoint() const { return record_.boilingPointK; }
  double dCriticalTemp() const { return record_.criticalTemperatureK; }
  double dCriticalPress() const { return record_.criticalPressureBar; }
  double dOmega() const { return record_.acentricFactor; }
  double dMolMass() const { return record_.molarMassKgMol; }
  double dCriticalVolume() const { return record_.criticalVolumeM3Mol; }
  double dCriticalZ() const { return record_.criticalCompressibility; }
  double dDipoleMoment() const { return record_.dipoleMomentDebye; }
  double dEpsK() const { return record_.epsilonOverKK; }
  double dSig() const { return record_.sigmaAngstrom; }
  double dKappa() const { return record_.associationFactor; }
  double dTmin() const { return record_.lowestTemperatureK; }
  double dTmax() const { return record_.highestTemperatureK; }
  double dRadius() const { return record_.radiusOfGyration; }
  double dkappaRadius() const { return record_.kappaRadius; }
  // All 11 characters of the field, trailing blanks or NULs included.
  std::string sFlags() const { return std::string(record_.flags, sizeof record_.flags); }

  void GetCpConst(double& dCpA, double& dCpB, double& dCpC, double& dCpD) const;
  void GetVpConst(double& dVpA, double& dVpB, double& dVpC, double& dVpD) const;
  void GetCplConst(double& dCplA, double& dCplB, double& dCplC, double& dCplTn, double& dCplTx) const;
  void GetDelConst(double& dDelhg, double& dDelgf) const;
  void GetLambConst(double& dLambA, double& dLambB, double& dLambC, double& dLambT1, double& dLambT2) const;
  // The liquid viscosity coefficients without D.
  void GetMuConst(double& dMuA, double& dMuB, double& dMuC, double& dMuT1, double& dMuT2) const;
  void GetDynLiqMuConst(double& dMuA, double& dMuB, double& dMuC, double& dMuD, double& dMuT1,
                        double& dMuT2) const;
  // The version of this library.
  std::string Version() const;

 private:
  PelorixIntrinsic record_{};
};

}  // namespace KVNFluid2
