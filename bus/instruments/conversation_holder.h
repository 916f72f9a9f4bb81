#pragma once
// What every instrument class of the library holds: the diagnostics object it was initialised
// with, its own place in the object tree and the conversation of its instrument. It opens a trace
// frame around each member that returns an error text and turns a run-time failure inside it into
// that text.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "automation/runtime_error.h"
#include "bus/instruments/i_parameter_conversation.h"
#include "bus/messaging/i_conversation.h"
#include "diagnostics/application.h"

namespace KVNBusInstruments {

using KVNBusComTalnetDLL::IConversation;

class ConversationHolder {
 public:
  ConversationHolder(const ConversationHolder&) = delete;
  ConversationHolder& operator=(const ConversationHolder&) = delete;

 protected:
  // sClassKey: the key in the object tree; sModule: the module name of the trace frames.
  ConversationHolder(std::string sClassKey, std::string sModule);
  // Leaves the object tree; an object never initialised has nothing to log to.
  ~ConversationHolder();

  // Keeps the diagnostics object and enters the object tree; a missing diagnostics object raises.
  void Bind(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  KVNDebugDLL::Application& Debug() const;
  std::int32_t lClassID() const { return lClassID_; }

  // The conversation setter and getter inside their trace frames.
  std::string KeepConversation(std::shared_ptr<IConversation> oConversation);
  std::string HandOutConversation(std::shared_ptr<IConversation>& oConversation) const;
  const std::shared_ptr<IConversation>& Conversation() const { return oConversation_; }
  void StoreConversation(std::shared_ptr<IConversation> oConversation) {
    oConversation_ = std::move(oConversation);
  }
  // The conversation's reads and writes by number; raises "Object variable not set" without a
  // conversation and "member not found" when the conversation has no such members.
  IParameterConversation& ParameterConversation() const;

  // Runs body (returning an error text) inside the trace frame (module, sProcedure); a run-time
  // failure becomes the diagnostics object's error text for that frame.
  template <typename Body>
  std::string Traced(const std::string& sProcedure, Body body) const {
    KVNDebugDLL::Application& debug = Debug();
    const std::int32_t lID = debug.Push(sModule_, sProcedure);
    std::string sText;
    if (auto failure = automation::Attempt([&] { sText = body(); })) sText = debug.Error(lID, *failure);
    debug.Pop(lID);
    return sText;
  }

 private:
  std::string sClassKey_;
  std::string sModule_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<IConversation> oConversation_;
};

}  // namespace KVNBusInstruments
