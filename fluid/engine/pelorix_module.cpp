#include "fluid/engine/pelorix_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "automation/runtime_error.h"

namespace KVNFluid2 {

namespace {

// The run-time error of a library that lacks an export.
constexpr std::int32_t kErrEntryPointMissing = 453;

}  // namespace

std::shared_ptr<PelorixModule> PelorixModule::Load(const std::string& sFolder, std::string& sReason) {
  namespace fs = std::filesystem;
  const fs::path folder(sFolder);
  if (!folder.is_absolute()) {
    sReason = "'" + sFolder + "' is not an absolute folder";
    return nullptr;
  }
  std::error_code error;
  const fs::path canonical = fs::canonical(folder, error);
  if (error || !fs::is_directory(canonical, error)) {
    sReason = "the folder '" + sFolder + "' does not exist";
    return nullptr;
  }
  const fs::path file = canonical / kFileName;
  if (!fs::is_regular_file(file, error)) {
    sReason = "'" + file.string() + "' does not exist";
    return nullptr;
  }
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* loader = dlerror();
    sReason = file.string() + ": " + (loader != nullptr ? loader : "the loader gave no reason");
    return nullptr;
  }
  std::shared_ptr<PelorixModule> module(new PelorixModule(handle, canonical.string()));
  if (const std::string missing = pelorix::BindExports(handle, *module); !missing.empty()) {
    throw automation::RuntimeError(kErrEntryPointMissing, "LoadPelorix",
                                   "Can't find DLL entry point " + missing + " in " + file.string());
  }
  sReason.clear();
  return module;
}

PelorixModule::~PelorixModule() { Close(); }

bool PelorixModule::Close() {
  if (handle_ == nullptr) return true;
  const bool bClosed = dlclose(handle_) == 0;
  handle_ = nullptr;
  return bClosed;
}

}  // namespace KVNFluid2
