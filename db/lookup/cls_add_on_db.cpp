#include "db/lookup/cls_add_on_db.h"

#include "automation/conversions.h"
#include "db/connection/credentials.h"
#include "db/lookup/library.h"
#include "db/lookup/recordset_reading.h"
#include "framework/raising_procedure.h"

namespace KVNLookupDB {

namespace {

// The division of the add-on files in the connection library.
constexpr std::int32_t kAddOnDivision = 1;

std::string AddOnDbSource(const char* sProcedure) {
  return std::string("KVNLookupDB_clsAddOnDB.") + sProcedure;
}

}  // namespace

void clsAddOnDB::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) {
  framework::RaisingProcedure(oDebug.get(), AddOnDbSource("ClassInitialize"), [&] {
    Register(std::move(oDebug), "AddOnDB", lParentID);
    Connect(kAddOnDivision);
  });
}

void clsAddOnDB::Logon(const std::string& sConnection) {
  framework::RaisingProcedure(oDebug_.get(), AddOnDbSource("Logon"), [&] {
    const auto logon = db_connection::AcceptedLogon(Debug().oSetting().get());
    Connection().LogonDB(sConnection, logon.sUser, logon.sPassword);
    SetDBInfo();
  });
}

// A file without information rows is warned of; the version look-up that follows then fails.
void clsAddOnDB::SetDBInfo() {
  framework::RaisingProcedure(oDebug_.get(), AddOnDbSource("SetDBInfo"), [&] {
    if (ReadInfoRows() <= 0) {
      Debug().AddWarning(kAddOnWarningLevel, kWarnAddOnLeft,
                         "Can't find records in base_tblInfo in AddOn database.");
    }
  });
}

std::string clsAddOnDB::GetDBVersion() const {
  return framework::RaisingProcedure(oDebug_.get(), AddOnDbSource("GetDBVersion"),
                                     [&] { return InfoText("DBVersion"); });
}

std::string clsAddOnDB::GetDBCompatibleVersion() const {
  return framework::RaisingProcedure(oDebug_.get(), AddOnDbSource("GetDBCompatibleVersion"),
                                     [&] { return InfoText("DBCompatibleVersion"); });
}

void clsAddOnDB::GetAddOnInfo(std::int32_t& lAddOnCode, std::int32_t& lAddOnRevCode) const {
  framework::RaisingProcedure(oDebug_.get(), AddOnDbSource("GetAddOnInfo"), [&] {
    lAddOnCode = automation::CLng(Info("lAddOnCode"), automation::InvariantSeparators());
    lAddOnRevCode = automation::CLng(Info("lAddOnRevCode"), automation::InvariantSeparators());
  });
}

AddOnCompTypes clsAddOnDB::GetCompTypes() {
  return framework::RaisingProcedure(oDebug_.get(), AddOnDbSource("GetCompTypes"), [&] {
    AddOnCompTypes compTypes;
    const ScopedRecordset rows(
        Execute("SELECT CompTypeCode, CompTypeRevCode FROM base_tblCompType WHERE CompTypeCode > 0"));
    ForEachRow(*rows, [&](const ado::Fields& fields) {
      const AddOnCompType compType{FieldAsLong(fields.Item("CompTypeCode")),
                                   FieldAsLong(fields.Item("CompTypeRevCode")), false};
      compTypes.Add(compType, std::to_string(compType.lCompTypeCode));
    });
    return compTypes;
  });
}

void clsAddOnDB::LoadData(AddOnStructure& structure, const AddOnCompTypes& compTypes) {
  framework::RaisingProcedure(oDebug_.get(), AddOnDbSource("LoadData"), [&] {
    automation::VariantArray codes{automation::VbVarType::Long, 0, {}};
    std::string sTypeCondition;
    for (const auto& entry : compTypes) {
      codes.elements.emplace_back(entry.item.lCompTypeCode);
      sTypeCondition += (sTypeCondition.empty() ? " WHERE " : " OR ") + std::string("CompTypeCode = ?");
    }
    for (AddOnTable& table : structure.tables) {
      // The codes go also to base_tblRelation, whose statement has no marker for them.
      const ScopedRecordset rows(
          Execute("SELECT * FROM " + table.sTable + (table.bCompType ? sTypeCondition : ""),
                  {automation::Variant(codes)}));
      table.rsResult = rows->State() == ado::adStateOpen ? rows->Clone() : nullptr;
    }
  });
}

}  // namespace KVNLookupDB
