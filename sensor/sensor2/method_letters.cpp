#include "sensor/sensor2/method_letters.h"

#include "automation/runtime_error.h"
#include "sensor/sensor2/library.h"

namespace KVNSensor2 {

std::string LetterAt(const std::string& sCalcInfo, std::size_t lPosition) {
  return sCalcInfo.size() >= lPosition ? sCalcInfo.substr(lPosition - 1, 1) : std::string();
}

void SetLetterAt(std::string& sCalcInfo, std::size_t lPosition, const std::string& sLetter) {
  if (lPosition > sCalcInfo.size()) {
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kProductName);
  }
  if (!sLetter.empty()) sCalcInfo[lPosition - 1] = sLetter.front();
}

}  // namespace KVNSensor2
