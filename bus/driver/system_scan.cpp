#include "bus/driver/system_scan.h"

#include <pthread.h>

#include <algorithm>
#include <exception>
#include <string>
#include <thread>

#include "bus/driver/codes.h"
#include "bus/driver/debug_box.h"
#include "bus/driver/protocol.h"

namespace talnet32 {

namespace {

struct ScanRequest {
  std::uint8_t parameter;
  ParameterType type;
};

// What each of a module's seven requests asks for, in order.
constexpr ScanRequest kScanRequests[SystemScan::kRequestsPerNode] = {
    {0, ParameterType::kString}, {2, ParameterType::kChar}, {3, ParameterType::kChar},
    {4, ParameterType::kChar},   {5, ParameterType::kChar}, {18, ParameterType::kChar},
    {20, ParameterType::kChar},
};

Message DriverRequest(std::uint8_t parameter, ParameterType type, int messageId) {
  return Message{.parameter = parameter, .kind = MessageKind::kRequest, .type = type, .messageId = messageId};
}

// The text of a string answer, without its length byte and NUL.
std::string TextOf(const Message& answer) {
  const auto& bytes = answer.stringValue;
  if (bytes.empty()) return {};
  const std::size_t declared = bytes[0] != 0 ? bytes[0] : bytes.size() - 2;
  const std::size_t length = std::min(declared, bytes.size() - 1);
  std::string text(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(length));
  return text.substr(0, text.find('\0'));
}

}  // namespace

int SystemScan::Run(int nodes) {
  int exitCode = kFoundNone;
  std::thread scan([&] { exitCode = Scan(nodes); });
  pthread_setname_np(scan.native_handle(), "talnet32 scan");
  scan.join();
  return exitCode;
}

int SystemScan::Progress() const {
  const int total = total_;
  if (total <= 0) return 0;
  return completed_ * 100 / (nodes_ + total);
}

int SystemScan::Scan(int nodes) {
  abort_ = !core_.CurrentPort().IsOpen();
  if (engine_.IsHostOperationRunning()) return kHostBusy;
  engine_.StopMainTask();
  nodes_ = std::clamp(nodes, 0, NodeTable::kLastNode);
  table_.Clear();
  exitCode_ = kFoundNone;
  total_ = kRequestsPerNode * nodes_;
  sent_ = done_ = completed_ = 0;
  requests_ = {};
  state_ = State::kCheckPresent;
  if (!abort_) {
    core_.scanning = true;
    try {
      while (true) {
        Step();
        engine_.Pass(0);
        if (abort_) break;
        if (!core_.CurrentPort().IsOpen()) abort_ = true;
      }
    } catch (const std::exception& error) {
      ShowDebugBox(error.what(), "Exception System Conf");
    }
  }
  Finish();
  return exitCode_;
}

void SystemScan::Step() {
  switch (state_) {
    case State::kCheckPresent:
      CheckPresent();
      return;
    case State::kPresence:
      Presence();
      return;
    case State::kSend:
      Send();
      return;
    case State::kReceive:
      if (done_ < total_)
        state_ = State::kResult;
      else
        abort_ = true;
      return;
    case State::kResult:
      Result();
      return;
  }
}

void SystemScan::CheckPresent() {
  for (Request& request : requests_) {
    if (request.inUse || sent_ >= nodes_) continue;
    const auto node = static_cast<std::uint8_t>(sent_ + 1);
    if (core_.outgoing.Add(node, DriverRequest(kPrimaryNodeAddress, ParameterType::kChar, sent_)) != kSuccess)
      break;
    request = {true, node, sent_};
    ++sent_;
  }
  state_ = State::kPresence;
}

void SystemScan::Presence() {
  std::uint8_t node = 0;
  while (auto answer = core_.answered.TakeFirstOfApplication(0, node)) {
    Request* request = RequestOf(node, answer->messageId);
    if (request == nullptr) {
      ShowDebugBox("Error: ReadSystemConfig should never be reached (1)!!");
      continue;
    }
    if (answer->status == kSuccess)
      table_.Update(node, [&](NodeEntry& entry) {
        entry.moduleType = 0;
        entry.primaryAddress = static_cast<std::uint8_t>(answer->value);
      });
    request->inUse = false;
    ++completed_;
  }
  if (completed_ < nodes_) {
    state_ = sent_ < nodes_ ? State::kCheckPresent : State::kPresence;
    return;
  }
  sent_ = 0;
  done_ = 0;
  state_ = State::kSend;
}

void SystemScan::Send() {
  while (sent_ < total_) {
    const int request = sent_;
    const int node = request / kRequestsPerNode + 1;
    if (node >= NodeTable::kLastNode) {
      ShowDebugBox("Array index overflow", "Debug");
      ++sent_;
      continue;
    }
    if (!table_.Entry(node).HasModule()) {
      ++sent_;
      ++done_;
      ++completed_;
      continue;
    }
    Request* free = FreeRequest();
    if (free == nullptr) break;
    const ScanRequest& asked = kScanRequests[request % kRequestsPerNode];
    const auto address = static_cast<std::uint8_t>(node);
    if (core_.outgoing.Add(address, DriverRequest(asked.parameter, asked.type, request)) != kSuccess) break;
    *free = {true, address, request};
    ++sent_;
  }
  if (done_ >= total_)
    abort_ = true;
  else
    state_ = State::kReceive;
}

void SystemScan::Result() {
  std::uint8_t node = 0;
  while (auto answer = core_.answered.TakeFirstOfApplication(0, node)) {
    Request* request = RequestOf(node, answer->messageId);
    if (request == nullptr) {
      ShowDebugBox("Error: ReadSystemConfig should never be reached (2)!!");
      abort_ = true;
      return;
    }
    if (answer->status == kSuccess) Store(request->messageId, node, *answer);
    request->inUse = false;
    ++done_;
    ++completed_;
  }
  if (done_ >= total_)
    abort_ = true;
  else
    state_ = sent_ < total_ ? State::kSend : State::kReceive;
}

void SystemScan::Store(int request, std::uint8_t node, const Message& answer) {
  const auto value = static_cast<std::uint8_t>(answer.value);
  table_.Update(node, [&](NodeEntry& entry) {
    switch (request % kRequestsPerNode) {
      case 0: {
        const std::string text = TextOf(answer);
        if (text.empty()) return;
        entry.moduleType = SignedByte(static_cast<std::uint8_t>(text[0]));
        entry.moduleNumber = text.substr(1, NodeEntry::kModuleNumberLength);
        exitCode_ = kFoundModules;
        return;
      }
      case 1:
        entry.secondaryAddress = value;
        return;
      case 2:
        entry.nextAddress = value;
        return;
      case 3:
        entry.lastAddress = value;
        return;
      case 4:
        entry.arbitrage = value;
        return;
      case 5:
        entry.channels = value;
        return;
      default:
        entry.deviceKind = value;
        return;
    }
  });
}

SystemScan::Request* SystemScan::RequestOf(std::uint8_t node, int messageId) {
  for (Request& request : requests_)
    if (request.inUse && request.node == node && request.messageId == messageId) return &request;
  return nullptr;
}

SystemScan::Request* SystemScan::FreeRequest() {
  for (Request& request : requests_)
    if (!request.inUse) return &request;
  return nullptr;
}

void SystemScan::Finish() {
  if (core_.systemLastNode == 0) core_.systemLastNode = kDefaultLastNode;
  table_.AssignChannels(core_.systemLastNode);
  // Requests never answered must not leave telegrams behind for their nodes.
  for (const Request& request : requests_) {
    if (!request.inUse) continue;
    core_.sendSlots.ClearSlot(request.node, true);
    core_.receiveSlots.ClearSlot(request.node, true);
  }
  engine_.StartMainTask();
  core_.scanning = false;
}

}  // namespace talnet32
