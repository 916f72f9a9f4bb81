#pragma once
// ComponentData: one item of a catalogue record: its key, name, type prefix, value, description
// and maximum text length. An item that describes the component itself (bComp), a loaded value
// where the catalogue protects those, and a related record are read-only: writing their value is
// ignored without an error.

#include <cstdint>
#include <string>

#include "automation/variant.h"

namespace catalogues {

class ComponentData {
 public:
  std::int32_t lDataTypeCode() const { return lDataTypeCode_; }
  const std::string& sKey() const { return sKey_; }
  const std::string& sName() const { return sName_; }
  void sName(std::string sName) { sName_ = std::move(sName); }
  // A related record is handed out by reference, any other value as a copy.
  const automation::Variant& vntValue() const { return vntValue_; }
  // Ignored while read-only; an object makes the item a related record, which is read-only.
  void vntValue(const automation::Variant& vntValue);
  const std::string& sDataType() const { return sDataType_; }
  // "c" marks the item as one that holds a related record.
  void sDataType(std::string sDataType);
  const std::string& sDescription() const { return sDescription_; }
  void sDescription(std::string sDescription) { sDescription_ = std::move(sDescription); }
  std::int32_t lStringLength() const { return lStringLength_; }
  void lStringLength(std::int32_t lStringLength) { lStringLength_ = lStringLength; }
  bool bComp() const { return bComp_; }
  bool bReadOnly() const { return bReadOnly_; }
  bool bIsObject() const { return bIsObject_; }

  // Members of the library's own classes.
  void lDataTypeCode(std::int32_t lDataTypeCode) { lDataTypeCode_ = lDataTypeCode; }
  void sKey(std::string sKey) { sKey_ = std::move(sKey); }
  // True also makes the item read-only; False never clears that.
  void bComp(bool bComp);
  void bReadOnly(bool bReadOnly) { bReadOnly_ = bReadOnly; }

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
  automation::Variant vntValue_;
};

}  // namespace catalogues
