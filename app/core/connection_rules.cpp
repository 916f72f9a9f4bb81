#include "app/core/connection_rules.h"

#include <array>

#include "automation/text.h"

namespace Mervane {

namespace {

using automation::kCrLf;
// Bit 7 of the sensor type marks an instrument without control valve.
constexpr std::int32_t kSensorTypeNoValve = 128;

// One row per stage in the order of ConnectionStage.
constexpr std::array<ControlStates, 3> kControlStates{{
    // connecting
    {false, false, false, false, false, true, false, false, false},
    // connected: the demonstration box stays as connecting left it
    {false, false, false, true, true, false, true, true, std::nullopt},
    // switched off
    {true, false, true, false, false, true, false, false, true},
}};

}  // namespace

bool IsInterfaceOnlyIdentNr(std::int32_t lIdentNr) { return lIdentNr == 24 || lIdentNr == 38; }

bool IsUnsupportedIdentNr(std::int32_t lIdentNr) { return lIdentNr >= 0 && lIdentNr <= 2; }

bool IsControllerInstrument(std::int32_t lIdentNr, std::int32_t lSensorType) {
  return (lSensorType & kSensorTypeNoValve) == 0 && !IsInterfaceOnlyIdentNr(lIdentNr) &&
         !IsUnsupportedIdentNr(lIdentNr);
}

ControlStates ControlStatesOf(ConnectionStage stage) {
  return kControlStates.at(static_cast<std::size_t>(stage));
}

std::string ReadErrorWarning() {
  return std::string("Error reading data from the instrument.") + kCrLf +
         "Please verify the communication settings.";
}

std::string NotSupportedWarning() {
  return std::string("The selected instrument is not supported.") + kCrLf + "Please connect a " +
         "flow meter or controller" + ".";
}

std::string ActivationOnlyWarning(const std::string& sValidation) {
  return sValidation + kCrLf + "Only fluidset activation is allowed.";
}

}  // namespace Mervane
