/*
 * Carries messages from callers to the driver binding and brings the answers back by message id.
 * WriteMessage puts a message in a queue, the send tick hands it to the binding and moves it to
 * the awaited ones, and the receive tick polls the binding and files each answer where
 * GetMessageResult finds it. A message that fails at any of these steps is filed the same way with
 * its error code, so callers learn of it by fetching the answer. ClassInitialize must come first,
 * because it makes the binding that the other steps need.
 */
#include "bus/messaging/bus_com_talnet_dll.h"

#include <chrono>
#include <utility>

#include "automation/event_pump.h"
#include "bus/messaging/bus_library.h"
#include "bus/messaging/failure_text.h"
#include "bus/messaging/message_codes.h"
#include "bus/messaging/talnet_library.h"
#include "bus/messaging/trace_frame.h"
#include "framework/cls_general.h"

namespace KVNBusComTalnetDLL {

namespace {

constexpr const char* kBusComTalnetClass = "BusComTalnetDLL";

std::shared_ptr<TalnetExports> LoadTalnetLibrary() { return std::make_shared<TalnetLibrary>(); }

// Queuing is traced on the library's own diagnostics object, not on the caller's.
std::shared_ptr<KVNDebugDLL::Application> LibraryDebug() {
  // Gives null while the library holds no general object.
  const std::shared_ptr<framework::clsGeneral>& general = BusLibrary().General();
  return general ? general->oDebug() : nullptr;
}

}  // namespace

BusComTalnetDLL::BusComTalnetDLL() : BusComTalnetDLL(LoadTalnetLibrary) {}

// Both ticks use the binding, which exists only after ClassInitialize, so the timers are stopped
// here and start when there is a message to send or an answer to wait for.
BusComTalnetDLL::BusComTalnetDLL(TalnetLoader loadTalnet)
    : loadTalnet_(std::move(loadTalnet)),
      moTimerMessagesToBeSent_(kTickInterval, [this] { OnSendTick(); }),
      moTimerMessagesReceived_(kTickInterval, [this] { OnReceiveTick(); }),
      window_([this](const automation::WindowMessage& notice) { OnWindowMessage(notice); }) {
  moTimerMessagesToBeSent_.Stop();
  moTimerMessagesReceived_.Stop();
}

// The timers stop before the binding goes, because a tick calls into it without a check. Resetting
// the binding closes the driver session while the diagnostics object is still held.
BusComTalnetDLL::~BusComTalnetDLL() {
  moTimerMessagesToBeSent_.Stop();
  moTimerMessagesReceived_.Stop();
  binding_.reset();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

// The window handle goes to the binding before any message can be sent, since every read and write
// request passes it to the driver. If the loader raises on the first call, its text is returned
// and no binding exists, so later operations fail in Binding().
std::string BusComTalnetDLL::ClassInitialize(const std::shared_ptr<KVNDebugDLL::Application>& oDebug) {
  oDebug_ = oDebug;
  TraceFrame frame(oDebug_, kBusComTalnetClass, "ClassInitialize");
  try {
    lClassID_ = oDebug_->LogClassInit(kBusComTalnetClass);
    binding_ = std::make_unique<clsComTalnetDLL>(loadTalnet_());
    binding_->lWindow(window_.Handle());
    return binding_->ClassInitialize(oDebug_);
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
}

// Turns a call made before a successful ClassInitialize into an error that the public operations
// return as text, instead of a null access.
clsComTalnetDLL& BusComTalnetDLL::Binding() {
  if (!binding_) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
  return *binding_;
}

// An empty result does not mean that everything was applied: for a baud rate the binding does not
// know, the driver code is success and only sWarning tells of it.
std::string BusComTalnetDLL::SetInterface(const std::string& sInterface, std::int32_t lBaudrate,
                                          bool bChainProc, bool bChainParm, std::string& sWarning) {
  TraceFrame frame(oDebug_, kBusComTalnetClass, "SetInterface");
  sWarning.clear();
  if (sInterface.empty() || lBaudrate == 0) return {};
  try {
    const std::int16_t iCode =
        Binding().ConfigureCommunication(sInterface, lBaudrate, bChainProc, bChainParm, sWarning);
    return iCode == code::kSuccess ? std::string() : DriverResultText("configuration", iCode);
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
}

// Opens the interface named in the last SetInterface that reached the binding. sWarning is cleared
// and nothing here fills it.
std::string BusComTalnetDLL::StartCommunication(std::string& sWarning) {
  TraceFrame frame(oDebug_, kBusComTalnetClass, "StartCommunication");
  sWarning.clear();
  try {
    const std::int16_t iCode = Binding().StartCommunication(waitingListener_);
    return iCode == code::kSuccess ? std::string() : DriverResultText("start communication", iCode);
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
}

// Closes the line through the binding; the queue's own lists and timers are not touched here.
std::string BusComTalnetDLL::StopCommunication() {
  TraceFrame frame(oDebug_, kBusComTalnetClass, "StopCommunication");
  try {
    const std::int16_t iCode = Binding().StopCommunication();
    return iCode == code::kSuccess ? std::string() : DriverResultText("stop communication", iCode);
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
}

// Success means only that the message is queued. If the driver later refuses it, the refusal
// arrives as the iErrVal of the stored answer under this id.
std::string BusComTalnetDLL::WriteMessage(std::uint8_t bytMsgType, std::uint8_t bytNode, std::uint8_t bytProc,
                                          std::uint8_t bytParm, std::uint8_t bytParmType,
                                          std::uint8_t bytStrLen, const automation::Variant& vntValue,
                                          std::int16_t& iMsgId) {
  TraceFrame frame(LibraryDebug(), kBusComTalnetClass, "WriteMessage");
  try {
    // Called for its check alone: without a binding nothing may be queued, because the send tick
    // would use it unchecked.
    Binding();
    iMsgId = NextMessageId();
    clsMessage oMessage;
    oMessage.iMsgId(iMsgId);
    oMessage.bytMsgType(bytMsgType);
    oMessage.bytNode(bytNode);
    oMessage.bytProc(bytProc);
    oMessage.bytParm(bytParm);
    oMessage.bytParmType(bytParmType);
    oMessage.bytStrLen(bytStrLen);
    oMessage.vntValue(vntValue);
    // The set mirrors the ids in the queue, so that IsIdInUse need not search the queue itself.
    toBeSentIds_.insert(iMsgId);
    toBeSent_.push_back(std::move(oMessage));
    // The timer backs up the posted notice, which does nothing if it arrives while a tick is
    // running.
    moTimerMessagesToBeSent_.Start();
    // The caller may queue more before it processes events; the first send tick takes them all.
    if (toBeSent_.size() == 1)
      automation::PostWindowMessage(window_.Handle(), {.message = window_message::kMessagesQueued});
    return {};
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
}

// Counts on from the last id given and skips ids still held. After 10000 comes 1, and if 1 is
// held, 2 is tried. The loop visits each id at most once before it raises. Id 0 is never given
// out, which lets the receive tick read 0 as an error without a message.
std::int16_t BusComTalnetDLL::NextMessageId() {
  for (std::int32_t tries = 0; tries < kLastMsgId; ++tries) {
    iMsgIdCounter_ =
        iMsgIdCounter_ >= kLastMsgId ? std::int16_t{1} : static_cast<std::int16_t>(iMsgIdCounter_ + 1);
    if (!IsIdInUse(iMsgIdCounter_)) return iMsgIdCounter_;
  }
  throw automation::RuntimeError(automation::error::kOverflow, kDeliverable,
                                 "No free message id: every id is held by a message or an answer.");
}

// The ignored ids need no look-up of their own: an id is marked only while it is queued or
// awaited, and Store removes the mark.
bool BusComTalnetDLL::IsIdInUse(std::int16_t iMsgId) const {
  return received_.contains(iMsgId) || awaited_.contains(iMsgId) || abandoned_.contains(iMsgId) ||
         toBeSentIds_.contains(iMsgId);
}

// Also true for a message that failed, since failures are stored like answers.
bool BusComTalnetDLL::IsMessageReceived(std::int16_t iMsgId) const {
  TraceFrame frame(oDebug_, kBusComTalnetClass, "IsMessageReceived");
  return received_.contains(iMsgId);
}

// An answer can be fetched once: taking it frees its id for a new message.
std::string BusComTalnetDLL::GetMessageResult(std::int16_t iMsgId, clsMessage& oMessage) {
  TraceFrame frame(oDebug_, kBusComTalnetClass, "GetMessageResult");
  const auto found = received_.find(iMsgId);
  if (found == received_.end()) {
    oMessage.iErrVal(code::kRuntimeFailure);
    return frame.Error(automation::RuntimeError(automation::error::kInvalidProcedureCall, kDeliverable));
  }
  oMessage = std::move(found->second);
  received_.erase(found);
  return {};
}

std::string BusComTalnetDLL::IgnoreMessageResult(std::int16_t iMsgId) {
  TraceFrame frame(oDebug_, kBusComTalnetClass, "IgnoreMessageResult");
  if (received_.erase(iMsgId) > 0) return {};
  const bool bOnItsWay = awaited_.contains(iMsgId) || toBeSentIds_.contains(iMsgId);
  // Only an id that can still bring an answer is marked, so a later message under the same id
  // keeps its own answer.
  if (bOnItsWay) ignored_.insert(iMsgId);
  return {};
}

// Drains the whole queue in order. The flags keep a tick from starting inside another one, should
// events be processed during a driver call.
void BusComTalnetDLL::OnSendTick() {
  if (bSending_ || bReceiving_) return;
  bSending_ = true;
  bool bStartReceiving = false;
  while (!toBeSent_.empty()) {
    clsMessage oMessage = std::move(toBeSent_.front());
    toBeSent_.pop_front();
    toBeSentIds_.erase(oMessage.iMsgId());
    // The timer stops before the last message is sent, so a message queued during that send can
    // start it again.
    if (toBeSent_.empty()) {
      moTimerMessagesToBeSent_.Stop();
      bStartReceiving = true;
    }
    SendOne(std::move(oMessage));
  }
  // The flag is lowered before events are processed, because a tick run from there would otherwise
  // return at once.
  bSending_ = false;
  if (bStartReceiving) moTimerMessagesReceived_.Start();
  automation::ProcessPendingEvents();
}

void BusComTalnetDLL::SendOne(clsMessage oMessage) {
  // This code stands for a message that is neither a read nor a write; it is filed as a failure
  // without reaching the driver.
  std::int16_t iCode = code::kUnknownAnswerKind;
  if (oMessage.bytMsgType() == kWrite) {
    iCode = binding_->SendMessageWriteRequest(oMessage.bytNode(), oMessage.bytProc(), oMessage.bytParm(),
                                              oMessage.bytParmType(), oMessage.bytStrLen(),
                                              oMessage.vntValue(), oMessage.iMsgId());
  } else if (oMessage.bytMsgType() == kRead) {
    iCode = binding_->SendMessageReadRequest(oMessage.bytNode(), oMessage.bytProc(), oMessage.bytParm(),
                                             oMessage.bytParmType(), oMessage.bytStrLen(), oMessage.iMsgId());
  }
  if (iCode == code::kSuccess) {
    const std::int16_t iMsgId = oMessage.iMsgId();
    awaited_.insert_or_assign(iMsgId, std::move(oMessage));
    return;
  }
  // A message the driver never took is answered by its own failure.
  oMessage.iErrVal(iCode);
  Store(std::move(oMessage));
}

// Takes answers until the driver has none, reports an error, or nothing is awaited. With 7 and 8
// awaited and both answered, the first pass files 7, the second files 8, and the timer stops.
void BusComTalnetDLL::OnReceiveTick() {
  if (bSending_ || bReceiving_) return;
  bReceiving_ = true;
  std::int16_t iCode = code::kSuccess;
  do {
    clsMessage oAnswer;
    iCode = binding_->CheckMessageReceived(oAnswer);
    if (iCode != code::kNoMessage) {
      // A code that comes with an id belongs to that message alone; an error with id 0 concerns
      // the line and ends all awaited messages.
      if (oAnswer.iMsgId() != 0) {
        FileAnswer(std::move(oAnswer), iCode);
      } else if (iCode != code::kSuccess) {
        FailAwaited(iCode);
      }
    }
    if (awaited_.empty()) moTimerMessagesReceived_.Stop();
  } while (iCode == code::kSuccess && !awaited_.empty());
  bReceiving_ = false;
  automation::ProcessPendingEvents();
}

// A notice that arrives after its work is done is dropped: nothing is left to send, or polling has
// stopped.
void BusComTalnetDLL::OnWindowMessage(const automation::WindowMessage& notice) {
  if (notice.message == window_message::kMessagesQueued && !toBeSent_.empty()) {
    OnSendTick();
  } else if (notice.message == window_message::kAnswerStored && moTimerMessagesReceived_.IsRunning()) {
    OnReceiveTick();
  }
}

void BusComTalnetDLL::FileAnswer(clsMessage oAnswer, std::int16_t iCode) {
  const std::int16_t iMsgId = oAnswer.iMsgId();
  if (awaited_.erase(iMsgId) == 0) {
    // A late answer to a message given up earlier; nobody waits for it.
    abandoned_.erase(iMsgId);
    return;
  }
  oAnswer.iErrVal(iCode);
  Store(std::move(oAnswer));
}

// Each id also goes into the abandoned set, so that it is not reused before its late answer comes
// in. Store leaves the awaited map alone, so the loop may call it; the map is emptied afterwards.
void BusComTalnetDLL::FailAwaited(std::int16_t iCode) {
  for (auto& [iMsgId, oMessage] : awaited_) {
    oMessage.iErrVal(iCode);
    oMessage.vntValue(automation::Variant());
    abandoned_.insert(iMsgId);
    Store(std::move(oMessage));
  }
  awaited_.clear();
}

void BusComTalnetDLL::Store(clsMessage oMessage) {
  const std::int16_t iMsgId = oMessage.iMsgId();
  // The mark is used up by the one answer it was set for.
  if (ignored_.erase(iMsgId) > 0) return;
  received_.insert_or_assign(iMsgId, std::move(oMessage));
}

}  // namespace KVNBusComTalnetDLL
