#include "diagnostics/application.h"

#include <dlfcn.h>

#include <filesystem>
#include <utility>

#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

namespace {
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 0;
}  // namespace

Application::Application() : tree_(ObjectTree::OfThisThread()) {}

std::int32_t Application::Push(const std::string& sModName, const std::string& sSubName) {
  auto frame = std::make_shared<ErrInfo>();
  frame->sModName(sModName);
  frame->sSubName(sSubName);
  const std::int32_t id = colErrInfos_.Add(std::move(frame));
  return id >= 1 ? id : -1;
}

std::int32_t Application::Pop(std::int32_t lID) {
  const std::int32_t removed = colErrInfos_.Remove(lID);
  return removed >= 1 ? removed : -1;
}

std::shared_ptr<ErrInfo> Application::GetErrInfo(std::int32_t lID) const { return colErrInfos_.Find(lID); }

void Application::GetErrInfoTrace(std::vector<std::string>& asErrInfoTrace) const {
  std::vector<std::string> lines = colErrInfos_.TraceLines();
  if (!lines.empty()) asErrInfoTrace = std::move(lines);
}

std::string Application::sVersion() const {
  const std::string minor = DecimalText(kVersionMinor);
  return "V" + DecimalText(kVersionMajor) + "." + (minor.size() < 2 ? "0" + minor : minor);
}

std::string Application::sFullVersion() const {
  return DecimalText(kVersionMajor) + "." + DecimalText(kVersionMinor) + ".0." +
         DecimalText(kVersionRevision);
}

std::string Application::sKVNDebugDLLPath() const {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&ObjectTree::OfThisThread), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  std::error_code ignored;
  return std::filesystem::absolute(info.dli_fname, ignored).parent_path().string();
}

}  // namespace KVNDebugDLL
