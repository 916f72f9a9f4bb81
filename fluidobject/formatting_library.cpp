#include "fluidobject/formatting_library.h"

#include <dlfcn.h>

#include <array>
#include <memory>

#include "automation/library_location.h"
#include "automation/runtime_error.h"
#include "fluidobject/library.h"

namespace Oxal3 {
namespace {

// The run-time error of a library that lacks an export.
constexpr std::int32_t kEntryPointMissing = 453;
constexpr std::int32_t kBufferSize = 255;
constexpr const char* kSource = "KVNDLL";

}  // namespace

FormattingLibrary::FormattingLibrary(const std::string& sPath) {
  handle_ = dlopen(sPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    throw automation::RuntimeError(
        automation::error::kFileNotFound, kSource,
        "File not found: " + sPath + " (" + (reason != nullptr ? reason : "the loader gave no reason") + ")");
  }
  sFormat_ = reinterpret_cast<Function>(dlsym(handle_, "sFormat"));
  if (sFormat_ == nullptr) {
    dlclose(handle_);
    throw automation::RuntimeError(kEntryPointMissing, kSource,
                                   "Can't find DLL entry point sFormat in " + sPath);
  }
}

FormattingLibrary::~FormattingLibrary() { dlclose(handle_); }

const FormattingLibrary& FormattingLibrary::Beside() {
  // A failed load leaves the object unmade, so the next call loads again.
  static const FormattingLibrary library(automation::FolderOfLoadedFile(&ThisLibrary()) + "/" + kFileName);
  return library;
}

std::string FormattingLibrary::Format(const std::string& sFormat, double dValue) const {
  std::array<char, kBufferSize> buffer{};
  sFormat_(buffer.data(), kBufferSize, sFormat.c_str(), dValue);
  std::size_t length = 0;
  while (length < buffer.size() && buffer[length] != '\0') ++length;
  return {buffer.data(), length};
}

}  // namespace Oxal3
