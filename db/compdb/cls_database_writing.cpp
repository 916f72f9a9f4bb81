// The writing side of the database object: one component revision stored in one transaction, a
// new component with a new code and its history row 0, changed component and history columns,
// new data items with their data types and changed values and descriptions. The items are marked
// saved only after the commit; a rollback puts every item back as it was before the save, so the
// next save writes the same again.

#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "db/compdb/cls_database.h"
#include "db/compdb/component.h"
#include "db/compdb/data_kinds.h"
#include "db/compdb/field_reading.h"
#include "db/compdb/query_procedure.h"
#include "db/compdb/sql_text.h"
#include "db/connection/gen1/application.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNCompDB {
namespace {

constexpr const char* kClsDatabaseWritingModule = "clsDatabase";

ComponentData& Item(const Component& oComp, const char* sDataKey) {
  const auto item = oComp.oData(automation::Variant(sDataKey));
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsDatabaseWritingModule);
  return *item;
}

std::string ValueText(const Component& oComp, const char* sDataKey) {
  const ComponentData& item = Item(oComp, sDataKey);
  return SqlValueText(item.sDataType(), item.vntValue());
}

// NULL for an empty description, else the quoted text.
std::string DescriptionOrNull(const std::string& sDescription) {
  return sDescription.empty() ? std::string("NULL") : "'" + SqlEscaped(sDescription) + "'";
}

struct Kind {
  std::string K;
  std::string Q;
};

Kind KindOf(const ComponentData& oCompData) {
  Kind kind;
  const std::string sText = GetDataTypeFromPrefix(oCompData.sDataType(), kind.K, kind.Q);
  if (!sText.empty())
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kClsDatabaseWritingModule,
                                   sText);
  return kind;
}

}  // namespace

std::string clsDatabase::Run(const std::string& sSQL, std::shared_ptr<ado::Recordset>& rs) {
  if (rs && rs->State() == ado::adStateOpen) rs->Close();
  return ExecuteSQL(sSQL, rs);
}

std::string clsDatabase::W1() const { return " WHERE CompTypeCode  = " + std::to_string(lCompTypeCode_); }

std::string clsDatabase::W2(const Component& oComp) const {
  return "WHERE CompTypeCode  = " + std::to_string(lCompTypeCode_) +
         "  AND CompCode        = " + ValueText(oComp, "lCompCode");
}

std::string clsDatabase::SaveComponents(Component& oComp) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseWritingModule, "SaveComponents");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  // Everything a save may change in memory, to be put back when it is rolled back.
  std::vector<std::pair<std::shared_ptr<ComponentData>, ComponentData>> before;
  for (const auto& entry : oComp) before.emplace_back(entry.item, *entry.item);
  std::string sText;
  framework::Step(
      sText, [&] { sText = CommonDB().BeginTrans(lDIV_); }, onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        if (automation::CLng(Item(oComp, "lCompCode").vntValue()) == 0) {
          oDebug_->LogInfo("Add component " + ItemTextOf(oComp, "sCompName"));
          sText = AddComponent(oComp);
        } else {
          sText = UpdateComponent(oComp);
        }
      },
      onFailure);
  std::vector<ComponentData*> written;
  for (const auto& entry : before) {
    if (!sText.empty()) break;
    const std::shared_ptr<ComponentData>& item = entry.first;
    framework::Step(
        sText,
        [&] {
          if (!item->bComp() && item->bNew()) {
            oDebug_->LogInfo("Add Data " + item->sKey());
            sText = AddComponentData(oComp, *item);
          } else if (!item->bComp() && item->bChanged(0)) {
            oDebug_->LogInfo("Update Data " + item->sKey());
            sText = UpdateComponentData(oComp, *item);
          }
          if (sText.empty() && (item->bNew() || item->bChanged(0))) written.push_back(item.get());
        },
        onFailure);
  }
  if (!sText.empty()) {
    (void)automation::Attempt([&] { (void)CommonDB().RollBack(lDIV_); });
    for (auto& [item, saved] : before) *item = saved;
    return sText;
  }
  framework::Step(
      sText, [&] { sText = CommonDB().CommitTrans(lDIV_); }, onFailure);
  if (sText.empty()) {
    for (ComponentData* item : written) item->MarkSaved();
  }
  return sText;
}

std::string clsDatabase::ItemTextOf(const Component& oComp, const char* sDataKey) {
  return automation::CStr(Item(oComp, sDataKey).vntValue());
}

std::string clsDatabase::AddComponent(Component& oComp) {
  return QueryProcedure(
      oDebug_.get(), kClsDatabaseWritingModule, "AddComponent",
      [&](std::shared_ptr<ado::Recordset>& rs, std::string& sText) {
        const std::string NAME = SqlEscaped(ItemTextOf(oComp, "sCompName"));
        ComponentData& code = Item(oComp, "lCompCode");
        sText = Run("SELECT CompCode FROM base_tblComponent" + W1() + " AND CompName = '" + NAME + "'", rs);
        if (sText.empty() && CommonDB().lRowCount() > 0) {
          code.vntValue(automation::Variant(FieldAsLong(rs->Fields().Item("CompCode"))));
          rs->Close();
          sText = UpdateComponent(oComp);
          return;
        }
        const std::string HIST = ValueText(oComp, "lCompHistIndex");
        if (sText.empty() && automation::CLng(Item(oComp, "lCompHistIndex").vntValue()) != 0) {
          sText = "HistoryIndex for Comp " + HIST + " must be zero.";
        }
        if (sText.empty())
          sText = Run("SELECT MAX(CompCode) AS MaxCompCode FROM base_tblComponent" + W1(), rs);
        if (!sText.empty()) return;
        std::int32_t lCode = 1;
        if (CommonDB().lRowCount() > 0) lCode = FieldAsLong(rs->Fields().Item("MaxCompCode")) + 1;
        code.vntValue(automation::Variant(lCode));
        const std::string TC = std::to_string(lCompTypeCode_);
        const std::string CODE = std::to_string(lCode);
        sText = Run(
            "INSERT INTO base_tblComponent (CompTypeCode, CompCode, CompName, CompActual, CompDescription) "
            "VALUES (" +
                TC + ", " + CODE + ", '" + NAME + "', " + ValueText(oComp, "bCompActual") + ", " +
                DescriptionOrNull(Item(oComp, "sCompName").sDescription()) + ")",
            rs);
        if (!sText.empty()) return;
        sText =
            Run("INSERT INTO base_tblCompHist (CompTypeCode, CompCode, CompHistIndex, CompHistEditedBy, "
                "CompHistEditedOn, CompHistDescription) VALUES (" +
                    TC + ", " + CODE + ", 0, '" + ValueText(oComp, "sCompHistEditedBy") + "', '" +
                    ValueText(oComp, "dtCompHistEditedOn") + "', " +
                    DescriptionOrNull(Item(oComp, "lCompHistIndex").sDescription()) + ")",
                rs);
      });
}

std::string clsDatabase::UpdateComponent(Component& oComp) {
  return QueryProcedure(
      oDebug_.get(), kClsDatabaseWritingModule, "UpdateComponent",
      [&](std::shared_ptr<ado::Recordset>& rs, std::string& sText) {
        const std::string NAME = ItemTextOf(oComp, "sCompName");
        std::string S;
        GetSetCompValueSQL(Item(oComp, "bCompActual"), S, "");
        GetSetCompValueSQL(Item(oComp, "sCompName"), S, "CompDescription");
        if (!S.empty()) {
          oDebug_->LogInfo("Update component " + NAME);
          sText = Run("UPDATE base_tblComponent " + S + " " + W2(oComp), rs);
        }
        if (!sText.empty()) return;
        S.clear();
        GetSetCompValueSQL(Item(oComp, "sCompHistEditedBy"), S, "");
        GetSetCompValueSQL(Item(oComp, "dtCompHistEditedOn"), S, "");
        GetSetCompValueSQL(Item(oComp, "lCompHistIndex"), S, "CompHistDescription");
        if (S.empty()) return;
        const std::string sHistory = "  AND CompHistIndex   = " + ValueText(oComp, "lCompHistIndex");
        sText = Run("SELECT CompHistIndex FROM base_tblCompHist " + W2(oComp) + sHistory, rs);
        if (sText.empty() && CommonDB().lRowCount() == 0) {
          sText = "CompHistIndex " + ValueText(oComp, "lCompHistIndex") + " not found for component '" +
                  NAME + "'.";
        }
        if (!sText.empty()) return;
        oDebug_->LogInfo("Update component history " + NAME);
        sText = Run("UPDATE base_tblCompHist " + S + " " + W2(oComp) + sHistory, rs);
      });
}

// One column assignment of an item whose value (no field name) or description changed.
void clsDatabase::GetSetCompValueSQL(const ComponentData& oCompData, std::string& sSet,
                                     const std::string& sFieldName) {
  if (!oCompData.bChanged(sFieldName.empty() ? 1 : 2)) return;
  sSet += sSet.empty() ? " SET" : ",";
  if (!sFieldName.empty()) {
    sSet += " " + sFieldName + " = '" + SqlEscaped(oCompData.sDescription()) + "'";
    return;
  }
  const Kind kind = KindOf(oCompData);
  sSet += " " + oCompData.sName() + " = " + kind.Q +
          SqlValueText(oCompData.sDataType(), oCompData.vntValue()) + kind.Q;
}

std::string clsDatabase::AddComponentData(Component& oComp, ComponentData& oCompData) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseWritingModule, "AddComponentData");
  std::shared_ptr<ado::Recordset> rs;
  const ClosedAtTheEnd closed(rs);
  std::string sText;
  std::string K;
  std::string Q;
  sText = GetDataTypeFromPrefix(oCompData.sDataType(), K, Q);
  framework::GuardedStep(
      sText,
      [&] {
        const std::string T = "comp_tbl" + K + "Type";
        const std::string C = K + "TypeCode";
        const std::string N = K + "TypeName";
        const std::string sName = SqlEscaped(oCompData.sName());
        sText = Run("SELECT " + C + " FROM " + T + W1() + " AND " + N + " = '" + sName + "'", rs);
        if (!sText.empty()) return;
        if (CommonDB().lRowCount() > 0) {
          oCompData.lDataTypeCode(FieldAsLong(rs->Fields().Item(C)));
          rs->Close();
          sText = UpdateDataDescription(oCompData);
        } else {
          sText = Run("SELECT MAX(" + C + ") AS MaxDataTypeCode FROM " + T + W1(), rs);
          if (!sText.empty()) return;
          std::int32_t lDataTypeCode = 1;
          if (CommonDB().lRowCount() > 0)
            lDataTypeCode = FieldAsLong(rs->Fields().Item("MaxDataTypeCode")) + 1;
          oCompData.lDataTypeCode(lDataTypeCode);
          sText = Run("INSERT INTO " + T + "(CompTypeCode, " + C + ", " + N + ", " + K +
                          "TypeDescription) VALUES (" + std::to_string(lCompTypeCode_) + ", " +
                          std::to_string(lDataTypeCode) + ", '" + sName + "', '" +
                          SqlEscaped(oCompData.sDescription()) + "')",
                      rs);
        }
        if (!sText.empty()) return;
        const std::string V = "comp_tbl" + K;
        const std::string sRevision = "  AND CompCode        = " + ValueText(oComp, "lCompCode") +
                                      "  AND CompHistIndex   = " + ValueText(oComp, "lCompHistIndex");
        sText = Run("SELECT " + C + " FROM " + V + W1() + "  AND " + C + " = " +
                        std::to_string(oCompData.lDataTypeCode()) + sRevision,
                    rs);
        if (!sText.empty()) return;
        if (CommonDB().lRowCount() > 0) {
          rs->Close();
          sText = UpdateValue(oComp, oCompData);
          return;
        }
        sText = Run("INSERT INTO " + V + "(CompTypeCode, CompCode, CompHistIndex, " + C + ", " + K +
                        "Value) VALUES (" + std::to_string(lCompTypeCode_) + ", " +
                        ValueText(oComp, "lCompCode") + ", " + ValueText(oComp, "lCompHistIndex") + " ," +
                        std::to_string(oCompData.lDataTypeCode()) + ", " + Q +
                        SqlValueText(oCompData.sDataType(), oCompData.vntValue()) + Q + ")",
                    rs);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string clsDatabase::UpdateComponentData(Component& oComp, ComponentData& oCompData) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseWritingModule, "UpdateComponentData");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (oCompData.bChanged(1)) sText = UpdateValue(oComp, oCompData);
        if (sText.empty() && oCompData.bChanged(2)) sText = UpdateDataDescription(oCompData);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// A Double's whole value goes into its value column, so its exponent goes back to 0; else the
// stored exponent would scale the new value when it is read.
std::string clsDatabase::UpdateValue(const Component& oComp, const ComponentData& oCompData) {
  return QueryProcedure(
      oDebug_.get(), kClsDatabaseWritingModule, "UpdateValue",
      [&](std::shared_ptr<ado::Recordset>& rs, std::string& sText) {
        const Kind kind = KindOf(oCompData);
        const std::string sExponent = kind.K == "Double" ? ", DoubleExponent = 0" : "";
        sText = Run("UPDATE comp_tbl" + kind.K + " SET " + kind.K + "Value = " + kind.Q +
                        SqlValueText(oCompData.sDataType(), oCompData.vntValue()) + kind.Q + sExponent + " " +
                        "WHERE CompTypeCode  = " + std::to_string(lCompTypeCode_) + "  AND " + kind.K +
                        "TypeCode = " + std::to_string(oCompData.lDataTypeCode()) +
                        "  AND CompCode        = " + ValueText(oComp, "lCompCode") +
                        "  AND CompHistIndex   = " + ValueText(oComp, "lCompHistIndex"),
                    rs);
      });
}

std::string clsDatabase::UpdateDataDescription(const ComponentData& oCompData) {
  return QueryProcedure(oDebug_.get(), kClsDatabaseWritingModule, "UpdateDataDescription",
                        [&](std::shared_ptr<ado::Recordset>& rs, std::string& sText) {
                          const Kind kind = KindOf(oCompData);
                          sText =
                              Run("UPDATE comp_tbl" + kind.K + "Type SET " + kind.K + "TypeDescription = '" +
                                      SqlEscaped(oCompData.sDescription()) +
                                      "' WHERE CompTypeCode  = " + std::to_string(lCompTypeCode_) + "  AND " +
                                      kind.K + "TypeCode = " + std::to_string(oCompData.lDataTypeCode()),
                                  rs);
                        });
}

}  // namespace KVNCompDB
