#include "bus/messaging/application.h"

#include <array>
#include <optional>
#include <utility>

#include "automation/resume_next.h"
#include "automation/text.h"
#include "bus/messaging/bus_library.h"
#include "bus/messaging/conversation.h"
#include "bus/messaging/failure_text.h"
#include "bus/messaging/talnet_library.h"
#include "bus/messaging/trace_frame.h"

namespace KVNBusComTalnetDLL {

namespace {

constexpr std::int32_t kBaudrate = 38400;
// The name buffer of the first GetPort call; a longer name is asked for again with its size.
constexpr std::int16_t kPortNameCapacity = 25;
// GetVornConfig writes the device name into a buffer of this many blanks.
constexpr std::size_t kDeviceNameCapacity = 256;

// One talnet32 library for the queue and for the port list, loaded when first asked for.
std::function<std::shared_ptr<TalnetLibrary>()> SharedTalnetLibrary() {
  auto loaded = std::make_shared<std::shared_ptr<TalnetLibrary>>();
  return [loaded] {
    if (!*loaded) *loaded = std::make_shared<TalnetLibrary>();
    return *loaded;
  };
}

// The port name in a driver entry ("RS232: \tCOM1"): from the first "COM" (any case) up to the
// first NUL after it, without leading and trailing blanks; none when the entry holds no "COM".
std::optional<std::string> PortNameOf(const std::string& sEntry) {
  const std::size_t at = automation::ToUpper(sEntry).find("COM");
  if (at == std::string::npos) return std::nullopt;
  std::string sName = sEntry.substr(at, sEntry.find('\0', at) - at);
  sName.erase(sName.find_last_not_of(' ') + 1);
  sName.erase(0, sName.find_first_not_of(' '));
  return sName;
}

// Entry `index` of the driver's interface list, asked for again with the size it needs when the
// first buffer is too small; the driver's answer (0 success).
std::int16_t ReadPortEntry(TalnetPorts& ports, std::int16_t index, std::string& sEntry) {
  std::uint8_t bytBusy = 0;
  sEntry.assign(kPortNameCapacity, ' ');
  std::int16_t iAnswer = ports.GetPort(index, kPortNameCapacity, &bytBusy, sEntry.data());
  if (iAnswer > 0) {
    sEntry.assign(static_cast<std::size_t>(iAnswer), ' ');
    iAnswer = ports.GetPort(index, iAnswer, &bytBusy, sEntry.data());
  }
  return iAnswer;
}

}  // namespace

Application::Application() : Application(SharedTalnetLibrary()) {}

Application::Application(const std::function<std::shared_ptr<TalnetLibrary>()>& loadLibrary)
    : Application(loadLibrary, loadLibrary) {}

Application::Application(TalnetLoader loadTalnet, PortsLoader loadPorts)
    : ApplicationBase(BusLibrary(), "App"),
      loadTalnet_(std::move(loadTalnet)),
      loadPorts_(std::move(loadPorts)) {}

Application::~Application() { queue_.reset(); }

std::string Application::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  return ClassInitializeReturningText(std::move(oDebug));
}

void Application::CreateDebugObject(const std::string& sProductName, const std::string& sAppPath) {
  CreateDebugObjectRaising(sProductName, sAppPath, [this](std::shared_ptr<KVNDebugDLL::Application> oDebug) {
    ClassInitialize(std::move(oDebug));
  });
}

std::string Application::CreateDependencies() {
  queue_ = std::make_shared<BusComTalnetDLL>(loadTalnet_);
  return queue_->ClassInitialize(oDebug());
}

BusComTalnetDLL& Application::Queue() const {
  if (!queue_) throw automation::RuntimeError(automation::error::kObjectNotSet, "Application");
  return *queue_;
}

// Runs body(steps, sText) inside the trace frame of the procedure: each step that fails sets the
// error text, and the steps after it still run.
template <typename Body>
std::string Application::Traced(const char* sProcedure, Body body) {
  TraceFrame frame(oDebug(), "Application", sProcedure);
  std::string sText;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sText = frame.Error(failure); });
  body(steps, sText);
  return sText;
}

std::string Application::GetListInterfaces(std::vector<std::string>& asInterfaces, std::string& sWarning) {
  return Traced("GetListInterfaces", [&](automation::ResumeNext& steps, std::string&) {
    steps.Run([&] { asInterfaces = ListPorts(sWarning); });
  });
}

std::vector<std::string> Application::ListPorts(std::string& sWarning) {
  const std::shared_ptr<TalnetPorts> ports = loadPorts_();
  const std::int16_t iPorts = ports->GetNrPorts();
  if (iPorts <= 0) {
    sWarning = kNoComPortWarning;
    return {std::string()};
  }
  std::vector<std::string> asNames;
  for (std::int16_t i = 0; i < iPorts; ++i) {
    std::string sEntry;
    if (ReadPortEntry(*ports, i, sEntry) != 0) {
      sWarning = kComPortInfoWarning;
      asNames.emplace_back();
    } else if (auto sName = PortNameOf(sEntry)) {
      asNames.push_back(std::move(*sName));
    }
  }
  if (asNames.empty()) asNames.emplace_back();
  return asNames;
}

std::string Application::SetInterface(const std::string& sInterface, std::string& sWarning) {
  return Traced("SetInterface", [&](automation::ResumeNext& steps, std::string& sText) {
    sWarning.clear();
    if (sInterface.empty()) return;
    sInterface_ = sInterface;
    steps.Run([&] { sText = Queue().SetInterface(sInterface, kBaudrate, true, true, sWarning); });
  });
}

std::string Application::StartCommunication(std::string& sWarning) {
  return Traced("StartCommunication", [&](automation::ResumeNext& steps, std::string& sText) {
    sWarning.clear();
    steps.Run([&] {
      Queue().OnWaitingForInstrument(waitingListener_);
      sText = Queue().StartCommunication(sWarning);
    });
    sWarning.clear();
    if (!IsReadyToCommunicate(sWarning)) {
      sWarning = kNotReadyWarning;
      return;
    }
    colConversations_ = std::make_shared<ConversationCollection>();
    steps.Run([&] {
      std::array<std::uint8_t, 7> abytConfig{};
      std::string sDeviceName(kDeviceNameCapacity, ' ');
      sDeviceName.push_back('\0');
      loadTalnet_()->GetVornConfig(&abytConfig[0], &abytConfig[1], &abytConfig[2], &abytConfig[3],
                                   &abytConfig[4], &abytConfig[6], &abytConfig[5], sDeviceName.data());
      lAddressInterface_ = abytConfig[0];
      lAddressMaximum_ = abytConfig[3];
    });
    steps.Run([&] { sText = MakeConversation(); });
  });
}

// The one conversation of a started communication, for the interface's own node.
std::string Application::MakeConversation() {
  auto conversation = std::make_shared<Conversation>();
  std::string sText = conversation->ClassInitialize(oDebug());
  conversation->oBusComTalnetDLL(queue_);
  conversation->lAddress(lAddressInterface_);
  conversation->OnWaitingForInstrument(waitingListener_);
  colConversations_->Add(conversation, std::to_string(lAddressInterface_));
  return sText;
}

std::string Application::StopCommunication() {
  return Traced("StopCommunication", [&](automation::ResumeNext& steps, std::string&) {
    if (colConversations_) {
      colConversations_->Clear();
      colConversations_.reset();
    }
    // The queue's own text is not passed on: stopping goes on whatever the driver says.
    steps.Run([&] { Queue().StopCommunication(); });
    lAddressInterface_ = 0;
    lAddressMaximum_ = 0;
  });
}

bool Application::IsReadyToCommunicate(std::string& sWarning) {
  bool bReady = false;
  Traced("IsReadyToCommunicate", [&](automation::ResumeNext& steps, std::string&) {
    sWarning.clear();
    steps.Run([&] { bReady = loadPorts_()->GetCommunication() != 0; });
  });
  return bReady;
}

std::string Application::GetInstrumentConversations(
    std::shared_ptr<ConversationCollection>& colConversations) {
  return Traced("GetInstrumentConversations",
                [&](automation::ResumeNext&, std::string&) { colConversations = colConversations_; });
}

std::string Application::GetInstrumentConversation(std::shared_ptr<IConversation>& oConversation) {
  return Traced("GetInstrumentConversation", [&](automation::ResumeNext& steps, std::string&) {
    steps.Run([&] {
      if (!colConversations_) throw automation::RuntimeError(automation::error::kObjectNotSet, "Application");
      if (colConversations_->Count() >= 1) oConversation = colConversations_->Item(1);
    });
  });
}

}  // namespace KVNBusComTalnetDLL
