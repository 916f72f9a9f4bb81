// The searches and lists of the database object: components by data value, name or code, the
// revisions of a component, the components related to one, and the common component of two.
// Every value a caller gives, filters included, is bound to a "?" marker of the statement.
#include <cstdlib>

#include "automation/conversions.h"
#include "db/lookup/cls_database.h"
#include "db/lookup/comp_description.h"
#include "db/lookup/data_types.h"
#include "db/lookup/library.h"
#include "db/lookup/recordset_reading.h"
#include "db/lookup/statement_text.h"
#include "framework/raising_procedure.h"

namespace KVNLookupDB {

namespace {

std::string DatabaseQueriesSource(const char* sProcedure) {
  return std::string("KVNLookupDB_clsDatabase.") + sProcedure;
}

std::string Comparison(bool bExactMatch) { return bExactMatch ? "=" : "LIKE"; }

automation::Variant OneEntry(automation::VbVarType elementType, automation::Variant value) {
  return automation::VariantArray{elementType, 0, {std::move(value)}};
}

}  // namespace

std::int32_t clsDatabase::DataTypeOfDataName(std::int32_t lDataNameCode, std::int32_t lNotFoundError) {
  const ScopedRecordset rows(
      Execute("SELECT  DataTypeCode "
              "FROM    base_tblData "
              "WHERE   DataNameCode  =  ?",
              {lDataNameCode}));
  const std::int32_t lCount = lRowCount();
  if (lCount == 1) return std::abs(FieldAsLong(rows->Fields().Item("DataTypeCode")));
  const std::string sCode = "DataNameCode " + std::to_string(lDataNameCode);
  if (lCount == 0) {
    Debug().RaiseUserError(lNotFoundError, kProductName, sCode + " is not found in the KVNLookup database.");
  }
  // A name that is there more than once is found, not missing: say what is wrong with it.
  Debug().RaiseUserError(
      lNotFoundError, kProductName,
      sCode + " is defined " + std::to_string(lCount) + " times in the KVNLookup database.");
}

void clsDatabase::Find(std::int32_t lCompTypeCode, std::int32_t lDataNameCode, const std::string& sFilter,
                       bool bExactMatch, automation::Variant& avntValue,
                       std::vector<std::int32_t>& alCompCode) {
  framework::RaisingProcedure(oDebug_.get(), DatabaseQueriesSource("Find"), [&] {
    alCompCode.assign(1, -1);
    avntValue = OneEntry(automation::VbVarType::Variant, {});
    if (sFilter.find(';') != std::string::npos) {
      Debug().RaiseUserError(kErrFindFilter, kProductName, "Character ';' is not allowed in sFilter.");
    }
    std::int32_t lDataTypeCode = kDataString;
    std::string sSQL;
    std::vector<automation::Variant> avntParms{lCompTypeCode};
    if (lDataNameCode != 0) {
      lDataTypeCode = DataTypeOfDataName(lDataNameCode, kErrFindDataName);
      sSQL =
          "SELECT  CompCode, DataValue "
          "FROM    comp_tblData "
          "WHERE   CompTypeCode  =  ?"
          "  AND   DataNameCode  =  ?";
      if (!sFilter.empty()) sSQL += " AND DataValue " + Comparison(bExactMatch) + " ?";
      sSQL += " ORDER BY DataValue";
      avntParms.emplace_back(lDataNameCode);
    } else {
      sSQL =
          "SELECT  CompCode, CompName AS DataValue "
          "FROM    base_tblComp "
          "WHERE   CompTypeCode  =  ?";
      if (!sFilter.empty()) {
        const bool bByCode = automation::IsNumeric(sFilter, automation::InvariantSeparators());
        sSQL += std::string(bByCode ? " AND CompCode " : " AND CompName ") + Comparison(bExactMatch) + " ?";
      }
      sSQL += " ORDER BY CompName";
    }
    if (!sFilter.empty()) avntParms.emplace_back(sFilter);

    const ScopedRecordset rows(Execute(sSQL, avntParms));
    if (lRowCount() == 0) return;
    std::vector<std::int32_t> codes;
    automation::VariantArray values;
    ForEachRow(*rows, [&](const ado::Fields& fields) {
      codes.push_back(FieldAsLong(fields.Item("CompCode")));
      values.elements.push_back(
          TextToValue(lDataTypeCode, FieldAsText(fields.Item("DataValue"))).value_or(automation::Variant()));
    });
    alCompCode = std::move(codes);
    avntValue = std::move(values);
  });
}

void clsDatabase::FindName(std::int32_t lCompTypeCode, std::int32_t lDataNameCode, const std::string& sFilter,
                           bool bExactMatch, automation::Variant& avntValue,
                           std::vector<std::string>& asCompName) {
  framework::RaisingProcedure(oDebug_.get(), DatabaseQueriesSource("FindName"), [&] {
    asCompName.assign(1, std::string());
    avntValue = OneEntry(automation::VbVarType::Variant, {});
    if (lDataNameCode == 0) {
      // The names are the values: both results hold them.
      automation::Variant names;
      std::vector<std::int32_t> alScratch;
      Find(lCompTypeCode, 0, sFilter, bExactMatch, names, alScratch);
      automation::VariantArray copy{automation::VbVarType::String, 0, {}};
      asCompName.clear();
      for (const auto& name : names.Array()->elements) {
        asCompName.push_back(name.IsEmpty() ? std::string() : automation::CStr(name));
        copy.elements.emplace_back(asCompName.back());
      }
      avntValue = std::move(copy);
      return;
    }
    if (sFilter.find(';') != std::string::npos) {
      Debug().RaiseUserError(kErrFindNameFilter, kProductName, "Character ';' is not allowed in sFilter.");
    }
    const std::int32_t lDataTypeCode = DataTypeOfDataName(lDataNameCode, kErrFindNameDataName);
    std::string sSQL =
        "SELECT  CompName, DataValue "
        "FROM    comp_tblData D, base_tblComp B "
        "WHERE   D.CompTypeCode  =  ?"
        "  AND   B.CompTypeCode = ?"
        "  AND   B.CompCode = D.CompCode"
        "  AND   DataNameCode  =  ?";
    std::vector<automation::Variant> avntParms{lCompTypeCode, lCompTypeCode, lDataNameCode};
    if (!sFilter.empty()) {
      sSQL += "  AND   DataValue " + Comparison(bExactMatch) + " ?";
      avntParms.emplace_back(sFilter);
    }
    sSQL += " ORDER BY DataValue";

    const ScopedRecordset rows(Execute(sSQL, avntParms));
    if (lRowCount() == 0) return;
    std::vector<std::string> names;
    automation::VariantArray values;
    ForEachRow(*rows, [&](const ado::Fields& fields) {
      names.push_back(FieldAsText(fields.Item("CompName")));
      values.elements.push_back(
          TextToValue(lDataTypeCode, FieldAsText(fields.Item("DataValue"))).value_or(automation::Variant()));
    });
    asCompName = std::move(names);
    avntValue = std::move(values);
  });
}

void clsDatabase::GetListRevisions(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                   std::vector<std::int32_t>& alCompRevCode,
                                   std::vector<std::string>& asCompRevName) {
  framework::RaisingProcedure(oDebug_.get(), DatabaseQueriesSource("GetListRevisions"), [&] {
    alCompRevCode.assign(1, -1);
    asCompRevName.assign(1, std::string());
    const ScopedRecordset rows(
        Execute("SELECT  CompRevCode, CompRevName "
                "FROM    comp_tblCompRev "
                "WHERE   CompTypeCode  =  ?"
                " AND CompCode = ? "
                "ORDER BY CompRevCode,CompRevName",
                {lCompTypeCode, lCompCode}));
    if (lRowCount() == 0) return;
    alCompRevCode.clear();
    asCompRevName.clear();
    ForEachRow(*rows, [&](const ado::Fields& fields) {
      alCompRevCode.push_back(FieldAsLong(fields.Item("CompRevCode")));
      asCompRevName.push_back(FieldAsText(fields.Item("CompRevName")));
    });
  });
}

void clsDatabase::GetRelatedArrays(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                   std::int32_t lCompRevCode, const std::string& sCompName,
                                   std::int32_t lRelCompTypeCode, std::int32_t lFrom, std::int32_t lTo,
                                   std::vector<std::int32_t>& alRelCompCode,
                                   std::vector<std::string>& asRelCompName) {
  framework::RaisingProcedure(oDebug_.get(), DatabaseQueriesSource("GetRelatedArrays"), [&] {
    const bool bByName = !sCompName.empty();
    std::string sSQL =
        "SELECT DISTINCT bCto.CompCode, bCto.CompName "
        "FROM %JOIN "
        "WHERE CompTypeCode%TO = ?"
        "  AND CompTypeCode%FROM = ?"
        "  AND %COMP_FROM_ID "
        "ORDER BY bCto.CompName";
    const std::string sJoinTo =
        "     INNER JOIN base_tblComp AS bCto "
        "     ON (bCto.CompCode = cRel.CompCode%TO"
        "     AND bCto.CompTypeCode = cRel.CompTypeCode%TO)";
    std::vector<automation::Variant> avntParms{lRelCompTypeCode, lCompTypeCode};
    if (bByName) {
      sSQL = ReplaceAll(sSQL, "%JOIN",
                        "(base_tblRelation AS cRel " + sJoinTo +
                            ")"
                            "     INNER JOIN base_tblComp AS bCfrom "
                            "     ON (bCfrom.CompCode = cRel.CompCode%FROM"
                            "     AND bCfrom.CompTypeCode = cRel.CompTypeCode%FROM) ");
      sSQL = ReplaceAll(sSQL, "%COMP_FROM_ID", "bCfrom.CompName = ?");
      avntParms.emplace_back(sCompName);
    } else {
      sSQL = ReplaceAll(sSQL, "%JOIN", "base_tblRelation AS cRel " + sJoinTo);
      sSQL = ReplaceAll(sSQL, "%COMP_FROM_ID", "CompCode%FROM = ? AND CompRevCode%FROM = ?");
      avntParms.emplace_back(lCompCode);
      avntParms.emplace_back(lCompRevCode);
    }
    sSQL = ReplaceAll(ReplaceAll(sSQL, "%FROM", std::to_string(lFrom)), "%TO", std::to_string(lTo));

    const ScopedRecordset rows(Execute(sSQL, avntParms));
    if (lRowCount() == 0) {
      Debug().RaiseUserError(kErrNoRelatedList, kProductName,
                             "Can not load list for " +
                                 GetCompDescription(lCompTypeCode, lCompCode, lCompRevCode, sCompName) +
                                 " related to " + GetCompDescription(lRelCompTypeCode));
    }
    alRelCompCode.clear();
    asRelCompName.clear();
    ForEachRow(*rows, [&](const ado::Fields& fields) {
      alRelCompCode.push_back(FieldAsLong(fields.Item("CompCode")));
      asRelCompName.push_back(FieldAsText(fields.Item("CompName")));
    });
  });
}

CompRevision clsDatabase::GetCommonComponent(const CompRevision& comp1, const CompRevision& comp2,
                                             bool bMustExist) {
  return framework::RaisingProcedure(oDebug_.get(), DatabaseQueriesSource("GetCommonComponent"), [&] {
    {
      const ScopedRecordset rows(
          Execute("SELECT CompTypeCode3,"
                  "        CompCode3,"
                  "        CompRevCode3 "
                  "FROM base_tblRelation "
                  "WHERE CompCode1 = ? "
                  "  AND CompTypeCode1 = ?"
                  "  AND CompRevCode1 = ? "
                  "  AND CompCode2 = ? "
                  "  AND CompTypeCode2 = ?"
                  "  AND CompRevCode2 = ? ",
                  {comp1.lCompCode, comp1.lCompTypeCode, comp1.lCompRevCode, comp2.lCompCode,
                   comp2.lCompTypeCode, comp2.lCompRevCode}));
      if (lRowCount() > 0) {
        const ado::Fields& fields = rows->Fields();
        return CompRevision{FieldAsLong(fields.Item("CompTypeCode3")), FieldAsLong(fields.Item("CompCode3")),
                            FieldAsLong(fields.Item("CompRevCode3"))};
      }
      if (bMustExist) {
        Debug().RaiseUserError(
            kErrUnknownRelationType, kProductName,
            "Common component for " +
                GetCompDescription(comp1.lCompTypeCode, comp1.lCompCode, comp1.lCompRevCode) + " and " +
                GetCompDescription(comp2.lCompTypeCode, comp2.lCompCode, comp2.lCompRevCode) +
                " is not found.");
      }
    }
    // A relation stored the other way round.
    return GetCommonComponent(comp2, comp1, true);
  });
}

}  // namespace KVNLookupDB
