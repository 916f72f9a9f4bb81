#pragma once
// What the control valve model's tests run in: the connection libraries' environment with a
// look-up database made from the sample scripts of data/ (schema, information rows, valves), the
// look-up library's shared state as a new process has it, and SQL to add test valves to it before
// the first Application opens it: copies of a sample valve with items changed, and orifices with
// or without a maximum pressure difference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "db/lookup/library_state.h"
#include "tests/db/connection/connection_test_environment.h"
#include "valve/controlvalve2/application.h"
#include "valve/controlvalve2/register_classes.h"

namespace KVNControlValve2::testing {

inline const automation::LinkedLibrary kValveClasses(&RegisterClasses);

// The number a user error reaches its caller with.
constexpr std::int32_t UserError(std::int32_t number) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(automation::error::kUserErrorBase) |
                                   static_cast<std::uint32_t>(number));
}

inline std::string ReadScript(const std::string& sName) {
  std::ifstream script(std::string(MERVANE_LOOKUP_SCRIPTS) + "/" + sName);
  std::ostringstream text;
  text << script.rdbuf();
  return text.str();
}

// A new valve (type 400, revision 0) with the items of a sample valve revision.
inline std::string CopyOfValve(int lFromCode, int lFromRevision, int lCode, const std::string& sName) {
  const std::string code = std::to_string(lCode);
  return "INSERT INTO base_tblComp VALUES (400, " + code + ", '" + sName + "');" +
         "INSERT INTO comp_tblCompRev VALUES (400, " + code + ", 0, 'Test');" +
         "INSERT INTO comp_tblData SELECT 400, " + code + ", 0, DataNameCode, DataIndex, DataValue " +
         "FROM comp_tblData WHERE CompTypeCode = 400 AND CompCode = " + std::to_string(lFromCode) +
         " AND CompRevCode = " + std::to_string(lFromRevision) + ";";
}

// The condition that picks one element of a per-phase item of a valve.
inline std::string ElementOf(int lCode, const std::string& sDataName, int lIndex) {
  return "CompTypeCode = 400 AND CompCode = " + std::to_string(lCode) +
         " AND DataNameCode = (SELECT DataNameCode FROM base_tblData WHERE DataName = '" + sDataName +
         "' AND DataTypeCode < 0) AND DataIndex = " + std::to_string(lIndex);
}

inline std::string SetElement(int lCode, const std::string& sDataName, int lIndex,
                              const std::string& sValue) {
  return "UPDATE comp_tblData SET DataValue = '" + sValue + "' WHERE " + ElementOf(lCode, sDataName, lIndex) +
         ";";
}

inline std::string RemoveElement(int lCode, const std::string& sDataName, int lIndex) {
  return "DELETE FROM comp_tblData WHERE " + ElementOf(lCode, sDataName, lIndex) + ";";
}

// An orifice of the valve (code, diameter in m), named "O" and its code, with a maximum pressure
// difference of the same code when one is given. A valve's orifices come in the order of their
// codes; the look-up database tells components apart by name, so every orifice has its own.
inline std::string WithOrifice(int lValveCode, int lOrificeCode, const std::string& sDiameterM,
                               std::optional<std::string> sDeltaPMaxPa) {
  const std::string code = std::to_string(lOrificeCode);
  std::string sql = "INSERT INTO base_tblComp VALUES (410, " + code + ", 'O" + code + "');" +
                    "INSERT INTO comp_tblCompRev VALUES (410, " + code + ", 1, 'Test');" +
                    "INSERT INTO comp_tblData VALUES (410, " + code + ", 1, 4101, 0, '" + sDiameterM + "');";
  std::string sDeltaPmax = "NULL, NULL, NULL";
  if (sDeltaPMaxPa) {
    sql += "INSERT INTO base_tblComp VALUES (420, " + code + ", 'P" + *sDeltaPMaxPa + "');" +
           "INSERT INTO comp_tblCompRev VALUES (420, " + code + ", 1, 'Test');" +
           "INSERT INTO comp_tblData VALUES (420, " + code + ", 1, 4201, 0, '" + *sDeltaPMaxPa + "');";
    sDeltaPmax = "420, " + code + ", 1";
  }
  return sql + "INSERT INTO base_tblRelation VALUES (400, " + std::to_string(lValveCode) + ", 0, 410, " +
         code + ", 1, " + sDeltaPmax + ");";
}

class ValveTestEnvironment : public mervane_test::ConnectionTestEnvironment {
 protected:
  ValveTestEnvironment() {
    KVNLookupDB::State().cache.Clear();
    KVNLookupDB::State().relationTypes.reset();
    KVNLookupDB::State().compTypeNames.reset();
    KVNLookupDB::State().bAddOnsMerged = false;
    const std::string sLookup = databases.CreateDatabase(
        "KVNLookup.sqlite", "BEGIN;" + ReadScript("schema.sql") + ReadScript("rows.sql") +
                                ReadScript("sensors.sql") + ReadScript("valves.sql") + "COMMIT;");
    databases.AddDataSource("KVNLookupODBC", sLookup);
  }

  // Runs more SQL on the look-up database; before the first Application opens it.
  void ChangeLookup(const std::string& sSql) const {
    databases.CreateDatabase("KVNLookup.sqlite", "BEGIN;" + sSql + "COMMIT;");
  }

  std::shared_ptr<Application> NewApplication() const {
    auto application = automation::CreateObject<Application>("KVNControlValve2.Application");
    application->ClassInitialize(oDebug, 0);
    return application;
  }

  // The held warnings as "level/number: text".
  std::vector<std::string> Warnings() const {
    std::vector<std::int32_t> alLevel;
    std::vector<std::int32_t> alWarning;
    std::vector<std::string> asWarning;
    oDebug->GetWarnings(alLevel, alWarning, asWarning);
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < alWarning.size(); ++i) {
      if (alWarning[i] == 0) continue;
      warnings.push_back(std::to_string(alLevel[i]) + "/" + std::to_string(alWarning[i]) + ": " +
                         asWarning[i]);
    }
    return warnings;
  }
};

}  // namespace KVNControlValve2::testing
