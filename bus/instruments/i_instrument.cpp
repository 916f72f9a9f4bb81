#include "bus/instruments/i_instrument.h"

namespace KVNBusInstruments {

// Passed by value because the instruments that take a conversation keep it.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::string IInstrument::SetConversation(std::shared_ptr<KVNBusComTalnetDLL::IConversation> /*oConversation*/,
                                         std::string& /*sWarning*/) {
  return {};
}

std::string IInstrument::GetConversation(
    std::shared_ptr<KVNBusComTalnetDLL::IConversation>& /*oConversation*/) const {
  return {};
}

}  // namespace KVNBusInstruments
