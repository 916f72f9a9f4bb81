#pragma once
// The bus driver component for TALNET and RS232 interfaces: lists the serial ports the talnet32
// driver offers, configures the chosen one, starts and stops communication and hands out the
// conversation of the interface's own node. It owns one message queue for its whole life and one
// conversation per started communication.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bus/messaging/bus_com_talnet_dll.h"
#include "bus/messaging/i_bus_driver.h"
#include "bus/messaging/talnet_ports.h"
#include "framework/application_base.h"

namespace KVNBusComTalnetDLL {

class Application : public framework::ApplicationBase, public IBusDriver {
 public:
  using TalnetLoader = BusComTalnetDLL::TalnetLoader;
  using PortsLoader = std::function<std::shared_ptr<TalnetPorts>()>;

  // Loads the talnet32 library by its file name when first needed.
  Application();
  // The queue's driver from `loadTalnet`, the driver's port list from `loadPorts`; a loader that
  // raises makes the member that needed it fail with its text.
  Application(TalnetLoader loadTalnet, PortsLoader loadPorts);
  ~Application() override;

  // Binds the diagnostics object and makes the queue, whose text is the result.
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override;
  // Builds the bootstrap chain for a host without a diagnostics object; raises on a failure.
  void CreateDebugObject(const std::string& sProductName, const std::string& sAppPath);

  std::string sInterface() const override { return sInterface_; }
  // The node addresses read at start (own node and last node); 0 while stopped.
  std::int32_t lAddressMaximum() const override { return lAddressMaximum_; }
  std::int32_t lAddressInterface() const override { return lAddressInterface_; }

  // The driver's serial port names ("COM1", ...), in its order; one empty element when none.
  std::string GetListInterfaces(std::vector<std::string>& asInterfaces, std::string& sWarning) override;
  // Configures a non-empty interface at 38400 baud with chaining of processes and parameters.
  std::string SetInterface(const std::string& sInterface, std::string& sWarning) override;
  // Opens the interface and makes the one conversation, for the interface's own node.
  std::string StartCommunication(std::string& sWarning) override;
  void OnWaitingForInstrument(const InstrumentWaitListener& listener) override {
    waitingListener_ = listener;
  }
  std::string StopCommunication() override;
  bool IsReadyToCommunicate(std::string& sWarning);
  std::string GetInstrumentConversations(std::shared_ptr<ConversationCollection>& colConversations) override;
  // The first conversation; the argument is left as it is when there is none.
  std::string GetInstrumentConversation(std::shared_ptr<IConversation>& oConversation);

 protected:
  std::string CreateDependencies() override;

 private:
  // Both loaders from one library loader.
  explicit Application(const std::function<std::shared_ptr<class TalnetLibrary>()>& loadLibrary);
  template <typename Body>
  std::string Traced(const char* sProcedure, Body body);
  std::vector<std::string> ListPorts(std::string& sWarning);
  std::string MakeConversation();
  BusComTalnetDLL& Queue() const;

  TalnetLoader loadTalnet_;
  PortsLoader loadPorts_;
  std::shared_ptr<BusComTalnetDLL> queue_;
  std::shared_ptr<ConversationCollection> colConversations_;
  std::string sInterface_;
  std::int32_t lAddressInterface_ = 0;
  std::int32_t lAddressMaximum_ = 0;
  InstrumentWaitListener waitingListener_;
};

}  // namespace KVNBusComTalnetDLL
