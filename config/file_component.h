#pragma once
// The fluidset file component, created by the registered name "KVNMultiFluidFile.Application" in
// the application variant that reads and writes fluidset files. It lives outside this library:
// whatever is registered under the name serves, and nothing registered there makes the engine's
// start fail at its creation.

#include <memory>
#include <string>

#include "diagnostics/application.h"

namespace KVNFluidConfigDLL {

class FileComponent {
 public:
  static constexpr const char* kName = "KVNMultiFluidFile.Application";

  virtual ~FileComponent() = default;

  // "" or the error text.
  virtual std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
};

}  // namespace KVNFluidConfigDLL
