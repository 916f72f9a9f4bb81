#pragma once
// ComponentData: one named, typed value of a component revision, with what saving needs: its
// value and description as last loaded or saved and the flags of what changed since.

#include <array>
#include <cstdint>
#include <string>

#include "automation/variant.h"

namespace KVNCompDB {

class ComponentData {
 public:
  std::int32_t lDataTypeCode() const { return lDataTypeCode_; }
  const std::string& sKey() const { return sKey_; }
  const std::string& sName() const { return sName_; }
  void sName(std::string sName) { sName_ = std::move(sName); }
  const automation::Variant& vntValue() const { return vntValue_; }
  void vntValue(const automation::Variant& vntValue);
  const std::string& sDataType() const { return sDataType_; }
  void sDataType(std::string sDataType) { sDataType_ = std::move(sDataType); }
  const std::string& sDescription() const { return sDescription_; }
  void sDescription(const std::string& sDescription);
  std::int32_t lStringLength() const { return lStringLength_; }
  void lStringLength(std::int32_t lStringLength) { lStringLength_ = lStringLength; }
  bool bComp() const { return bComp_; }

  // Members of the library's own classes.
  void lDataTypeCode(std::int32_t lDataTypeCode) { lDataTypeCode_ = lDataTypeCode; }
  void sKey(std::string sKey) { sKey_ = std::move(sKey); }
  void bComp(bool bComp) { bComp_ = bComp; }
  // While set, a value or description written becomes the stored one.
  bool bLoading() const { return bLoading_; }
  void bLoading(bool bLoading) { bLoading_ = bLoading; }
  // 0: anything changed, 1: the value, 2: the description; another index raises error 9.
  bool bChanged(std::int32_t lIndex) const;
  bool bNew() const { return bNew_; }
  void bNew(bool bNew) { bNew_ = bNew; }
  // The current value and description become the stored ones; no flag stays set.
  void MarkSaved();

 private:
  static constexpr std::size_t kAny = 0;
  static constexpr std::size_t kValue = 1;
  static constexpr std::size_t kDescription = 2;

  // Records whether a field now differs from its stored value.
  void Changed(std::size_t field, bool bDiffers);

  std::string sKey_;
  bool bComp_ = false;
  std::int32_t lDataTypeCode_ = 0;
  std::string sName_;
  std::string sDataType_;
  std::int32_t lStringLength_ = 0;
  std::string sDescription_;
  automation::Variant vntValue_;
  bool bLoading_ = false;
  bool bNew_ = false;
  std::array<bool, 3> abChanged_{};
  automation::Variant vntStoredValue_;
  std::string sStoredDescription_;
};

}  // namespace KVNCompDB
