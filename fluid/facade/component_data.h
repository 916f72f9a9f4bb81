#pragma once
// One item of a fluid record (KVNFluid.ComponentData): its key (type prefix and name), value, data
// type, description and text length, and whether it describes the record itself (a header item,
// read-only).

#include <cstdint>
#include <string>

#include "automation/variant.h"

namespace KVNFluid {

class ComponentData {
 public:
  const std::string& sKey() const { return sKey_; }
  const std::string& sName() const { return sName_; }
  void sName(std::string value) { sName_ = std::move(value); }
  const std::string& sDataType() const { return sDataType_; }
  // "c" marks an item that holds a record.
  void sDataType(std::string value);
  const std::string& sDescription() const { return sDescription_; }
  void sDescription(std::string value) { sDescription_ = std::move(value); }
  std::int32_t lStringLength() const { return lStringLength_; }
  void lStringLength(std::int32_t value) { lStringLength_ = value; }
  std::int32_t lDataTypeCode() const { return lDataTypeCode_; }
  bool bComp() const { return bComp_; }
  bool bReadOnly() const { return bReadOnly_; }

  const automation::Variant& vntValue() const { return value_; }
  // Ignored while the item is read-only.
  void vntValue(const automation::Variant& value);
  // An object value: ignored while read-only, else stored and made read-only.
  void SetObject(const automation::Variant& value);

  // For the library.
  void sKey(std::string value) { sKey_ = std::move(value); }
  void lDataTypeCode(std::int32_t value) { lDataTypeCode_ = value; }
  // True also makes the item read-only.
  void bComp(bool value);

 private:
  bool bIsObject_ = false;
  std::string sKey_;
  bool bComp_ = false;
  bool bReadOnly_ = false;
  std::int32_t lDataTypeCode_ = 0;
  std::string sName_;
  std::string sDataType_;
  std::int32_t lStringLength_ = 0;
  std::string sDescription_;
  automation::Variant value_;
};

}  // namespace KVNFluid
