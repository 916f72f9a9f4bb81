#include "tools/instrument-sim/flow_units.h"

#include <algorithm>
#include <iterator>

#include "automation/text.h"

namespace instrument_sim {

namespace {

constexpr std::string_view kMassFlow;
constexpr std::string_view kVolumeFlow = "Volume Flow";
constexpr std::string_view kNormalVolumeFlow = "Normal Volume Flow";
constexpr std::string_view kStandardVolumeFlow = "Standard Volume Flow";

constexpr double kPerMinute = 1 / 60.0;
constexpr double kPerHour = 1 / 3600.0;
constexpr double kLitre = 1e-3;
constexpr double kMillilitre = 1e-6;

constexpr FlowUnit kFlowUnits[] = {
    {"kg/s", kMassFlow, 1},
    {"kg/min", kMassFlow, kPerMinute},
    {"kg/h", kMassFlow, kPerHour},
    {"g/s", kMassFlow, 1e-3},
    {"g/min", kMassFlow, 1e-3 * kPerMinute},
    {"g/h", kMassFlow, 1e-3 * kPerHour},
    {"mg/s", kMassFlow, 1e-6},
    {"mg/min", kMassFlow, 1e-6 * kPerMinute},
    {"mg/h", kMassFlow, 1e-6 * kPerHour},
    {"m3/s", kVolumeFlow, 1},
    {"m3/h", kVolumeFlow, kPerHour},
    {"l/min", kVolumeFlow, kLitre* kPerMinute},
    {"l/h", kVolumeFlow, kLitre* kPerHour},
    {"ml/min", kVolumeFlow, kMillilitre* kPerMinute},
    {"ml/h", kVolumeFlow, kMillilitre* kPerHour},
    {"cm3/min", kVolumeFlow, kMillilitre* kPerMinute},
    {"mm3/s", kVolumeFlow, 1e-9},
    {"ul/min", kVolumeFlow, 1e-9 * kPerMinute},
    {"m3n/s", kNormalVolumeFlow, 1},
    {"m3n/h", kNormalVolumeFlow, kPerHour},
    {"ln/min", kNormalVolumeFlow, kLitre* kPerMinute},
    {"ln/h", kNormalVolumeFlow, kLitre* kPerHour},
    {"mln/min", kNormalVolumeFlow, kMillilitre* kPerMinute},
    {"mln/h", kNormalVolumeFlow, kMillilitre* kPerHour},
    {"m3s/s", kStandardVolumeFlow, 1},
    {"m3s/h", kStandardVolumeFlow, kPerHour},
    {"ls/min", kStandardVolumeFlow, kLitre* kPerMinute},
    {"ls/h", kStandardVolumeFlow, kLitre* kPerHour},
    {"slm", kStandardVolumeFlow, kLitre* kPerMinute},
    {"mls/min", kStandardVolumeFlow, kMillilitre* kPerMinute},
    {"mls/h", kStandardVolumeFlow, kMillilitre* kPerHour},
    {"sccm", kStandardVolumeFlow, kMillilitre* kPerMinute},
};

}  // namespace

std::optional<FlowUnit> FindFlowUnit(std::string_view sName) {
  const auto found = std::ranges::find_if(
      kFlowUnits, [&](const FlowUnit& unit) { return automation::EqualsNoCase(unit.sName, sName); });
  if (found == std::end(kFlowUnits)) return std::nullopt;
  return *found;
}

}  // namespace instrument_sim
