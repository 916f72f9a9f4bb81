// The bus facade behind the main window's interface to it.
#include <memory>
#include <string>
#include <utility>

#include "app/bus_com_port.h"
#include "automation/class_registry.h"
#include "bus/facade/register_classes.h"

namespace Mervane {

namespace {

const automation::LinkedLibrary kBusComClasses(&KVNBusCom::RegisterClasses);

class BusComAdapter final : public BusComPort {
 public:
  explicit BusComAdapter(std::shared_ptr<KVNBusCom::Application> facade) : facade_(std::move(facade)) {}

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    return facade_->ClassInitialize(std::move(oDebug));
  }
  std::string GetListInterfaces(std::vector<std::string>& asInterfaces, std::string& sWarning) override {
    return facade_->GetListInterfaces(asInterfaces, sWarning);
  }
  std::string SetInterface(const std::string& sInterface, std::string& sWarning) override {
    return facade_->SetInterface(sInterface, sWarning);
  }
  std::string StartCommunication(std::string& sWarning) override {
    return facade_->StartCommunication(sWarning);
  }
  void OnWaitingForInstrument(const KVNBusComTalnetDLL::InstrumentWaitListener& listener) override {
    facade_->OnWaitingForInstrument(listener);
  }
  std::string StopCommunication() override { return facade_->StopCommunication(); }
  std::string GetBusInstruments(
      std::shared_ptr<KVNBusCom::InstrumentCollection>& colBusInstruments) override {
    return facade_->GetBusInstruments(colBusInstruments);
  }

 private:
  std::shared_ptr<KVNBusCom::Application> facade_;
};

}  // namespace

std::shared_ptr<BusComPort> CreateBusCom() {
  return std::make_shared<BusComAdapter>(
      automation::CreateObject<KVNBusCom::Application>("KVNBusCom.Application"));
}

}  // namespace Mervane
