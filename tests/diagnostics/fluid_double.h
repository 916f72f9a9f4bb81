#pragma once
// A fluid as the fluid component gives it to the warning renderer: nitrogen as an ideal gas, with
// the method letters of its calculation string ("N" has no density, "Q" is answered by "F").

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics/fluid_component.h"

namespace diagnostics_test {

class FluidDouble : public KVNDebugDLL::FluidComponent {
 public:
  static constexpr double kMolarMassKgMol = 0.0280134;
  static constexpr double kGasConstant = 8.314462618;

  static double DensityKgm3(double dTempK, double dPressPa) {
    return dPressPa * kMolarMassKgMol / (kGasConstant * dTempK);
  }

  struct Call {
    std::int32_t lUnitTypeCode;
    double dTempK;
    double dPressPa;
  };
  std::vector<Call> calls;

  std::string sName() const override { return "Nitrogen"; }

  double GetUnitTypeConvValue(std::int32_t lUnitTypeCode, double dTempK, double dPressPa,
                              std::string& sCalcInfo, const std::string&) override {
    calls.push_back({lUnitTypeCode, dTempK, dPressPa});
    std::size_t letterAt = 0;
    double density = 0;
    switch (lUnitTypeCode) {
      case 710:
        letterAt = 7;
        density = DensityKgm3(273.15, 101325);
        break;
      case 720:
        letterAt = 8;
        density = DensityKgm3(293.15, 101325);
        break;
      case 730:
        letterAt = 6;
        density = DensityKgm3(dTempK, dPressPa);
        break;
      default:
        return 0;
    }
    const char asked = sCalcInfo.size() >= letterAt ? sCalcInfo[letterAt - 1] : 'N';
    const char used = asked == 'Q' ? 'F' : asked;
    if (sCalcInfo.size() >= letterAt) sCalcInfo[letterAt - 1] = used;
    return used == 'N' ? -1 : density;
  }
};

}  // namespace diagnostics_test
