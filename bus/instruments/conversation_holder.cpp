#include "bus/instruments/conversation_holder.h"

#include <utility>

namespace KVNBusInstruments {

ConversationHolder::ConversationHolder(std::string sClassKey, std::string sModule)
    : sClassKey_(std::move(sClassKey)), sModule_(std::move(sModule)) {}

ConversationHolder::~ConversationHolder() {
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

void ConversationHolder::Bind(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  lClassID_ = Debug().LogClassInit(sClassKey_);
}

KVNDebugDLL::Application& ConversationHolder::Debug() const {
  if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, sModule_);
  return *oDebug_;
}

std::string ConversationHolder::KeepConversation(std::shared_ptr<IConversation> oConversation) {
  return Traced("SetConversation", [&] {
    StoreConversation(std::move(oConversation));
    return std::string();
  });
}

std::string ConversationHolder::HandOutConversation(std::shared_ptr<IConversation>& oConversation) const {
  return Traced("GetConversation", [&] {
    oConversation = oConversation_;
    return std::string();
  });
}

IParameterConversation& ConversationHolder::ParameterConversation() const {
  if (!oConversation_) throw automation::RuntimeError(automation::error::kObjectNotSet, sModule_);
  auto* members = dynamic_cast<IParameterConversation*>(oConversation_.get());
  if (!members) throw automation::RuntimeError(automation::error::kMemberNotFound, sModule_);
  return *members;
}

}  // namespace KVNBusInstruments
