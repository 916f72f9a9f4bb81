#pragma once
// A mass-flow meter on the bus: reads its capacity, its maximum capacity, the capacity unit and
// the fluid name through its conversation's reads by parameter number.

#include <cstdint>
#include <memory>
#include <string>

#include "bus/instruments/conversation_holder.h"
#include "bus/instruments/i_instrument.h"

namespace KVNBusInstruments {

class QWZW : public IInstrument, public ConversationHolder {
 public:
  QWZW();

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  std::string SetConversation(std::shared_ptr<IConversation> oConversation, std::string& sWarning) override;
  std::string GetConversation(std::shared_ptr<IConversation>& oConversation) const override;

  // A failed read gives "Cannot read " and the item, whatever the conversation's own text was;
  // texts read come back without trailing blanks.
  std::string GetCapacityUnitName(std::string& sUnit);
  std::string GetCapacityMax(double& dValue);
  std::string GetCapacity(double& dValue);
  std::string GetFluidName(std::string& sValue);

 private:
  struct Reading;
  template <typename Value>
  std::string Read(const Reading& reading, Value& value);
};

}  // namespace KVNBusInstruments
