#include "datamodel/end_test_data.h"

namespace KVNDataClassic {

void EndTestData::Clear() {
  const double lastUpdated = lastUpdated_;
  *this = EndTestData();
  lastUpdated_ = lastUpdated;
}

}  // namespace KVNDataClassic
