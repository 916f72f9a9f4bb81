#pragma once
// The signal model of a chip sensor: an empirical law of the flow in normal litres per minute,
// with coefficients from the fluid's heat capacity, thermal conductivity and normal density and a
// zero-flow offset from its conductivity. Converts a mass flow of one medium into the mass flow of
// another that gives the same signal. Made by the flow-conversion model for one conversion; not
// creatable by name. Registers as "clsChip" under its caller in the object tree.

#include <cstdint>
#include <memory>

#include "diagnostics/application.h"
#include "sensor/sensor2/cls_medium.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

class clsChip {
 public:
  clsChip() = default;
  ~clsChip();
  clsChip(const clsChip&) = delete;
  clsChip& operator=(const clsChip&) = delete;

  // The mass flow (kg/s) of oMediumTo with the signal of dFlowKgs of oMediumFrom; 0 for 0 without
  // reading the media. User error 704 when the signal stops changing, 705 after 100 evaluations.
  double ConvertFlow(const clsMedium& oMediumFrom, const clsMedium& oMediumTo, double dFlowKgs);
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                       std::shared_ptr<const SensorRecord> oSensRestr);

 private:
  struct Coefficients {
    double B;
    double C;
    double D;
    double A;
  };

  // The mass flow of the medium whose signal is dTarget, by a secant search from 1 ln/min.
  double CalculateNewFlow(const clsMedium& oMedium, double P, double dOffset, double dTarget) const;
  static double CalculateSignalOffset(const clsMedium& oMedium, double P, double dScale);
  static double CalculateOffsetBase(const clsMedium& oMedium, double P);
  static double CalculateChipSignal(const clsMedium& oMedium, double dFlowKgs, double P, double dOffset);
  static Coefficients GetSignalCoefficients(const clsMedium& oMedium);

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  bool bInitialized_ = false;
  std::shared_ptr<const SensorRecord> oSensRestr_;
};

}  // namespace KVNSensor2
