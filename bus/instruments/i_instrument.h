#pragma once
// The interface of the typed instrument classes: they are given their conversation and hand it
// back. The interface's own members do nothing and succeed.

#include <memory>
#include <string>

#include "bus/messaging/i_conversation.h"

namespace KVNBusInstruments {

class IInstrument {
 public:
  virtual ~IInstrument() = default;

  virtual std::string SetConversation(std::shared_ptr<KVNBusComTalnetDLL::IConversation> oConversation,
                                      std::string& sWarning);
  virtual std::string GetConversation(
      std::shared_ptr<KVNBusComTalnetDLL::IConversation>& oConversation) const;
};

}  // namespace KVNBusInstruments
