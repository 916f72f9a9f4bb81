#include "datamodel/end_test_data.h"

#include "automation/conversions.h"

namespace KVNDataClassic {

std::string EndTestData::dtLastUpdated() const { return automation::CStr(automation::Variant(lastUpdated_)); }

void EndTestData::dtLastUpdated(std::string_view text) {
  lastUpdated_ = automation::CDate(automation::Variant(text));
}

void EndTestData::Clear() {
  const automation::Date lastUpdated = lastUpdated_;
  *this = EndTestData();
  lastUpdated_ = lastUpdated;
}

}  // namespace KVNDataClassic
