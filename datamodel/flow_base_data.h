#pragma once
// Descriptive texts on the application the data set comes from.

#include <string>

namespace KVNDataClassic {

class FlowBaseData {
 public:
  std::string sComment;
  std::string sUsername;
  std::string sDate;
  std::string sDDE;
  std::string sDLL;
  std::string sMDB;
  std::string sVersion;
  std::string sApplicationName;

  void Clear() { *this = FlowBaseData(); }
};

}  // namespace KVNDataClassic
