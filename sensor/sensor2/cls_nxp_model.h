#pragma once
// The number-of-disks model: how many parallel restriction elements a restriction needs for a
// process flow so that the sensor carries no more than its maximum, the standard fluid's flow
// equivalent to the process flow with them, and the disks that hold them ("dR4" elements a disk).
// LFE spindles (restrictions 63 to 65 at revision 2) take their count from a closed formula. Made
// by the sensor component for one calculation; not creatable by name. Registers as "NxP" under
// its caller in the object tree.

#include <cstdint>
#include <memory>

#include "diagnostics/application.h"
#include "sensor/sensor2/cls_medium.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

class clsNxP_Model {
 public:
  clsNxP_Model() = default;
  ~clsNxP_Model();
  clsNxP_Model(const clsNxP_Model&) = delete;
  clsNxP_Model& operator=(const clsNxP_Model&) = delete;

  // Both -1 while a calculation runs and after one that failed before setting them.
  double dStandardFluidEquivalentFlowKgS() const { return dStandardFluidEquivalentFlowKgS_; }
  std::int32_t lNrOfDisks() const { return lNrOfDisks_; }

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                       std::shared_ptr<const SensorRecord> oSensRestr);
  // The element count for dFlowKgs of the process medium.
  double Calculate(const clsMedium& oMediumFluid, double dFlowKgs, double dMaxFlowFluidKgs,
                   const clsMedium& oMediumStandard, double dMaxFlowStandardKgs, double dHeavyGasCorrection,
                   std::int32_t lFormulaType, double dSpecifiedMassFactor);

  // The smallest Long not below dValue; error 6 (Overflow) outside the Long range, so a count that
  // cannot be held never comes back as a plausible 0.
  static std::int32_t CeilLong(double dValue);
  bool IsLFE_Spindle() const;

 private:
  double CalculateNxP_LFE_Spindle(double dExcessFlowKgs, double dHeavyGasCorrection) const;
  std::int32_t CalculateNrOfDisks(double dStandardFlowKgs, double& dNxP) const;
  double Item(const char* sKey) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<const SensorRecord> oSensRestr_;
  double dStandardFluidEquivalentFlowKgS_ = 0.0;
  std::int32_t lNrOfDisks_ = 0;
};

}  // namespace KVNSensor2
