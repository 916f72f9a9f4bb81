#pragma once
// The connection's rules that need no window: what kind of instrument the record describes, which
// controls the main window offers while connecting, once connected and when switched off, and the
// texts of the connection's outcomes.

#include <cstdint>
#include <optional>
#include <string>

#include "bus/messaging/failure_text.h"

namespace Mervane {

// The identity numbers of instruments that are only a fieldbus interface.
bool IsInterfaceOnlyIdentNr(std::int32_t lIdentNr);
// The identity numbers this program cannot configure at all.
bool IsUnsupportedIdentNr(std::int32_t lIdentNr);
// A flow meter or controller with a control valve: bit 7 of the sensor type clear, and neither an
// interface nor an unsupported identity.
bool IsControllerInstrument(std::int32_t lIdentNr, std::int32_t lSensorType);

// The stages of the connect switch whose controls differ.
enum class ConnectionStage { kConnecting, kConnected, kSwitchedOff };

// Which controls are enabled in a stage; the demonstration box keeps its state once connected.
struct ControlStates {
  bool bInterfaceList;
  bool bAddressList;
  bool bOpenCommunication;
  bool bCloseCommunication;
  bool bChangeFieldbus;
  bool bProductionTestMode;
  bool bPrintLabel;
  bool bSaveFluidsetFile;
  std::optional<bool> bDemoBox;
};
ControlStates ControlStatesOf(ConnectionStage stage);

// The captions of the connect switch: off, connecting (which may take long when the instrument is
// silent) and connected.
inline constexpr const char* kSwitchCaptionOff = "Press to connect";
inline constexpr const char* kSwitchCaptionConnecting = "Connecting ...";
inline constexpr const char* kSwitchCaptionOn = "Press to disconnect";

// The connection-check timer's intervals in milliseconds: normally, and after the user cancelled
// the check's retry.
inline constexpr int kVerifyIntervalMs = 1000;
inline constexpr int kVerifyIntervalAfterCancelMs = 10000;

// The warning of a connect that failed: a fault of any step, or an instrument not valid.
std::string ReadErrorWarning();
std::string NotSupportedWarning();
// An instrument accepted with a validation text may only have its fluidsets activated.
std::string ActivationOnlyWarning(const std::string& sValidation);
inline constexpr const char* kNoInstrumentsWarning = KVNBusComTalnetDLL::kNoInstrumentsWarning.data();
inline constexpr const char* kNoNeedToOpenText = "No need to open communication in production test mode.";

}  // namespace Mervane
