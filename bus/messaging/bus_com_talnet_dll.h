#pragma once
// The message queue: conversations put reads and writes in and later fetch the answers by
// message id, while two 5 ms timers on the event pump hand the messages to the driver binding
// and collect the answers. Every operation runs on the user-interface thread; the ticks run
// only while that thread processes its pending events.
//
// The ticks need not wait for their interval: the queue's window takes a message posted when
// messages are queued and one the driver posts when it has stored an answer, and each runs the
// tick that would otherwise find the news at its next interval. The timers stay as they are,
// for whatever no message announces.
//
// A message id stays with its message until the answer is fetched or thrown away (and, for a
// message the driver may still answer, until that late answer has come back), so an id is never
// given out while an earlier message under it can still turn up. A line error the driver reports
// outside any answer (a write that failed or timed out) ends every message waiting at the
// driver with that error, so that the waiting callers see it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "automation/message_window.h"
#include "automation/timer.h"
#include "automation/variant.h"
#include "bus/messaging/cls_com_talnet_dll.h"
#include "bus/messaging/cls_message.h"
#include "bus/messaging/talnet_exports.h"
#include "diagnostics/application.h"

namespace KVNBusComTalnetDLL {

class BusComTalnetDLL {
 public:
  using TalnetLoader = std::function<std::shared_ptr<TalnetExports>()>;

  // Ids run from 1 to this and then start at 1 again.
  static constexpr std::int16_t kLastMsgId = 10000;
  // Both timers tick this often: the send tick comes one interval after a message was queued,
  // the receive ticks every interval after the send tick.
  static constexpr std::chrono::milliseconds kTickInterval{5};

  // Loads the talnet32 library by its file name when initialised.
  BusComTalnetDLL();
  // Takes the driver from `loadTalnet` when initialised; a loader that raises makes
  // ClassInitialize fail with its text.
  explicit BusComTalnetDLL(TalnetLoader loadTalnet);
  ~BusComTalnetDLL();
  BusComTalnetDLL(const BusComTalnetDLL&) = delete;
  BusComTalnetDLL& operator=(const BusComTalnetDLL&) = delete;

  // Every operation returns an error text, empty on success.
  std::string ClassInitialize(const std::shared_ptr<KVNDebugDLL::Application>& oDebug);
  // An empty interface or a baud rate of 0 changes nothing.
  std::string SetInterface(const std::string& sInterface, std::int32_t lBaudrate, bool bChainProc,
                           bool bChainParm, std::string& sWarning);
  // Told the stages of the wait while the driver opens the line, from the next start on.
  void OnWaitingForInstrument(const InstrumentWaitListener& listener) { waitingListener_ = listener; }
  std::string StartCommunication(std::string& sWarning);
  std::string StopCommunication();
  // Queues one message and gives its id; the next send tick hands it to the driver.
  std::string WriteMessage(std::uint8_t bytMsgType, std::uint8_t bytNode, std::uint8_t bytProc,
                           std::uint8_t bytParm, std::uint8_t bytParmType, std::uint8_t bytStrLen,
                           const automation::Variant& vntValue, std::int16_t& iMsgId);
  bool IsMessageReceived(std::int16_t iMsgId) const;
  // Copies the answer stored under the id into oMessage and removes it. For an id without an
  // answer the text of the failed look-up comes back, oMessage's iErrVal becomes 0x7FFF and
  // its other members stay as they were.
  std::string GetMessageResult(std::int16_t iMsgId, clsMessage& oMessage);
  // The answer under this id is thrown away, now or when it arrives.
  std::string IgnoreMessageResult(std::int16_t iMsgId);

  // Messages handed to the driver whose answer is still awaited.
  std::int32_t lPendingCount() const { return static_cast<std::int32_t>(awaited_.size()); }
  bool IsPolling() const { return moTimerMessagesReceived_.IsRunning(); }

 private:
  clsComTalnetDLL& Binding();
  std::int16_t NextMessageId();
  bool IsIdInUse(std::int16_t iMsgId) const;
  void OnSendTick();
  void SendOne(clsMessage oMessage);
  void OnReceiveTick();
  void OnWindowMessage(const automation::WindowMessage& notice);
  void FileAnswer(clsMessage oAnswer, std::int16_t iCode);
  void FailAwaited(std::int16_t iCode);
  void Store(clsMessage oMessage);

  TalnetLoader loadTalnet_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::unique_ptr<clsComTalnetDLL> binding_;
  std::deque<clsMessage> toBeSent_;
  std::set<std::int16_t> toBeSentIds_;
  std::map<std::int16_t, clsMessage> received_;
  // Handed to the driver, answer awaited (the pending messages).
  std::map<std::int16_t, clsMessage> awaited_;
  // Given up (ended by a line error) but the driver may still answer them: their late answers
  // are dropped and their ids are not given out meanwhile.
  std::set<std::int16_t> abandoned_;
  // Waiting or queued messages whose answers are to be thrown away.
  std::set<std::int16_t> ignored_;
  std::int16_t iMsgIdCounter_ = 0;
  bool bSending_ = false;
  bool bReceiving_ = false;
  InstrumentWaitListener waitingListener_;
  automation::Timer moTimerMessagesToBeSent_;
  automation::Timer moTimerMessagesReceived_;
  // Last, so that it closes first: no message reaches a queue that is going.
  automation::MessageWindow window_;
};

}  // namespace KVNBusComTalnetDLL
