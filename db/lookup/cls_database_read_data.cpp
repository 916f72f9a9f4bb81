// ReadData: rows in the order DataName, DataTypeCode, DataIndex descending, split into components
// by the component name (or, for three-column loads, by the middle component), each data name
// becoming one typed item, an array property (negative type code) one array item whose size the
// first of its rows gives.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "db/lookup/cls_database.h"
#include "db/lookup/data_types.h"
#include "db/lookup/library.h"
#include "db/lookup/recordset_reading.h"
#include "framework/raising_procedure.h"

namespace KVNLookupDB {

namespace {

std::string ArrayKey(std::int32_t lDataTypeCode, const std::string& sDataName) {
  return "a" + GetDataTypePrefix(lDataTypeCode) + sDataName;
}

// How an invalid array definition names its property: the data key, or the data name alone when
// the type has no key prefix, so the error says what is wrong rather than failing on the prefix.
std::string PropertyName(std::int32_t lDataTypeCode, const std::string& sDataName) {
  return FindDataTypePrefix(lDataTypeCode).value_or("") + sDataName;
}

// The state of one pass over the rows.
class RowReader {
 public:
  RowReader(KVNDebugDLL::Application& debug, bool bMulti) : debug_(debug), bMulti_(bMulti) {}

  // Whether the row starts another component, and the text that tells components apart.
  bool StartsComponent(const ado::Fields& fields) {
    const std::string sKey = bMulti_ ? std::to_string(FieldAsLong(fields.Item("RelatedCompCode"))) + ";" +
                                           std::to_string(FieldAsLong(fields.Item("RelatedCompRevCode")))
                                     : FieldAsText(fields.Item("CompName"));
    if (sKey == sLastSplitKey_) return false;
    sLastSplitKey_ = sKey;
    return true;
  }

  // An array left open by the rows of the component before is stored on that component, so its
  // elements never land in the next one.
  void StartComponent(std::shared_ptr<Component> component) {
    FinishOpenArray(kErrArrayNameChanged);
    current_ = std::move(component);
    sPreviousName_.clear();
    lPreviousIndex_ = 0;
  }

  void Read(const ado::Fields& fields) {
    const std::string sName = FieldAsText(fields.Item("DataName"));
    if (sName != sPreviousName_) FinishOpenArray(kErrArrayNameChanged);
    const std::int32_t lIndex = FieldAsLong(fields.Item("DataIndex"));
    std::int32_t lType = FieldAsLong(fields.Item("DataTypeCode"));
    const std::string sText = FieldAsText(fields.Item("DataValue"));
    if (lType >= 1 && lIndex >= 1) InvalidArray(kErrIndexOnSingleValue, PropertyName(lType, sName));
    if (lType < 0) {
      lType = std::abs(lType);
      if (!bCollecting_) {
        bCollecting_ = true;
        WorkArray(lType).assign(static_cast<std::size_t>(lIndex) + 1, EmptyElement(lType));
      }
    }
    if (auto value = TextToValue(lType, sText)) lastValue_ = std::move(*value);
    if (bCollecting_) Element(WorkArray(lType), lIndex) = lastValue_;
    sPreviousName_ = sName;
    lPreviousIndex_ = lIndex;
    lPreviousType_ = lType;
    if (lIndex != 0) return;
    if (bCollecting_) {
      StoreArray();
    } else {
      current_->AddData(GetDataTypePrefix(lType) + sName, lastValue_);
    }
  }

  void Finish() { FinishOpenArray(kErrArrayAtLastRow); }

 private:
  // An array whose rows stopped above index 0 is stored when its data name ends; elements above 0
  // of a name that started no array are an invalid definition.
  void FinishOpenArray(std::int32_t lError) {
    if (lPreviousIndex_ < 1) return;
    if (bCollecting_) {
      StoreArray();
    } else {
      InvalidArray(lError, PropertyName(lPreviousType_, sPreviousName_));
    }
    lPreviousIndex_ = 0;
  }

  void StoreArray() {
    const auto& elements = WorkArray(lPreviousType_);
    current_->AddData(ArrayKey(lPreviousType_, sPreviousName_),
                      automation::VariantArray{automation::VbVarType::Variant, 0, elements});
    bCollecting_ = false;
  }

  [[noreturn]] void InvalidArray(std::int32_t lError, const std::string& sProperty) {
    debug_.RaiseUserError(lError, kProductName,
                          "Invalid array definition for property " + sProperty + " in database.");
  }

  std::vector<automation::Variant>& WorkArray(std::int32_t lType) {
    GetDataTypePrefix(lType);  // raises for a code that is no data type
    return work_[static_cast<std::size_t>(lType - 1)];
  }

  static automation::Variant& Element(std::vector<automation::Variant>& array, std::int32_t lIndex) {
    if (lIndex < 0 || static_cast<std::size_t>(lIndex) >= array.size()) {
      throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
    }
    return array[static_cast<std::size_t>(lIndex)];
  }

  KVNDebugDLL::Application& debug_;
  bool bMulti_;
  std::string sLastSplitKey_;
  std::shared_ptr<Component> current_;
  std::string sPreviousName_;
  std::int32_t lPreviousIndex_ = 0;
  std::int32_t lPreviousType_ = 0;
  bool bCollecting_ = false;
  std::array<std::vector<automation::Variant>, kDataDate> work_;
  automation::Variant lastValue_;
};

}  // namespace

std::vector<std::shared_ptr<Component>> clsDatabase::ReadData(std::int32_t lRowCount,
                                                              ado::Recordset& recordset, bool bMulti) {
  return framework::RaisingProcedure(oDebug_.get(), "KVNLookupDB_clsDatabase.ReadData", [&] {
    std::vector<std::shared_ptr<Component>> components;
    components.reserve(static_cast<std::size_t>(std::max(lRowCount, 0)));
    RowReader reader(Debug(), bMulti);
    ForEachRow(recordset, [&](const ado::Fields& fields) {
      if (reader.StartsComponent(fields)) {
        auto component = Component::New();
        component->ClassInitialize(oDebug_, lClassID_);
        if (bMulti) {
          component->AddData("lRelatedCompCode", FieldAsLong(fields.Item("RelatedCompCode")));
          component->AddData("lRelatedCompRevCode", FieldAsLong(fields.Item("RelatedCompRevCode")));
        }
        component->AddData("lCompTypeCode", FieldAsLong(fields.Item("CompTypeCode")));
        component->AddData("lCompCode", FieldAsLong(fields.Item("CompCode")));
        component->AddData("sName", FieldAsText(fields.Item("CompName")));
        component->AddData("lCompRevCode", FieldAsLong(fields.Item("CompRevCode")));
        component->AddData("sRevName", FieldAsText(fields.Item("CompRevName")));
        component->AddData("sDBVersion", GetDBVersion());
        components.push_back(component);
        reader.StartComponent(std::move(component));
      }
      reader.Read(fields);
    });
    reader.Finish();
    Debug().LogMsg("SQL", "After Data set");
    return components;
  });
}

}  // namespace KVNLookupDB
