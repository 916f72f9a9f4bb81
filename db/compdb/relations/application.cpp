#include "db/compdb/relations/application.h"

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "db/compdb/relations/cls_database.h"
#include "db/compdb/relations/library.h"
#include "framework/cls_general.h"
#include "framework/text_procedure.h"

namespace KVNRelations {
namespace {

constexpr const char* kApplicationModule = "Application";

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "AppRel") {}

clsDatabase& Application::Database() const {
  if (!SharedDatabase()) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule,
                                   "The relations database object does not exist.");
  }
  return *SharedDatabase();
}

// Only the first Application makes the relation-database object and logs it on; the use of a
// database server is read from the library's own INI file.
std::string Application::CreateDependencies() {
  if (ThisLibrary().lInstances() != 1) return "";
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "ClassInitialize");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        std::string sFolder = ThisLibrary().sFolder();
        framework::clsFileHandling::AddDirSep(sFolder);
        const std::string sUseDBMS = oDebug()->oSetting()->GetSetting(
            sFolder + ThisLibrary().sProductName() + ".ini", "Database settings", "UseDBMS", "False");
        SharedDatabase() = std::make_shared<clsDatabase>();
        oDebug()->SetParentClass(lClassID());
        sText = SharedDatabase()->ClassInitialize(oDebug());
        if (sText.empty()) sText = SharedDatabase()->Logon(automation::ToUpper(sUseDBMS) == "TRUE");
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::GetParentKey(const std::string& sParentType, std::string& sParentKey,
                                      const RelationChild& oChild,
                                      const std::vector<const RelationChild*>& avntChildren) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetParentKey");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        std::vector<std::string> asChildTypes{oChild.sCompTypeName()};
        std::string sChildKeys = oChild.sKey();
        for (const RelationChild* child : avntChildren) {
          if (child == nullptr)
            throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule);
          asChildTypes.push_back(child->sCompTypeName());
          sChildKeys += "," + child->sKey();
        }
        sText = Database().GetParentKey(sParentType, sChildKeys, asChildTypes, sParentKey);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::Get1DimArray(const std::string& sParentType, const std::string& sChildType,
                                      const std::string& sParentKey, std::vector<std::string>& asChildKeys) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Get1DimArray");
  std::string sText;
  framework::Step(
      sText, [&] { sText = Database().GetChildKeys(sParentType, sChildType, sParentKey, asChildKeys); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::sDBDate() const { return Database().sDBDate(); }

std::string Application::sDBVersion() const { return Database().sDBVersion(); }

}  // namespace KVNRelations
