#pragma once
// A test's conversation that answers from tables instead of an instrument: it cannot tell the
// program's own "InitReset" from another program's, so it watches nothing and never finds the
// instrument otherwise.

#include <optional>

#include "bus/messaging/i_conversation.h"

namespace bus_test {

class UnwatchedConversation : public KVNBusComTalnetDLL::IConversation {
 public:
  void BeginInitResetWatch() override {}
  void EndInitResetWatch() override {}
  std::optional<KVNBusComTalnetDLL::InitResetFoundOtherwise> FoundOtherwise() const override {
    return std::nullopt;
  }
  void InstrumentChecked() override {}
};

}  // namespace bus_test
