#pragma once
// The properties a fluid object calculates, by the code its property getters pass: the letter
// position of the property in the method and status letters (0 for none), the letter of the
// temperature offset flags that applies to it (0 for none), the conditions it is evaluated at,
// the engine member that answers it and how its value is scaled.

#include <cstdint>
#include <span>
#include <string>

#include "fluidobject/engine_fluid.h"

namespace Oxal3 {

enum class PropertyCode : std::int32_t {
  kVaporPressure = 3,
  kHeatCapacityVolume = 5,
  kViscosityKinematic = 6,
  kVaporEnthalpy = 15,
  kDensity = 16,
  kHeatCapacity = 18,
  kViscosity = 20,
  kThermalCond = 22,
  kMolMass = 25,
  kVaporTemp = 26,
  kDensityActual = 27,
  kDensityCustom = 28,
  kDensityNormal = 29,
  kDensityStandard = 30,
  kHeatCapacitySI = 31,
};

enum class PropertyConditions {
  kNone,
  kActual,
  kDensity,  // the density conditions
  kNormal,   // 273.15 K, 1.01325 bar (a)
  kStandard  // 293.15 K, 1.01325 bar (a)
};

enum class EngineMember {
  kVaporPress,
  kHeatCapVolume,
  kViscosityKinematic,
  kVaporEnthalpy,
  kDensity,
  kHeatCap,
  kViscosity,
  kThermCond,
  kMolMass,
  kVaporTemp
};

enum class PropertyScaling {
  kNone,
  kKilo,        // J to kJ
  kKiloOrKcal,  // J to kJ, and for a gas kJ to kcal
};

struct PropertyRow {
  PropertyCode code;
  int iPosition;
  int iDeltaTLetter;
  PropertyConditions conditions;
  EngineMember member;
  PropertyScaling scaling;
};

// The conditions of the normal and the standard densities.
constexpr double kNormalTempK = 273.15;
constexpr double kStandardTempK = 293.15;
constexpr double kReferencePressBara = 1.01325;

// kJ to kcal: the gas constant in cal/(mol K) over the one in J/(mol K), as the fluidsets of a gas
// instrument keep their heat capacity in kcal/(kg K).
constexpr double kKcalPerKj = 1.9872 / 8.31441;

// A heat capacity as the gas getters (kcal/(kg K)) or the liquid getters (kJ/(kg K)) give it, in
// J/(kg K), as the flow elements' formulas need it.
constexpr double HeatCapacityJkgK(double dGetterValue, bool bGas) {
  return bGas ? dGetterValue * 8.31441 / 1.9872 * 1000 : dGetterValue * 1000;
}

const PropertyRow& FindPropertyRow(PropertyCode code);
// Every row.
std::span<const PropertyRow> PropertyRows();

// Asks the engine member of the row; the pressure is in bar (a), the method carries "bar".
double AskEngine(const PropertyRow& row, EngineFluid& oFluid, double dTempK, double dPressBara,
                 std::string& sMethod, std::string& sPhase);

// The engine's value in the units the fluid object hands out.
double ScaleEngineValue(const PropertyRow& row, double dValue, bool bGas);

}  // namespace Oxal3
