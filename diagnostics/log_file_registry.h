#pragma once
// The log files this process has already written to or emptied. Clearing a log on start-up
// happens at most once per file and process, so a second diagnostics object pointed at the
// same file never erases what an earlier one wrote.

#include <string>

namespace KVNDebugDLL {

class LogFileRegistry {
 public:
  // Notes that the process wrote to or emptied the file.
  static void MarkUsed(const std::string& path);
  // Notes the file as used; true when it was not used before, so a start-up clearing may run.
  static bool ClaimFirstUse(const std::string& path);
};

}  // namespace KVNDebugDLL
