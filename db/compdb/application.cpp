#include "db/compdb/application.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "db/compdb/connection_logon.h"
#include "db/compdb/library.h"
#include "framework/cls_general.h"
#include "framework/text_procedure.h"

namespace KVNCompDB {
namespace {

constexpr const char* kApplicationModule = "Application";

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "AppCompDB") {}

Application::~Application() {
  oSQL_.reset();
  oDB_.reset();
}

const clsSQL& Application::Fragments() const {
  if (!oSQL_) throw automation::RuntimeError(automation::error::kObjectNotSet, "Application");
  return *oSQL_;
}

std::string Application::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  std::string sText = TextApplication::ClassInitialize(std::move(oDebug));
  const auto& general = ThisLibrary().General();
  // A library that could not start keeps nothing, not even its fragments.
  if (!general || general->sError().empty()) oSQL_ = std::make_unique<clsSQL>();
  return sText;
}

std::string Application::GetSqlRevision(const automation::Variant& lMaxRevCode, std::string& sSQL) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetSqlRevision");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        sSQL = Fragments().sSqlCompActualComponents + std::string(Fragments().sSqlAnd) +
               "CH.CompHistIndex <= " + automation::CStr(lMaxRevCode) + Fragments().sSqlAnd +
               Fragments().sSqlCompLastRevision;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::Logon(const std::string& sDSN, bool bUseDBMS, std::int32_t lDIV,
                               std::int32_t lCompTypeCode) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Logon");
  bLoggedOn_ = false;
  oDB_.reset();
  std::string sText;
  framework::Step(
      sText,
      [&] {
        KVNCompDB::BoundDebug(oDebug(), kApplicationModule).SetParentClass(lClassID());
        oDB_ = std::make_shared<clsDatabase>();
        sText = oDB_->ClassInitialize(oDebug());
        if (sText.empty()) sText = oDB_->Logon(sDSN, bUseDBMS, lDIV, lCompTypeCode);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  bLoggedOn_ = sText.empty();
  if (!bLoggedOn_) oDB_.reset();
  return sText;
}

std::string Application::CreateComponents(const std::string& sFilter,
                                          std::shared_ptr<Components>& oComponents, bool bLoadData) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "CreateComponents");
  if (!bLoggedOn_) return "";
  std::string sText = TerminateComponents(oComponents);
  if (sText.empty()) {
    oComponents = std::make_shared<Components>();
    if (oDebug()) oDebug()->SetParentClass(lClassID());
    oComponents->ClassInitialize(oDebug());
    oComponents->SetObjects(oDB_);
  }
  framework::Step(
      sText,
      [&] {
        if (!oComponents) throw automation::RuntimeError(automation::error::kObjectNotSet, "Application");
        sText = oDB_->SelectComponents(sFilter, bLoadData, *oComponents);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::TerminateComponents(std::shared_ptr<Components>& oComponents) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "TerminateComponents");
  std::string sText;
  if (oComponents) {
    // The keys first: removing while walking would pass every second revision over.
    std::vector<std::string> keys;
    for (const auto& entry : *oComponents) keys.push_back(entry.item->sKey());
    for (const auto& sKey : keys) {
      if (!sText.empty()) break;
      sText = oComponents->RemoveInternal(sKey);
    }
  }
  oComponents.reset();
  return sText;
}

}  // namespace KVNCompDB
