#pragma once
// One method letter of the fluid's calculation-information string, taken out for a property call
// and written back as the call hands it back. Positions count from 1; a string too short for the
// position gives the empty method and is left as it is.

#include <cstddef>
#include <string>

namespace KVNControlValve2 {

class CalcInfoLetter {
 public:
  static constexpr std::size_t kViscosity = 3;
  static constexpr std::size_t kActualDensity = 5;
  static constexpr std::size_t kNormalDensity = 7;

  CalcInfoLetter(std::string& sCalcInfo, std::size_t position)
      : sCalcInfo_(sCalcInfo),
        position_(position),
        sMethod(position <= sCalcInfo.size() ? sCalcInfo.substr(position - 1, 1) : std::string()) {}

  void WriteBack() {
    if (position_ <= sCalcInfo_.size() && !sMethod.empty()) sCalcInfo_[position_ - 1] = sMethod.front();
  }

 private:
  std::string& sCalcInfo_;
  std::size_t position_;

 public:
  std::string sMethod;
};

}  // namespace KVNControlValve2
