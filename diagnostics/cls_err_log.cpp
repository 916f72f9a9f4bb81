#include "diagnostics/cls_err_log.h"

#include <fstream>
#include <utility>

#include "automation/text.h"
#include "diagnostics/log_file_registry.h"
#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

namespace {

using automation::kCrLf;
constexpr const char* kDefaultFileName = "KVNDebug.txt";
constexpr std::int32_t kFileAccessError = 75;
constexpr std::size_t kBlockRule = 65;

Error FileAccessFailure(const std::string& path) {
  return {kFileAccessError, "clsErrLog", "Path/File access error: " + path};
}

Error MissingFrameFailure() {
  return {automation::error::kObjectNotSet, "clsErrLog",
          automation::StandardDescription(automation::error::kObjectNotSet)};
}

std::string FieldLine(std::string_view label, const std::string& value) {
  return FixWidth(label, 15, 2, 1, 80) + value;
}

std::vector<std::string> FrameFieldLines(const ErrInfo& frame) {
  return {FieldLine("Type", frame.sErrType()),
          FieldLine("Number", DecimalText(frame.lErrNumber())),
          FieldLine("Description", frame.sDescription()),
          FieldLine("Module", frame.sModName()),
          FieldLine("Procedure", frame.sSubName()),
          FieldLine("Source", frame.sSource())};
}

}  // namespace

std::string clsErrLog::Timestamp() const { return LogTimestamp(clock_()); }

std::string clsErrLog::LogFilePath(std::string& path) {
  if (sDirectory_.empty()) return "Log directory is not set.";
  std::string failure = CheckDirectory(sDirectory_);
  if (!failure.empty()) return failure;
  if (sFileName_.empty()) sFileName_ = kDefaultFileName;
  sDirectory_ = AddBackslash(sDirectory_);
  path = sDirectory_ + sFileName_;
  return {};
}

std::string clsErrLog::Append(const std::string& procName, const std::vector<std::string>& lines) {
  std::string path;
  std::string failure = LogFilePath(path);
  if (!failure.empty()) return failure;
  return WriteLines(path, procName, lines);
}

std::string clsErrLog::WriteLines(const std::string& path, const std::string& procName,
                                  const std::vector<std::string>& lines) {
  std::ofstream file(path, std::ios::binary | std::ios::app);
  for (const auto& line : lines) file << line << kCrLf;
  file.close();
  if (!file) return InternalErrorText(procName, {}, FileAccessFailure(path));
  LogFileRegistry::MarkUsed(path);
  return {};
}

std::string clsErrLog::LogData(const std::string& text, const std::string& before, const std::string& after) {
  return Append("LogData", {Timestamp() + before + text + after});
}

std::string clsErrLog::LogMsg(const std::string& key, const std::string& message) {
  return LogData(FixWidth(key, 8, 0, 0, 8) + ": " + message, {}, {});
}

std::string clsErrLog::LogInfo(const std::string& text) { return LogData(text, "< ", " >"); }

std::string clsErrLog::LogClass(bool bInit, const std::string& key, const ObjectTree& tree) {
  const clsClass& node = *tree.Node(key);
  const std::string line =
      "ObjTree : " + DecimalText(tree.Count()) + " " + (bInit ? "Init " : "Term ") + node.sPrefix();
  return LogData(line, {}, {});
}

std::string clsErrLog::UserSaid(const std::string& comment) {
  if (comment.empty()) return {};
  return Append("UserSaid", {std::string(kCrLf) + "User Said:", comment});
}

std::string clsErrLog::ClearLog() {
  std::string path;
  std::string failure = LogFilePath(path);
  if (!failure.empty()) return failure;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.close();
  if (!file) return InternalErrorText("ClearLog", {}, FileAccessFailure(path));
  LogFileRegistry::MarkUsed(path);
  return {};
}

std::string clsErrLog::ClearLogOnStartup() {
  std::string path;
  std::string failure = LogFilePath(path);
  if (!failure.empty()) return failure;
  if (!LogFileRegistry::ClaimFirstUse(path)) return {};
  return ClearLog();
}

std::string clsErrLog::WriteLog(const clsErrInfos& stack, std::int32_t lID) {
  std::string path;
  std::string failure = LogFilePath(path);
  if (!failure.empty()) return failure;
  std::vector<std::string> lines{Timestamp() + "Error   :", std::string(kBlockRule, '-'),
                                 "Error Information:"};
  if (const auto frame = stack.Find(lID)) {
    for (auto& line : FrameFieldLines(*frame)) lines.push_back(std::move(line));
  } else {
    failure = InternalErrorText("WriteLog", failure, MissingFrameFailure());
  }
  lines.emplace_back("Trace Info:");
  lines.push_back(FixWidth("", 6, 2, 0, 80) + FixWidth("Module:", 25, 0, 1, 80) +
                  FixWidth("Procedure:", 25, 0, 1, 80));
  for (auto& line : stack.TraceLines()) lines.push_back(std::move(line));
  lines.emplace_back(kBlockRule, '-');
  const std::string written = WriteLines(path, "WriteLog", lines);
  return failure.empty() ? written : failure;
}

}  // namespace KVNDebugDLL
