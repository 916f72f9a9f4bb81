// The reading side of the database object: the component query, the seven information items of
// every selected revision and the data query over the five kinds.

#include <cmath>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "db/compdb/cls_database.h"
#include "db/compdb/component.h"
#include "db/compdb/components.h"
#include "db/compdb/data_filter.h"
#include "db/compdb/data_kinds.h"
#include "db/compdb/field_reading.h"
#include "db/connection/gen1/application.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNCompDB {
namespace {

constexpr const char* kClsDatabaseReadingModule = "clsDatabase";

// The data type code the information items carry.
constexpr std::int32_t kInfoDataTypeCode = 2;

// A stored Double: its value column times ten to the power of its exponent.
automation::Variant DoubleValue(const automation::Variant& vntValue, std::int32_t lExponent) {
  if (vntValue.IsNull()) return vntValue;
  const double value = automation::CDbl(vntValue);
  // Dividing by a power of ten keeps 5 and -2 exactly 0.05.
  return automation::Variant(lExponent >= 0 ? value * std::pow(10.0, lExponent)
                                            : value / std::pow(10.0, -lExponent));
}

}  // namespace

std::string clsDatabase::SelectComponents(const std::string& sFilter, bool bLoadData,
                                          Components& oComponents) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseReadingModule, "SelectComponents");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sCompWhere;
  std::string sDataWhere;
  std::string sDataFrom;
  std::string sText = SplitDataFilter(oDebug_.get(), sFilter, sCompWhere, sDataWhere, sDataFrom);
  if (sText.empty()) oComponents.lCompTypeCode(lCompTypeCode_);
  std::shared_ptr<ado::Recordset> rs;
  const ClosedAtTheEnd closed(rs);
  framework::GuardedStep(
      sText,
      [&] {
        sText = ExecuteSQL(
            "SELECT  CH.CompCode, CompName, CompActual, CompDescription, CH.CompHistIndex, "
            "        CompHistEditedBy, CompHistEditedOn, CompHistDescription "
            "FROM    base_tblComponent C, "
            "        base_tblCompHist CH " +
                sDataFrom +
                "WHERE   C.CompTypeCode  = CH.CompTypeCode "
                "  AND   C.CompTypeCode  = " +
                std::to_string(lCompTypeCode_) + "  AND   C.CompCode      = CH.CompCode " + sDataWhere +
                sCompWhere,
            rs);
      },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        if (CommonDB().lRowCount() <= 0) return;
        for (; sText.empty() && !rs->Eof(); rs->MoveNext()) {
          const ado::Fields& fields = rs->Fields();
          sText = oComponents.AddInternal(
              FieldAsLong(fields.Item("CompCode")), FieldAsText(fields.Item("CompName")),
              FieldAsLong(fields.Item("CompHistIndex")), FieldAsBoolean(fields.Item("CompActual")),
              FieldAsText(fields.Item("CompDescription")), FieldAsText(fields.Item("CompHistDescription")),
              FieldAsText(fields.Item("CompHistEditedBy")), FieldAsDate(fields.Item("CompHistEditedOn")));
          if (sText.empty())
            sText = AddDataTypes(*oComponents.oComponent(automation::Variant(oComponents.sLastKey())));
        }
        rs->Close();
      },
      onFailure);
  if (sText.empty() && bLoadData) sText = LoadData(sCompWhere, sDataWhere, sDataFrom, &oComponents, nullptr);
  return sText;
}

std::string clsDatabase::AddDataTypes(Component& oComp) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseReadingModule, "AddDataTypes");
  struct Information {
    const char* sKey;
    automation::Variant vntValue;
    const std::string& sDescription;
  };
  const std::string sNone;
  const Information items[] = {
      {"lCompTypeCode", automation::Variant(lCompTypeCode_), sCompTypeDescription_},
      {"sCompTypeName", automation::Variant(sCompTypeName_), sCompTypeDescription_},
      {"sCompTypeVersion", automation::Variant(sCompTypeVersion_), sNone},
      {"sCompTypeDate", automation::Variant(sCompTypeDate_), sNone},
      {"lCompTypeDIV", automation::Variant(lDIV_), sDIVName_},
      {"sDBVersion", automation::Variant(sDBVersion_), sNone},
      {"sDBDate", automation::Variant(sDBDate_), sDBDateFormat_},
  };
  oComp.bLoading(true);
  std::string sText;
  for (const auto& item : items) {
    if (!sText.empty()) break;
    sText = oComp.AddInternal(item.sKey, item.vntValue, 0, item.sDescription, kInfoDataTypeCode);
    if (sText.empty()) oComp.oData(automation::Variant(item.sKey))->bComp(true);
  }
  oComp.bLoading(false);
  return sText;
}

std::string clsDatabase::GetDataSQL(const std::string& sDataWhere, const std::string& sDataFrom,
                                    const std::string& sCompWhere) const {
  std::string sSQL;
  for (std::size_t i = 0; i < kDataKinds.size(); ++i) {
    const std::string K = kDataKinds[i].sName;
    const bool bDouble = i + 1 == static_cast<std::size_t>(kDouble);
    const bool bString = i + 1 == static_cast<std::size_t>(kString);
    if (i > 0) sSQL += " UNION ";
    sSQL += "SELECT CH.CompCode, CH.CompHistIndex, ";
    sSQL += std::to_string(i + 1) + " AS DataTypeCode, ";
    sSQL += "D." + K + "TypeCode AS DataCode, ";
    sSQL += "DT." + K + "TypeName AS DataName, ";
    sSQL += "DT." + K + "TypeDescription AS DataDescr, ";
    sSQL += "D." + K + "Value AS DataValue, ";
    sSQL += bDouble ? "D." + K + "Exponent AS DataExponent, " : std::string("0 As DataExponent, ");
    sSQL += bString ? "DT.StringTypeLength " : "0 AS StringTypeLength ";
    sSQL += "FROM    comp_tbl" + K + "Type DT,";
    sSQL += "        comp_tbl" + K + " D, ";
    sSQL += "        base_tblCompHist AS CH, ";
    sSQL += "        base_tblComponent AS C ";
    sSQL += sDataFrom;
    sSQL += "WHERE   DT.CompTypeCode = D.CompTypeCode";
    sSQL += "  AND   DT." + K;
    sSQL += "TypeCode = D." + K + "TypeCode ";
    sSQL += "  AND   D.CompTypeCode  = C.CompTypeCode";
    sSQL += "  AND   C.CompTypeCode  = CH.CompTypeCode";
    sSQL += "  AND   D.CompTypeCode  = " + std::to_string(lCompTypeCode_);
    sSQL += "  AND   D.CompCode      = C.CompCode";
    sSQL += "  AND   CH.CompCode     = C.CompCode";
    sSQL += "  AND   D.CompHistIndex = CH.CompHistIndex ";
    sSQL += sDataWhere;
    sSQL += sCompWhere;
  }
  return sSQL;
}

std::string clsDatabase::LoadData(const std::string& sCompWhere, const std::string& sDataWhere,
                                  const std::string& sDataFrom, Components* oComponents, Component* oComp) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseReadingModule, "LoadData");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::shared_ptr<ado::Recordset> rs;
  const ClosedAtTheEnd closed(rs);
  std::string sText;
  framework::Step(
      sText, [&] { sText = ExecuteSQL(GetDataSQL(sDataWhere, sDataFrom, sCompWhere), rs); }, onFailure);
  if (oDebug_) oDebug_->LogMsg("Info", "After SQL");
  framework::GuardedStep(
      sText,
      [&] {
        if (CommonDB().lRowCount() <= 0) return;
        for (; sText.empty() && !rs->Eof(); rs->MoveNext()) {
          const ado::Fields& fields = rs->Fields();
          Component* component = oComp;
          std::shared_ptr<Component> selected;
          if (oComponents != nullptr) {
            selected = oComponents->oComponent(
                automation::Variant(std::to_string(FieldAsLong(fields.Item("CompCode"))) + ";" +
                                    std::to_string(FieldAsLong(fields.Item("CompHistIndex")))));
            component = selected.get();
          }
          // Both queries use the same filter, so every data row has its revision selected.
          if (component == nullptr) continue;
          std::string sPrefix;
          const std::int32_t lKind = FieldAsLong(fields.Item("DataTypeCode"));
          if (lKind < 1 || lKind > static_cast<std::int32_t>(kDataKinds.size())) {
            sText = "DataType not supported";
            break;
          }
          sText = GetPrefixFromDataType(kDataKinds[static_cast<std::size_t>(lKind - 1)].sName, sPrefix);
          const std::string sDataName = FieldAsText(fields.Item("DataName"));
          if (!sText.empty()) break;
          automation::Variant vntValue = fields.Item("DataValue").Value();
          if (sPrefix == "d") vntValue = DoubleValue(vntValue, FieldAsLong(fields.Item("DataExponent")));
          component->bLoading(true);
          sText = component->AddInternal(
              sPrefix + sDataName, vntValue, FieldAsLong(fields.Item("StringTypeLength")),
              FieldAsText(fields.Item("DataDescr")), FieldAsLong(fields.Item("DataCode")));
          component->bLoading(false);
          if (sText.empty()) component->bDataLoaded(true);
        }
        rs->Close();
      },
      onFailure);
  if (oDebug_) oDebug_->LogMsg("Info", "After Data set");
  return sText;
}

std::string clsDatabase::LoadCompData(std::int32_t lCompCode, std::int32_t lCompHistIndex, Component& oComp) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseReadingModule, "LoadCompData");
  const std::string sCompWhere = " AND CH.CompCode = " + std::to_string(lCompCode) +
                                 " AND CH.CompHistIndex = " + std::to_string(lCompHistIndex);
  return LoadData(sCompWhere, "", "", nullptr, &oComp);
}

}  // namespace KVNCompDB
