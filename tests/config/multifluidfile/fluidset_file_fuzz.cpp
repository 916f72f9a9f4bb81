// Any bytes as a fluidset file: the component takes them whole or refuses them with its text and
// leaves the data object as it was; what it takes it writes, and that file reads back into the
// same data (written again, the same text).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "config/multifluidfile/application.h"

namespace {

// A folder of the run's own, removed when the run ends.
class FuzzFolder {
 public:
  FuzzFolder() {
    std::string sTemplate = (std::filesystem::temp_directory_path() / "fluidset-fuzz-XXXXXX").string();
    if (::mkdtemp(sTemplate.data()) == nullptr) std::abort();
    sPath_ = sTemplate;
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(sPath_, ignored);
  }
  const std::string& Path() const { return sPath_; }

 private:
  std::string sPath_;
};

const std::string& Folder() {
  static const FuzzFolder folder;
  return folder.Path();
}

bool IsFresh(const KVNDataClassic::Data& oData) {
  return oData.oInstrData()->sSerialNr.empty() && oData.aoFluidSets(0)->sFluid.empty() &&
         oData.aoFluidSets(9)->lLUTElementCount() == 0 &&
         oData.aoFluidSets(9)->oMix()->lMixComponentCount() == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static KVNMultiFluidFile::Application component;
  const std::string sPath = Folder() + "/input.json";
  std::ofstream(sPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  auto read = std::make_shared<KVNDataClassic::Data>();
  const std::string sText = component.ReadData(sPath, "KEY", read);
  const std::string sRewritten = Folder() + "/rewritten.json";
  if (!sText.empty()) {
    if (sText.rfind("The fluidset file \"" + sPath + "\" cannot be read: ", 0) != 0) std::abort();
    if (!IsFresh(*read)) std::abort();
    return 0;
  }
  if (!component.WriteData(read, sRewritten, "key").empty()) std::abort();
  auto again = std::make_shared<KVNDataClassic::Data>();
  if (!component.ReadData(sRewritten, "KEY", again).empty()) std::abort();
  if (!component.WriteData(again, sPath, "key").empty()) std::abort();
  std::ifstream first(sRewritten, std::ios::binary);
  std::ifstream second(sPath, std::ios::binary);
  if (std::string(std::istreambuf_iterator<char>(first), {}) !=
      std::string(std::istreambuf_iterator<char>(second), {}))
    std::abort();
  return 0;
}
