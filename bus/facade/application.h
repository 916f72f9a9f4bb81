#pragma once
// The bus facade: decides from the user's settings which bus driver components to ask for their
// interfaces, picks the driver component by the name of the chosen interface, starts it, and
// wraps each conversation it hands out into an identified instrument object. Driver components
// are created by their registered names at run time; one that is not registered is reported, not
// fatal.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/keyed_collection.h"
#include "bus/facade/method_frame.h"
#include "bus/instruments/instrument.h"
#include "bus/messaging/i_bus_driver.h"
#include "framework/application_base.h"

namespace KVNBusCom {

using InstrumentCollection = automation::KeyedCollection<std::shared_ptr<KVNBusInstruments::Instrument>>;

class Application : public framework::TextApplication {
 public:
  Application();

  // The current driver's values; without one the facade's own interface and -1.
  std::string sInterface() const;
  std::int32_t lAddressMaximum() const;
  std::int32_t lAddressInterface() const;

  // The interfaces of every driver component the settings switch on, in their order; one empty
  // element when there is none. sWarning is only ever set here.
  std::string GetListInterfaces(std::vector<std::string>& asInterfaces, std::string& sWarning);
  // Remembers a non-empty name; the driver is configured when communication starts.
  std::string SetInterface(const std::string& sInterface, std::string& sWarning);
  std::string StartCommunication(std::string& sWarning);
  // The listener is told the stages of every wait on the instrument from the next start on: while
  // the line opens, while each instrument's identity is read, and in every transfer of the
  // conversations handed out then.
  void OnWaitingForInstrument(const KVNBusComTalnetDLL::InstrumentWaitListener& listener) {
    waitingListener_ = listener;
  }
  std::string StopCommunication();
  // The facade's own collection, shared; empty before the first start.
  std::string GetBusInstruments(std::shared_ptr<InstrumentCollection>& colBusInstruments);

 private:
  using BusDriver = std::shared_ptr<KVNBusComTalnetDLL::IBusDriver>;

  // Stops and releases what oDriver holds, then makes it the driver component of that name,
  // created and initialised; the TalnetDLL component is made once and kept.
  std::string OpenMethod(const std::string& sName, BusDriver& oDriver);
  // Appends the interfaces of one driver component when it lists some without a warning.
  void AppendInterfacesOf(MethodFrame& frame, const std::string& sName,
                          std::vector<std::string>& asInterfaces, bool& bAppended, std::string& sWarning,
                          std::string& sText);
  // One identified instrument object for each conversation of the current driver.
  void MakeBusInstruments(MethodFrame& frame, std::string& sWarning, std::string& sText);
  void AddBusInstrument(MethodFrame& frame,
                        const std::shared_ptr<KVNBusComTalnetDLL::IConversation>& oConversation,
                        int iPosition, std::string& sWarning, std::string& sText);
  KVNBusComTalnetDLL::IBusDriver& CurrentDriver() const;
  KVNDebugDLL::Application* Debug() const { return oDebug().get(); }

  std::string sInterface_;
  BusDriver oDriver_;
  BusDriver oTalnetDLL_;
  std::shared_ptr<KVNBusComTalnetDLL::ConversationCollection> colConversations_;
  std::shared_ptr<InstrumentCollection> colBusInstruments_;
  KVNBusComTalnetDLL::InstrumentWaitListener waitingListener_;
};

}  // namespace KVNBusCom
