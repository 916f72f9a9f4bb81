#include "bus/messaging/conversation.h"

#include <optional>
#include <string_view>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "bus/driver/codes.h"
#include "bus/messaging/bus_library.h"
#include "bus/messaging/failure_text.h"
#include "bus/messaging/instrument_wait.h"
#include "bus/messaging/message_codes.h"
#include "bus/messaging/parameter_table.h"
#include "bus/messaging/trace_frame.h"

namespace KVNBusComTalnetDLL {

namespace {

constexpr const char* kConversationClass = "Conversation";

std::string Decimal(std::int32_t value) { return std::to_string(value); }

// The parameter number of a name, letter case ignored; an unknown name fails as a look-up in a
// keyed collection does.
std::int32_t NumberOfName(const std::string& sParameter) {
  const std::optional<std::int32_t> lNr = ParameterTable::FindNumberByName(sParameter);
  if (!lNr) throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kDeliverable);
  return *lNr;
}

std::optional<std::int32_t> WholeNumberOf(const automation::Variant& vntValue) {
  std::optional<std::int32_t> lValue;
  automation::Attempt([&] { lValue = automation::CLng(vntValue); });
  return lValue;
}

std::uint8_t NodeByte(std::int32_t lAddress) {
  if (lAddress < 0 || lAddress > 255)
    throw automation::RuntimeError(automation::error::kOverflow, kDeliverable);
  return static_cast<std::uint8_t>(lAddress);
}

}  // namespace

Conversation::Conversation() { BusLibrary().ApplicationConstructed(); }

Conversation::~Conversation() {
  BusLibrary().ReleaseSharedIfLast();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  BusLibrary().ApplicationDestroyed();
}

std::string Conversation::ClassInitialize(const std::shared_ptr<KVNDebugDLL::Application>& oDebug) {
  oDebug_ = oDebug;
  TraceFrame frame(oDebug_, kConversationClass, "ClassInitialize");
  try {
    lClassID_ = oDebug_->LogClassInit("Conv");
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
  return {};
}

BusComTalnetDLL& Conversation::Queue() const {
  if (!queue_) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
  return *queue_;
}

automation::Variant Conversation::ReadDataDirect(const std::string& sParameter, std::string& sError) {
  TraceFrame frame(oDebug_, kConversationClass, "ReadDataDirect");
  try {
    return ReadParameterDirect(NumberOfName(sParameter), sError);
  } catch (const automation::RuntimeError& failure) {
    sError = frame.Error(failure);
    return {};
  }
}

std::string Conversation::WriteDataDirect(const std::string& sParameter,
                                          const automation::Variant& vntValue) {
  TraceFrame frame(oDebug_, kConversationClass, "WriteDataDirect");
  try {
    return WriteParameterDirect(NumberOfName(sParameter), vntValue);
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
}

automation::Variant Conversation::ReadParameterDirect(std::int32_t lParameter, std::string& sError) {
  TraceFrame frame(oDebug_, kConversationClass, "ReadParameterDirect");
  automation::Variant vntValue;
  try {
    std::int16_t iMsgId = 0;
    clsComFBParameter oParameter;
    std::string sExtra;
    sError = WriteMessageToBeSent(kRead, lParameter, automation::Variant(), iMsgId, oParameter, sExtra);
    if (sError.empty() && sExtra.empty()) {
      WaitForMessage(iMsgId);
      sError = GetMessageResultFromReceived(iMsgId, oParameter, vntValue, sExtra);
    }
    if (sError.empty()) sError = sExtra;
    if (sError.empty()) NoteInitResetRead(lParameter, vntValue);
  } catch (const automation::RuntimeError& failure) {
    sError = frame.Error(failure);
  }
  return vntValue;
}

std::string Conversation::WriteParameterDirect(std::int32_t lParameter, const automation::Variant& vntValue) {
  TraceFrame frame(oDebug_, kConversationClass, "WriteParameterDirect");
  if (lParameter == 0) return PollParameters();
  if (const auto& found = initResetWatch_.found()) return WriteHeldBackText(*found);
  try {
    std::int16_t iMsgId = 0;
    clsComFBParameter oParameter;
    std::string sExtra;
    bool bRefused = false;
    TellInitResetBeforeWrite(lParameter, vntValue);
    std::string sText = WriteMessageToBeSent(kWrite, lParameter, vntValue, iMsgId, oParameter, sExtra);
    if (sText.empty() && sExtra.empty()) {
      WaitForMessage(iMsgId);
      automation::Variant vntAnswered;
      sText = GetMessageResultFromReceived(iMsgId, oParameter, vntAnswered, sExtra, &bRefused);
    }
    if (sText.empty()) sText = sExtra;
    NoteInitResetWritten(lParameter, vntValue, sText.empty());
    // Whether the refusal came from an instrument that booted meanwhile, "InitReset" tells.
    if (bRefused && lParameter != kInitResetParameterNr && initResetWatch_.bReadAfterRefusal()) {
      std::string sReadError;
      ReadParameterDirect(kInitResetParameterNr, sReadError);
    }
    return sText;
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
}

void Conversation::NoteInitResetRead(std::int32_t lParameter, const automation::Variant& vntValue) {
  if (lParameter != kInitResetParameterNr) return;
  initResetLeftOpen_.Read(WholeNumberOf(vntValue));
  initResetWatch_.Read(WholeNumberOf(vntValue));
  if (initResetListener_) initResetListener_(initResetLeftOpen_.alOwn(), false);
}

// A value that cannot be told leaves what may be open as it is.
void Conversation::TellInitResetBeforeWrite(std::int32_t lParameter, const automation::Variant& vntValue) {
  if (lParameter != kInitResetParameterNr || !initResetListener_) return;
  const std::optional<std::int32_t> lValue = WholeNumberOf(vntValue);
  initResetListener_(lValue ? initResetLeftOpen_.alOwnOnceWritten(*lValue) : initResetLeftOpen_.alOwn(),
                     true);
}

// A write that failed before anything was sent is noted as one that may have arrived: the program
// cannot show that it did not.
void Conversation::NoteInitResetWritten(std::int32_t lParameter, const automation::Variant& vntValue,
                                        bool bAnswered) {
  if (lParameter != kInitResetParameterNr) return;
  if (const std::optional<std::int32_t> lValue = WholeNumberOf(vntValue)) {
    initResetLeftOpen_.Written(*lValue, bAnswered);
    initResetWatch_.Written(*lValue, bAnswered);
  }
  if (initResetListener_) initResetListener_(initResetLeftOpen_.alOwn(), false);
}

bool Conversation::IsParameterAvailable(std::int32_t lParameter) {
  TraceFrame frame(oDebug_, kConversationClass, "IsParameterAvailable");
  std::string sError;
  ReadParameterDirect(lParameter, sError);
  return sError.empty();
}

std::vector<automation::Variant> Conversation::ReadDataDirectMultiple(
    const std::vector<std::string>& asParameters, std::string& sError) {
  TraceFrame frame(oDebug_, kConversationClass, "ReadDataDirectMultiple");
  sError.clear();
  const std::size_t n = asParameters.size();
  std::vector<automation::Variant> avntValues(n);
  std::vector<std::int16_t> aiMsgIds;
  std::vector<clsComFBParameter> aoParameters;
  std::string sNotFound;
  try {
    for (const std::string& sParameter : asParameters) {
      std::int16_t iMsgId = 0;
      clsComFBParameter oParameter;
      sError = WriteMessageToBeSent(kRead, NumberOfName(sParameter), automation::Variant(), iMsgId,
                                    oParameter, sNotFound);
      if (!sError.empty() || !sNotFound.empty()) break;
      aiMsgIds.push_back(iMsgId);
      aoParameters.push_back(oParameter);
    }
  } catch (const automation::RuntimeError& failure) {
    sError = frame.Error(failure);
  }

  std::size_t collected = 0;
  std::string sAnswer;
  if (sError.empty()) {
    try {
      WaitForMessages(aiMsgIds);
      while (collected < aiMsgIds.size()) {
        sError = GetMessageResultFromReceived(aiMsgIds[collected], aoParameters[collected],
                                              avntValues[collected], sAnswer);
        if (sError.empty() && sAnswer.empty())
          NoteInitResetRead(NumberOfName(asParameters[collected]), avntValues[collected]);
        ++collected;
        if (!sError.empty() || !sAnswer.empty()) break;
      }
    } catch (const automation::RuntimeError& failure) {
      sError = frame.Error(failure);
    }
    if (sError.empty()) sError = sNotFound.empty() ? sAnswer : sNotFound;
  }
  // Nobody will fetch the answers after a failure: throw them away rather than let them pile up.
  if (queue_) {
    for (std::size_t k = collected; k < aiMsgIds.size(); ++k) queue_->IgnoreMessageResult(aiMsgIds[k]);
  }
  return avntValues;
}

std::string Conversation::WriteMessageToBeSent(std::uint8_t bytMsgType, std::int32_t lParameter,
                                               const automation::Variant& vntValue, std::int16_t& iMsgId,
                                               clsComFBParameter& oParameter, std::string& sNotFound) {
  TraceFrame frame(oDebug_, kConversationClass, "WriteMessageToBeSent");
  sNotFound.clear();
  iMsgId = 0;
  const std::optional<clsComFBParameter> found = ParameterTable::FindByNumber(lParameter);
  if (!found) {
    sNotFound = "Parameter " + Decimal(lParameter) + " not found in parameter table.";
    return {};
  }
  oParameter = *found;
  if (iActions_ > 0 && bSilent_) {
    // The instrument let a transfer of this action go unanswered: this one is not waited for again.
    clsMessage oUnanswered;
    oUnanswered.bytNode(NodeByte(lAddress_));
    oUnanswered.bytProc(oParameter.bytProc);
    oUnanswered.bytParm(oParameter.bytParm);
    oUnanswered.bytMsgStatus(talnet32::kNoAnswer);
    return FailureText(oUnanswered);
  }
  try {
    return Queue().WriteMessage(bytMsgType, NodeByte(lAddress_), oParameter.bytProc, oParameter.bytParm,
                                oParameter.bytParmType, oParameter.bytStrLen, vntValue, iMsgId);
  } catch (const automation::RuntimeError& failure) {
    iMsgId = 0;
    return frame.Error(failure);
  }
}

std::string Conversation::GetMessageResultFromReceived(std::int16_t iMsgId,
                                                       const clsComFBParameter& oParameter,
                                                       automation::Variant& vntValue, std::string& sAnswer,
                                                       bool* bRefused) {
  TraceFrame frame(oDebug_, kConversationClass, "GetMessageResultFromReceived");
  try {
    BusComTalnetDLL& queue = Queue();
    if (!queue.IsMessageReceived(iMsgId)) {
      sAnswer = kAnswerTimeoutText;
      if (iActions_ > 0) bSilent_ = true;
      // A late answer is thrown away when it comes.
      return queue.IgnoreMessageResult(iMsgId);
    }
    clsMessage oAnswer;
    std::string sResult = queue.GetMessageResult(iMsgId, oAnswer);
    if (!sResult.empty()) return sResult;
    NoteAnswer(oAnswer);
    if (bRefused != nullptr)
      *bRefused =
          oAnswer.bytMsgStatus() != status::kAccepted && oAnswer.bytMsgStatus() != talnet32::kNoAnswer;
    sAnswer = AnswerText(oAnswer, oParameter, vntValue);
    return {};
  } catch (const automation::RuntimeError& failure) {
    return frame.Error(failure);
  }
}

std::string Conversation::AnswerText(const clsMessage& oAnswer, const clsComFBParameter& oParameter,
                                     automation::Variant& vntValue) const {
  if (oAnswer.bytMsgStatus() != status::kAccepted || oAnswer.iErrVal() != code::kSuccess)
    return FailureText(oAnswer);
  const bool bMatches = oAnswer.bytNode() == lAddress_ && oAnswer.bytProc() == oParameter.bytProc &&
                        oAnswer.bytParm() == oParameter.bytParm &&
                        oAnswer.bytParmType() == oParameter.bytParmType;
  if (!bMatches) return WrongParameterText(oAnswer.iErrVal());
  if (oAnswer.bytMsgType() == kRead) vntValue = oAnswer.vntValue();
  return {};
}

std::string Conversation::PollParameters() {
  TraceFrame frame(oDebug_, kConversationClass, "PollParameters");
  return {};
}

void Conversation::EndAction() {
  if (iActions_ > 0) --iActions_;
  if (iActions_ == 0) bSilent_ = false;
}

void Conversation::NoteAnswer(const clsMessage& oAnswer) {
  if (iActions_ > 0 && oAnswer.bytMsgStatus() == talnet32::kNoAnswer) bSilent_ = true;
}

void Conversation::WaitForMessage(std::int16_t iMsgId) {
  const auto bReceived = [&] { return Queue().IsMessageReceived(iMsgId); };
  WaitForInstrument(kWaitForOne, bReceived, waitingListener_);
}

void Conversation::WaitForMessages(const std::vector<std::int16_t>& aiMsgIds) {
  std::vector<bool> abReceived(aiMsgIds.size(), false);
  const auto bAllReceived = [&] {
    bool bAll = true;
    for (std::size_t i = 0; i < aiMsgIds.size(); ++i) {
      if (!abReceived[i]) abReceived[i] = Queue().IsMessageReceived(aiMsgIds[i]);
      bAll = bAll && abReceived[i];
    }
    return bAll;
  };
  WaitForInstrument(kWaitForGroup, bAllReceived, waitingListener_);
}

}  // namespace KVNBusComTalnetDLL
