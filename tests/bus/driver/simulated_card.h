#pragma once
// Test equipment: the interface card's kernel device, played in the test process in front of the
// instrument simulator. Each telegram the driver writes through the card goes to the simulator
// as a frame with the driver's own node and sequence number, and the simulator's answer frames
// come back through the card's answer record. Telegrams for the card's own node (byte 0 of the
// configuration it was loaded with) are the card's: it tells its number of host buffers.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "bus/driver/card_device.h"
#include "bus/driver/network_configuration.h"
#include "tools/instrument-sim/frame_reader.h"
#include "tools/instrument-sim/simulator.h"

namespace talnet32::testing {

class SimulatedCard {
 public:
  SimulatedCard(std::string devicePath, const instrument_sim::SimulatorConfig& bus,
                std::uint8_t hostBuffers = 5);

  // Opens the card as the driver's opener does: the card at its path, busy while it is open;
  // nothing at any other path. The card must outlive what it opens.
  CardDeviceOpening Open(const std::string& path);
  CardDeviceOpener Opener() {
    return [this](const std::string& path) { return Open(path); };
  }

  // Every device-control call the card was given, in order.
  std::vector<CardControl> Controls() const;
  NetworkConfiguration::Bytes LoadedConfiguration() const;
  // Node and sequence number of every telegram written to the card, in order.
  struct Written {
    std::uint8_t node;
    std::uint16_t sequence;
  };
  std::vector<Written> WrittenTelegrams() const;

  // Runs f on the simulator while the driver keeps off the card.
  template <class F>
  decltype(auto) WithSimulator(F&& f) {
    std::lock_guard guard(lock_);
    return f(simulator_);
  }

 private:
  class OpenCard;

  std::optional<std::size_t> Control(CardControl code, std::span<const std::uint8_t> input,
                                     std::span<std::uint8_t> output);
  void Closed();
  void TakeTelegram(std::span<const std::uint8_t> record);
  instrument_sim::Bytes OwnAnswer(const instrument_sim::Bytes& telegram) const;
  std::size_t PutAnswer(std::span<std::uint8_t> output);

  const std::string devicePath_;
  const std::uint8_t hostBuffers_;
  mutable std::mutex lock_;
  bool open_ = false;
  instrument_sim::Simulator simulator_;
  instrument_sim::FrameReader answerReader_;
  std::deque<instrument_sim::Frame> answers_;
  std::vector<CardControl> controls_;
  std::vector<Written> written_;
  NetworkConfiguration::Bytes configuration_{};
};

}  // namespace talnet32::testing
