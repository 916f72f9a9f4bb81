#pragma once
// The result of the end test of one fluidset slot. sFluid and dVlvCrvStps have no storage:
// they read "" and 0 and discard what is set (the steps are held in sVlvCrvStps).

#include <string>
#include <string_view>

#include "automation/date.h"

namespace KVNDataClassic {

class EndTestData {
 public:
  // When the record was last updated: a date passed as text both ways (VB's date text
  // conversions). A text that is no date raises error 13 and keeps the stored date.
  std::string dtLastUpdated() const;
  void dtLastUpdated(std::string_view text);
  automation::Date dtEndTestDate;
  std::string sCertNr;
  std::string sApplicationName;
  std::string sApplicationVersion;
  std::string sFluid() const { return std::string(); }
  void sFluid(std::string_view) {}
  double dDynDispFct = 0;
  double dStaDispFct = 0;
  double dContrResp = 0;
  std::string sVlvCrvStps;
  double dVlvCrvStps() const { return 0; }
  void dVlvCrvStps(double) {}
  double dBurnInTime = 0;
  double dRespStable = 0;
  double dRespOpen0 = 0;
  double dContrType = 0;
  double dPIDKp = 0;
  double dPIDTi = 0;
  double dPIDTd = 0;
  double dValveOpen = 0;
  double dProofPressure = 0;
  std::string sUsername;
  std::string sProofPressureUnit;
  std::string sEndTestResult;
  std::string sPCName;
  std::string sMemo;

  // Every stored value back to zero; dtLastUpdated keeps its date.
  void Clear();

 private:
  automation::Date lastUpdated_;
};

}  // namespace KVNDataClassic
