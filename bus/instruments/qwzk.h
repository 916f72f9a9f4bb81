#pragma once
// A mass-flow controller on the bus: writes its setpoint through its conversation. It owns a
// meter object that shares its conversation and hangs under it in the object tree.

#include <memory>
#include <string>

#include "bus/instruments/conversation_holder.h"
#include "bus/instruments/i_instrument.h"
#include "bus/instruments/qwzw.h"

namespace KVNBusInstruments {

class QWZK : public IInstrument, public ConversationHolder {
 public:
  QWZK();

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  // Keeps the conversation and hands it to the inner meter, whose text is the result.
  std::string SetConversation(std::shared_ptr<IConversation> oConversation, std::string& sWarning) override;
  std::string GetConversation(std::shared_ptr<IConversation>& oConversation) const override;

  // Writes dPercentage of full scale (100 % is 32000) as given, without limit or rounding; a
  // negative percentage is refused and nothing is written.
  std::string WriteSetpoint(double dPercentage);

 private:
  std::unique_ptr<QWZW> oQWZW_;
};

}  // namespace KVNBusInstruments
