#pragma once
// libpelorix.so loaded the way its callers load it, by absolute path with dlopen, from a private
// copy so every object gets a fresh library that reads the environment (its test settings) anew.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/pelorix/pelorix_exports.h"
#include "tests/platform/temp_folder.h"

namespace pelorix_test {

// The folder of the built library and its data file.
inline std::string LibraryFolder() { return PELORIX_LIBRARY_DIR; }

class LoadedLibrary : public pelorix::Exports {
 public:
  // Loads a copy of the library; `withData` points it at the data file beside the built library.
  explicit LoadedLibrary(bool withData = true) {
    const std::string copy = folder_.Path("libpelorix.so");
    std::filesystem::copy_file(LibraryFolder() + "/libpelorix.so", copy);
    handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) throw std::runtime_error(dlerror());
    if (const std::string missing = pelorix::BindExports(handle_, *this); !missing.empty())
      throw std::runtime_error("missing export " + missing);
    if (withData && SetFluidDir(LibraryFolder().c_str()) != 0)
      throw std::runtime_error("the fluid data is not readable");
  }
  ~LoadedLibrary() { dlclose(handle_); }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool Exports(const char* name) const { return dlsym(handle_, name) != nullptr; }

  // A handle of the fluid, failing the test when there is none.
  int32_t Handle(const char* name) {
    const int32_t handle = CreateNewFluidHandle(name);
    EXPECT_GE(handle, 0) << name;
    return handle;
  }
  // The value of a property, NaN with a failed expectation when the call fails.
  double Value(int32_t handle, int32_t property, double temperatureK, double pressureBar) {
    double value = -1.0;
    const int32_t status = Calculate(handle, property, temperatureK, pressureBar, &value);
    EXPECT_EQ(status, 0) << "property " << property << " at " << temperatureK << " K, " << pressureBar
                         << " bar";
    return status == 0 ? value : std::nan("");
  }
  std::string ErrorText(int32_t handle, int32_t code) {
    char text[PELORIX_ERROR_TEXT_CAPACITY];
    GetFLEString(handle, code, text);
    return text;
  }

 private:
  mervane_test::TempFolder folder_;
  void* handle_ = nullptr;
};

}  // namespace pelorix_test
