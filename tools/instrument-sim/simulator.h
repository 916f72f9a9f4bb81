#pragma once
// The instrument side of the RS232 line: the converter and the instrument nodes behind it.
// Pure over bytes: what the host wrote goes in, the answers come out as the writes to make,
// each with the pause before it. No clock, no thread; the pty transport runs it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "tools/instrument-sim/fault.h"
#include "tools/instrument-sim/fieldbus_interface.h"
#include "tools/instrument-sim/frame_reader.h"
#include "tools/instrument-sim/instrument.h"

namespace instrument_sim {

// The node address under which the host asks the converter for its own configuration.
inline constexpr std::uint8_t kConverterQueryNode = 128;

// The instrument every node plays: the gas controller (gas_controller.h) or the family instrument
// (family_controller.h).
enum class Role { kGasController, kFamilyController };

struct SimulatorConfig {
  // The node that carries the RS232 converter; the host talks to it after its configuration
  // exchange. 0 plays a converter that has no address yet.
  std::uint8_t bytConverterAddress = 3;
  // Further instrument nodes on the bus behind the converter.
  std::vector<std::uint8_t> abyMoreNodes;
  // Telegrams the converter can hold at once; the host sizes its slots from it.
  std::uint8_t bytHostBuffers = 5;
  Role role = Role::kGasController;
  // The fieldbus interface every node carries besides its RS232 line (fieldbus_interface.h).
  Fieldbus fieldbus = Fieldbus::kNone;
};

// One write to make, after waiting `delay` from the previous write.
struct Emission {
  std::chrono::milliseconds delay{0};
  Bytes abyBytes;

  friend bool operator==(const Emission&, const Emission&) = default;
};

class Simulator {
 public:
  explicit Simulator(SimulatorConfig config = {});

  std::vector<Emission> HandleBytes(std::span<const std::uint8_t> bytes);
  std::vector<Emission> HandleFrame(const Frame& request);

  // The node at an address; throws std::out_of_range when there is none.
  Instrument& Node(std::uint8_t bytAddress);
  Instrument* FindNode(std::uint8_t bytAddress);
  Instrument& Converter();
  // Every node, the converter's first.
  std::deque<Instrument>& Nodes() { return nodes_; }
  // Adds an instrument node; throws std::invalid_argument when the address is taken or not 1 to 125.
  Instrument& AddNode(std::uint8_t bytAddress);

  void InjectFault(const Fault& fault);
  void ClearFaults();
  // Every node's time moves on by `elapsed` (Instrument::LetTimePass): the pty transport lets the
  // time pass that passed between the host's requests, a test the time its program waited.
  void LetTimePass(Instrument::Duration elapsed);
  // Every node as the configuration made it, with no fault, no frame received and no answer held
  // back: what a test that shares the simulator starts from. A converter keeps the address the host
  // gave it, since the host does not give it again.
  void Reset();
  // A line stopped by a fault (LineAfter::kStopped) goes on: the requests it kept are carried out
  // in order, unanswered.
  void Resume();
  // As Resume, but only the request the line stopped on is carried out and the later ones are
  // dropped: the host died waiting for its answer, and what the instrument holds then does not
  // depend on how long the host waited before it died (a retry, the next step of its work).
  void ResumeWithTheFirstKeptOnly();
  // Whether a fault stopped the line and it was not resumed since.
  bool bStopped() const { return bStopped_; }

  // Every frame the host sent that could be read, in order.
  const std::vector<Frame>& ReceivedFrames() const { return received_; }
  // Told of every frame the host sent that could be read, as it is read and before it is answered,
  // on the thread that hands the simulator the host's bytes: a test judges what the host showed at
  // that very telegram, the last one before the host closed the line too.
  void ObserveReceivedFrames(std::function<void(const Frame&)> observer) { observer_ = std::move(observer); }
  void ClearReceivedFrames() { received_.clear(); }
  std::size_t RefusedFrameCount() const { return reader_.RefusedCount(); }

 private:
  Instrument* Target(const Frame& request, const ParseResult& parsed);
  Frame Answer(const Frame& request, const ParseResult& parsed);
  Bytes AnswerTelegram(Instrument& node, const HostTelegram& telegram, std::size_t uLength);
  void ApplyAddressChange(Instrument& node);
  Instrument& Equipped(Instrument& node) const;
  // The converter's node at that address and the further nodes of the configuration.
  void MakeNodes(std::uint8_t bytConverterAddress);
  std::vector<Fault> TakeFaults(const Frame& request, const ParseResult& parsed);
  std::vector<Emission> Emit(const Frame& answer, const std::vector<Fault>& faults);

  SimulatorConfig config_;
  FrameReader reader_;
  std::deque<Instrument> nodes_;  // a deque keeps references to nodes valid as nodes join
  std::vector<Fault> faults_;
  bool bStopped_ = false;
  std::vector<Frame> stopped_;
  std::vector<Frame> received_;
  std::function<void(const Frame&)> observer_;
  Bytes abyHeld_;
};

}  // namespace instrument_sim
