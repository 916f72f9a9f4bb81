#pragma once
// What the bus facade asks of a bus driver component it creates by name: list its interfaces,
// configure one, start and stop communication and hand out the conversations it made, keyed by
// node address. Every text returned is an error text, empty on success; warnings come back in
// sWarning.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/keyed_collection.h"
#include "bus/messaging/i_conversation.h"
#include "diagnostics/application.h"

namespace KVNBusComTalnetDLL {

using ConversationCollection = automation::KeyedCollection<std::shared_ptr<IConversation>>;

class IBusDriver {
 public:
  virtual ~IBusDriver() = default;

  virtual std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  virtual std::string sInterface() const = 0;
  virtual std::int32_t lAddressMaximum() const = 0;
  virtual std::int32_t lAddressInterface() const = 0;
  virtual std::string GetListInterfaces(std::vector<std::string>& asInterfaces, std::string& sWarning) = 0;
  virtual std::string SetInterface(const std::string& sInterface, std::string& sWarning) = 0;
  virtual std::string StartCommunication(std::string& sWarning) = 0;
  // The listener is told the stages of every wait on the instrument from the next start on: while
  // the line opens and in each transfer of the conversations made then. A driver component that
  // cannot tell does nothing.
  virtual void OnWaitingForInstrument(const InstrumentWaitListener& /*listener*/) {}
  virtual std::string StopCommunication() = 0;
  // The driver's own collection, shared with the caller (empty before the first start).
  virtual std::string GetInstrumentConversations(
      std::shared_ptr<ConversationCollection>& colConversations) = 0;
};

}  // namespace KVNBusComTalnetDLL
