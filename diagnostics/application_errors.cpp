// The held error, the text-returning error style and the raising error style.
#include "automation/text.h"
#include "diagnostics/any_number.h"
#include "diagnostics/application.h"
#include "diagnostics/error_report.h"
#include "diagnostics/error_type.h"
#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

namespace {

using automation::kCrLf;

}  // namespace

std::string Application::Error(std::int32_t lID, KVNDebugDLL::Error& oErrInput) {
  KVNDebugDLL::Error failure;
  MoveError(oErrInput, failure);
  // A handler that asks again for the same frame gets the text it had, without a second record.
  if (lLastErrorID_ != lID) {
    sLastError_ = DescribeFailure(lID, failure);
    lLastErrorID_ = lID;
  }
  ClearError();
  return sLastError_;
}

std::string Application::Error(std::int32_t lID, const KVNDebugDLL::Error& failure) {
  KVNDebugDLL::Error input(failure);
  return Error(lID, input);
}

std::string Application::DescribeFailure(std::int32_t lID, const KVNDebugDLL::Error& failure) {
  const std::shared_ptr<ErrInfo> frame = colErrInfos_.Find(lID);
  if (!frame) {
    // A frame ID that names no frame: say so, and keep the failure itself in the text.
    const KVNDebugDLL::Error noFrame(automation::error::kObjectNotSet, "Error",
                                     "No call-trace frame " + DecimalText(lID) + ": " +
                                         automation::StandardDescription(automation::error::kObjectNotSet));
    std::string text = InternalErrorText("Error", {}, noFrame);
    if (!failure.Description().empty()) text += std::string(kCrLf) + failure.Description();
    return text;
  }
  RecordFailure(*frame, failure);
  const std::string logFailure = IsLogEnabled("Error") ? oErrLog_.WriteLog(colErrInfos_, lID) : std::string();
  std::string text = ErrorText(*frame, failure);
  // A log that cannot be written never hides the error it was to record.
  if (!logFailure.empty()) text += std::string(kCrLf) + "The error could not be logged: " + logFailure;
  return text;
}

void Application::RecordFailure(ErrInfo& frame, const KVNDebugDLL::Error& failure) const {
  frame.lErrNumber(failure.Number());
  if (frame.lErrNumber() == 0) {
    frame.sDescription("User defined error in " + frame.sModName() + "." + frame.sSubName());
    frame.MarkUserDefinedError();
  } else {
    frame.sDescription(failure.Description());
  }
  frame.sSource(failure.Source());
  frame.sErrType(std::string(ErrorTypeText(frame.lErrNumber())));
}

std::string Application::ErrorText(const ErrInfo& frame, const KVNDebugDLL::Error& failure) const {
  // A user error raised on purpose down the chain speaks for itself.
  if (PassesUserErrorTest(oError_.Number())) return frame.sDescription();
  const bool raisedThroughChain = failure.Source().find(':') != std::string::npos;
  const std::string chain = raisedThroughChain ? "(" + failure.Source() + ")" : std::string();
  return frame.sModName() + "." + frame.sSubName() + chain + ":" + std::string(kCrLf) + frame.sDescription();
}

void Application::SetError(const KVNDebugDLL::Error& oErr) {
  if (oError_.Number() != 0 || oErr.Number() == 0) return;
  oError_.Number(oErr.Number());
  oError_.Source(oErr.Source());
  oError_.Description(oErr.Description());
}

void Application::MoveError(KVNDebugDLL::Error& oErr1, KVNDebugDLL::Error& oErr2) {
  oErr2.Number(oErr1.Number());
  oErr2.Description(oErr1.Description());
  oErr2.Source(oErr1.Source());
  oErr1.Clear();
}

bool Application::IsErrorNow(const KVNDebugDLL::Error& oErr) {
  if (oErr.Number() == 0) return false;
  SetError(oErr);
  return true;
}

void Application::RaiseError(const std::string& sProcName) {
  if (oError_.Number() == 0) {
    // Nothing is held: raise that fact rather than an error without a number.
    const std::string description = "RaiseError(" + sProcName + ") found no error to raise.";
    LogMsg("Error", description);
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, sProcName, description);
  }
  const std::string source = oError_.Source();
  if (source.find(':') == std::string::npos) {
    LogMsg("Error",
           source + "." + sProcName + "(" + DecimalText(oError_.Number()) + "): " + oError_.Description());
  }
  oError_.Source(sProcName + ":" + source);
  throw oError_.ToRuntimeError();
}

void Application::RaiseUserError(std::int32_t lErr, const std::string& sSource, const std::string& sError) {
  const auto number =
      static_cast<std::uint32_t>(automation::error::kUserErrorBase) | static_cast<std::uint32_t>(lErr);
  throw automation::RuntimeError(static_cast<std::int32_t>(number), sSource, sError);
}

void Application::SplitWarnings(std::string& sWarning, std::string& sMessage) const {
  std::vector<std::string> warnings;
  std::vector<std::string> messages;
  for (const auto& held : warnings_.Items()) {
    if (held.lLevel == 0) warnings.push_back(held.sWarning);
    if (held.lLevel == 1) messages.push_back(held.sWarning);
  }
  sWarning = JoinLines(warnings);
  sMessage = JoinLines(messages);
}

std::string Application::LogError(const std::string& sProcName, std::string& sWarning,
                                  std::string& sMessage) {
  SplitWarnings(sWarning, sMessage);
  Render(sWarning);
  Render(sMessage);
  std::string result;
  if (oError_.Number() != 0) {
    oError_.Source(sProcName + ":" + oError_.Source());
    const ErrorReport report = BuildErrorReport(oError_.Source(), oError_.Number(), oError_.Description());
    LogMsg("Error", report.sText);
    result = oError_.Description();
    Render(result);
    if (!PassesUserErrorTest(oError_.Number())) result = report.sOrigin + ": " + result;
    ClearError();
  }
  ClearWarning(kAny, kAny);
  return result;
}

std::string Application::LogError(const std::string& sProcName) {
  std::string sWarning;
  std::string sMessage;
  return LogError(sProcName, sWarning, sMessage);
}

bool Application::IsKnownError(const KVNDebugDLL::Error&) {
  const bool known = oError_.Number() == lLastErrorNumber_ || bIgnoreUnknownError_ || IsUserError(kAny);
  if (!known) bIsUnknownError_ = true;
  lLastErrorNumber_ = oError_.Number();
  return known;
}

bool Application::bIsUnknownError() { return std::exchange(bIsUnknownError_, false); }

bool Application::IsError() const { return IsErrorSpecific(kAny); }

bool Application::IsErrorSpecific(std::int32_t lError) const {
  const std::int32_t held = oError_.Number();
  return (held != 0 && lError == kAny) || held == lError;
}

bool Application::IsUserError(std::int32_t lUserError) const {
  if (lUserError == kAny) return PassesUserErrorTest(oError_.Number());
  return oError_.Number() == UserErrorNumber(lUserError);
}

bool Application::IsRuntimeError() const { return IsRuntimeErrorSpecific(kAny); }

bool Application::IsRuntimeErrorSpecific(std::int32_t lRuntimeError) const {
  return IsErrorSpecific(lRuntimeError) && !IsUserError(kAny);
}

std::int32_t Application::GetErrorNumber() const { return oError_.Number(); }

std::string Application::GetErrorString() const { return oError_.Description(); }

void Application::ClearError() { ClearErrorSpecific(kAny); }

void Application::ClearErrorSpecific(std::int32_t lError) {
  if (lError != kAny && lError != oError_.Number()) return;
  oError_.Clear();
  lLastErrorNumber_ = 0;
}

void Application::ClearUserErrorSpecific(std::int32_t lUserError) {
  if (oError_.Number() == UserErrorNumber(lUserError)) ClearErrorSpecific(oError_.Number());
}

}  // namespace KVNDebugDLL
