#include "config/multifluidfile/application.h"

#include "automation/runtime_error.h"
#include "config/multifluidfile/file_replacement.h"
#include "config/multifluidfile/fluidset_document.h"
#include "config/multifluidfile/library.h"
#include "config/multifluidfile/required_object.h"
#include "framework/text_procedure.h"

namespace KVNMultiFluidFile {

namespace {

constexpr const char* kApplicationModule = "Application";

std::string RefusalText(const std::string& sPath, const char* sAction, const Refusal& reason) {
  return "The fluidset file \"" + sPath + "\" cannot be " + sAction + ": " + reason.what() + ".";
}

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "FileApp") {}

// The file is read into a data object of its own, which replaces the caller's contents only when
// the whole file was taken, so a refused file leaves the caller's object as it was.
std::string Application::ReadData(const std::string& sPath, const std::string& sKey,
                                  const std::shared_ptr<KVNDataClassic::Data>& oData) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "ReadData");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        KVNDataClassic::Data& target = Required(oData);
        KVNDataClassic::Data read;
        try {
          ReadDocument(ReadWholeFile(sPath), sKey, read);
        } catch (const Refusal& reason) {
          sText = RefusalText(sPath, "read", reason);
        }
        if (sText.empty()) target = std::move(read);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::WriteData(const std::shared_ptr<KVNDataClassic::Data>& oData,
                                   const std::string& sPath, const std::string& sKey) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "WriteData");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        try {
          ReplaceFile(sPath, WriteDocument(Required(oData), sKey));
        } catch (const Refusal& reason) {
          sText = RefusalText(sPath, "written", reason);
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNMultiFluidFile
