#pragma once
// What a simulated instrument holds, word by word, to tell what a faulty run changed in it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "bus/messaging/parameter_table.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace Mervane::testing {

// A text as the instrument keeps it, padded with blanks to its length, without them.
inline std::string WithoutTrailingBlanks(const std::string& sText) {
  return sText.substr(0, sText.find_last_not_of(' ') + 1);
}

// Every word of every fluidset of the node, "2/25[-1]: 65 105 114", and "active: n", the active
// fluidset counted from 0.
inline std::vector<std::string> InstrumentWords(instrument_sim::PtySimulator& simulator,
                                                std::uint8_t bytNode) {
  constexpr int kFluidsets = 9;
  std::vector<std::string> asWords;
  for (int iFluidset = 0; iFluidset < kFluidsets; ++iFluidset) {
    const auto store = simulator.WithSimulator(
        [&](instrument_sim::Simulator& s) { return s.Node(bytNode).FluidsetStore(iFluidset); });
    for (auto [key, abyValue] : store) {
      // The instrument keeps a text padded with blanks to its length: they are no part of its value.
      const auto* row = KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(key.first);
      if (row != nullptr && row->bytParmType == KVNBusComTalnetDLL::ParameterType::kString) {
        while (!abyValue.empty() && abyValue.back() == ' ') abyValue.pop_back();
      }
      std::string sWord = std::to_string(iFluidset + 1) + "/" + std::to_string(key.first) + "[" +
                          std::to_string(key.second) + "]:";
      for (const std::uint8_t byt : abyValue) sWord += " " + std::to_string(byt);
      asWords.push_back(std::move(sWord));
    }
  }
  asWords.push_back("active: " +
                    std::to_string(std::get<std::int64_t>(simulator.GetValue(bytNode, "FluidNr"))));
  return asWords;
}

// The words that differ, "2/25[-1]: 65 105 114 -> 67 51 72 56"; words of both lists by position.
inline std::vector<std::string> ChangedWords(const std::vector<std::string>& asBefore,
                                             const std::vector<std::string>& asAfter) {
  std::vector<std::string> asChanged;
  for (std::size_t i = 0; i < asAfter.size() && i < asBefore.size(); ++i) {
    if (asAfter[i] != asBefore[i])
      asChanged.push_back(asBefore[i] + " ->" + asAfter[i].substr(asAfter[i].find(':') + 1));
  }
  return asChanged;
}

}  // namespace Mervane::testing
