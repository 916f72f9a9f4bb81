#include "fluidobject/property_code.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "automation/runtime_error.h"

namespace Oxal3 {
namespace {

using Code = PropertyCode;
using At = PropertyConditions;
using Member = EngineMember;
using Scale = PropertyScaling;

constexpr std::array kRows{
    PropertyRow{Code::kVaporPressure, 0, 0, At::kActual, Member::kVaporPress, Scale::kNone},
    PropertyRow{Code::kHeatCapacityVolume, 0, 0, At::kActual, Member::kHeatCapVolume, Scale::kKiloOrKcal},
    PropertyRow{Code::kViscosityKinematic, 0, 0, At::kActual, Member::kViscosityKinematic, Scale::kNone},
    PropertyRow{Code::kVaporEnthalpy, 0, 0, At::kActual, Member::kVaporEnthalpy, Scale::kKilo},
    PropertyRow{Code::kDensity, 1, 0, At::kDensity, Member::kDensity, Scale::kNone},
    PropertyRow{Code::kHeatCapacity, 2, 1, At::kActual, Member::kHeatCap, Scale::kKiloOrKcal},
    PropertyRow{Code::kViscosity, 3, 2, At::kActual, Member::kViscosity, Scale::kNone},
    PropertyRow{Code::kThermalCond, 4, 3, At::kActual, Member::kThermCond, Scale::kNone},
    PropertyRow{Code::kMolMass, 0, 0, At::kNone, Member::kMolMass, Scale::kNone},
    PropertyRow{Code::kVaporTemp, 0, 0, At::kActual, Member::kVaporTemp, Scale::kNone},
    PropertyRow{Code::kDensityActual, 5, 0, At::kActual, Member::kDensity, Scale::kNone},
    PropertyRow{Code::kDensityCustom, 6, 0, At::kDensity, Member::kDensity, Scale::kNone},
    PropertyRow{Code::kDensityNormal, 7, 0, At::kNormal, Member::kDensity, Scale::kNone},
    PropertyRow{Code::kDensityStandard, 8, 0, At::kStandard, Member::kDensity, Scale::kNone},
    // The heat capacity in J/(kg K): the same engine member, left unscaled.
    PropertyRow{Code::kHeatCapacitySI, 2, 1, At::kActual, Member::kHeatCap, Scale::kNone},
};

}  // namespace

std::span<const PropertyRow> PropertyRows() { return kRows; }

const PropertyRow& FindPropertyRow(PropertyCode code) {
  const auto row =
      std::find_if(kRows.begin(), kRows.end(), [code](const PropertyRow& r) { return r.code == code; });
  if (row == kRows.end())
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, "Oxal3::Fluid");
  return *row;
}

double AskEngine(const PropertyRow& row, EngineFluid& oFluid, double dTempK, double dPressBara,
                 std::string& sMethod, std::string& sPhase) {
  switch (row.member) {
    case Member::kVaporPress:
      return oFluid.CalculateVaporPressPa(dTempK, sMethod);
    case Member::kHeatCapVolume:
      return oFluid.CalculateHeatCapVolumeJkgK(dTempK, dPressBara, sMethod, sPhase);
    case Member::kViscosityKinematic:
      return oFluid.CalculateViscosityKinematicm2s(dTempK, dPressBara, sMethod, sPhase);
    case Member::kVaporEnthalpy:
      return oFluid.CalculateVaporEnthalpyJkg(dTempK, dPressBara, sMethod);
    case Member::kDensity:
      return oFluid.CalculateDensityKgm3(dTempK, dPressBara, sMethod, sPhase);
    case Member::kHeatCap:
      return oFluid.CalculateHeatCapJkgK(dTempK, dPressBara, sMethod, sPhase);
    case Member::kViscosity:
      return oFluid.CalculateViscosityPas(dTempK, dPressBara, sMethod, sPhase);
    case Member::kThermCond:
      return oFluid.CalculateThermCondWmK(dTempK, dPressBara, sMethod, sPhase);
    case Member::kMolMass:
      return oFluid.CalculateMolMassKgMol(sMethod);
    case Member::kVaporTemp:
      return oFluid.CalculateVaporTempK(dPressBara, sMethod);
  }
  return -1;
}

double ScaleEngineValue(const PropertyRow& row, double dValue, bool bGas) {
  switch (row.scaling) {
    case Scale::kNone:
      return dValue;
    case Scale::kKilo:
      return dValue / 1000;
    case Scale::kKiloOrKcal:
      return bGas ? dValue / 1000 * kKcalPerKj : dValue / 1000;
  }
  return dValue;
}

}  // namespace Oxal3
