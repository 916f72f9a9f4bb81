#pragma once
// What the configuration engine asks of the fluidset file component, the class registered as
// "KVNMultiFluidFile.Application": whatever is registered under the name serves, and nothing
// registered there makes the engine's start fail at its creation. Members return "" or the error
// text.

#include <memory>
#include <string>

#include "datamodel/data.h"
#include "diagnostics/application.h"

namespace KVNMultiFluidFile {

class FileComponent {
 public:
  static constexpr const char* kName = "KVNMultiFluidFile.Application";

  FileComponent() = default;
  FileComponent(const FileComponent&) = delete;
  FileComponent& operator=(const FileComponent&) = delete;
  virtual ~FileComponent() = default;

  virtual std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  // Fills the empty data object from the file made for the key (compared without case); a file
  // that cannot be taken leaves the object as it was.
  virtual std::string ReadData(const std::string& sPath, const std::string& sKey,
                               const std::shared_ptr<KVNDataClassic::Data>& oData) = 0;
  // Saves the whole data object under the key; a write that fails leaves the former file as it was.
  virtual std::string WriteData(const std::shared_ptr<KVNDataClassic::Data>& oData, const std::string& sPath,
                                const std::string& sKey) = 0;
};

}  // namespace KVNMultiFluidFile
