#pragma once
// One user-specified property value (clsSpecifiedProperty): the conditions it holds for, its phase
// and the value in the unit of its property.

#include <string>

namespace KVNFluid2 {

class clsSpecifiedProperty {
 public:
  double dTempK() const { return dTempK_; }
  void dTempK(double value) { dTempK_ = value; }
  double dPressPa() const { return dPressPa_; }
  void dPressPa(double value) { dPressPa_ = value; }
  const std::string& sPhase() const { return sPhase_; }
  void sPhase(std::string value) { sPhase_ = std::move(value); }
  double dValue() const { return dValue_; }
  void dValue(double value) { dValue_ = value; }

 private:
  double dTempK_ = 0.0;
  double dPressPa_ = 0.0;
  std::string sPhase_;
  double dValue_ = 0.0;
};

}  // namespace KVNFluid2
