#pragma once
// The fluid-property library loaded at run time: libpelorix.so, opened only by the absolute,
// canonical path of the folder it is configured in (never through the loader's search path), with
// its exports bound. The module stays loaded while an object of this class lives.

#include <memory>
#include <string>

#include "platform/pelorix/pelorix_exports.h"

namespace KVNFluid2 {

class PelorixModule : public pelorix::Exports {
 public:
  // The file name of the library in its folder.
  static constexpr const char* kFileName = "libpelorix.so";

  // The library of the folder, or nothing with sReason saying which path failed and why (a folder
  // that is not absolute or does not exist, a missing file, the loader's message). A library that
  // lacks one of the exports raises run-time error 453 naming it.
  static std::shared_ptr<PelorixModule> Load(const std::string& sFolder, std::string& sReason);

  ~PelorixModule();
  PelorixModule(const PelorixModule&) = delete;
  PelorixModule& operator=(const PelorixModule&) = delete;

  // Unloads the library (once); false when the loader refuses.
  bool Close();

  // The canonical folder the library was loaded from.
  const std::string& sFolder() const { return sFolder_; }

 private:
  PelorixModule(void* handle, std::string sFolder) : handle_(handle), sFolder_(std::move(sFolder)) {}

  void* handle_;
  std::string sFolder_;
};

}  // namespace KVNFluid2
