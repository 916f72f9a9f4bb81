// The loading of components: the data rows of one component, or of the components related to one
// over one or two relation columns, turned into Component objects with one typed item per data
// name and arrays assembled from the rows of their elements.
#include <array>
#include <cstdlib>

#include "db/lookup/cls_database.h"
#include "db/lookup/comp_description.h"
#include "db/lookup/data_types.h"
#include "db/lookup/library.h"
#include "db/lookup/recordset_reading.h"
#include "db/lookup/statement_text.h"
#include "framework/raising_procedure.h"

namespace KVNLookupDB {

namespace {

std::string DatabaseLoadingSource(const char* sProcedure) {
  return std::string("KVNLookupDB_clsDatabase.") + sProcedure;
}

// The data rows of a component revision and its identifying columns; the joins that reach the
// revision from a relation row are added where "%RELATION" stands.
constexpr const char* kDataColumns =
    "SELECT DataName, DataTypeCode, DataIndex, DataValue, "
    "        cRev.CompTypeCode, bC.CompCode, CompName, cRev.CompRevCode, CompRevName ";

constexpr const char* kRelatedDataJoins =
    "FROM base_tblComp AS bC "
    "     INNER JOIN ((comp_tblCompRev AS cRev "
    "         INNER JOIN (comp_tblData AS cD "
    "             INNER JOIN base_tblData AS bD "
    "             ON cD.DataNameCode = bD.DataNameCode)"
    "         ON (cRev.CompRevCode   = cD.CompRevCode "
    "         AND cRev.CompCode      = cD.CompCode"
    "         AND cRev.CompTypeCode  = cD.CompTypeCode))"
    "         INNER JOIN base_tblRelation AS cRel "
    "         ON (cRev.CompRevCode   = cRel.CompRevCode%TO "
    "         AND cRev.CompCode      = cRel.CompCode%TO"
    "         AND cRev.CompTypeCode  = cRel.CompTypeCode%TO))"
    "     ON (bC.CompCode = cRev.CompCode"
    "     AND bC.CompTypeCode = cRev.CompTypeCode) ";

}  // namespace

std::shared_ptr<Component> clsDatabase::LoadData(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                                 std::int32_t lCompRevCode, const std::string& sName) {
  return framework::RaisingProcedure(oDebug_.get(), DatabaseLoadingSource("LoadData"), [&] {
    std::string sSQL = std::string(kDataColumns) +
                       "FROM base_tblComp AS bC"
                       "     INNER JOIN (comp_tblCompRev AS cRev"
                       "         INNER JOIN (comp_tblData AS cD"
                       "             INNER JOIN base_tblData AS bD"
                       "             ON cD.DataNameCode = bD.DataNameCode)"
                       "         ON (cRev.CompRevCode   = cD.CompRevCode"
                       "         AND cRev.CompCode      = cD.CompCode"
                       "         AND cRev.CompTypeCode  = cD.CompTypeCode)) "
                       "     ON (bC.CompCode = cRev.CompCode"
                       "     AND bC.CompTypeCode = cRev.CompTypeCode)"
                       "WHERE bC.CompTypeCode = ?"
                       "  AND %W "
                       "ORDER BY DataName, DataTypeCode, DataIndex DESC";
    std::vector<automation::Variant> avntParms{lCompTypeCode};
    if (!sName.empty()) {
      sSQL = ReplaceAll(sSQL, "%W", "CompName = ?");
      avntParms.emplace_back(sName);
    } else {
      sSQL = ReplaceAll(sSQL, "%W", "bC.CompCode = ? AND cRev.CompRevCode = ?");
      avntParms.emplace_back(lCompCode);
      avntParms.emplace_back(lCompRevCode);
    }
    const ScopedRecordset rows(Execute(sSQL, avntParms));
    const std::int32_t lCount = lRowCount();
    if (lCount == 0) {
      Debug().RaiseUserError(
          kErrCannotLoadData, kProductName,
          "Can not load data for " + GetCompDescription(lCompTypeCode, lCompCode, lCompRevCode, sName));
    }
    return ReadData(lCount, *rows, false).front();
  });
}

bool clsDatabase::LoadSingleRelatedData(const CompRevision& comp, std::int32_t lRelCompTypeCode,
                                        std::int32_t lFrom, std::int32_t lTo, bool bMustExist,
                                        std::vector<std::shared_ptr<Component>>& aoComp) {
  return framework::RaisingProcedure(oDebug_.get(), DatabaseLoadingSource("LoadSingleRelatedData"), [&] {
    std::string sSQL = std::string(
                           "SELECT DISTINCT DataName, DataTypeCode, DataIndex, DataValue, "
                           "        cRev.CompTypeCode, bC.CompCode, CompName, cRev.CompRevCode, "
                           "CompRevName ") +
                       kRelatedDataJoins +
                       "WHERE CompTypeCode%FROM = ?"
                       "  AND CompCode%FROM = ?"
                       "  AND CompRevCode%FROM = ? "
                       "  AND CompTypeCode%TO = ? "
                       "ORDER BY cRev.CompTypeCode, bC.CompCode, cRev.CompRevCode, DataName, DataTypeCode, "
                       "DataIndex DESC";
    sSQL = ReplaceAll(ReplaceAll(sSQL, "%FROM", std::to_string(lFrom)), "%TO", std::to_string(lTo));
    return ReadRelated(sSQL, {comp.lCompTypeCode, comp.lCompCode, comp.lCompRevCode, lRelCompTypeCode}, false,
                       bMustExist, aoComp, [&] {
                         return GetCompDescription(lRelCompTypeCode) + " in column " + std::to_string(lTo) +
                                " related to " +
                                GetCompDescription(comp.lCompTypeCode, comp.lCompCode, comp.lCompRevCode) +
                                " in column " + std::to_string(lFrom);
                       });
  });
}

bool clsDatabase::LoadMultiRelatedData(const CompRevision& comp, std::int32_t lCompTypeCodeFrom2,
                                       std::int32_t lRelCompTypeCode, std::int32_t lFrom1,
                                       std::int32_t lFrom2, std::int32_t lTo, bool bMustExist,
                                       std::vector<std::shared_ptr<Component>>& aoComp) {
  return framework::RaisingProcedure(oDebug_.get(), DatabaseLoadingSource("LoadMultiRelatedData"), [&] {
    std::string sSQL = std::string(
                           "SELECT DataName, DataTypeCode, DataIndex, DataValue, "
                           "        cRev.CompTypeCode, bC.CompCode, CompName, cRev.CompRevCode, "
                           "CompRevName, "
                           "        CompCode%FROM2 AS RelatedCompCode, CompRevCode%FROM2 AS "
                           "RelatedCompRevCode ") +
                       kRelatedDataJoins +
                       "WHERE CompTypeCode%FROM1 = ?"
                       "  AND CompCode%FROM1 = ?"
                       "  AND CompRevCode%FROM1 = ? "
                       "  AND CompTypeCode%FROM2 = ?"
                       "  AND CompTypeCode%TO = ? "
                       "ORDER BY CompTypeCode%FROM2, CompCode%FROM2, CompRevCode%FROM2, "
                       "         CompTypeCode%TO, CompCode%TO, CompRevCode%TO, DataName, DataTypeCode, "
                       "DataIndex DESC";
    sSQL = ReplaceAll(sSQL, "%FROM1", std::to_string(lFrom1));
    sSQL = ReplaceAll(sSQL, "%FROM2", std::to_string(lFrom2));
    sSQL = ReplaceAll(sSQL, "%TO", std::to_string(lTo));
    return ReadRelated(
        sSQL, {comp.lCompTypeCode, comp.lCompCode, comp.lCompRevCode, lCompTypeCodeFrom2, lRelCompTypeCode},
        true, bMustExist, aoComp, [&] {
          return GetCompDescription(lRelCompTypeCode) + " related to " +
                 GetCompDescription(comp.lCompTypeCode, comp.lCompCode, comp.lCompRevCode) + " and " +
                 GetCompDescription(lCompTypeCodeFrom2);
        });
  });
}

bool clsDatabase::ReadRelated(const std::string& sSQL, const std::vector<automation::Variant>& avntParms,
                              bool bMulti, bool bMustExist, std::vector<std::shared_ptr<Component>>& aoComp,
                              const std::function<std::string()>& describeMissing) {
  const ScopedRecordset rows(Execute(sSQL, avntParms));
  const std::int32_t lCount = lRowCount();
  if (lCount != 0) {
    aoComp = ReadData(lCount, *rows, bMulti);
    return true;
  }
  if (bMustExist)
    Debug().RaiseUserError(kErrCannotLoadData, kProductName, "Can not load data for " + describeMissing());
  return false;
}

}  // namespace KVNLookupDB
