#pragma once
// The probes' medium conversion constants (the factor of a fluid by which the probe's conductive
// heater power is divided; 1 for air, nitrogen and oxygen) and their maximum flows per fluid, held
// as data and answered plainly, keyed like the heat-transfer constants by sensor code, sensor
// revision, restriction code (for sensor 451 only) and the fluid name, compared upper-cased and
// untrimmed. What a failure means is for the caller to say, so the probe model and the classic
// sensor library read the same numbers.

#include <cstdint>
#include <optional>
#include <string_view>

namespace KVNSensor2 {

// The unit of every maximum flow of the probes.
inline constexpr const char* kProbeMaxFlowUnit = "ln/min";

// The conversion constant of the fluid for the probe; nothing when no probe row serves the codes
// or the probe's row does not list the fluid. The Zelvo probes give 1 for every name. A cell the
// table leaves empty (the CTA insertion probes for hydrogen and helium) holds -1, as it stands.
std::optional<double> ProbeMediumConversionConstant(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                                    std::int32_t lRestrictionCode,
                                                    std::string_view sFluidName);

// The maximum flow of the fluid for the probe in ln/min; -1 for every probe and fluid the table
// does not hold.
double ProbeMaxFlow(std::int32_t lSensorCode, std::int32_t lSensorRevCode, std::int32_t lRestrictionCode,
                    std::string_view sFluidName);

}  // namespace KVNSensor2
