#include "bus/facade/application.h"

#include <utility>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/text.h"
#include "bus/instruments/register_classes.h"
#include "bus/messaging/failure_text.h"
#include "bus/messaging/register_classes.h"
#include "framework/cls_general.h"

namespace KVNBusCom {

namespace {

const automation::LinkedLibrary kInstrumentClasses(&KVNBusInstruments::RegisterClasses);
const automation::LinkedLibrary kTalnetDLLClasses(&KVNBusComTalnetDLL::RegisterClasses);

constexpr const char* kTalnetDLL = "KVNBusComTalnetDLL.Application";
constexpr const char* kDexlink = "KVNBusComDexlink.Application";
constexpr const char* kInstrumentClass = "KVNBusInstruments.Instrument";

// The driver components the facade asks for interfaces, in this order, and the user setting of
// section "Interfaces" that switches each on.
struct DriverSwitch {
  const char* sKey;
  const char* sDefault;
  const char* sClassName;
};
constexpr DriverSwitch kDriverSwitches[] = {
    {"Dexlink", "false", kDexlink},
    {"TalnetDLL", "true", kTalnetDLL},
};

// The driver component for an interface, by the start of the interface's name in capitals.
struct InterfacePrefix {
  std::string_view sPrefix;
  const char* sClassName;
};
constexpr InterfacePrefix kInterfacePrefixes[] = {
    {"COM", kTalnetDLL},
    {"DEXLINK", kDexlink},
};

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library("KVNBusCom");
  return *library;
}

bool IsSwitchedOn(const DriverSwitch& driver) {
  const auto& general = ThisLibrary().General();
  if (!general || !general->oSetting()) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, "Application.GetListInterfaces");
  }
  return automation::ToLower(
             general->oSetting()->GetUserSetting("Interfaces", driver.sKey, driver.sDefault)) == "true";
}

// The registered name of the driver component for the interface; nullptr when none serves it.
const char* DriverFor(const std::string& sInterface) {
  const std::string sCapitals = automation::ToUpper(sInterface);
  for (const auto& prefix : kInterfacePrefixes) {
    if (sCapitals.starts_with(prefix.sPrefix)) return prefix.sClassName;
  }
  return nullptr;
}

// Characters 2 and 3 of an instrument's identity are "SN" when its type can be told from it.
bool HasInstrumentType(const automation::Variant& identity) {
  const std::string sIdentity = automation::CStr(identity);
  return sIdentity.size() >= 3 && sIdentity.compare(1, 2, "SN") == 0;
}

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "App") {}

std::string Application::sInterface() const { return oDriver_ ? oDriver_->sInterface() : sInterface_; }

std::int32_t Application::lAddressMaximum() const { return oDriver_ ? oDriver_->lAddressMaximum() : -1; }

std::int32_t Application::lAddressInterface() const { return oDriver_ ? oDriver_->lAddressInterface() : -1; }

KVNBusComTalnetDLL::IBusDriver& Application::CurrentDriver() const {
  if (!oDriver_) throw automation::RuntimeError(automation::error::kObjectNotSet, "Application");
  return *oDriver_;
}

std::string Application::OpenMethod(const std::string& sName, BusDriver& oDriver) {
  std::string sText;
  MethodFrame frame(Debug(), "OpenMethod", sText);
  if (oDriver) {
    frame.Run([&] { oDriver->StopCommunication(); });
    oDriver.reset();
  }
  const bool bKept = sName == kTalnetDLL;
  BusDriver driver = bKept ? oTalnetDLL_ : nullptr;
  if (!driver &&
      frame.Run([&] { driver = automation::CreateObject<KVNBusComTalnetDLL::IBusDriver>(sName); })) {
    if (bKept) oTalnetDLL_ = driver;
    frame.Run([&] { sText = driver->ClassInitialize(oDebug()); });
  }
  oDriver = std::move(driver);
  return sText;
}

std::string Application::GetListInterfaces(std::vector<std::string>& asInterfaces, std::string& sWarning) {
  std::string sText;
  MethodFrame frame(Debug(), "GetListInterfaces", sText);
  asInterfaces.assign(1, std::string());
  std::vector<const char*> asDrivers;
  if (!frame.Run([&] {
        for (const auto& driver : kDriverSwitches) {
          if (IsSwitchedOn(driver)) asDrivers.push_back(driver.sClassName);
        }
      })) {
    return sText;
  }
  if (asDrivers.empty()) {
    sWarning = KVNBusComTalnetDLL::kNoInterfacesWarning;
    return sText;
  }
  bool bAppended = false;
  for (const char* sDriver : asDrivers)
    AppendInterfacesOf(frame, sDriver, asInterfaces, bAppended, sWarning, sText);
  return sText;
}

void Application::AppendInterfacesOf(MethodFrame& frame, const std::string& sName,
                                     std::vector<std::string>& asInterfaces, bool& bAppended,
                                     std::string& sWarning, std::string& sText) {
  BusDriver driver;
  sText = OpenMethod(sName, driver);
  std::vector<std::string> asList;
  if (sText.empty()) frame.Run([&] { sText = driver->GetListInterfaces(asList, sWarning); });
  if (!sText.empty() || !sWarning.empty() || asList.empty() || asList.front().empty()) return;
  if (!bAppended) asInterfaces.clear();
  asInterfaces.insert(asInterfaces.end(), asList.begin(), asList.end());
  bAppended = true;
}

std::string Application::SetInterface(const std::string& sInterface, std::string& sWarning) {
  std::string sText;
  MethodFrame frame(Debug(), "SetInterface", sText);
  sWarning.clear();
  if (!sInterface.empty()) sInterface_ = sInterface;
  return sText;
}

std::string Application::StartCommunication(std::string& sWarning) {
  std::string sText;
  MethodFrame frame(Debug(), "StartCommunication", sText);
  sWarning.clear();
  const char* sDriver = DriverFor(sInterface_);
  if (!sDriver) {
    sWarning = std::string(KVNBusComTalnetDLL::kUnknownInterfaceWarningHead) + sInterface_ + ".";
    return sText;
  }
  sText = OpenMethod(sDriver, oDriver_);
  if (sText.empty()) frame.Run([&] { CurrentDriver().OnWaitingForInstrument(waitingListener_); });
  if (sText.empty()) frame.Run([&] { sText = CurrentDriver().SetInterface(sInterface_, sWarning); });
  if (sText.empty()) frame.Run([&] { sText = CurrentDriver().StartCommunication(sWarning); });
  if (sText.empty() && sWarning.empty()) {
    frame.Run([&] { sText = CurrentDriver().GetInstrumentConversations(colConversations_); });
  }
  if (!sText.empty() || !sWarning.empty()) return sText;
  MakeBusInstruments(frame, sWarning, sText);
  return sText;
}

void Application::MakeBusInstruments(MethodFrame& frame, std::string& sWarning, std::string& sText) {
  colBusInstruments_ = std::make_shared<InstrumentCollection>();
  // Each instrument's own failures are handled in AddBusInstrument; only a missing collection
  // ends the loop here.
  frame.Run([&] {
    if (!colConversations_) throw automation::RuntimeError(automation::error::kObjectNotSet, "Application");
    int iPosition = 0;
    for (const auto& entry : *colConversations_)
      AddBusInstrument(frame, entry.item, ++iPosition, sWarning, sText);
  });
}

void Application::AddBusInstrument(MethodFrame& frame,
                                   const std::shared_ptr<KVNBusComTalnetDLL::IConversation>& oConversation,
                                   int iPosition, std::string& sWarning, std::string& sText) {
  automation::Variant identity;
  frame.Run([&] { identity = oConversation->ReadDataDirect("IdentString", sText); });
  if (!sText.empty()) return;
  frame.Run([&] {
    if (!HasInstrumentType(identity)) {
      sWarning =
          std::string(KVNBusComTalnetDLL::kInstrumentTypeWarningHead) + std::to_string(iPosition) + ".";
    }
  });
  std::shared_ptr<KVNBusInstruments::Instrument> instrument;
  if (!frame.Run([&] {
        instrument = automation::CreateObject<KVNBusInstruments::Instrument>(kInstrumentClass);
        instrument->ClassInitialize(oDebug());
      })) {
    return;
  }
  frame.Run([&] { sText = instrument->SetConversation(oConversation, sWarning); });
  frame.Run([&] { colBusInstruments_->Add(instrument, std::to_string(iPosition)); });
}

std::string Application::StopCommunication() {
  std::string sText;
  MethodFrame frame(Debug(), "StopCommunication", sText);
  if (!oDriver_) return sText;
  if (colBusInstruments_) {
    for (int i = colBusInstruments_->Count(); i >= 1; --i) colBusInstruments_->Remove(i);
    colBusInstruments_.reset();
  }
  colConversations_.reset();
  frame.Run([&] { sText = oDriver_->StopCommunication(); });
  oDriver_.reset();
  return sText;
}

std::string Application::GetBusInstruments(std::shared_ptr<InstrumentCollection>& colBusInstruments) {
  std::string sText;
  MethodFrame frame(Debug(), "GetBusInstruments", sText);
  colBusInstruments = colBusInstruments_;
  return sText;
}

}  // namespace KVNBusCom
