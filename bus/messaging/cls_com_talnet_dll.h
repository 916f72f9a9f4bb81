#pragma once
// The one place that calls the talnet32 driver: registers this component as a client,
// configures and opens the interface, hands each read or write to the driver's export for its
// parameter type after checking the value, and collects one answer at a time. Every operation
// returns a 16-bit code (0 success: the driver's codes, or this component's own) and raises
// nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "bus/messaging/cls_message.h"
#include "bus/messaging/instrument_wait.h"
#include "bus/messaging/talnet_exports.h"
#include "diagnostics/application.h"

namespace KVNBusComTalnetDLL {

class clsComTalnetDLL {
 public:
  // Registers with the driver.
  explicit clsComTalnetDLL(std::shared_ptr<TalnetExports> talnet);
  // Unregisters; the driver drops every message of this client.
  ~clsComTalnetDLL();
  clsComTalnetDLL(const clsComTalnetDLL&) = delete;
  clsComTalnetDLL& operator=(const clsComTalnetDLL&) = delete;

  std::int16_t iAppId() const { return iAppId_; }
  // When not 0, replaces the arbitrage byte of the network configuration.
  void bytArbiterMode(std::uint8_t value) { bytArbiterMode_ = value; }
  // The window the driver tells of each finished message of the reads and writes handed to it
  // from now on; 0, as at first, tells none.
  void lWindow(std::int32_t lWindow) { lWindow_ = lWindow; }

  std::string ClassInitialize(const std::shared_ptr<KVNDebugDLL::Application>& oDebug);
  // Opens the interface named by the last ConfigureCommunication; the listener is told the stages
  // of the wait while the driver talks to the instrument on the line.
  std::int16_t StartCommunication(const InstrumentWaitListener& listener);
  std::int16_t ConfigureCommunication(const std::string& sInterface, std::int32_t lBaudrate, bool bChainProc,
                                      bool bChainParm, std::string& sWarning);
  std::int16_t StopCommunication();
  std::int16_t SendMessageReadRequest(std::uint8_t bytNode, std::uint8_t bytProc, std::uint8_t bytParm,
                                      std::uint8_t bytParmType, std::uint8_t bytStrLen, std::int16_t iMsgId);
  std::int16_t SendMessageWriteRequest(std::uint8_t bytNode, std::uint8_t bytProc, std::uint8_t bytParm,
                                       std::uint8_t bytParmType, std::uint8_t bytStrLen,
                                       const automation::Variant& vntValue, std::int16_t iMsgId);
  // Collects the first finished message of this client into `answer` (id, kind, status,
  // node, process, parameter, type and, for an accepted read, the value) and removes it from
  // the driver. 30 when none is waiting; a line error the driver reports first comes back as
  // its code with the id untouched.
  std::int16_t CheckMessageReceived(clsMessage& answer);

 private:
  std::int16_t WriteByType(std::uint8_t bytNode, std::uint8_t bytProc, std::uint8_t bytParm,
                           std::uint8_t bytParmType, std::uint8_t bytStrLen,
                           const automation::Variant& vntValue, std::int16_t iMsgId);
  std::int16_t FetchValue(clsMessage& answer);
  std::int16_t FetchString(clsMessage& answer);

  std::shared_ptr<TalnetExports> talnet_;
  std::int16_t iAppId_ = 0;
  std::uint8_t bytArbiterMode_ = 0;
  std::int32_t lWindow_ = 0;
  std::string sInterface_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
};

}  // namespace KVNBusComTalnetDLL
