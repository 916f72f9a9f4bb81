#include "diagnostics/log_file_registry.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace KVNDebugDLL {

namespace {

// Process-wide by design: diagnostics objects of every thread may share a log file.
struct UsedFiles {
  std::mutex mutex;
  std::set<std::string> paths;
};

UsedFiles& Used() {
  static UsedFiles used;
  return used;
}

// One spelling per file, whatever way the folder was written.
std::string Normalized(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  if (!error) return canonical.string();
  return std::filesystem::absolute(path, error).lexically_normal().string();
}

}  // namespace

void LogFileRegistry::MarkUsed(const std::string& path) { ClaimFirstUse(path); }

bool LogFileRegistry::ClaimFirstUse(const std::string& path) {
  const std::string key = Normalized(path);
  UsedFiles& used = Used();
  const std::lock_guard lock(used.mutex);
  return used.paths.insert(key).second;
}

}  // namespace KVNDebugDLL
