#pragma once
// The flow-conversion model: the mass flow of one medium that gives a sensor and restriction the
// same reading as a mass flow of another, by the pair's numbered conversion formula type, with the
// mass factor, the conversion factor (in normal-volume terms for a gas) and the formula type used.
// Made by the library's members for one calculation; not creatable by name. Registers as
// "FlowConvM" under its caller in the object tree.
//
// A formula ends in a conversion error number (0 success); Convert raises user error 734 + n for
// number n. A failure inside a formula with a label (every one but types 0/18, 12 and 16) becomes
// number 10 with the label and the failure's description.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"
#include "sensor/sensor2/cls_medium.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

class clsFlowConversionModel {
 public:
  clsFlowConversionModel() = default;
  ~clsFlowConversionModel();
  clsFlowConversionModel(const clsFlowConversionModel&) = delete;
  clsFlowConversionModel& operator=(const clsFlowConversionModel&) = delete;

  // Each 0 before the first conversion and -1 while not determined.
  double dMassFactor() const { return dMassFactor_; }
  double dConversionFactor() const { return dConversionFactor_; }
  double lUsedFormulaType() const { return lUsedFormulaType_; }

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                       std::shared_ptr<const SensorRecord> oSensRestr);
  // The converted flow (kg/s). dNxP is the number of parallel restriction elements and
  // dSpecifiedMassFactor the factor of formula type 12.
  double Convert(const clsMedium& oMediumFrom, double dFlowKgs, const clsMedium& oMediumTo,
                 const std::string& sFluidPhase, double dNxP, std::int32_t lFormulaType,
                 double dSpecifiedMassFactor);

  // "Flow conversion error <n>" and the number's meaning; for 10 the failure held.
  std::string GetErrorText(std::int16_t n) const;

 private:
  // What the formulas take of the two media.
  struct Properties {
    double cpF, cpT, nuF, nuT, lambdaF, lambdaT;
  };

  // User error 733 when the medium lacks a property the formula type needs, or the phase or the
  // specified factor is unusable.
  void FluidProperties3FOK(std::int32_t lFormulaType, const std::string& sName,
                           const std::string& sFluidPhase, const std::string& sCalcInfo,
                           double dSpecifiedMassFactor) const;
  // Whether the record holds an item under the key.
  bool DataKeyExists(const std::string& sKey, const SensorRecord& oRecord) const;
  double Item(const char* sKey) const;

  std::int16_t ConvertByFormulaType(std::int16_t iFormulaType, double dNxP, const clsMedium& oMediumFrom,
                                    const clsMedium& oMediumTo, double dSpecifiedMassFactor, double dFlowKgs,
                                    double& dNewFlowKgs);
  // Runs a formula; a run-time failure inside it becomes number 10 with the label in front of its
  // description.
  template <typename Formula>
  std::int16_t Labelled(const char* sLabel, double& dNewFlowKgs, Formula&& formula);

  // The checks of the formulas with restriction elements: their count, the flow and "dR2".
  std::int16_t ElementChecks(double n, double dFlowKgs) const;
  static std::int16_t FormulaType0(const Properties& p, double dFlowKgs, double& dNewFlowKgs);
  std::int16_t FormulaType1(const Properties& p, double n, double dFlowKgs, double& dNewFlowKgs) const;
  std::int16_t FormulaType2(double dFlowKgs, double& dNewFlowKgs) const;
  std::int16_t FormulaType3(const Properties& p, double n, double dFlowKgs, double& dNewFlowKgs) const;
  std::int16_t FormulaType4(const Properties& p, double dFlowKgs, double& dNewFlowKgs) const;
  std::int16_t FormulaType6(const Properties& p, double dFlowKgs, double& dNewFlowKgs) const;
  std::int16_t FormulaType8(const Properties& p, double dFlowKgs, double& dNewFlowKgs) const;
  std::int16_t FormulaType9() const;
  std::int16_t FormulaType11(const Properties& p, double n, double dFlowKgs, std::int16_t iFormulaType,
                             double& dNewFlowKgs) const;
  static std::int16_t FormulaType12(double f, double dFlowKgs, double& dNewFlowKgs);
  std::int16_t FormulaType13(const Properties& p, double dFlowKgs, double& dNewFlowKgs) const;
  // The heater power (W) of the sensor tube for a medium and a mass flow.
  std::int16_t CalcSensorModelSignal(double cp, double nu, double lambda, double dFlowKgs, double& Q);
  // The to-medium's flow with the from-medium's heater power, by a secant search of at most 200
  // steps, each logged.
  std::int16_t FormulaType15(const Properties& p, double dFlowKgs, double& dNewFlowKgs);
  // The sensor's quadratic signal law with conductance terms: the to-medium's sensor flow with the
  // signal of the from-medium's; 5 when the root has no real value.
  std::int16_t SensorFlow(const Properties& p, double dFlowFrom, double& dFlowTo) const;
  [[noreturn]] void NotImplemented(std::int16_t iFormulaType) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<const SensorRecord> oSensRestr_;
  double dMassFactor_ = 0.0;
  double dConversionFactor_ = 0.0;
  double lUsedFormulaType_ = 0.0;
  std::string sRuntimeError_;
};

template <typename Formula>
std::int16_t clsFlowConversionModel::Labelled(const char* sLabel, double& dNewFlowKgs, Formula&& formula) {
  try {
    return formula();
  } catch (const automation::RuntimeError& failure) {
    sRuntimeError_ = std::string(sLabel) + failure.Description();
    dNewFlowKgs = -1.0;
    return 10;
  }
}

}  // namespace KVNSensor2
