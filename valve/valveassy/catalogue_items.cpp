#include "valve/valveassy/catalogue_items.h"

#include <string>

#include "automation/runtime_error.h"
#include "catalogues/records/component.h"
#include "db/compdb/component.h"

namespace KVNValveAssy {
namespace {

template <typename Record>
automation::Variant ValueOf(const Record& oRecord, const char* sDataKey) {
  const auto item = oRecord.oData(automation::Variant(sDataKey));
  if (!item) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, "Application",
                                   "The component " + oRecord.sKey() + " has no item " + sDataKey + ".");
  }
  return item->vntValue();
}

}  // namespace

automation::Variant ItemValue(const KVNCompDB::Component& oComp, const char* sDataKey) {
  return ValueOf(oComp, sDataKey);
}

automation::Variant ItemValue(const catalogues::Component& oRecord, const char* sDataKey) {
  return ValueOf(oRecord, sDataKey);
}

}  // namespace KVNValveAssy
