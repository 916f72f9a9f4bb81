#pragma once
// The members of any record with a name table (the data model's records, MeasureData) as the
// calculations reach them: by name, through that table.

#include <string>
#include <string_view>

#include "automation/runtime_error.h"
#include "datamodel/property_access.h"
#include "math/library_source.h"
#include "math/record_members.h"

namespace KVNMath {

template <typename Record>
class MembersOf final : public RecordMembers {
 public:
  explicit MembersOf(Record& record) : record_(record) {}

  automation::Variant Get(std::string_view sName) const override {
    Require(sName);
    return KVNDataClassic::GetProperty(record_, sName);
  }
  void Let(std::string_view sName, const automation::Variant& value) override {
    Require(sName);
    KVNDataClassic::LetProperty(record_, sName, value);
  }

 private:
  // A missing member is reported by the library that asked for it, as a late-bound call reports it.
  static void Require(std::string_view sName) {
    if (!Record::Properties().Find(sName)) {
      throw automation::RuntimeError(automation::error::kMemberNotFound, std::string(kSource));
    }
  }

  Record& record_;
};

}  // namespace KVNMath
