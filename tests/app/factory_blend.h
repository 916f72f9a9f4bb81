#pragma once
// A blend the factory named, as the factory leaves it in a fluidset of a simulated instrument: the
// blend's name with 82 % argon and 18 % carbon dioxide by moles (volume conditions 20 °C and
// 1.5 bar (a)) in the fluidset's mixture words; and those words as the instrument keeps them.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/simulator_test_names.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace Mervane::testing {

// The mixture's words: its fraction type (0 volume, 1 mass, 2 mole), its volume conditions
// (temperature in °C and pressure in bar (a)), and each component's fraction (kMixComponentFractionNr)
// and fluid by row.
inline constexpr std::int32_t kMixFractionTypeNr = 346;
inline constexpr std::int32_t kMixVolumeTemperatureNr = 347;
inline constexpr std::int32_t kMixVolumePressureNr = 348;
inline constexpr std::int32_t kMixComponentFluidNr = 351;
inline constexpr int kMixComponents = 5;
inline constexpr std::int64_t kHeldMoleFractions = 2;

inline constexpr const char* kFactoryBlend = "ARCO2 18";
inline const std::vector<std::pair<std::string, double>> kFactoryBlendComponents{{"Ar", 0.82}, {"CO2", 0.18}};

// The words a node keeps for a fluidset's mixture, raw; a fluid name without its trailing blanks,
// as the bus writes an empty text as one blank.
using MixtureWordMap = std::map<std::pair<std::int32_t, int>, instrument_sim::Bytes>;
inline MixtureWordMap MixtureWords(instrument_sim::PtySimulator& simulator, std::uint8_t bytNode,
                                   int iFluidset) {
  auto store = simulator.WithSimulator(
      [&](instrument_sim::Simulator& s) { return s.Node(bytNode).FluidsetStore(iFluidset); });
  std::erase_if(store, [](const auto& cell) {
    return cell.first.first < kMixFractionTypeNr || cell.first.first > kMixComponentFluidNr;
  });
  for (auto& [cell, bytes] : store) {
    while (cell.first == kMixComponentFluidNr && !bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  }
  return store;
}

// The factory's blend written into a fluidset of a node: its name and its mixture words.
inline void GiveFactoryBlend(instrument_sim::PtySimulator& simulator, std::uint8_t bytNode, int iFluidset) {
  simulator.WithSimulator([&](instrument_sim::Simulator& s) {
    instrument_sim::Instrument& node = s.Node(bytNode);
    node.SetValue("FluidName", std::string(kFactoryBlend), {iFluidset});
    node.SetValue(kMixFractionTypeNr, kHeldMoleFractions, {iFluidset});
    node.SetValue(kMixVolumeTemperatureNr, 20.0, {iFluidset});
    node.SetValue(kMixVolumePressureNr, 1.5, {iFluidset});
    for (int iRow = 0; iRow < kMixComponents; ++iRow) {
      const auto component = static_cast<std::size_t>(iRow) < kFactoryBlendComponents.size()
                                 ? kFactoryBlendComponents[static_cast<std::size_t>(iRow)]
                                 : std::pair<std::string, double>{"", 0};
      node.SetValue(kMixComponentFractionNr, component.second, {iFluidset, iRow});
      node.SetValue(kMixComponentFluidNr, component.first, {iFluidset, iRow});
    }
  });
}

}  // namespace Mervane::testing
