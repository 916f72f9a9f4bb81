#pragma once
// What is library-wide in KVNFluid2: its framework library object, its product name (the source of
// its user errors and warnings), the numbers of those, and the version texts of the fluid-property
// library that every Application of the process shares.

#include <cstdint>
#include <string>

#include "framework/library.h"

namespace KVNFluid2 {

inline constexpr const char* kProductName = "KVNFluid2";

// User errors (source kProductName).
inline constexpr std::int32_t kErrMixtureMixedPhases = 600;
inline constexpr std::int32_t kErrMixturePhaseMissing = 601;
inline constexpr std::int32_t kErrMixtureProperty = 602;
inline constexpr std::int32_t kErrVaporPressureNotPositive = 604;
inline constexpr std::int32_t kErrVaporPressureTooHigh = 605;
inline constexpr std::int32_t kErrVaporTempNotPositive = 606;
inline constexpr std::int32_t kErrVaporTempBelowPole = 607;
inline constexpr std::int32_t kErrPressureTooLow = 608;
inline constexpr std::int32_t kErrPressureTooHigh = 609;
inline constexpr std::int32_t kErrTempTooLow = 610;
inline constexpr std::int32_t kErrTempTooHigh = 611;
inline constexpr std::int32_t kErrMixtureText = 612;
inline constexpr std::int32_t kErrFluidChangeFailed = 613;
inline constexpr std::int32_t kErrFluidNotInDatabase = 615;
inline constexpr std::int32_t kErrMultipleFluids = 616;

// Warnings (source kProductName), with their levels.
inline constexpr std::int32_t kWarnHandleFailed = 601;       // level 0
inline constexpr std::int32_t kWarnMixtureComponent = 602;   // level 0
inline constexpr std::int32_t kWarnMixtureNameLength = 603;  // level 0
inline constexpr std::int32_t kWarnMixtureFraction = 604;    // level 0
inline constexpr std::int32_t kWarnMixtureSum = 605;         // level 0
inline constexpr std::int32_t kWarnHandlesRunningOut = 613;  // level 1
inline constexpr std::int32_t kWarnPhaseDiffers = 614;       // level 1

// Component types of the look-up database.
inline constexpr std::int32_t kCompTypeFluid = 100;
inline constexpr std::int32_t kCompTypeFluidProperty = 110;

// The version texts of the fluid-property library: empty until one is loaded, "#N/A" after a
// failed load.
struct PelorixVersions {
  std::string sPelorixVersion;
  std::string sPelorixDatabaseVersion;
};
PelorixVersions& SharedPelorixVersions();

framework::Library& ThisLibrary();

}  // namespace KVNFluid2
