#pragma once
// The log-file writer of one diagnostics object. It opens, appends and closes the file for
// every line or block, so several diagnostics objects can share a file one after the other.
// Every writing member returns empty text on success, else what failed.

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics/cls_err_infos.h"
#include "diagnostics/log_timestamp.h"
#include "diagnostics/object_tree.h"

namespace KVNDebugDLL {

class clsErrLog {
 public:
  const std::string& sDirectory() const { return sDirectory_; }
  void sDirectory(std::string value) { sDirectory_ = std::move(value); }
  const std::string& sFileName() const { return sFileName_; }
  void sFileName(std::string value) { sFileName_ = std::move(value); }
  void SetClock(LogClock clock) { clock_ = std::move(clock); }

  // The error block of the frame with that ID, with the trace of every open frame.
  std::string WriteLog(const clsErrInfos& stack, std::int32_t lID);
  // Empties the file, creating it when missing.
  std::string ClearLog();
  // Empties the file unless this process already wrote to it or emptied it.
  std::string ClearLogOnStartup();
  // "ObjTree : <node count> Init|Term <path>"; raises when the tree has no node under that key.
  std::string LogClass(bool bInit, const std::string& key, const ObjectTree& tree);
  // "< text >"
  std::string LogInfo(const std::string& text);
  // The category padded or cut to 8 characters, ": ", the message.
  std::string LogMsg(const std::string& key, const std::string& message);
  // An empty line, "User Said:" and the comment, without timestamps; nothing for no comment.
  std::string UserSaid(const std::string& comment);

 private:
  std::string LogFilePath(std::string& path);
  std::string LogData(const std::string& text, const std::string& before, const std::string& after);
  std::string Append(const std::string& procName, const std::vector<std::string>& lines);
  std::string WriteLines(const std::string& path, const std::string& procName,
                         const std::vector<std::string>& lines);
  std::string Timestamp() const;

  std::string sDirectory_;
  std::string sFileName_;
  LogClock clock_ = SystemLogTime;
};

}  // namespace KVNDebugDLL
