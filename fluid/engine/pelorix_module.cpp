#include "fluid/engine/pelorix_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "automation/runtime_error.h"

namespace KVNFluid2 {

namespace {

// The run-time error of a library that lacks an export.
constexpr std::int32_t kErrEntryPointMissing = 453;

template <class Function>
bool Bind(void* handle, Function& function, const char* sName) {
  function = reinterpret_cast<Function>(dlsym(handle, sName));
  return function != nullptr;
}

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
  if (const std::string missing = module->BindExports(); !missing.empty()) {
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

std::string PelorixModule::BindExports() {
  struct Export {
    const char* sName;
    bool bBound;
  };
  const Export exports[] = {
      {"SetFluidDir", Bind(handle_, SetFluidDir, "SetFluidDir")},
      {"PelorixVersion", Bind(handle_, PelorixVersion, "PelorixVersion")},
      {"PelorixDatabaseVersion", Bind(handle_, PelorixDatabaseVersion, "PelorixDatabaseVersion")},
      {"GetNumberOfFluidNames", Bind(handle_, GetNumberOfFluidNames, "GetNumberOfFluidNames")},
      {"GetFluidNameStruct", Bind(handle_, GetFluidNameStruct, "GetFluidNameStruct")},
      {"CreateNewFluidHandle", Bind(handle_, CreateNewFluidHandle, "CreateNewFluidHandle")},
      {"CreateMixture", Bind(handle_, CreateMixture, "CreateMixture")},
      {"CreateMix", Bind(handle_, CreateMix, "CreateMix")},
      {"DisposeFluidHandle", Bind(handle_, DisposeFluidHandle, "DisposeFluidHandle")},
      {"GetNrOfFluidHandles", Bind(handle_, GetNrOfFluidHandles, "GetNrOfFluidHandles")},
      {"GetMaxFluidHandles", Bind(handle_, GetMaxFluidHandles, "GetMaxFluidHandles")},
      {"Calculate", Bind(handle_, Calculate, "Calculate")},
      {"GetFluidPhase", Bind(handle_, GetFluidPhase, "GetFluidPhase")},
      {"GetFLEString", Bind(handle_, GetFLEString, "GetFLEString")},
      {"GetIntrinsicProperties", Bind(handle_, GetIntrinsicProperties, "GetIntrinsicProperties")},
      {"CreateMixtureInfo", Bind(handle_, CreateMixtureInfo, "CreateMixtureInfo")},
      {"CreateMixInfo", Bind(handle_, CreateMixInfo, "CreateMixInfo")},
  };
  for (const auto& entry : exports) {
    if (!entry.bBound) return entry.sName;
  }
  return {};
}

}  // namespace KVNFluid2
