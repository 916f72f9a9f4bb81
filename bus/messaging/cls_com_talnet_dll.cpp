/*
 * Translates the queue's requests into calls of the talnet32 driver and the driver's answers into
 * message objects. The constructor opens a driver session, whose id goes with each request and
 * each look at the answers, and the destructor closes it. ConfigureCommunication must come before
 * StartCommunication, which opens the interface name stored there. Requests are chosen by
 * parameter type and return the driver's code at once, while their answers are collected later,
 * one per call of CheckMessageReceived. Failures travel as 16-bit codes, so the queue can store
 * them with the message concerned.
 */
#include "bus/messaging/cls_com_talnet_dll.h"

#include <array>
#include <optional>
#include <utility>

#include "bus/messaging/ansi_text.h"
#include "bus/messaging/failure_text.h"
#include "bus/messaging/message_codes.h"
#include "bus/messaging/parameter_descriptor.h"
#include "bus/messaging/trace_frame.h"
#include "bus/messaging/write_value.h"

namespace KVNBusComTalnetDLL {

namespace {

constexpr const char* kComTalnetClass = "clsComTalnetDLL";
// A text buffer for the driver: 256 blanks and room for its NUL.
constexpr std::size_t kTextBufferSize = 256;

// The driver takes the rate as a signed 16-bit number, which ends at 32767. So 38400 is passed as
// 38400 - 65536 = -27136, which has the same 16 bits as an unsigned 38400.
struct BaudCode {
  std::int32_t lBaudrate;
  std::int16_t iCode;
};

// Rates up to 19200 pass as themselves; 38400 and 57600 as their low 16 bits; higher rates
// as small codes.
constexpr std::array<BaudCode, 15> kBaudCodes{{
    {300, 300},
    {600, 600},
    {1200, 1200},
    {2400, 2400},
    {4800, 4800},
    {9600, 9600},
    {19200, 19200},
    {38400, 38400 - 65536},
    {57600, 57600 - 65536},
    {115200, 1},
    {128000, 2},
    {153600, 3},
    {230400, 4},
    {256000, 5},
    {460800, 6},
}};

// Only exact matches count: 14400 is not in the table and gives no code, which the caller turns
// into a warning.
std::optional<std::int16_t> BaudCodeOf(std::int32_t lBaudrate) {
  for (const BaudCode& entry : kBaudCodes) {
    if (entry.lBaudrate == lBaudrate) return entry.iCode;
  }
  return std::nullopt;
}

// A switch passed to the driver as an all-bits-set or a zero integer.
std::uint8_t SwitchValue(bool bOn) { return bOn ? 0xFF : 0; }

// The alarm registers hold raw bytes: their last character is data even when it is NUL.
bool IsAlarmRegister(std::uint8_t bytProc, std::uint8_t bytParm) {
  return bytProc == 114 && (bytParm == 2 || bytParm == 3);
}

}  // namespace

// The session is opened here and not in ClassInitialize, so the id is valid as soon as the object
// exists.
clsComTalnetDLL::clsComTalnetDLL(std::shared_ptr<TalnetExports> talnet) : talnet_(std::move(talnet)) {
  iAppId_ = talnet_->OpenDLL(0);
}

// The body runs before the members are destroyed, so the driver is still held when the session is
// closed. The diagnostics object is missing if ClassInitialize was never called, hence the check.
clsComTalnetDLL::~clsComTalnetDLL() {
  talnet_->CloseDLL(iAppId_);
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

std::string clsComTalnetDLL::ClassInitialize(const std::shared_ptr<KVNDebugDLL::Application>& oDebug) {
  oDebug_ = oDebug;
  TraceFrame frame(oDebug_, kComTalnetClass, "ClassInitialize");
  try {
    lClassID_ = oDebug_->LogClassInit(kComTalnetClass);
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
  return {};
}

// The converted name is kept in a local variable because the driver gets a bare pointer to its
// characters, which must stay valid until the open call returns.
std::int16_t clsComTalnetDLL::StartCommunication(const InstrumentWaitListener& listener) {
  TraceFrame frame(oDebug_, kComTalnetClass, "StartCommunication");
  const std::string sAnsiInterface = ToAnsi(sInterface_);
  return CallWaitingForInstrument([&] { return talnet_->OpenCommunication(sAnsiInterface.c_str()); },
                                  listener);
}

std::int16_t clsComTalnetDLL::StopCommunication() {
  TraceFrame frame(oDebug_, kComTalnetClass, "StopCommunication");
  return talnet_->CloseCommunication();
}

// Works in a fixed order: chaining, then the driver's present settings read and written back with
// the new interface, then the baud rate. A failure while writing the settings returns before the
// rate is touched.
std::int16_t clsComTalnetDLL::ConfigureCommunication(const std::string& sInterface, std::int32_t lBaudrate,
                                                     bool bChainProc, bool bChainParm,
                                                     std::string& sWarning) {
  TraceFrame frame(oDebug_, kComTalnetClass, "ConfigureCommunication");
  sWarning.clear();
  // Stored before any driver call, so StartCommunication uses the name given last even if the
  // driver then refuses the configuration.
  sInterface_ = sInterface;
  const std::string sAnsiInterface = ToAnsi(sInterface);
  talnet_->ConfigureChaining(SwitchValue(bChainProc), SwitchValue(bChainParm));

  // Holds the driver's present settings, so that only the arbiter mode and the interface change.
  // Both calls below pass element 6 before element 5; the order must stay the same in both, or two
  // settings would change places.
  std::array<std::uint8_t, 7> config{};
  std::array<char, kTextBufferSize + 1> sDeviceName{};
  sDeviceName.fill(' ');
  sDeviceName.back() = '\0';
  talnet_->GetVornConfig(&config[0], &config[1], &config[2], &config[3], &config[4], &config[6], &config[5],
                         sDeviceName.data());
  // A mode of 0 means that the driver's own value is kept. If the driver reports 4, a stored 0
  // sends 4 back and a stored 2 sends 2.
  if (bytArbiterMode_ != 0) config[4] = bytArbiterMode_;
  std::int16_t iCode = talnet_->ConfigureVorn(config[0], config[1], config[2], config[3], config[4],
                                              config[6], config[5], sAnsiInterface.c_str());
  if (iCode != code::kSuccess) {
    sWarning = std::string(kNotConfiguredWarningHead) + sInterface + ".";
    return iCode;
  }

  // An unknown rate is no failure: the interface is already configured, so the caller gets success
  // with a warning, and no rate is passed to the driver.
  const std::optional<std::int16_t> iBaudCode = BaudCodeOf(lBaudrate);
  if (!iBaudCode) {
    sWarning = kBaudrateNotSupportedWarning;
    return code::kSuccess;
  }
  iCode = talnet_->ConfigureRS232(sAnsiInterface.c_str(), *iBaudCode);
  if (iCode != code::kSuccess) sWarning = std::string(kBaudrateNotSetWarningHead) + sInterface + ".";
  return iCode;
}

// A success code means only that the request was taken; the value comes later through
// CheckMessageReceived under the same iMsgId. Only a string read passes a length, and an unknown
// parameter type is refused without a driver call.
std::int16_t clsComTalnetDLL::SendMessageReadRequest(std::uint8_t bytNode, std::uint8_t bytProc,
                                                     std::uint8_t bytParm, std::uint8_t bytParmType,
                                                     std::uint8_t bytStrLen, std::int16_t iMsgId) {
  TraceFrame frame(oDebug_, kComTalnetClass, "SendMessageReadRequest");
  switch (bytParmType) {
    case kChar:
      return talnet_->ReadChar(iAppId_, lWindow_, bytNode, bytProc, bytParm, iMsgId);
    case kInt:
      return talnet_->ReadInt(iAppId_, lWindow_, bytNode, bytProc, bytParm, iMsgId);
    case kFloat:
      return talnet_->ReadFloat(iAppId_, lWindow_, bytNode, bytProc, bytParm, iMsgId);
    case kLong:
      return talnet_->ReadLong(iAppId_, lWindow_, bytNode, bytProc, bytParm, iMsgId);
    case kString:
      return talnet_->ReadString(iAppId_, lWindow_, bytNode, bytProc, bytParm, bytStrLen, iMsgId);
    default:
      return code::kUnknownMessageType;
  }
}

// A failed conversion must end here as a code. If it were raised further, it would pass through
// the queue's send tick and leave its sending flag set, and that flag blocks both ticks.
std::int16_t clsComTalnetDLL::SendMessageWriteRequest(std::uint8_t bytNode, std::uint8_t bytProc,
                                                      std::uint8_t bytParm, std::uint8_t bytParmType,
                                                      std::uint8_t bytStrLen,
                                                      const automation::Variant& vntValue,
                                                      std::int16_t iMsgId) {
  TraceFrame frame(oDebug_, kComTalnetClass, "SendMessageWriteRequest");
  try {
    return WriteByType(bytNode, bytProc, bytParm, bytParmType, bytStrLen, vntValue, iMsgId);
  } catch (const automation::RuntimeError& failure) {
    // A value that cannot be converted is not sent: nothing may reach the instrument in its place.
    frame.Error(failure);
    return code::kRuntimeFailure;
  }
}

// Each numeric value is converted first, and a code other than success returns before the driver
// is called, so a value that does not convert is never written as the initial 0.
std::int16_t clsComTalnetDLL::WriteByType(std::uint8_t bytNode, std::uint8_t bytProc, std::uint8_t bytParm,
                                          std::uint8_t bytParmType, std::uint8_t bytStrLen,
                                          const automation::Variant& vntValue, std::int16_t iMsgId) {
  std::int32_t lValue = 0;
  float fValue = 0;
  std::int16_t iCode = code::kSuccess;
  switch (bytParmType) {
    case kChar:
      iCode = CharValue(vntValue, lValue);
      if (iCode != code::kSuccess) return iCode;
      return talnet_->WriteChar(iAppId_, lWindow_, bytNode, bytProc, bytParm, lValue, iMsgId);
    case kInt:
      iCode = IntValue(vntValue, lValue);
      if (iCode != code::kSuccess) return iCode;
      return talnet_->WriteInt(iAppId_, lWindow_, bytNode, bytProc, bytParm, lValue, iMsgId);
    case kFloat:
      iCode = FloatValue(vntValue, fValue);
      if (iCode != code::kSuccess) return iCode;
      return talnet_->WriteFloat(iAppId_, lWindow_, bytNode, bytProc, bytParm, fValue, iMsgId);
    case kLong:
      iCode = LongValue(vntValue, lValue);
      if (iCode != code::kSuccess) return iCode;
      return talnet_->WriteLong(iAppId_, lWindow_, bytNode, bytProc, bytParm, lValue, iMsgId);
    case kString: {
      // The text stays in a local variable for the length of the call, since the driver receives
      // only a pointer to it.
      const std::string sText = StringValue(vntValue, bytStrLen);
      return talnet_->WriteString(iAppId_, lWindow_, bytNode, bytProc, bytParm, bytStrLen, sText.c_str(),
                                  iMsgId);
    }
    default:
      return code::kUnknownMessageType;
  }
}

// Collects at most one answer. The code returned is the first failure met on the way, and the
// queue stores it as the message's iErrVal.
std::int16_t clsComTalnetDLL::CheckMessageReceived(clsMessage& answer) {
  TraceFrame frame(oDebug_, kComTalnetClass, "CheckMessageReceived");
  // An error already pending in the driver returns before the answer is filled in, so its id stays
  // as the caller passed it. The queue depends on this to tell a line error from a failed message.
  std::int16_t iCode = talnet_->GetError();
  if (iCode != code::kSuccess) return iCode;

  std::uint8_t bytNode = 0;
  std::uint8_t bytProc = 0;
  std::uint8_t bytParm = 0;
  std::uint8_t bytMsgType = 0;
  std::uint8_t bytParmType = 0;
  std::int16_t iMsgId = answer.iMsgId();
  iCode =
      talnet_->CheckReceivedMsg(iAppId_, &bytNode, &bytProc, &bytParm, &bytMsgType, &bytParmType, &iMsgId);
  // Copied whatever the code is, because the queue needs the id to match a failed answer to its
  // message.
  answer.bytNode(bytNode);
  answer.bytProc(bytProc);
  answer.bytParm(bytParm);
  answer.bytMsgType(bytMsgType);
  answer.bytParmType(bytParmType);
  answer.iMsgId(iMsgId);
  // Asks again, as an error may have come up while the message was being looked for.
  if (iCode == code::kSuccess) iCode = talnet_->GetError();
  if (iCode == code::kSuccess) {
    std::uint8_t bytMsgStatus = 0;
    iCode = talnet_->GetStatus(iAppId_, bytNode, bytProc, bytParm, &bytMsgStatus, &iMsgId);
    answer.bytMsgStatus(bytMsgStatus);
  }
  // An answer with another status returns success without a fetched value; the caller has to look
  // at its bytMsgStatus.
  if (iCode == code::kSuccess && answer.bytMsgStatus() == status::kAccepted) iCode = FetchValue(answer);
  // Taken or not, the answer leaves the driver: after a failure it is dropped unread.
  talnet_->RemoveMsg(iAppId_, bytNode, bytProc, bytParm);
  return iCode;
}

// The answer to a write has no value to fetch, so it succeeds at once. For a read, the variant
// takes the width of the parameter type: 8, 16 or 32 bits, or a float. The value is set even when
// the driver reports a failure, so it counts only together with a success code.
std::int16_t clsComTalnetDLL::FetchValue(clsMessage& answer) {
  if (answer.bytMsgType() == kWrite) return code::kSuccess;
  if (answer.bytMsgType() != kRead) return code::kUnknownAnswerKind;

  const std::uint8_t node = answer.bytNode();
  const std::uint8_t proc = answer.bytProc();
  const std::uint8_t parm = answer.bytParm();
  std::int16_t iMsgId = answer.iMsgId();
  std::int16_t iCode = code::kSuccess;
  switch (answer.bytParmType()) {
    case kChar: {
      std::uint8_t value = 0;
      iCode = talnet_->GetChar(iAppId_, node, proc, parm, &value, &iMsgId);
      answer.vntValue(automation::Variant(value));
      break;
    }
    case kInt: {
      std::int16_t value = 0;
      iCode = talnet_->GetInt(iAppId_, node, proc, parm, &value, &iMsgId);
      answer.vntValue(automation::Variant(value));
      break;
    }
    case kFloat: {
      float value = 0;
      iCode = talnet_->GetFloat(iAppId_, node, proc, parm, &value, &iMsgId);
      answer.vntValue(automation::Variant(value));
      break;
    }
    case kLong: {
      std::int32_t value = 0;
      iCode = talnet_->GetLong(iAppId_, node, proc, parm, &value, &iMsgId);
      answer.vntValue(automation::Variant(value));
      break;
    }
    case kString:
      // Returns directly because FetchString stores the message id itself.
      return FetchString(answer);
    default:
      return code::kUnknownAnswerType;
  }
  answer.iMsgId(iMsgId);
  return iCode;
}

// The driver reports the length in one byte, so it is at most 255 and stays inside the buffer of
// 257 characters.
std::int16_t clsComTalnetDLL::FetchString(clsMessage& answer) {
  std::array<char, kTextBufferSize + 1> sText{};
  sText.fill(' ');
  sText.back() = '\0';
  std::uint8_t bytLength = 0;
  std::int16_t iMsgId = answer.iMsgId();
  const std::int16_t iCode = talnet_->GetString(iAppId_, answer.bytNode(), answer.bytProc(), answer.bytParm(),
                                                &iMsgId, sText.data(), &bytLength);
  // One closing NUL is cut off: "ABC" with its NUL arrives as length 4 and becomes 3, while an
  // alarm register keeps all 4. The test for 0 comes first, because an empty text has no last
  // character to look at.
  std::size_t length = bytLength;
  if (length > 0 && sText[length - 1] == '\0' && !IsAlarmRegister(answer.bytProc(), answer.bytParm()))
    --length;
  // The text is built from the counted length and not up to the first NUL, so NULs inside the data
  // do not shorten what is passed to the conversion.
  answer.vntValue(automation::Variant(FromAnsi(std::string_view(sText.data(), length))));
  answer.iMsgId(iMsgId);
  return iCode;
}

}  // namespace KVNBusComTalnetDLL
