#include "bus/messaging/talnet_library.h"

#include <dlfcn.h>

#include <filesystem>

#include "automation/runtime_error.h"
#include "bus/driver/talnet32.h"
#include "bus/messaging/bus_library.h"

namespace KVNBusComTalnetDLL {

namespace {

// VB's "File not found" is what a caller sees for a driver library that cannot be loaded.
constexpr std::int32_t kLibraryNotLoaded = automation::error::kFileNotFound;

}  // namespace

// The C entry points, typed by the driver's own declarations; the library itself is loaded at run
// time, never linked.
// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` declares a member; it is no expression.
#define KVN_TALNET_ENTRY(name, parameters, arguments) decltype(&::name) name = nullptr;
struct TalnetLibrary::Entries {
  TALNET32_MESSAGE_EXPORTS(KVN_TALNET_ENTRY)
  TALNET32_PORT_EXPORTS(KVN_TALNET_ENTRY)
};
#undef KVN_TALNET_ENTRY

namespace {

template <typename Function>
void Resolve(void* handle, const std::string& sPath, const char* name, Function& entry) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    throw automation::RuntimeError(kLibraryNotLoaded, kDeliverable,
                                   "The driver library " + sPath + " has no entry point " + name + ".");
  }
  entry = reinterpret_cast<Function>(symbol);
}

void ResolveAll(void* handle, const std::string& sPath, auto& entries) {
#define KVN_TALNET_RESOLVE(name, parameters, arguments) Resolve(handle, sPath, #name, entries.name);
  TALNET32_MESSAGE_EXPORTS(KVN_TALNET_RESOLVE)
  TALNET32_PORT_EXPORTS(KVN_TALNET_RESOLVE)
#undef KVN_TALNET_RESOLVE
}

}  // namespace

std::string TalnetLibrary::DefaultPath() {
  // A bare name would be searched from the caller of dlopen, which under a sanitizer's interceptor
  // is the sanitizer's runtime and not this library: the driver is named beside this library.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&TalnetLibrary::DefaultPath), &info) == 0 || info.dli_fname == nullptr)
    return kFileName;
  return (std::filesystem::absolute(info.dli_fname).parent_path() / kFileName).string();
}

TalnetLibrary::TalnetLibrary(const std::string& sPath) : entries_(std::make_unique<Entries>()) {
  handle_ = dlopen(sPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    throw automation::RuntimeError(kLibraryNotLoaded, kDeliverable,
                                   "The driver library " + sPath + " cannot be loaded" +
                                       (reason != nullptr ? std::string(": ") + reason : std::string()) +
                                       ".");
  }
  try {
    ResolveAll(handle_, sPath, *entries_);
  } catch (...) {
    dlclose(handle_);
    throw;
  }
}

TalnetLibrary::~TalnetLibrary() { dlclose(handle_); }

#define KVN_TALNET_FORWARD(name, parameters, arguments) \
  std::int16_t TalnetLibrary::name parameters { return entries_->name arguments; }
TALNET32_MESSAGE_EXPORTS(KVN_TALNET_FORWARD)
TALNET32_PORT_EXPORTS(KVN_TALNET_FORWARD)
#undef KVN_TALNET_FORWARD

}  // namespace KVNBusComTalnetDLL
