// The C exports: each one hands its arguments to the driver and its results back. Nothing is
// thrown across them; a failure inside becomes a code.
#include <bit>
#include <cstring>
#include <exception>
#include <string>

#include "bus/driver/codes.h"
#include "bus/driver/debug_box.h"
#include "bus/driver/driver.h"
#include "bus/driver/talnet32.h"

using talnet32::Address;
using talnet32::Driver;
using talnet32::MessageKind;
using talnet32::ParameterType;

namespace {

// The sizes the exports promise their callers' buffers have (see talnet32_table.h).
constexpr std::size_t kPortNameBuffer = 7;
constexpr std::size_t kDeviceNameBuffer = 25;
constexpr std::size_t kStringBuffer = 256;
constexpr std::size_t kModuleNumberBuffer = 21;

Driver& TheDriver() { return Driver::Instance(); }

template <class Operation>
int16_t Guarded(const char* what, Operation operation) {
  try {
    return static_cast<int16_t>(operation());
  } catch (const std::exception& error) {
    talnet32::ShowDebugBox(std::string(what) + ": " + error.what(), talnet32::kExceptionCaption);
  } catch (...) {
    talnet32::ShowDebugBox(what, talnet32::kExceptionCaption);
  }
  return talnet32::kNoMemory;
}

// Copies text and its NUL into a buffer of the given size; the result is its length + 1.
int16_t CopyOut(const std::string& text, char* destination, std::size_t capacity) {
  const std::size_t length = std::min(text.size(), capacity - 1);
  std::memcpy(destination, text.data(), length);
  destination[length] = '\0';
  return static_cast<int16_t>(length + 1);
}

Address At(int16_t id, uint8_t node, uint8_t process, uint8_t parameter = 0, int32_t window = 0,
           int16_t messageId = 0) {
  return Address{static_cast<std::uint16_t>(id), window, node, process, parameter, messageId};
}

template <class Value>
int16_t GetNumber(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, Value* value,
                  int16_t* messageId) {
  return Guarded("Get", [&] {
    std::int32_t number = 0;
    std::int16_t found = 0;
    const int result = TheDriver().GetValue(At(id, node, process, parameter), number, found);
    if (result == talnet32::kSuccess) {
      if constexpr (std::is_same_v<Value, float>)
        *value = std::bit_cast<float>(number);
      else
        *value = static_cast<Value>(number);
      *messageId = found;
    }
    return result;
  });
}

template <class Value>
int16_t GetRealTime(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, ParameterType type,
                    Value* value, int32_t* timeStamp, int16_t* messageId) {
  return Guarded("GetRealTime", [&] {
    talnet32::RealTimeValue record;
    std::int16_t found = 0;
    const int result = TheDriver().GetRealTime(At(id, node, process, parameter), type, record, found);
    if (result == talnet32::kSuccess) {
      if constexpr (std::is_same_v<Value, float>)
        *value = std::bit_cast<float>(record.value);
      else
        *value = static_cast<Value>(record.value);
      *timeStamp = record.timeStamp;
    }
    if (result == talnet32::kSuccess || result == talnet32::kRealTimeUnavailable ||
        result == talnet32::kWrongRealTimeKind)
      *messageId = found;
    return result;
  });
}

int16_t Read(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int16_t messageId,
             ParameterType type, uint8_t expectedLength = 0) {
  return Guarded("Read", [&] {
    return TheDriver().QueueRead(At(id, node, process, parameter, window, messageId), type, expectedLength);
  });
}

int16_t Write(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int32_t value,
              int16_t messageId, ParameterType type) {
  return Guarded("Write", [&] {
    return TheDriver().QueueWrite(At(id, node, process, parameter, window, messageId), type, value);
  });
}

int16_t Command(int16_t id, int32_t window, uint8_t node, uint8_t process, int16_t messageId,
                MessageKind kind, uint8_t value = 0) {
  return Guarded("Command", [&] {
    return TheDriver().QueueCommand(At(id, node, process, 0, window, messageId), kind, value);
  });
}

int16_t CommandStatus(int16_t id, uint8_t node, uint8_t process, uint8_t* status, int16_t* messageId,
                      MessageKind kind) {
  return Guarded("Status", [&] {
    return TheDriver().GetCommandStatus(At(id, node, process), kind, *status, *messageId);
  });
}

}  // namespace

extern "C" {

int16_t OpenDLL(int32_t) {
  return Guarded("OpenDLL", [] { return TheDriver().OpenDLL(); });
}

int16_t CloseDLL(int16_t) {
  return Guarded("Close DLL", [] { return TheDriver().CloseDLL(); });
}

int16_t OpenCommunication(const char* interfaceName) {
  return Guarded("OpenCommunication",
                 [&] { return TheDriver().OpenCommunication(interfaceName ? interfaceName : ""); });
}

int16_t CloseCommunication(void) {
  return Guarded("CloseCommunication", [] { return TheDriver().CloseCommunication(); });
}

int16_t GetCommunication(void) { return TheDriver().IsCommunicationOpen() ? 1 : 0; }

int16_t GetInterfaceType(char* name) { return CopyOut(TheDriver().InterfaceType(), name, kDeviceNameBuffer); }

int16_t GetError(void) { return static_cast<int16_t>(TheDriver().TakeError()); }

int16_t GetDLLVersion(char* version) {
  return CopyOut(std::string(Driver::kVersion), version, Driver::kVersion.size() + 1);
}

int16_t CheckPCISA(void) {
  return Guarded("CheckPCISA", [] { return TheDriver().CheckPCISA(); });
}

int16_t ConfigureChaining(uint8_t processChaining, uint8_t parameterChaining) {
  TheDriver().ConfigureChaining(processChaining != 0, parameterChaining != 0);
  return talnet32::kSuccess;
}

int16_t GetRS232Config(char* name, int16_t* baudCode) {
  std::string applied;
  std::uint16_t code = 0;
  TheDriver().GetRS232Config(applied, code);
  CopyOut(applied, name, kPortNameBuffer);
  *baudCode = static_cast<int16_t>(code);
  return talnet32::kSuccess;
}

int16_t ConfigureRS232(const char* name, int16_t baudCode) {
  return Guarded("ConfigureRS232", [&] {
    return TheDriver().ConfigureRS232(name ? name : "", static_cast<std::uint16_t>(baudCode));
  });
}

int16_t GetVornConfig(uint8_t* ownNode, uint8_t* secondaryNode, uint8_t* nextNode, uint8_t* lastNode,
                      uint8_t* arbitrage, uint8_t* cardSetting6, uint8_t* cardSetting5, char* deviceName) {
  std::string name;
  const auto bytes = TheDriver().GetVornConfig(name);
  uint8_t* outs[] = {ownNode, secondaryNode, nextNode, lastNode, arbitrage, cardSetting6, cardSetting5};
  for (std::size_t i = 0; i < bytes.size(); ++i) *outs[i] = bytes[i];
  return CopyOut(name, deviceName, kDeviceNameBuffer);
}

int16_t ConfigureVorn(uint8_t ownNode, uint8_t secondaryNode, uint8_t nextNode, uint8_t lastNode,
                      uint8_t arbitrage, uint8_t cardSetting6, uint8_t cardSetting5, const char* deviceName) {
  return Guarded("ConfigureVorn", [&] {
    return TheDriver().ConfigureVorn(
        {ownNode, secondaryNode, nextNode, lastNode, arbitrage, cardSetting6, cardSetting5},
        deviceName ? deviceName : "");
  });
}

int16_t ReadChar(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                 int16_t messageId) {
  return Read(id, window, node, process, parameter, messageId, ParameterType::kChar);
}

int16_t ReadInt(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                int16_t messageId) {
  return Read(id, window, node, process, parameter, messageId, ParameterType::kInt);
}

int16_t ReadFloat(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                  int16_t messageId) {
  return Read(id, window, node, process, parameter, messageId, ParameterType::kFloat);
}

int16_t ReadLong(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                 int16_t messageId) {
  return Read(id, window, node, process, parameter, messageId, ParameterType::kLong);
}

int16_t ReadString(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                   uint8_t expectedLength, int16_t messageId) {
  return Read(id, window, node, process, parameter, messageId, ParameterType::kString, expectedLength);
}

int16_t WriteChar(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int32_t value,
                  int16_t messageId) {
  return Write(id, window, node, process, parameter, value, messageId, ParameterType::kChar);
}

int16_t WriteInt(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int32_t value,
                 int16_t messageId) {
  return Write(id, window, node, process, parameter, value, messageId, ParameterType::kInt);
}

int16_t WriteLong(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, int32_t value,
                  int16_t messageId) {
  return Write(id, window, node, process, parameter, value, messageId, ParameterType::kLong);
}

int16_t WriteFloat(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter, float value,
                   int16_t messageId) {
  return Write(id, window, node, process, parameter, std::bit_cast<int32_t>(value), messageId,
               ParameterType::kFloat);
}

int16_t WriteString(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t parameter,
                    uint8_t length, const char* text, int16_t messageId) {
  return Guarded("WriteString", [&] {
    const std::string_view view =
        text ? std::string_view(text, length != 0 ? strnlen(text, length) : std::strlen(text))
             : std::string_view();
    return TheDriver().QueueWriteString(At(id, node, process, parameter, window, messageId), length, view);
  });
}

int16_t ClaimCommand(int16_t id, int32_t window, uint8_t node, uint8_t process, int16_t messageId) {
  return Command(id, window, node, process, messageId, MessageKind::kClaim);
}

int16_t UnClaimCommand(int16_t id, int32_t window, uint8_t node, uint8_t process, int16_t messageId) {
  return Command(id, window, node, process, messageId, MessageKind::kUnclaim);
}

int16_t StartBroadcast(int16_t id, int32_t window, uint8_t node, uint8_t process, uint8_t value,
                       int16_t messageId) {
  return Command(id, window, node, process, messageId, MessageKind::kStartBroadcast, value);
}

int16_t CheckReceivedMsg(int16_t id, uint8_t* node, uint8_t* process, uint8_t* parameter, uint8_t* kind,
                         uint8_t* type, int16_t* messageId) {
  return Guarded("CheckReceivedMsg", [&] {
    talnet32::ReceivedMessage received;
    const int result = TheDriver().CheckReceivedMsg(static_cast<std::uint16_t>(id), received);
    if (result == talnet32::kSuccess) {
      *node = received.node;
      *process = received.process;
      *parameter = received.parameter;
      *kind = received.kind;
      *type = received.type;
      *messageId = received.messageId;
    }
    return result;
  });
}

int16_t GetStatus(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, uint8_t* status,
                  int16_t* messageId) {
  return Guarded("GetStatus", [&] {
    return TheDriver().GetStatus(At(id, node, process, parameter), *status, *messageId);
  });
}

int16_t GetClaimStatus(int16_t id, uint8_t node, uint8_t process, uint8_t* status, int16_t* messageId) {
  return CommandStatus(id, node, process, status, messageId, MessageKind::kClaim);
}

int16_t GetStartBroadcastStatus(int16_t id, uint8_t node, uint8_t process, uint8_t* status,
                                int16_t* messageId) {
  return CommandStatus(id, node, process, status, messageId, MessageKind::kStartBroadcast);
}

int16_t GetChar(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, uint8_t* value,
                int16_t* messageId) {
  return GetNumber(id, node, process, parameter, value, messageId);
}

int16_t GetInt(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int16_t* value,
               int16_t* messageId) {
  return GetNumber(id, node, process, parameter, value, messageId);
}

int16_t GetFloat(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, float* value,
                 int16_t* messageId) {
  return GetNumber(id, node, process, parameter, value, messageId);
}

int16_t GetLong(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int32_t* value,
                int16_t* messageId) {
  return GetNumber(id, node, process, parameter, value, messageId);
}

int16_t GetString(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int16_t* messageId,
                  char* text, uint8_t* length) {
  return Guarded("GetString", [&] {
    return TheDriver().GetString(At(id, node, process, parameter), *messageId, std::span(text, kStringBuffer),
                                 *length);
  });
}

int16_t GetRealTimeChar(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, uint8_t* value,
                        int32_t* timeStamp, int16_t* messageId) {
  return GetRealTime(id, node, process, parameter, ParameterType::kChar, value, timeStamp, messageId);
}

int16_t GetRealTimeInt(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int16_t* value,
                       int32_t* timeStamp, int16_t* messageId) {
  return GetRealTime(id, node, process, parameter, ParameterType::kInt, value, timeStamp, messageId);
}

int16_t GetRealTimeFloat(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, float* value,
                         int32_t* timeStamp, int16_t* messageId) {
  return GetRealTime(id, node, process, parameter, ParameterType::kFloat, value, timeStamp, messageId);
}

int16_t GetRealTimeLong(int16_t id, uint8_t node, uint8_t process, uint8_t parameter, int32_t* value,
                        int32_t* timeStamp, int16_t* messageId) {
  return GetRealTime(id, node, process, parameter, ParameterType::kLong, value, timeStamp, messageId);
}

int16_t RemoveMsg(int16_t id, uint8_t node, uint8_t process, uint8_t parameter) {
  return Guarded("RemoveMsg",
                 [&] { return TheDriver().RemoveMsg(At(id, node, process, parameter)) ? 1 : 0; });
}

int16_t GetNrPendingMessages(int16_t id) {
  return static_cast<int16_t>(TheDriver().PendingCount(static_cast<std::uint16_t>(id)));
}

int16_t ReadSystemConfig(int16_t nodeCount) {
  return Guarded("ReadSystemConfig", [&] { return TheDriver().ReadSystemConfig(nodeCount); });
}

int16_t GetProgress(void) { return static_cast<int16_t>(TheDriver().Progress()); }

int16_t FindFirstFreeNode(uint8_t start) {
  return Guarded("FindFirstFreeNode", [&] { return TheDriver().FindFirstFreeNode(start); });
}

int16_t GetSystemLNA(void) { return TheDriver().SystemLastNode(); }

int16_t SetSystemLNA(int16_t lastNode) {
  TheDriver().SetSystemLastNode(static_cast<std::uint8_t>(lastNode));
  return talnet32::kSuccess;
}

int16_t GetMaxNode(void) {
  return static_cast<int16_t>(TheDriver().nodeTable().HighestNode(TheDriver().core().ownNode));
}

int16_t GetMaxChannel(void) { return static_cast<int16_t>(TheDriver().nodeTable().HighestChannel()); }

int16_t GetModuleType(uint8_t node) { return static_cast<int16_t>(TheDriver().nodeTable().ModuleType(node)); }

int16_t GetModuleDevType(uint8_t node) {
  return static_cast<int16_t>(TheDriver().nodeTable().DeviceKind(node));
}

int16_t GetModuleNumber(uint8_t node, char* text) {
  const auto number = TheDriver().nodeTable().ModuleNumber(node);
  CopyOut(number.value_or(""), text, kModuleNumberBuffer);
  return number ? talnet32::kSuccess : 1;
}

int16_t GetChannel(uint8_t node, uint8_t process) {
  return static_cast<int16_t>(TheDriver().nodeTable().Channel(node, process));
}

int16_t GetNodeProc(int16_t channel, int16_t* node, int16_t* process) {
  const auto found = TheDriver().nodeTable().NodeProcessOf(channel, TheDriver().SystemLastNode());
  *node = static_cast<int16_t>(found ? found->node : 0);
  *process = static_cast<int16_t>(found ? found->process : 0);
  return found ? 1 : 0;
}

int16_t GetNrPorts(void) {
  return Guarded("GetNrPorts", [] { return TheDriver().InterfaceList().size(); });
}

int16_t GetPort(int16_t index, int16_t capacity, uint8_t* busy, char* name) {
  return Guarded("GetPort", [&]() -> int {
    const auto entries = TheDriver().InterfaceList();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return -1;
    const auto& entry = entries[static_cast<std::size_t>(index)];
    const auto needed = static_cast<int>(entry.name.size() + 2);
    if (capacity < needed) return needed;
    *busy = entry.busy ? 1 : 0;
    CopyOut(entry.name, name, static_cast<std::size_t>(capacity));
    return talnet32::kSuccess;
  });
}

int16_t GetAvailableInterfaces(int16_t capacity, uint8_t* count, char* buffer) {
  return Guarded("GetAvailableInterfaces", [&]() -> int {
    const auto entries = TheDriver().InterfaceList();
    int total = 0;
    for (const auto& entry : entries) total += static_cast<int>(entry.name.size() + 2);
    if (capacity < total) return total;
    *count = static_cast<uint8_t>(entries.size());
    for (const auto& entry : entries) {
      *buffer++ = entry.busy ? 1 : 0;
      buffer += CopyOut(entry.name, buffer, entry.name.size() + 1);
    }
    return talnet32::kSuccess;
  });
}

}  // extern "C"
