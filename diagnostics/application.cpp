#include "diagnostics/application.h"

#include <utility>

#include "automation/library_location.h"
#include "automation/product_versions.h"
#include "diagnostics/text_routines.h"
#include "settings/library_version.h"

namespace KVNDebugDLL {

namespace {
const automation::ProductVersion& ThisLibrary() { return automation::ProductVersionOf("KVNDebugDLL"); }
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
  return KVNSettings::ShortVersionText(ThisLibrary().lMajor, ThisLibrary().lMinor);
}

std::string Application::sFullVersion() const {
  return KVNSettings::FullVersionText(ThisLibrary().lMajor, ThisLibrary().lMinor, ThisLibrary().lRevision);
}

std::string Application::sKVNDebugDLLPath() const {
  return automation::FolderOfLoadedFile(reinterpret_cast<const void*>(&ObjectTree::OfThisThread));
}

}  // namespace KVNDebugDLL
