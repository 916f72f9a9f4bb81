#include "bus/instruments/instrument.h"

#include <utility>

namespace KVNBusInstruments {

Instrument::Instrument() : ConversationHolder("Instr", "Instrument") {}

void Instrument::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  Bind(std::move(oDebug));
}

std::int32_t Instrument::lAddress() const { return Conversation() ? Conversation()->lAddress() : -1; }

std::string Instrument::SetConversation(std::shared_ptr<IConversation> oConversation,
                                        std::string& /*sWarning*/) {
  return KeepConversation(std::move(oConversation));
}

std::string Instrument::GetConversation(std::shared_ptr<IConversation>& oConversation) const {
  return HandOutConversation(oConversation);
}

}  // namespace KVNBusInstruments
