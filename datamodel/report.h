#pragma once
// Report settings of the data set. There is no Clear: the values change only when set.

#include <cstdint>
#include <string>

namespace KVNDataClassic {

class Report {
 public:
  std::int32_t lReportType = 0;
  std::string sReportAppVersion;
  std::string sUser;
  bool bCopy = false;
  std::int32_t lResourceCC = 0;
  std::int32_t lBusinessUnitCC = 0;
  std::string sWebsiteURL;
};

}  // namespace KVNDataClassic
