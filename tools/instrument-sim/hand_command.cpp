#include "tools/instrument-sim/hand_command.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <sstream>
#include <vector>

namespace instrument_sim {
namespace {

constexpr long kDefaultBootSeconds = 5;

struct HandCommand {
  std::string_view sName;
  std::string_view sArgument;
  // The argument's range; where it may be left out, the value taken then.
  long lLow;
  long lHigh;
  std::optional<long> lDefault;
  std::string (*run)(Simulator& simulator, long lArgument);
};

std::string PowerUp(Simulator& simulator, long lSeconds) {
  for (Instrument& node : simulator.Nodes()) node.PowerUpAgain(std::chrono::seconds(lSeconds));
  return "powered up again: \"Initreset\" 73 for " + std::to_string(lSeconds) + " s, then 0";
}

std::string SetInitReset(Simulator& simulator, long lValue) {
  for (Instrument& node : simulator.Nodes()) node.SetValue("Initreset", std::int64_t{lValue});
  return "\"Initreset\" set to " + std::to_string(lValue);
}

constexpr HandCommand kCommands[] = {
    {"power-up", "SECONDS", 0, 3600, kDefaultBootSeconds, PowerUp},
    {"initreset", "VALUE", 0, 255, std::nullopt, SetInitReset},
};

std::optional<long> NumberIn(std::string_view sText, long lLow, long lHigh) {
  long lValue = 0;
  const auto [end, error] = std::from_chars(sText.data(), sText.data() + sText.size(), lValue);
  if (error != std::errc{} || end != sText.data() + sText.size() || lValue < lLow || lValue > lHigh)
    return std::nullopt;
  return lValue;
}

std::string Usage() {
  std::string sUsage = "commands:";
  for (const HandCommand& command : kCommands) {
    const std::string sArgument(command.sArgument);
    sUsage.append(" ")
        .append(command.sName)
        .append(" ")
        .append(command.lDefault ? "[" + sArgument + "]" : sArgument);
    sUsage.append(";");
  }
  sUsage.pop_back();
  return sUsage;
}

}  // namespace

std::string RunHandCommand(Simulator& simulator, std::string_view sLine) {
  std::istringstream words{std::string(sLine)};
  std::vector<std::string> asWords;
  for (std::string sWord; words >> sWord;) asWords.push_back(sWord);
  if (asWords.empty() || asWords.size() > 2) return Usage();
  for (const HandCommand& command : kCommands) {
    if (asWords[0] != command.sName) continue;
    const std::optional<long> lArgument =
        asWords.size() == 2 ? NumberIn(asWords[1], command.lLow, command.lHigh) : command.lDefault;
    if (!lArgument) {
      return std::string(command.sName) + " takes " + std::string(command.sArgument) + " from " +
             std::to_string(command.lLow) + " to " + std::to_string(command.lHigh) + ", not \"" +
             (asWords.size() == 2 ? asWords[1] : std::string()) + "\"";
    }
    return command.run(simulator, *lArgument);
  }
  return "unknown command \"" + asWords[0] + "\"; " + Usage();
}

}  // namespace instrument_sim
