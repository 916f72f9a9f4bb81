#pragma once
// What the main window asks of the bus facade, behind one small interface: the program binds it to
// KVNBusCom.Application, window tests to a recording fake. Members return "" or the error text.

#include <memory>
#include <string>
#include <vector>

#include "bus/facade/application.h"
#include "diagnostics/application.h"

namespace Mervane {

class BusComPort {
 public:
  virtual ~BusComPort() = default;

  virtual std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  virtual std::string GetListInterfaces(std::vector<std::string>& asInterfaces, std::string& sWarning) = 0;
  virtual std::string SetInterface(const std::string& sInterface, std::string& sWarning) = 0;
  virtual std::string StartCommunication(std::string& sWarning) = 0;
  // The listener is told the stages of every wait on the instrument from the next start on: while
  // the line opens and the instruments are identified, and in every transfer of the instruments'
  // conversations.
  virtual void OnWaitingForInstrument(const KVNBusComTalnetDLL::InstrumentWaitListener& listener) = 0;
  virtual std::string StopCommunication() = 0;
  virtual std::string GetBusInstruments(
      std::shared_ptr<KVNBusCom::InstrumentCollection>& colBusInstruments) = 0;
};

// The facade "KVNBusCom.Application", created by its registered name.
std::shared_ptr<BusComPort> CreateBusCom();

}  // namespace Mervane
