#include "bus/instruments/zhh.h"

#include <utility>

namespace KVNBusInstruments {

ZHH::ZHH() : ConversationHolder("ZHH", "ZHH") {}

void ZHH::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) { Bind(std::move(oDebug)); }

std::string ZHH::SetConversation(std::shared_ptr<IConversation> oConversation, std::string& /*sWarning*/) {
  return KeepConversation(std::move(oConversation));
}

std::string ZHH::GetConversation(std::shared_ptr<IConversation>& oConversation) const {
  return HandOutConversation(oConversation);
}

}  // namespace KVNBusInstruments
