#pragma once
// The least time conversation calls can take on a paced line under the timers the message queue
// and the conversation keep. A call's messages leave in the queue's send tick, one tick interval
// after they were queued; the telegrams to one node follow one another, each taking the wire time
// of its request and its answer and the instrument's turnaround between them; the receive ticks
// that follow the send tick collect the answers, and the conversation looks for them once a poll
// interval from the moment it queued. So a call that sends telegrams lasts at least the whole
// poll intervals that cover one tick interval and the line time of its telegrams.
//
// CallLog stands between a transfer and its conversation and notes the simulator's byte counts
// at the start of every call, so that the telegrams and bytes of each call, and from them its
// floor, can be told afterwards.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bus/messaging/bus_com_talnet_dll.h"
#include "bus/messaging/conversation.h"
#include "bus/messaging/i_conversation.h"
#include "tools/instrument-sim/frame.h"
#include "tools/instrument-sim/line_timing.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace mervane_bench {

struct LineTraffic {
  std::uint64_t telegrams = 0;
  std::uint64_t bytesToInstrument = 0;
  std::uint64_t bytesFromInstrument = 0;
  std::chrono::nanoseconds floor{0};

  LineTraffic& operator+=(const LineTraffic& other) {
    telegrams += other.telegrams;
    bytesToInstrument += other.bytesToInstrument;
    bytesFromInstrument += other.bytesFromInstrument;
    floor += other.floor;
    return *this;
  }
  std::chrono::nanoseconds WireTime(std::uint32_t uBaudRate) const {
    return instrument_sim::LineTiming::WireTime(uBaudRate, bytesToInstrument + bytesFromInstrument);
  }
};

// The floor of one call that sent `traffic` (its floor member not yet set) on a line paced as `pace`.
inline std::chrono::nanoseconds CallFloor(const LineTraffic& traffic, const instrument_sim::LinePace& pace) {
  if (traffic.telegrams == 0) return std::chrono::nanoseconds::zero();
  const std::chrono::nanoseconds busy = KVNBusComTalnetDLL::BusComTalnetDLL::kTickInterval +
                                        traffic.WireTime(pace.uBaudRate) +
                                        static_cast<std::int64_t>(traffic.telegrams) * pace.turnaround;
  const std::chrono::nanoseconds poll = KVNBusComTalnetDLL::Conversation::kPollInterval;
  return ((busy + poll - std::chrono::nanoseconds(1)) / poll) * poll;
}

class CallLog final : public KVNBusComTalnetDLL::IConversation {
 public:
  CallLog(KVNBusComTalnetDLL::IConversation& conversation, instrument_sim::PtySimulator& simulator,
          const instrument_sim::LinePace& pace)
      : conversation_(conversation), simulator_(simulator), pace_(pace) {
    simulator_.WithSimulator([](instrument_sim::Simulator& simulator) { simulator.ClearReceivedFrames(); });
    Mark();
  }

  // The traffic of every call since the log was made, its floor included, summed up. Call once
  // the last call has returned.
  LineTraffic Traffic() {
    Mark();
    LineTraffic total;
    std::size_t call = 0;
    LineTraffic current;
    std::uint64_t bytesSent = marks_.front().bytesFromHost;
    const auto endCall = [&] {
      current.bytesToInstrument = marks_[call + 1].bytesFromHost - marks_[call].bytesFromHost;
      current.bytesFromInstrument = marks_[call + 1].bytesAnswered - marks_[call].bytesAnswered;
      current.floor = CallFloor(current, pace_);
      total += current;
      current = {};
      ++call;
    };
    for (const instrument_sim::Frame& frame : simulator_.ReceivedFrames()) {
      bytesSent += instrument_sim::EncodeFrame(frame).size();
      while (call + 1 < marks_.size() && bytesSent > marks_[call + 1].bytesFromHost) endCall();
      ++current.telegrams;
    }
    while (call + 1 < marks_.size()) endCall();
    return total;
  }

  std::int32_t lAddress() const override { return conversation_.lAddress(); }
  automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) override {
    Mark();
    return conversation_.ReadDataDirect(sParameter, sError);
  }
  std::vector<automation::Variant> ReadDataDirectMultiple(const std::vector<std::string>& asParameters,
                                                          std::string& sError) override {
    Mark();
    return conversation_.ReadDataDirectMultiple(asParameters, sError);
  }
  std::string WriteDataDirect(const std::string& sParameter, const automation::Variant& vntValue) override {
    Mark();
    return conversation_.WriteDataDirect(sParameter, vntValue);
  }
  automation::Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) override {
    Mark();
    return conversation_.ReadParameterDirect(lParameter, sError);
  }
  std::string WriteParameterDirect(std::int32_t lParameter, const automation::Variant& vntValue) override {
    Mark();
    return conversation_.WriteParameterDirect(lParameter, vntValue);
  }
  bool IsParameterAvailable(std::int32_t lParameter) override {
    Mark();
    return conversation_.IsParameterAvailable(lParameter);
  }

 private:
  struct Counts {
    std::uint64_t bytesFromHost;
    std::uint64_t bytesAnswered;
  };

  // Every telegram of the calls before has been read and answered by now: the caller holds its
  // answer.
  void Mark() { marks_.push_back({simulator_.BytesFromHost(), simulator_.BytesAnswered()}); }

  KVNBusComTalnetDLL::IConversation& conversation_;
  instrument_sim::PtySimulator& simulator_;
  instrument_sim::LinePace pace_;
  std::vector<Counts> marks_;
};

}  // namespace mervane_bench
