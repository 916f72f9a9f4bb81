#include "db/compdb/relations/cls_database.h"

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "db/compdb/connection_logon.h"
#include "db/compdb/field_reading.h"
#include "db/compdb/query_procedure.h"
#include "db/connection/gen1/application.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNRelations {
namespace {

using KVNCompDB::FieldAsLong;
using KVNCompDB::FieldAsText;
using KVNCompDB::FieldAsTextOrNull;

constexpr const char* kClsDatabaseModule = "clsDatabase";
constexpr const char* kNotAvailable = "#N/A";
constexpr std::int32_t kRelationsDIV = 60;

std::string TypeKey(const std::string& sParentType, const std::vector<std::string>& asChildTypes) {
  std::string sKey = sParentType;
  for (const auto& sChildType : asChildTypes) sKey += "," + sChildType;
  return sKey;
}

// The component key of a column pair of the row: index -1 the parent, 0 and up the children. A
// Null code reads "NULL", a Null revision as nothing.
std::string GetKey(const ado::Recordset& rs, int index) {
  const std::string sPrefix = index < 0 ? std::string("Par") : "Child" + std::to_string(index);
  const ado::Field revision = rs.Fields().Item(sPrefix + "Rev");
  return FieldAsTextOrNull(rs.Fields().Item(sPrefix + "CC")) + ";" +
         (revision.Value().IsNull() ? std::string() : std::to_string(FieldAsLong(revision)));
}

}  // namespace

clsDatabase::~clsDatabase() {
  oCommonDB_.reset();
  if (oDebug_) (void)automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); });
}

KVNCommonDB::Application& clsDatabase::CommonDB() const {
  if (!oCommonDB_) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kClsDatabaseModule,
                                   "The relations database is not logged on.");
  }
  return *oCommonDB_;
}

std::string clsDatabase::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseModule, "ClassInitialize");
  std::string sText;
  framework::Step(
      sText, [&] { lClassID_ = KVNCompDB::BoundDebug(oDebug_, kClsDatabaseModule).LogClassInit("DB"); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string clsDatabase::Logon(bool bUseDBMS) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseModule, "Logon");
  std::string sText =
      KVNCompDB::LogonConnection(oDebug_, lClassID_, bUseDBMS, std::nullopt, oCommonDB_, procedure);
  if (sText.empty()) {
    lDiv_ = kRelationsDIV;
    sText = SetDBInfo();
  }
  if (sText.empty()) sText = SetCompTypes();
  if (!sText.empty()) {
    lDiv_ = 0;
    oCommonDB_.reset();
  }
  return sText;
}

std::string clsDatabase::SetDBInfo() {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseModule, "SetDBInfo");
  KVNCompDB::DBInfo info{kNotAvailable, kNotAvailable, ""};
  std::string sText = KVNCompDB::ReadDBInfo(oCommonDB_, lDiv_, info, procedure);
  sDBVersion_ = info.sDBVersion;
  sDBDate_ = info.sDBDate;
  return sText;
}

// A name listed twice (in any letter case) would make every relation of it ambiguous, so the
// logon fails and names it.
std::string clsDatabase::SetCompTypes() {
  return KVNCompDB::QueryProcedure(
      oDebug_.get(), kClsDatabaseModule, "SetCompTypes",
      [&](std::shared_ptr<ado::Recordset>& rs, std::string& sText) {
        sText =
            CommonDB().ExecuteSQL(lDiv_, "SELECT CompTypeName, CompTypeCode FROM base_tblComponentType", rs);
        if (!sText.empty() || CommonDB().lRowCount() <= 0) return;
        for (; !rs->Eof(); rs->MoveNext()) {
          const std::string sName = FieldAsText(rs->Fields().Item("CompTypeName"));
          if (!compTypes_.try_emplace(sName, FieldAsLong(rs->Fields().Item("CompTypeCode"))).second) {
            throw automation::RuntimeError(automation::error::kDuplicateKey, kClsDatabaseModule,
                                           "The component type name '" + sName + "' is listed twice.");
          }
        }
      });
}

std::int32_t clsDatabase::CompTypeCode(const std::string& sTypeName) const {
  const auto found = compTypes_.find(sTypeName);
  if (found == compTypes_.end()) {
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kClsDatabaseModule,
                                   "The component type '" + sTypeName + "' is not known.");
  }
  return found->second;
}

// One parent row of the parent type with one child row of each child type under it, ordered by
// the parent's code and then by the children's codes in type order.
std::string clsDatabase::RelationSQL(const std::string& sParentType,
                                     const std::vector<std::string>& asChildTypes) const {
  std::string sSelect = "SELECT  P.CompCode AS ParCC,        P.CompHistIndex AS ParRev";
  std::string sFrom = "FROM    ";
  std::string sJoins;
  std::string sWhere =
      "WHERE   P.RelParentCode IS NULL  AND   P.CompTypeCode  = " + std::to_string(CompTypeCode(sParentType));
  std::string sOrder = " ORDER BY P.CompCode";
  for (std::size_t i = 0; i < asChildTypes.size(); ++i) {
    const std::string C = "C" + std::to_string(i);
    const std::string sChild = "Child" + std::to_string(i);
    sSelect.append(", ").append(C).append(".CompCode AS ").append(sChild).append("CC, ");
    sSelect.append(C).append(".CompHistIndex AS ").append(sChild).append("Rev ");
    sFrom += "(";
    sJoins.append("LEFT JOIN base_tblRelation AS ").append(C).append(" ON P.RelationCode = ");
    sJoins.append(C).append(".RelParentCode) ");
    sWhere.append(" AND ")
        .append(C)
        .append(".CompTypeCode = ")
        .append(std::to_string(CompTypeCode(asChildTypes[i])));
    sOrder += ", " + C + ".CompCode";
  }
  return sSelect + sFrom + "base_tblRelation AS P " + sJoins + sWhere + sOrder;
}

std::string clsDatabase::GetRelation(const std::string& sParentType,
                                     const std::vector<std::string>& asChildTypes, const RelationSet*& oSet) {
  if (const auto found = relationSets_.find(TypeKey(sParentType, asChildTypes));
      found != relationSets_.end()) {
    oSet = &found->second;
    return "";
  }
  oSet = nullptr;
  return KVNCompDB::QueryProcedure(
      oDebug_.get(), kClsDatabaseModule, "GetRelation",
      [&](std::shared_ptr<ado::Recordset>& rs, std::string& sText) {
        sText = CommonDB().ExecuteSQL(lDiv_, RelationSQL(sParentType, asChildTypes), rs);
        if (!sText.empty() || CommonDB().lRowCount() <= 0) return;
        std::vector<RelationRow> rows;
        for (; !rs->Eof(); rs->MoveNext()) {
          RelationRow row{GetKey(*rs, -1), GetKey(*rs, 0)};
          for (std::size_t i = 1; i < asChildTypes.size(); ++i)
            row.sChildKeys += "," + GetKey(*rs, static_cast<int>(i));
          rows.push_back(std::move(row));
        }
        oSet = &relationSets_.insert_or_assign(TypeKey(sParentType, asChildTypes), RelationSet(rows))
                    .first->second;
      });
}

std::string clsDatabase::GetParentKey(const std::string& sParentType, const std::string& sChildKeys,
                                      const std::vector<std::string>& asChildTypes, std::string& sParentKey) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseModule, "GetParentKey");
  const RelationSet* oSet = nullptr;
  std::string sText = GetRelation(sParentType, asChildTypes, oSet);
  framework::GuardedStep(
      sText,
      [&] {
        if (oSet == nullptr) return;
        if (const auto parent = oSet->ParentKey(sChildKeys)) sParentKey = *parent;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string clsDatabase::GetChildKeys(const std::string& sParentType, const std::string& sChildType,
                                      const std::string& sParentKey, std::vector<std::string>& asChildKeys) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseModule, "GetChildKeys");
  const std::vector<std::string> asChildTypes{sChildType};
  const RelationSet* oSet = nullptr;
  std::string sText = GetRelation(sParentType, asChildTypes, oSet);
  framework::GuardedStep(
      sText,
      [&] {
        const std::vector<std::string>* children = oSet == nullptr ? nullptr : oSet->ChildKeys(sParentKey);
        if (children == nullptr) {
          throw automation::RuntimeError(
              automation::error::kInvalidProcedureCall, kClsDatabaseModule,
              "The relation " + TypeKey(sParentType, asChildTypes) + " has no parent '" + sParentKey + "'.");
        }
        asChildKeys = *children;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNRelations
