#pragma once
// The capability word: which parameters the connected instrument has, found by probing it once
// after connecting. The caller keeps the word and hands it to every later fluidset,
// instrument-record and Coriolis operation, which choose the parameters they touch by its bits.
// It is not the instrument's own "InstrumentProperties" value.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "bus/messaging/i_conversation.h"

namespace KVNMultiFluidWriteFB {

class CapabilityWord {
 public:
  // Each bit is set when its probe finds the parameter present.
  static constexpr std::int32_t kPolynomial = 0x001;     // "Polycnst B"
  static constexpr std::int32_t kCurveTable = 0x002;     // "LookI"
  static constexpr std::int32_t kCurveUnitName = 0x004;  // "LUTUnitName"
  // "InstrumentProperties", unless of the three bits above only kCurveTable is set.
  static constexpr std::int32_t kPropertiesWord = 0x008;
  // With kCurveUnitName: "InstrumentProperties" has its bit 3 set and its bit 0 clear.
  static constexpr std::int32_t kPropertiesBit3WithoutBit0 = 0x010;
  static constexpr std::int32_t kMeasuredRestriction = 0x020;           // "MeasuredRestriction"
  static constexpr std::int32_t kTemperaturePotmeter = 0x040;           // "TemperaturePotmeter"
  static constexpr std::int32_t kSensorCalibrationTemperature = 0x080;  // number 300
  static constexpr std::int32_t kHardwareId = 0x100;                    // number 326
  static constexpr std::int32_t kParameter345 = 0x200;                  // number 345
  // With kParameter345: number 352 takes the text "Ne".
  static constexpr std::int32_t kParameter352TakesNe = 0x400;

  // Of the first three probes only "LookI" present: an instrument with a 15-row curve table and
  // no polynomial, treated apart by the fluidset and instrument-record transfers.
  static bool IsLutOnly(std::int32_t lInstrProp) {
    return (lInstrProp & (kPolynomial | kCurveTable | kCurveUnitName)) == kCurveTable;
  }

  // Whether the probe of parameter 352 may write its test text into the active fluidset. A caller
  // that may not write into that fluidset yet leaves the probe out, and kParameter352TakesNe clear.
  enum class TextProbe { kWriteAndPutBack, kLeaveOut };

  // A line lost between the probe's write of its test text and the put-back leaves the test text in
  // the fluidset: the caller that keeps a record of it is told the text read before the test text
  // goes out, and that it is back, and gives the text an earlier probe so cut short left noted, which
  // goes back where the probe reads its own test text.
  struct TextProbeNotes {
    std::optional<std::string> sLeftBefore;
    std::function<void(const std::string& sText)> note;
    std::function<void()> back;
  };

  // Probes the instrument and builds the word from nothing. A probe that fails in any way (no
  // conversation, a parameter the table lacks, no answer) leaves its bit clear; nothing fails.
  // Parameter 352 is written only when it could be read, and gets back the text it had.
  static std::int32_t Determine(KVNBusComTalnetDLL::IConversation* oCommunication,
                                TextProbe textProbe = TextProbe::kWriteAndPutBack,
                                const TextProbeNotes& notes = {});
};

}  // namespace KVNMultiFluidWriteFB
