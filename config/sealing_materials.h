#pragma once
// Which sealing materials withstand a fluid at process conditions. The instrument names its
// materials by letter, one per sealing position (1 the instrument's seals, 2 the plunger seal);
// each letter stands for a material code, and the codes form groups that a fixed fluid table
// gives a maximum temperature and pressure per group.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KVNFluidConfigDLL {

inline constexpr std::int32_t kSealingPositionInstrument = 1;
inline constexpr std::int32_t kSealingPositionPlunger = 2;
// The code of a letter the table does not know; no list of compatible materials holds it.
inline constexpr std::int32_t kUnknownSealingMaterial = -1;
// The code of position 2 on an instrument without a separate plunger seal.
inline constexpr std::int32_t kNoPlungerSeal = 1;
inline constexpr std::size_t kSealingGroups = 3;

// The conditions up to which one material group withstands a fluid: temperature in °C, pressure
// in bar gauge, both inclusive; some hold for the instrument's seals only.
struct SealingGroupLimit {
  double dMaxTemperatureC;
  double dMaxPressureBarg;
  bool bInstrumentPositionOnly;
};

// Fluids named as the table writes them (in capitals), with their limits per group; a group
// without limits does not withstand the fluid at all.
struct SealingFluidRow {
  std::span<const std::string_view> asFluids;
  std::array<std::optional<SealingGroupLimit>, kSealingGroups> aGroups;
};

std::span<const SealingFluidRow> SealingFluidRows();

// The code of one item of the instrument's list of sealing letters, taken as it stands.
std::int32_t SealingMaterialCode(std::string_view sItem);

// The material codes that withstand the fluid at the position, temperature (K) and pressure
// (Pa absolute); a fluid the table does not know gives the single code -1.
std::vector<std::int32_t> CompatibleSealingMaterials(std::int32_t lPosition, std::string_view sFluid,
                                                     double dTemperatureK, double dPressurePa);

// The temperatures (°C) between which the material of the code withstands the fluid at the position
// and pressure (Pa absolute), both inclusive; an end is missing where the material withstands the
// fluid at every temperature. bAtNoTemperature where it withstands the fluid at none at that
// pressure (a material of no group among them), which the check refuses at any temperature. None
// where the table does not know the fluid, which the check does not refuse. dHighestPressurePa is
// the highest pressure at which the material withstands the fluid at some temperature; missing
// where it withstands it at every pressure, or, with bAtNoTemperature, at none.
struct SealingTemperatureSpan {
  std::optional<double> dLowestC;
  std::optional<double> dHighestC;
  bool bAtNoTemperature = false;
  std::optional<double> dHighestPressurePa = std::nullopt;
};
std::optional<SealingTemperatureSpan> SealingTemperatureSpanOf(std::int32_t lPosition, std::int32_t lCode,
                                                               std::string_view sFluid, double dPressurePa);

// The same where the materials of both positions (the codes in position order) meet the fluid: the
// temperatures both withstand it at, and the highest pressure both withstand it at.
std::optional<SealingTemperatureSpan> SealsTemperatureSpanOf(std::span<const std::int32_t> alCodes,
                                                             std::string_view sFluid, double dPressurePa);

// The advice beside a refusal of the check at the temperature (°C) and pressure (bar (a)): where the
// seals of the codes withstand the fluid, and what to change: the temperature into the span they
// withstand it in at that pressure, or the pressure down to where they withstand it (with the
// temperature where that needs a change too). Where they withstand it nowhere, sWhere says that no
// other conditions help and another fluid, and nothing is to be set.
struct SealingAdvice {
  std::string sWhere;
  // "set the fluidset's temperature to 50 °C or below"; "" where nothing helps.
  std::string sSet;
  // The conditions sSet names, at the end of the span it names, to the digits a box shows them with
  // and rounded into the span, so that a box set to them holds conditions the seals withstand; those
  // refused where it names none.
  double dTemperatureC = 0;
  double dPressureBara = 0;
};
// None where the table does not know the fluid or the seals withstand it there.
std::optional<SealingAdvice> SealingAdviceOf(std::span<const std::int32_t> alCodes, const std::string& sFluid,
                                             double dTemperatureC, double dPressureBara);

// The advice as one sentence, a condition to set followed by sTaken, the step that has the program
// use it.
std::string SealingLimitSentence(const SealingAdvice& advice, std::string_view sTaken);

}  // namespace KVNFluidConfigDLL
