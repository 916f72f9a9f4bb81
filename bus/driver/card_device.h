#pragma once
// The interface card's kernel device as the driver drives it: device-control calls, each with an
// input and an output buffer. The system's device and the tests' simulated card implement it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace talnet32 {

// The device-control codes of the card device.
enum class CardControl : std::uint32_t {
  kPrepare = 0x9C41A800,            // first opening step; input 2 bytes: 0
  kStart = 0x9C41A804,              // second opening step; the card needs 300 ms after it
  kSetState = 0x9C41A808,           // input 2 bytes: 2; third opening step, and closing
  kLoadConfiguration = 0x9C41A80C,  // input: the 7 network configuration bytes
  kFinishOpening = 0x9C416814,      // last opening step; output 280 bytes, not used
  kQueryBusy = 0x9C416840,          // output 1 byte: non-zero while no telegram can be taken
  kWriteTelegram = 0x9C41A844,      // input: the write record below
  kReadAnswer = 0x9C416850,         // output: the answer record below
};

// Layout of the records; multi-byte fields are little-endian.
namespace card_record {
// Write: destination node, sequence and length (16 bits each), then the telegram bytes.
inline constexpr std::size_t kWriteNodeAt = 0;
inline constexpr std::size_t kWriteSequenceAt = 2;
inline constexpr std::size_t kWriteLengthAt = 4;
inline constexpr std::size_t kWriteTelegramAt = 6;
// Answer: result (16 bits, 0 = no answer), node (16 bits), sequence (8 bits), one spare byte,
// length (16 bits), then the telegram bytes or, with length 0, one status byte.
inline constexpr std::size_t kAnswerResultAt = 0;
inline constexpr std::size_t kAnswerNodeAt = 2;
inline constexpr std::size_t kAnswerSequenceAt = 4;
inline constexpr std::size_t kAnswerLengthAt = 6;
inline constexpr std::size_t kAnswerTelegramAt = 8;
inline constexpr std::size_t kAnswerCapacity = 280;
// The output of the last opening step.
inline constexpr std::size_t kFinishOpeningCapacity = 280;

inline std::uint16_t WordAt(std::span<const std::uint8_t> record, std::size_t at) {
  return static_cast<std::uint16_t>(record[at] | (record[at + 1] << 8));
}
inline void PutWord(std::span<std::uint8_t> record, std::size_t at, std::uint16_t value) {
  record[at] = static_cast<std::uint8_t>(value & 0xFF);
  record[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
}  // namespace card_record

class CardDevice {
 public:
  // Closes the device.
  virtual ~CardDevice() = default;
  // One device-control call: the number of bytes it wrote into `output`, or none when it failed.
  virtual std::optional<std::size_t> Control(CardControl code, std::span<const std::uint8_t> input,
                                             std::span<std::uint8_t> output) = 0;
};

struct CardDeviceOpening {
  // None when the device did not open.
  std::unique_ptr<CardDevice> device;
  // It did not open because someone has it open.
  bool busy = false;
};

// Opens the card device at a path for this process alone.
using CardDeviceOpener = std::function<CardDeviceOpening(const std::string& path)>;

}  // namespace talnet32
