#pragma once
// An instrument on the bus that holds its conversation and nothing more.

#include <memory>
#include <string>

#include "bus/instruments/conversation_holder.h"
#include "bus/instruments/i_instrument.h"

namespace KVNBusInstruments {

class ZHH : public IInstrument, public ConversationHolder {
 public:
  ZHH();

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  std::string SetConversation(std::shared_ptr<IConversation> oConversation, std::string& sWarning) override;
  std::string GetConversation(std::shared_ptr<IConversation>& oConversation) const override;
};

}  // namespace KVNBusInstruments
