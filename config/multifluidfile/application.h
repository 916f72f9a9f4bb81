#pragma once
// KVNMultiFluidFile.Application, the fluidset file component: saves an instrument's data object
// to a fluidset file and reads one back, for the key the file was made for.

#include <memory>
#include <string>

#include "config/multifluidfile/file_component.h"
#include "framework/application_base.h"

namespace KVNMultiFluidFile {

class Application : public framework::TextApplication, public FileComponent {
 public:
  Application();

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    return TextApplication::ClassInitialize(std::move(oDebug));
  }
  std::string ReadData(const std::string& sPath, const std::string& sKey,
                       const std::shared_ptr<KVNDataClassic::Data>& oData) override;
  std::string WriteData(const std::shared_ptr<KVNDataClassic::Data>& oData, const std::string& sPath,
                        const std::string& sKey) override;
};

}  // namespace KVNMultiFluidFile
