#pragma once
// A bus driver component that answers from what the test sets: its interface list and warning,
// the texts and warning of its start, and the conversations it hands out. It records the calls
// made on it, and a factory registers it by name and counts how often it was created.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/class_registry.h"
#include "bus/messaging/i_bus_driver.h"

namespace bus_test {

class DriverDouble : public KVNBusComTalnetDLL::IBusDriver {
 public:
  std::vector<std::string> asInterfaces{""};
  std::string sListWarning;
  std::string sStartWarning;
  std::shared_ptr<KVNBusComTalnetDLL::ConversationCollection> conversations =
      std::make_shared<KVNBusComTalnetDLL::ConversationCollection>();
  std::int32_t lAddressOwn = 3;

  std::vector<std::string> calls;
  std::shared_ptr<KVNDebugDLL::Application> oDebugGiven;

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    calls.push_back("ClassInitialize");
    oDebugGiven = std::move(oDebug);
    return {};
  }
  std::string sInterface() const override { return sInterface_; }
  std::int32_t lAddressMaximum() const override { return bStarted_ ? 127 : 0; }
  std::int32_t lAddressInterface() const override { return bStarted_ ? lAddressOwn : 0; }
  std::string GetListInterfaces(std::vector<std::string>& asList, std::string& sWarning) override {
    calls.push_back("GetListInterfaces");
    asList = asInterfaces;
    if (!sListWarning.empty()) sWarning = sListWarning;
    return {};
  }
  std::string SetInterface(const std::string& sInterface, std::string& sWarning) override {
    calls.push_back("SetInterface " + sInterface);
    sWarning.clear();
    sInterface_ = sInterface;
    return {};
  }
  std::string StartCommunication(std::string& sWarning) override {
    calls.push_back("StartCommunication");
    sWarning = sStartWarning;
    bStarted_ = true;
    return {};
  }
  std::string StopCommunication() override {
    calls.push_back("StopCommunication");
    bStarted_ = false;
    return {};
  }
  std::string GetInstrumentConversations(
      std::shared_ptr<KVNBusComTalnetDLL::ConversationCollection>& colConversations) override {
    calls.push_back("GetInstrumentConversations");
    colConversations = conversations;
    return {};
  }

 private:
  std::string sInterface_;
  bool bStarted_ = false;
};

// Registers the driver double under a name for the test's lifetime; every creation hands out the
// same double.
class RegisteredDriver {
 public:
  explicit RegisteredDriver(const std::string& sName)
      : registration_(sName, automation::ScopedRegistration::Double<DriverDouble>(sName, [this] {
                        ++creations;
                        return driver;
                      })) {}

  std::shared_ptr<DriverDouble> driver = std::make_shared<DriverDouble>();
  int creations = 0;

 private:
  automation::ScopedRegistration registration_;
};

}  // namespace bus_test
