#pragma once
// One instrument node as the rest of the system talks to it: reads and writes instrument
// parameters by name or by number through the message queue, waits for each answer while the
// thread keeps processing its events, checks that the answer belongs to the parameter asked
// for, and turns statuses and time-outs into texts (empty on success).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/variant.h"
#include "bus/messaging/bus_com_talnet_dll.h"
#include "bus/messaging/i_conversation.h"
#include "bus/messaging/init_reset_left_open.h"
#include "bus/messaging/init_reset_watch.h"
#include "bus/messaging/parameter_descriptor.h"
#include "diagnostics/application.h"

namespace KVNBusComTalnetDLL {

class Conversation : public IConversation {
 public:
  // The waits for answers, on the clock: 15 s for one message and 30 s for a group (1500 and 3000
  // polls of 10 ms where each poll keeps to its interval); a wait ends as soon as the answers are
  // in.
  static constexpr std::chrono::milliseconds kWaitForOne{15000};
  static constexpr std::chrono::milliseconds kWaitForGroup{30000};

  // A conversation counts as a live instance of the library: the first one makes the library's
  // general object, the last one releases it.
  Conversation();
  ~Conversation() override;
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  const std::shared_ptr<KVNDebugDLL::Application>& oDebug() const { return oDebug_; }
  std::string ClassInitialize(const std::shared_ptr<KVNDebugDLL::Application>& oDebug);
  std::int32_t lAddress() const override { return lAddress_; }
  void lAddress(std::int32_t value) { lAddress_ = value; }
  void oBusComTalnetDLL(std::shared_ptr<BusComTalnetDLL> queue) { queue_ = std::move(queue); }

  // Parameter names are matched without regard to letter case. A read gives Empty unless a
  // matching answer arrived; its type follows the parameter's type.
  automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) override;
  // Reads every named parameter, all queued before the wait; the values come back indexed like
  // the names. Collection stops at the first failure, whose text is sError.
  std::vector<automation::Variant> ReadDataDirectMultiple(const std::vector<std::string>& asParameters,
                                                          std::string& sError) override;
  std::string WriteDataDirect(const std::string& sParameter, const automation::Variant& vntValue) override;
  automation::Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) override;
  // Parameter 0 sends nothing and succeeds.
  std::string WriteParameterDirect(std::int32_t lParameter, const automation::Variant& vntValue) override;
  // True when the parameter reads without an error.
  bool IsParameterAvailable(std::int32_t lParameter) override;
  void BeginAction() override { ++iActions_; }
  void EndAction() override;
  void ListenAgain() override { bSilent_ = false; }
  void OnWaitingForInstrument(const InstrumentWaitListener& listener) override {
    waitingListener_ = listener;
  }
  void TellWaitingForInstrument(InstrumentWait stage) override {
    if (waitingListener_) waitingListener_(stage);
  }
  std::set<std::int32_t> alInitResetLeftOpen() const override { return initResetLeftOpen_.alOwn(); }
  InitResetLeftOpenListener OnInitResetLeftOpen(const InitResetLeftOpenListener& listener) override {
    return std::exchange(initResetListener_, listener);
  }
  void BeginInitResetWatch() override { initResetWatch_.Begin(); }
  void EndInitResetWatch() override { initResetWatch_.End(); }
  std::optional<InitResetFoundOtherwise> FoundOtherwise() const override { return initResetWatch_.found(); }
  void InstrumentChecked() override { initResetWatch_.Checked(); }

 private:
  BusComTalnetDLL& Queue() const;
  std::string WriteMessageToBeSent(std::uint8_t bytMsgType, std::int32_t lParameter,
                                   const automation::Variant& vntValue, std::int16_t& iMsgId,
                                   clsComFBParameter& oParameter, std::string& sNotFound);
  // bRefused: the instrument answered, refusing the request.
  std::string GetMessageResultFromReceived(std::int16_t iMsgId, const clsComFBParameter& oParameter,
                                           automation::Variant& vntValue, std::string& sAnswer,
                                           bool* bRefused = nullptr);
  std::string AnswerText(const clsMessage& oAnswer, const clsComFBParameter& oParameter,
                         automation::Variant& vntValue) const;
  // Parameter 0 of a write: nothing to poll, nothing sent.
  std::string PollParameters();
  void WaitForMessage(std::int16_t iMsgId);
  void WaitForMessages(const std::vector<std::int16_t>& aiMsgIds);
  // Remembers, inside an action, that the instrument let a transfer go unanswered.
  void NoteAnswer(const clsMessage& oAnswer);
  // What a read or write of parameter lParameter tells of the value of "InitReset" left open.
  void NoteInitResetRead(std::int32_t lParameter, const automation::Variant& vntValue);
  void NoteInitResetWritten(std::int32_t lParameter, const automation::Variant& vntValue, bool bAnswered);
  // Tells the listener what a write of lParameter may leave open before it goes out.
  void TellInitResetBeforeWrite(std::int32_t lParameter, const automation::Variant& vntValue);

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::int32_t lAddress_ = 0;
  std::shared_ptr<BusComTalnetDLL> queue_;
  int iActions_ = 0;
  bool bSilent_ = false;
  InstrumentWaitListener waitingListener_;
  InitResetLeftOpen initResetLeftOpen_;
  InitResetLeftOpenListener initResetListener_;
  InitResetWatch initResetWatch_;
};

}  // namespace KVNBusComTalnetDLL
