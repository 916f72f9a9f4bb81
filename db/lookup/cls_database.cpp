// The database object's life, its logon, the information rows and the version check, and the two
// tables the library shares: relation types and component-type names.
#include "db/lookup/cls_database.h"

#include "automation/conversions.h"
#include "db/connection/credentials.h"
#include "db/lookup/comp_description.h"
#include "db/lookup/library.h"
#include "db/lookup/library_state.h"
#include "db/lookup/recordset_reading.h"
#include "framework/raising_procedure.h"

namespace KVNLookupDB {

namespace {

// The division of the look-up database in the connection library.
constexpr std::int32_t kLookupDivision = 90;
constexpr const char* kSettingsFile = "KVNLookupDB.ini";

std::string DatabaseSource(const char* sProcedure) {
  return std::string("KVNLookupDB_clsDatabase.") + sProcedure;
}

}  // namespace

void clsDatabase::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) {
  framework::RaisingProcedure(oDebug.get(), DatabaseSource("ClassInitialize"), [&] {
    Register(std::move(oDebug), "clsDB", lParentID);
    Logon();
  });
}

void clsDatabase::Logon() {
  framework::RaisingProcedure(oDebug_.get(), DatabaseSource("Logon"), [&] {
    try {
      Connect(kLookupDivision);
      const auto& setting = Debug().oSetting();
      if (!setting) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
      const std::string sIniFile = ThisLibrary().sFolder() + "/" + kSettingsFile;
      // Only this exact spelling switches the database server on.
      Connection().bUseDBMS(setting->GetSetting(sIniFile, "Database Settings", "UseDBMS", "False") == "True");
      const auto logon = db_connection::AcceptedLogon(setting.get());
      Connection().Logon(logon.sUser, logon.sPassword);
      SetDBInfo();
    } catch (...) {
      Disconnect();
      throw;
    }
  });
}

void clsDatabase::SetDBInfo() {
  framework::RaisingProcedure(oDebug_.get(), DatabaseSource("SetDBInfo"), [&] {
    if (ReadInfoRows() <= 0) {
      Debug().RaiseUserError(kErrNoInfoRows, kProductName,
                             "Can't find records in base_tblInfo in KVNLookup database.");
    }
  });
}

std::string clsDatabase::GetDBVersion() const {
  return framework::RaisingProcedure(oDebug_.get(), DatabaseSource("GetDBVersion"),
                                     [&] { return InfoText("DBVersion"); });
}

std::string clsDatabase::GetDBDate() const {
  return framework::RaisingProcedure(oDebug_.get(), DatabaseSource("GetDBDate"),
                                     [&] { return InfoText("DBDate"); });
}

void clsDatabase::CheckDBVersion(const std::string& sAppNameAndVersion,
                                 const std::string& sCompatibleDBVersion) {
  framework::RaisingProcedure(oDebug_.get(), DatabaseSource("CheckDBVersion"), [&] {
    const std::string sStored = InfoText("DBCompatibleVersion");
    if (sStored == sCompatibleDBVersion) return;
    Debug().RaiseUserError(kErrIncompatibleDatabase, kProductName,
                           "Incompatible version of KVNLookup database. " + sAppNameAndVersion +
                               " requires " + sCompatibleDBVersion +
                               " compatible database, but current database is " + sStored + " compatible. ");
  });
}

RelationTypeArray clsDatabase::GetArrayRelationType(std::int32_t lCompTypeCode) {
  return framework::RaisingProcedure(oDebug_.get(), DatabaseSource("GetArrayRelationType"), [&] {
    auto& table = State().relationTypes;
    if (!table) {
      automation::KeyedCollection<RelationTypeArray> loaded;
      LoadRelationTypes(loaded);
      table = std::move(loaded);
    }
    const std::string sKey = std::to_string(lCompTypeCode);
    if (!table->Contains(sKey)) {
      Debug().RaiseUserError(kErrNoRelationTypesForType, kProductName,
                             "Relation type not found for " + GetCompDescription(lCompTypeCode));
    }
    return table->Item(sKey);
  });
}

void clsDatabase::LoadRelationTypes(automation::KeyedCollection<RelationTypeArray>& table) {
  const ScopedRecordset rows(
      Execute("SELECT  CompTypeCode1"
              "  ,    RelationTypeIndex"
              "  ,    CompTypeCode2"
              "  ,    CompTypeCode3"
              "  ,    RelationTypeCode"
              " FROM  comp_tblRelationType"
              " ORDER BY CompTypeCode1, RelationTypeIndex"));
  if (lRowCount() <= 0) {
    Debug().RaiseUserError(kErrNoRelationTypes, kProductName,
                           "No relation types found in KVNLookup database.");
  }
  RelationTypeArray current(1);
  std::string sCurrentKey;
  ForEachRow(*rows, [&](const ado::Fields& fields) {
    const std::string sRowKey = std::to_string(FieldAsLong(fields.Item("CompTypeCode1")));
    if (!sCurrentKey.empty() && sCurrentKey != sRowKey) {
      table.Add(std::exchange(current, RelationTypeArray(1)), sCurrentKey);
    }
    const std::int32_t lIndex = FieldAsLong(fields.Item("RelationTypeIndex"));
    if (lIndex < 0) throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
    if (static_cast<std::size_t>(lIndex) >= current.size())
      current.resize(static_cast<std::size_t>(lIndex) + 1);
    current[static_cast<std::size_t>(lIndex)] = std::make_shared<const clsRelationType>(
        clsRelationType{FieldAsLong(fields.Item("CompTypeCode2")), FieldAsLong(fields.Item("CompTypeCode3")),
                        FieldAsLong(fields.Item("RelationTypeCode"))});
    sCurrentKey = sRowKey;
  });
  table.Add(std::move(current), sCurrentKey);
}

std::string clsDatabase::GetCompTypeName(std::int32_t lCompTypeCode) {
  return framework::RaisingProcedure(oDebug_.get(), DatabaseSource("GetCompTypeName"), [&] {
    auto& table = State().compTypeNames;
    if (!table) {
      automation::KeyedCollection<std::string> loaded;
      const ScopedRecordset rows(Execute("SELECT CompTypeCode, CompTypeName FROM base_tblCompType"));
      ForEachRow(*rows, [&](const ado::Fields& fields) {
        const std::string sKey = std::to_string(FieldAsLong(fields.Item("CompTypeCode")));
        if (sKey != "0") loaded.Add(FieldAsText(fields.Item("CompTypeName")), sKey);
      });
      table = std::move(loaded);
    }
    const std::string sKey = std::to_string(lCompTypeCode);
    if (!table->Contains(sKey)) {
      throw automation::RuntimeError(
          automation::error::kInvalidProcedureCall, kProductName,
          "Component type " + sKey + " is not named in base_tblCompType of the KVNLookup database.");
    }
    return table->Item(sKey);
  });
}

}  // namespace KVNLookupDB
