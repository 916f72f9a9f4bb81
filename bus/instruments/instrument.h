#pragma once
// One instrument found on the bus: its conversation and, through it, its bus address. The bus
// facade makes one per instrument when communication starts.

#include <cstdint>
#include <memory>
#include <string>

#include "bus/instruments/conversation_holder.h"

namespace KVNBusInstruments {

class Instrument : public ConversationHolder {
 public:
  Instrument();

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  // The conversation's node address; -1 while no conversation is set.
  std::int32_t lAddress() const;
  // Keeps the conversation, replacing an earlier one; sWarning is left as it is.
  std::string SetConversation(std::shared_ptr<IConversation> oConversation, std::string& sWarning);
  // The stored conversation; an empty one before any was set.
  std::string GetConversation(std::shared_ptr<IConversation>& oConversation) const;
};

}  // namespace KVNBusInstruments
