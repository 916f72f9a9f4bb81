#include "tests/bus/messaging/fake_talnet.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "automation/message_window.h"
#include "bus/messaging/message_codes.h"

namespace KVNBusComTalnetDLL::testing {

namespace {

constexpr std::int16_t kNoSuchMessage = 30;
constexpr std::int16_t kFirstClient = 1;

std::string Numbers(std::initializer_list<std::int32_t> values) {
  std::string text;
  for (const std::int32_t value : values) text += " " + std::to_string(value);
  return text;
}

}  // namespace

std::vector<std::string> FakeTalnet::Traffic() const {
  std::vector<std::string> traffic;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(traffic),
               [](const std::string& call) { return call.starts_with("Read") || call.starts_with("Write"); });
  return traffic;
}

void FakeTalnet::AnswerQueued() {
  while (!queued_.empty()) {
    Message message = queued_.front();
    queued_.pop_front();
    if (auto status = statusOf.find({message.process, message.parameter}); status != statusOf.end()) {
      message.status = status->second;
    }
    if (answerFromNode) message.node = *answerFromNode;
    answered_.push_back(message);
  }
}

std::int16_t FakeTalnet::OpenDLL(std::int32_t) {
  Record("OpenDLL");
  return kFirstClient;
}

std::int16_t FakeTalnet::CloseDLL(std::int16_t id) {
  Record("CloseDLL" + Numbers({id}));
  return 0;
}

std::int16_t FakeTalnet::OpenCommunication(const char* interfaceName) {
  Record("OpenCommunication " + std::string(interfaceName));
  if (whileOpening) whileOpening();
  return iOpenResult;
}

std::int16_t FakeTalnet::CloseCommunication() {
  Record("CloseCommunication");
  return 0;
}

std::int16_t FakeTalnet::GetError() {
  if (lineErrors.empty()) return 0;
  const std::int16_t error = lineErrors.front();
  lineErrors.pop_front();
  return error;
}

std::int16_t FakeTalnet::ConfigureChaining(std::uint8_t processChaining, std::uint8_t parameterChaining) {
  Record("ConfigureChaining" + Numbers({processChaining, parameterChaining}));
  return 0;
}

std::int16_t FakeTalnet::GetVornConfig(std::uint8_t* ownNode, std::uint8_t* secondaryNode,
                                       std::uint8_t* nextNode, std::uint8_t* lastNode,
                                       std::uint8_t* arbitrage, std::uint8_t* cardSetting6,
                                       std::uint8_t* cardSetting5, char* deviceName) {
  Record("GetVornConfig");
  *ownNode = 1;
  *secondaryNode = 2;
  *nextNode = 3;
  *lastNode = 4;
  *arbitrage = bytArbitrage;
  *cardSetting5 = 6;
  *cardSetting6 = 5;
  std::strcpy(deviceName, "COM9");
  return 5;
}

std::int16_t FakeTalnet::ConfigureVorn(std::uint8_t ownNode, std::uint8_t secondaryNode,
                                       std::uint8_t nextNode, std::uint8_t lastNode, std::uint8_t arbitrage,
                                       std::uint8_t cardSetting6, std::uint8_t cardSetting5,
                                       const char* deviceName) {
  Record("ConfigureVorn" +
         Numbers({ownNode, secondaryNode, nextNode, lastNode, arbitrage, cardSetting6, cardSetting5}) + " " +
         deviceName);
  return iVornResult;
}

std::int16_t FakeTalnet::ConfigureRS232(const char* name, std::int16_t baudCode) {
  Record("ConfigureRS232 " + std::string(name) + Numbers({baudCode}));
  return iRS232Result;
}

std::int16_t FakeTalnet::Queue(const char* sExport, std::int32_t window, std::uint8_t node,
                               std::uint8_t process, std::uint8_t parameter, std::uint8_t kind,
                               std::uint8_t type, std::int16_t messageId, const std::string& sArguments) {
  Record(sExport + Numbers({node, process, parameter}) + sArguments + " id=" + std::to_string(messageId));
  if (iQueueResult != 0) return iQueueResult;
  lWindow = window;
  Message message{node, process, parameter, kind, type, messageId};
  queued_.push_back(message);
  if (bAnnounceAnswers && window != 0) {
    automation::PostWindowMessage(
        window,
        {.message = window_message::kAnswerStored, .wParam = node, .lParam = process * 256 + parameter});
  }
  return 0;
}

std::int16_t FakeTalnet::ReadChar(std::int16_t, std::int32_t window, std::uint8_t node, std::uint8_t process,
                                  std::uint8_t parameter, std::int16_t messageId) {
  return Queue("ReadChar", window, node, process, parameter, 1, 0, messageId, "");
}

std::int16_t FakeTalnet::ReadInt(std::int16_t, std::int32_t window, std::uint8_t node, std::uint8_t process,
                                 std::uint8_t parameter, std::int16_t messageId) {
  return Queue("ReadInt", window, node, process, parameter, 1, 1, messageId, "");
}

std::int16_t FakeTalnet::ReadFloat(std::int16_t, std::int32_t window, std::uint8_t node, std::uint8_t process,
                                   std::uint8_t parameter, std::int16_t messageId) {
  return Queue("ReadFloat", window, node, process, parameter, 1, 2, messageId, "");
}

std::int16_t FakeTalnet::ReadLong(std::int16_t, std::int32_t window, std::uint8_t node, std::uint8_t process,
                                  std::uint8_t parameter, std::int16_t messageId) {
  return Queue("ReadLong", window, node, process, parameter, 1, 3, messageId, "");
}

std::int16_t FakeTalnet::ReadString(std::int16_t, std::int32_t window, std::uint8_t node,
                                    std::uint8_t process, std::uint8_t parameter, std::uint8_t expectedLength,
                                    std::int16_t messageId) {
  return Queue("ReadString", window, node, process, parameter, 1, 4, messageId, Numbers({expectedLength}));
}

std::int16_t FakeTalnet::WriteChar(std::int16_t, std::int32_t window, std::uint8_t node, std::uint8_t process,
                                   std::uint8_t parameter, std::int32_t value, std::int16_t messageId) {
  numbers[{process, parameter}] = value;
  return Queue("WriteChar", window, node, process, parameter, 0, 0, messageId, Numbers({value}));
}

std::int16_t FakeTalnet::WriteInt(std::int16_t, std::int32_t window, std::uint8_t node, std::uint8_t process,
                                  std::uint8_t parameter, std::int32_t value, std::int16_t messageId) {
  numbers[{process, parameter}] = value;
  return Queue("WriteInt", window, node, process, parameter, 0, 1, messageId, Numbers({value}));
}

std::int16_t FakeTalnet::WriteFloat(std::int16_t, std::int32_t window, std::uint8_t node,
                                    std::uint8_t process, std::uint8_t parameter, float value,
                                    std::int16_t messageId) {
  floats[{process, parameter}] = value;
  std::ostringstream decimal;
  decimal << " " << value;
  return Queue("WriteFloat", window, node, process, parameter, 0, 2, messageId, decimal.str());
}

std::int16_t FakeTalnet::WriteLong(std::int16_t, std::int32_t window, std::uint8_t node, std::uint8_t process,
                                   std::uint8_t parameter, std::int32_t value, std::int16_t messageId) {
  numbers[{process, parameter}] = value;
  return Queue("WriteLong", window, node, process, parameter, 0, 3, messageId, Numbers({value}));
}

std::int16_t FakeTalnet::WriteString(std::int16_t, std::int32_t window, std::uint8_t node,
                                     std::uint8_t process, std::uint8_t parameter, std::uint8_t length,
                                     const char* text, std::int16_t messageId) {
  // The bytes the driver takes: the fixed length, or the text with its NUL.
  const std::string bytes(text, length != 0 ? length : std::strlen(text) + 1);
  strings[{process, parameter}] = {bytes, length};
  return Queue("WriteString", window, node, process, parameter, 0, 4, messageId,
               Numbers({length}) + " [" + bytes + "]");
}

std::int16_t FakeTalnet::CheckReceivedMsg(std::int16_t, std::uint8_t* node, std::uint8_t* process,
                                          std::uint8_t* parameter, std::uint8_t* kind, std::uint8_t* type,
                                          std::int16_t* messageId) {
  Record("CheckReceivedMsg");
  if (bAnswerWhenPolled) AnswerQueued();
  if (answered_.empty()) {
    *node = 255;
    return kNoSuchMessage;
  }
  const Message& message = answered_.front();
  *node = message.node;
  *process = message.process;
  *parameter = message.parameter;
  *kind = message.kind;
  *type = message.type;
  *messageId = message.id;
  return 0;
}

const FakeTalnet::Message* FakeTalnet::Answered(std::uint8_t node, std::uint8_t process,
                                                std::uint8_t parameter) const {
  const auto found = std::find_if(answered_.begin(), answered_.end(), [&](const Message& message) {
    return message.node == node && message.process == process && message.parameter == parameter;
  });
  return found == answered_.end() ? nullptr : &*found;
}

std::int16_t FakeTalnet::GetStatus(std::int16_t, std::uint8_t node, std::uint8_t process,
                                   std::uint8_t parameter, std::uint8_t* status, std::int16_t* messageId) {
  Record("GetStatus");
  const Message* message = Answered(node, process, parameter);
  if (message == nullptr) return kNoSuchMessage;
  *status = message->status;
  *messageId = message->id;
  return 0;
}

template <typename Value>
std::int16_t FakeTalnet::Fetch(const char* sExport, std::uint8_t node, std::uint8_t process,
                               std::uint8_t parameter, Value stored, Value* value, std::int16_t* messageId) {
  Record(sExport);
  const Message* message = Answered(node, process, parameter);
  if (message == nullptr) return kNoSuchMessage;
  *value = stored;
  *messageId = message->id;
  return message->status;
}

std::int16_t FakeTalnet::GetChar(std::int16_t, std::uint8_t node, std::uint8_t process,
                                 std::uint8_t parameter, std::uint8_t* value, std::int16_t* messageId) {
  return Fetch("GetChar", node, process, parameter, static_cast<std::uint8_t>(numbers[{process, parameter}]),
               value, messageId);
}

std::int16_t FakeTalnet::GetInt(std::int16_t, std::uint8_t node, std::uint8_t process, std::uint8_t parameter,
                                std::int16_t* value, std::int16_t* messageId) {
  return Fetch("GetInt", node, process, parameter, static_cast<std::int16_t>(numbers[{process, parameter}]),
               value, messageId);
}

std::int16_t FakeTalnet::GetFloat(std::int16_t, std::uint8_t node, std::uint8_t process,
                                  std::uint8_t parameter, float* value, std::int16_t* messageId) {
  return Fetch("GetFloat", node, process, parameter, floats[{process, parameter}], value, messageId);
}

std::int16_t FakeTalnet::GetLong(std::int16_t, std::uint8_t node, std::uint8_t process,
                                 std::uint8_t parameter, std::int32_t* value, std::int16_t* messageId) {
  return Fetch("GetLong", node, process, parameter, numbers[{process, parameter}], value, messageId);
}

std::int16_t FakeTalnet::GetString(std::int16_t, std::uint8_t node, std::uint8_t process,
                                   std::uint8_t parameter, std::int16_t* messageId, char* text,
                                   std::uint8_t* length) {
  Record("GetString");
  const Message* message = Answered(node, process, parameter);
  if (message == nullptr) return kNoSuchMessage;
  const auto& [bytes, lengthByte] = strings[{process, parameter}];
  if (lengthByte != 0) {
    std::memcpy(text, bytes.data(), lengthByte);
    text[lengthByte] = '\0';
    *length = lengthByte;
  } else {
    const std::string stored(bytes.c_str());
    std::memcpy(text, stored.c_str(), stored.size() + 1);
    *length = static_cast<std::uint8_t>(stored.size() + 1);
  }
  *messageId = message->id;
  return message->status;
}

std::int16_t FakeTalnet::RemoveMsg(std::int16_t, std::uint8_t node, std::uint8_t process,
                                   std::uint8_t parameter) {
  Record("RemoveMsg" + Numbers({node, process, parameter}));
  const auto found = std::find_if(answered_.begin(), answered_.end(), [&](const Message& message) {
    return message.node == node && message.process == process && message.parameter == parameter;
  });
  if (found == answered_.end()) return 0;
  answered_.erase(found);
  return 1;
}

}  // namespace KVNBusComTalnetDLL::testing
