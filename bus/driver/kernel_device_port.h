#pragma once
// The bus through the interface card's kernel device: the card takes the network configuration
// when it opens, and each telegram goes to it with its destination node and sequence number as
// one device-control call; answers are read back the same way. The device's path comes from the
// driver's settings; a name without one, or a device that does not open, is no card.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bus/driver/card_device.h"
#include "bus/driver/card_device_map.h"
#include "bus/driver/driver_core.h"
#include "bus/driver/port.h"

namespace talnet32 {

class KernelDevicePort : public Port {
 public:
  // The card waits this long after its second opening step and after the whole opening.
  static constexpr std::uint32_t kStartMs = 300;
  static constexpr std::uint32_t kSettleMs = 1000;
  // A telegram is written once the card has been free for it within this time, in three tries.
  static constexpr std::uint32_t kBusyLimitMs = 200;
  static constexpr int kWriteTries = 3;
  static constexpr std::size_t kMaxTelegram = 255;

  // `runReceiveTask` takes in waiting answers, so that a card that is full can make room.
  KernelDevicePort(DriverCore& core, const CardDeviceMap& devices, CardDeviceOpener open,
                   std::function<void()> runReceiveTask);

  int Open() override;
  int Close() override;
  int Reopen() override;
  std::uint8_t Frame(const Protocol& telegram, std::uint8_t node) override;
  bool Write() override;
  bool Receive() override;
  bool IsAnswerReady() override { return answerReady_; }
  bool GetAnswerHeader(std::uint8_t& node, std::uint8_t& sequence) override;
  std::uint8_t Unframe(Protocol& answer, std::uint8_t& node) override;
  void ResetReceive() override;
  std::string PortName() const override { return core_.network.deviceName(); }
  bool IsSerial() const override { return false; }

  // Whether the named card device can be opened now: 0 free, 1 in use, -1 absent.
  int Probe(const std::string& deviceName) const;

 private:
  struct Answer {
    std::uint8_t node = 0;
    std::uint8_t sequence = 0;
    std::vector<std::uint8_t> telegram;
    std::uint8_t status = 0;  // the answer of a telegram of length 0
  };

  std::optional<std::size_t> Control(CardControl code, std::span<const std::uint8_t> input = {},
                                     std::span<std::uint8_t> output = {});
  void RunOpeningSteps();
  // Asks the card until it can take a telegram; false when it stayed busy or did not answer.
  bool WaitUntilFree(bool& failed);
  bool SendTransmit();
  // Reads the answer record; none when it holds no answer or one that does not fit its bounds.
  std::optional<Answer> ReadAnswer();

  DriverCore& core_;
  const CardDeviceMap& devices_;
  CardDeviceOpener open_;
  std::function<void()> runReceiveTask_;

  std::unique_ptr<CardDevice> device_;
  std::uint8_t sequence_ = 0;
  std::uint8_t destination_ = 0;
  std::vector<std::uint8_t> transmit_;
  bool answerReady_ = false;
  Answer answer_;
};

}  // namespace talnet32
