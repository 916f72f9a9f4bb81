#include "tests/bus/messaging/fake_talnet.h"

#include <algorithm>
#include <cstring>
#include <sstream>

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
    if (auto status = statusOf.find({message.proc, message.parm}); status != statusOf.end()) {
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

std::int16_t FakeTalnet::OpenCommunication(const char* sInterface) {
  Record("OpenCommunication " + std::string(sInterface));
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

std::int16_t FakeTalnet::ConfigureChaining(std::uint8_t bytChainProc, std::uint8_t bytChainParm) {
  Record("ConfigureChaining" + Numbers({bytChainProc, bytChainParm}));
  return 0;
}

std::int16_t FakeTalnet::GetVornConfig(std::uint8_t* byt0, std::uint8_t* byt1, std::uint8_t* byt2,
                                       std::uint8_t* byt3, std::uint8_t* byt4, std::uint8_t* byt6,
                                       std::uint8_t* byt5, char* sDeviceName) {
  Record("GetVornConfig");
  *byt0 = 1;
  *byt1 = 2;
  *byt2 = 3;
  *byt3 = 4;
  *byt4 = bytArbitrage;
  *byt5 = 6;
  *byt6 = 5;
  std::strcpy(sDeviceName, "COM9");
  return 5;
}

std::int16_t FakeTalnet::ConfigureVorn(std::uint8_t byt0, std::uint8_t byt1, std::uint8_t byt2,
                                       std::uint8_t byt3, std::uint8_t byt4, std::uint8_t byt6,
                                       std::uint8_t byt5, const char* sDeviceName) {
  Record("ConfigureVorn" + Numbers({byt0, byt1, byt2, byt3, byt4, byt6, byt5}) + " " + sDeviceName);
  return iVornResult;
}

std::int16_t FakeTalnet::ConfigureRS232(const char* sName, std::int16_t iBaudCode) {
  Record("ConfigureRS232 " + std::string(sName) + Numbers({iBaudCode}));
  return iRS232Result;
}

std::int16_t FakeTalnet::Queue(const char* sExport, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                               std::uint8_t kind, std::uint8_t type, std::int16_t iMsgId,
                               const std::string& sArguments) {
  Record(sExport + Numbers({node, proc, parm}) + sArguments + " id=" + std::to_string(iMsgId));
  if (iQueueResult != 0) return iQueueResult;
  Message message{node, proc, parm, kind, type, iMsgId};
  queued_.push_back(message);
  return 0;
}

std::int16_t FakeTalnet::ReadChar(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                  std::uint8_t parm, std::int16_t iMsgId) {
  return Queue("ReadChar", node, proc, parm, 1, 0, iMsgId, "");
}

std::int16_t FakeTalnet::ReadInt(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                 std::uint8_t parm, std::int16_t iMsgId) {
  return Queue("ReadInt", node, proc, parm, 1, 1, iMsgId, "");
}

std::int16_t FakeTalnet::ReadFloat(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                   std::uint8_t parm, std::int16_t iMsgId) {
  return Queue("ReadFloat", node, proc, parm, 1, 2, iMsgId, "");
}

std::int16_t FakeTalnet::ReadLong(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                  std::uint8_t parm, std::int16_t iMsgId) {
  return Queue("ReadLong", node, proc, parm, 1, 3, iMsgId, "");
}

std::int16_t FakeTalnet::ReadString(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                    std::uint8_t parm, std::uint8_t bytStrLen, std::int16_t iMsgId) {
  return Queue("ReadString", node, proc, parm, 1, 4, iMsgId, Numbers({bytStrLen}));
}

std::int16_t FakeTalnet::WriteChar(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                   std::uint8_t parm, std::int32_t value, std::int16_t iMsgId) {
  numbers[{proc, parm}] = value;
  return Queue("WriteChar", node, proc, parm, 0, 0, iMsgId, Numbers({value}));
}

std::int16_t FakeTalnet::WriteInt(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                  std::uint8_t parm, std::int32_t value, std::int16_t iMsgId) {
  numbers[{proc, parm}] = value;
  return Queue("WriteInt", node, proc, parm, 0, 1, iMsgId, Numbers({value}));
}

std::int16_t FakeTalnet::WriteFloat(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                    std::uint8_t parm, float value, std::int16_t iMsgId) {
  floats[{proc, parm}] = value;
  std::ostringstream text;
  text << " " << value;
  return Queue("WriteFloat", node, proc, parm, 0, 2, iMsgId, text.str());
}

std::int16_t FakeTalnet::WriteLong(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                   std::uint8_t parm, std::int32_t value, std::int16_t iMsgId) {
  numbers[{proc, parm}] = value;
  return Queue("WriteLong", node, proc, parm, 0, 3, iMsgId, Numbers({value}));
}

std::int16_t FakeTalnet::WriteString(std::int16_t, std::int32_t, std::uint8_t node, std::uint8_t proc,
                                     std::uint8_t parm, std::uint8_t bytStrLen, const char* sText,
                                     std::int16_t iMsgId) {
  // The bytes the driver takes: the fixed length, or the text with its NUL.
  const std::size_t length = bytStrLen != 0 ? bytStrLen : std::strlen(sText) + 1;
  const std::string bytes(sText, length);
  strings[{proc, parm}] = {bytes, bytStrLen};
  return Queue("WriteString", node, proc, parm, 0, 4, iMsgId, Numbers({bytStrLen}) + " [" + bytes + "]");
}

std::int16_t FakeTalnet::CheckReceivedMsg(std::int16_t, std::uint8_t* node, std::uint8_t* proc,
                                          std::uint8_t* parm, std::uint8_t* kind, std::uint8_t* type,
                                          std::int16_t* iMsgId) {
  Record("CheckReceivedMsg");
  if (bAnswerWhenPolled) AnswerQueued();
  if (answered_.empty()) {
    *node = 255;
    return kNoSuchMessage;
  }
  const Message& message = answered_.front();
  *node = message.node;
  *proc = message.proc;
  *parm = message.parm;
  *kind = message.kind;
  *type = message.type;
  *iMsgId = message.id;
  return 0;
}

const FakeTalnet::Message* FakeTalnet::Answered(std::uint8_t node, std::uint8_t proc,
                                                std::uint8_t parm) const {
  const auto found = std::find_if(answered_.begin(), answered_.end(), [&](const Message& message) {
    return message.node == node && message.proc == proc && message.parm == parm;
  });
  return found == answered_.end() ? nullptr : &*found;
}

std::int16_t FakeTalnet::GetStatus(std::int16_t, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                   std::uint8_t* status, std::int16_t* iMsgId) {
  Record("GetStatus");
  const Message* message = Answered(node, proc, parm);
  if (message == nullptr) return kNoSuchMessage;
  *status = message->status;
  *iMsgId = message->id;
  return 0;
}

template <typename Value>
std::int16_t FakeTalnet::Fetch(const char* sExport, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                               Value stored, Value* value, std::int16_t* iMsgId) {
  Record(sExport);
  const Message* message = Answered(node, proc, parm);
  if (message == nullptr) return kNoSuchMessage;
  *value = stored;
  *iMsgId = message->id;
  return message->status;
}

std::int16_t FakeTalnet::GetChar(std::int16_t, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                 std::uint8_t* value, std::int16_t* iMsgId) {
  return Fetch("GetChar", node, proc, parm, static_cast<std::uint8_t>(numbers[{proc, parm}]), value, iMsgId);
}

std::int16_t FakeTalnet::GetInt(std::int16_t, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                std::int16_t* value, std::int16_t* iMsgId) {
  return Fetch("GetInt", node, proc, parm, static_cast<std::int16_t>(numbers[{proc, parm}]), value, iMsgId);
}

std::int16_t FakeTalnet::GetFloat(std::int16_t, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                  float* value, std::int16_t* iMsgId) {
  return Fetch("GetFloat", node, proc, parm, floats[{proc, parm}], value, iMsgId);
}

std::int16_t FakeTalnet::GetLong(std::int16_t, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                 std::int32_t* value, std::int16_t* iMsgId) {
  return Fetch("GetLong", node, proc, parm, numbers[{proc, parm}], value, iMsgId);
}

std::int16_t FakeTalnet::GetString(std::int16_t, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                   std::int16_t* iMsgId, char* sText, std::uint8_t* bytLength) {
  Record("GetString");
  const Message* message = Answered(node, proc, parm);
  if (message == nullptr) return kNoSuchMessage;
  const auto& [bytes, lengthByte] = strings[{proc, parm}];
  if (lengthByte != 0) {
    std::memcpy(sText, bytes.data(), lengthByte);
    sText[lengthByte] = '\0';
    *bytLength = lengthByte;
  } else {
    const std::string text(bytes.c_str());
    std::memcpy(sText, text.c_str(), text.size() + 1);
    *bytLength = static_cast<std::uint8_t>(text.size() + 1);
  }
  *iMsgId = message->id;
  return message->status;
}

std::int16_t FakeTalnet::RemoveMsg(std::int16_t, std::uint8_t node, std::uint8_t proc, std::uint8_t parm) {
  Record("RemoveMsg" + Numbers({node, proc, parm}));
  const auto found = std::find_if(answered_.begin(), answered_.end(), [&](const Message& message) {
    return message.node == node && message.proc == proc && message.parm == parm;
  });
  if (found == answered_.end()) return 0;
  answered_.erase(found);
  return 1;
}

}  // namespace KVNBusComTalnetDLL::testing
