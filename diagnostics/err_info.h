#pragma once
// One call-trace frame: who called (module and procedure) and, once a failure was
// recorded in it, what the failure was.

#include <cstdint>
#include <string>
#include <utility>

namespace KVNDebugDLL {

class ErrInfo {
 public:
  const std::string& sID() const { return sID_; }
  void sID(std::string value) { sID_ = std::move(value); }
  const std::string& sModName() const { return sModName_; }
  void sModName(std::string value) { sModName_ = std::move(value); }
  const std::string& sSubName() const { return sSubName_; }
  void sSubName(std::string value) { sSubName_ = std::move(value); }
  std::int32_t lErrNumber() const { return lErrNumber_; }
  void lErrNumber(std::int32_t value) { lErrNumber_ = value; }
  const std::string& sDescription() const { return sDescription_; }
  void sDescription(std::string value) { sDescription_ = std::move(value); }
  const std::string& sErrType() const { return sErrType_; }
  void sErrType(std::string value) { sErrType_ = std::move(value); }
  const std::string& sSource() const { return sSource_; }
  void sSource(std::string value) { sSource_ = std::move(value); }
  // Set only by the diagnostics object when it records a handler entered without a failure.
  bool bUserDefinedError() const { return bUserDefinedError_; }
  void MarkUserDefinedError() { bUserDefinedError_ = true; }

 private:
  std::string sID_;
  std::string sModName_;
  std::string sSubName_;
  std::string sDescription_;
  std::int32_t lErrNumber_ = 0;
  std::string sErrType_;
  std::string sSource_;
  bool bUserDefinedError_ = false;
};

}  // namespace KVNDebugDLL
