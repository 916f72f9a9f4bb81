// The writes of the add-on merge on the look-up database: whether an add-on revision is new, which
// of its component types the look-up database takes, and the copy of its rows whose keys the
// look-up database does not hold yet, in one transaction with the record of the add-on.
#include <algorithm>

#include "automation/conversions.h"
#include "automation/text.h"
#include "db/lookup/cls_database.h"
#include "db/lookup/library.h"
#include "db/lookup/recordset_reading.h"
#include "db/lookup/statement_text.h"
#include "framework/raising_procedure.h"
#include "platform/ado/error_numbers.h"

namespace KVNLookupDB {

namespace {

std::string DatabaseAddOnsSource(const char* sProcedure) {
  return std::string("KVNLookupDB_clsDatabase.") + sProcedure;
}

// A column of an add-on table that the look-up table lacks is refused, so no name taken from an
// add-on file reaches a statement unchecked.
[[noreturn]] void RaiseUnknownColumn(const std::string& sTable, const std::string& sColumn) {
  throw automation::RuntimeError(ado::error::kItemNotFound, kProductName,
                                 "Column '" + sColumn + "' of " + sTable +
                                     " in the add-on database is no column of the KVNLookup database.");
}

}  // namespace

bool clsDatabase::CheckAddOnInfo(std::int32_t lAddOnCode, std::int32_t lAddOnRevCode) {
  return framework::RaisingProcedure(oDebug_.get(), DatabaseAddOnsSource("CheckAddOnInfo"), [&] {
    // The highest revision recorded decides, however many revisions were recorded.
    const ScopedRecordset rows(
        Execute("SELECT AddOnRevCode FROM base_tblAddOn WHERE AddOnCode = ? ORDER BY AddOnRevCode DESC",
                {lAddOnCode}));
    if (lRowCount() == 0) return true;
    return FieldAsLong(rows->Fields().Item("AddOnRevCode")) < lAddOnRevCode;
  });
}

void clsDatabase::CheckCompTypes(AddOnCompTypes& compTypes) {
  framework::RaisingProcedure(oDebug_.get(), DatabaseAddOnsSource("CheckCompType"), [&] {
    if (compTypes.Count() == 0) return;
    std::vector<std::string> conditions;
    std::vector<automation::Variant> codes;
    for (const auto& entry : compTypes) {
      conditions.emplace_back("CompTypeCode = ?");
      codes.emplace_back(static_cast<double>(entry.item.lCompTypeCode));
    }
    const ScopedRecordset rows(Execute(
        "SELECT CompTypeCode, CompTypeRevCode FROM base_tblCompType WHERE " + Joined(conditions, " OR "),
        codes));
    ForEachRow(*rows, [&](const ado::Fields& fields) {
      AddOnCompType& compType = compTypes.Item(std::to_string(FieldAsLong(fields.Item("CompTypeCode"))));
      compType.bAdd2LookupDB = compType.lCompTypeRevCode <= FieldAsLong(fields.Item("CompTypeRevCode"));
    });
    // A type the look-up database lacks, or holds at an older revision, is not copied.
    for (int position = compTypes.Count(); position >= 1; --position) {
      if (!compTypes.Item(position).bAdd2LookupDB) compTypes.Remove(position);
    }
  });
}

std::vector<std::string> clsDatabase::ColumnsOf(const std::string& sTable) {
  const ScopedRecordset row(
      Execute("SELECT T.* FROM (SELECT 1 AS One) AS O LEFT JOIN " + sTable + " AS T ON O.One = 0"));
  std::vector<std::string> columns;
  columns.reserve(static_cast<std::size_t>(row->Fields().Count()));
  for (std::int32_t i = 0; i < row->Fields().Count(); ++i) columns.push_back(row->Fields().Item(i).Name());
  return columns;
}

void clsDatabase::AddData(AddOnStructure& structure, std::int32_t lAddOnCode, std::int32_t lAddOnRevCode) {
  framework::RaisingProcedure(oDebug_.get(), DatabaseAddOnsSource("AddData"), [&] {
    Connection().BeginTrans(lDIV());
    try {
      for (AddOnTable& table : structure.tables) {
        const ScopedRecordset rows(std::move(table.rsResult));
        if (rows.Get()) CopyMissingRows(table, *rows);
      }
      InsertAddOnRecord(lAddOnCode, lAddOnRevCode);
      Connection().CommitTrans(lDIV());
    } catch (...) {
      for (AddOnTable& table : structure.tables) ScopedRecordset closed(std::move(table.rsResult));
      try {
        Connection().RollBack(lDIV());
      } catch (...) {
        // The failure that ended the copy is the one to report.
      }
      throw;
    }
  });
}

// Rows whose key the look-up table holds already are left out; nothing of the look-up database is
// changed or deleted. Columns are named as the look-up table names them, and only its own.
void clsDatabase::CopyMissingRows(const AddOnTable& table, ado::Recordset& rows) {
  const std::string sKeyCondition = Joined(table.asPK, " = ? AND ") + " = ?";
  const std::vector<std::string> lookupColumns = ColumnsOf(table.sTable);
  std::string sColumns;
  ForEachRow(rows, [&](const ado::Fields& fields) {
    std::vector<automation::Variant> keys;
    keys.reserve(table.asPK.size());
    for (const auto& sColumn : table.asPK) keys.emplace_back(FieldAsLong(fields.Item(sColumn)));
    {
      const ScopedRecordset present(
          Execute("SELECT * FROM " + table.sTable + " WHERE " + sKeyCondition, keys));
      if (lRowCount() != 0) return;
    }
    if (sColumns.empty()) sColumns = InsertColumns(table.sTable, fields, lookupColumns);
    std::vector<std::string> markers;
    std::vector<automation::Variant> values;
    for (std::int32_t i = 0; i < fields.Count(); ++i) {
      const automation::Variant& value = fields.Item(i).Value();
      // A Null stays Null, rather than becoming text in a column of numbers.
      markers.emplace_back(value.IsNull() ? "NULL" : "?");
      if (!value.IsNull()) values.push_back(value);
    }
    const ScopedRecordset inserted(Execute(
        "INSERT INTO " + table.sTable + "(" + sColumns + ") VALUES (" + Joined(markers, ", ") + ")", values));
  });
}

std::string clsDatabase::InsertColumns(const std::string& sTable, const ado::Fields& fields,
                                       const std::vector<std::string>& lookupColumns) {
  std::vector<std::string> columns;
  for (std::int32_t i = 0; i < fields.Count(); ++i) {
    const std::string& sName = fields.Item(i).Name();
    const auto column =
        std::find_if(lookupColumns.begin(), lookupColumns.end(),
                     [&](const std::string& sColumn) { return automation::EqualsNoCase(sColumn, sName); });
    if (column == lookupColumns.end()) RaiseUnknownColumn(sTable, sName);
    columns.push_back(*column);
  }
  return Joined(columns, ", ");
}

void clsDatabase::InsertAddOnRecord(std::int32_t lAddOnCode, std::int32_t lAddOnRevCode) {
  framework::RaisingProcedure(oDebug_.get(), DatabaseAddOnsSource("InsertAddOnRecord"), [&] {
    const ScopedRecordset inserted(Execute(
        "INSERT INTO base_tblAddOn (AddOnCode, AddOnRevCode) VALUES (?, ?)", {lAddOnCode, lAddOnRevCode}));
  });
}

}  // namespace KVNLookupDB
