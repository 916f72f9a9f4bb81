#pragma once
// A talnet32 driver in memory for the bus component's tests: it records every export called,
// keeps the instrument's values, and answers queued messages when polled (or holds them back
// until told). Faults are set through its public members.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bus/messaging/talnet_exports.h"

namespace KVNBusComTalnetDLL::testing {

class FakeTalnet final : public TalnetExports {
 public:
  using Address = std::pair<std::uint8_t, std::uint8_t>;  // process, parameter

  struct Message {
    std::uint8_t node = 0;
    std::uint8_t process = 0;
    std::uint8_t parameter = 0;
    std::uint8_t kind = 0;
    std::uint8_t type = 0;
    std::int16_t id = 0;
    std::uint8_t status = 0;
    std::uint8_t strLen = 0;
  };

  // What the exports were called with, one line per call: the export's name and its
  // arguments in decimal ("WriteInt 3 1 0 -25536 id=1").
  std::vector<std::string> calls;
  std::vector<std::string> Traffic() const;  // the Read and Write calls only

  // The instrument: raw values by process and parameter.
  std::map<Address, std::int32_t> numbers;
  std::map<Address, float> floats;
  // A stored text and its length byte (0: the text is zero-terminated).
  std::map<Address, std::pair<std::string, std::uint8_t>> strings;

  // Faults and behaviour.
  bool bAnswerWhenPolled = true;
  // Tells the window a message names that its answer is stored, as soon as it is queued, as the
  // driver tells it once it has stored the answer.
  bool bAnnounceAnswers = false;
  // The window the last message queued named.
  std::int32_t lWindow = 0;
  std::int16_t iQueueResult = 0;
  std::map<Address, std::uint8_t> statusOf;
  std::optional<std::uint8_t> answerFromNode;
  std::deque<std::int16_t> lineErrors;  // what GetError gives, one per call, then 0
  std::int16_t iVornResult = 0;
  std::int16_t iRS232Result = 0;
  std::uint8_t bytArbitrage = 7;

  std::int16_t iOpenResult = 0;
  // Runs inside OpenCommunication before it answers, as the driver's talk with the line would.
  std::function<void()> whileOpening;

  // Moves every message queued so far to the answered messages.
  void AnswerQueued();
  // Puts an answer among the answered messages as the driver would store it.
  void InjectAnswer(const Message& message) { answered_.push_back(message); }
  std::size_t QueuedCount() const { return queued_.size(); }
  std::size_t AnsweredCount() const { return answered_.size(); }

  TALNET32_MESSAGE_EXPORTS(KVN_TALNET_OVERRIDE)

 private:
  std::int16_t Queue(const char* sExport, std::int32_t window, std::uint8_t node, std::uint8_t process,
                     std::uint8_t parameter, std::uint8_t kind, std::uint8_t type, std::int16_t messageId,
                     const std::string& sArguments);
  // The first answered message of that node, process and parameter; nullptr when none.
  // The value exports: the stored value of the first answered message that matches.
  template <typename Value>
  std::int16_t Fetch(const char* sExport, std::uint8_t node, std::uint8_t process, std::uint8_t parameter,
                     Value stored, Value* value, std::int16_t* messageId);
  const Message* Answered(std::uint8_t node, std::uint8_t process, std::uint8_t parameter) const;
  void Record(std::string sCall) { calls.push_back(std::move(sCall)); }

  std::deque<Message> queued_;
  std::deque<Message> answered_;
};

}  // namespace KVNBusComTalnetDLL::testing
