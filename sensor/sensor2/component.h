#pragma once
// The sensor component (KVNSensor2.Component): one revision of a thermal flow sensor combined with
// one revision of a restriction, around the look-up database's sensor-restriction record of the
// pair. It reads every value from that record when it is asked and keeps none; the record is
// handed out and read unchanged, as the look-up database's cache may share it with other
// components. Only the library's factory makes components; clients cannot create one by name.
// Failures of the record-backed members are raised with "KVNSensor2_CompSensor." and the member's
// name in front of their source.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/lookup/component.h"
#include "diagnostics/application.h"
#include "sensor/sensor2/cls_medium.h"
#include "sensor/sensor2/sensor_fluid.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

class Application;

class Component : public SensorRecord {
 public:
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The record's items in the record's order, header items and related lists included. Without a
  // record it raises error 91.
  std::vector<std::shared_ptr<KVNLookupDB::ComponentData>> NewEnum() const;
  std::int32_t lCount() const;
  // 0 until a calculation sets it; -1 after every calculation member but the two NxP members,
  // which leave the heavy-gas correction factor they found.
  double dHeavyGasCorrection() const { return dHeavyGasCorrection_; }
  // The combination's key: its code, ";" and its revision.
  std::string sKey() const;
  std::shared_ptr<KVNLookupDB::ComponentData> oData(const automation::Variant& vntDataKey) const override;

  std::int32_t lSensorCode() const;
  std::int32_t lSensorRev() const;
  std::int32_t lRestrictionCode() const;
  std::int32_t lRestrictionRev() const;
  std::string sSensorName() const;
  std::string sSensorConfiguration() const;
  std::string sRestrictionName() const;
  std::string sRestrictionConfiguration() const;
  std::int32_t lFormulaType() const;
  std::string GetSensorGroupName() const;
  double dDifferentiatorUp() const;
  double dDifferentiatorDown() const;
  double dTemperatureCompFactor() const;
  double dNominalSensorVoltage() const;
  double dSensorVoltageCompFactor() const;
  // The restriction's "dR4".
  double dSlots() const;
  std::int32_t lSensorGain() const;
  bool bAllowSensorZero() const;

  // The temperature at which the sensor sees a property of the fluid: dTempK, raised by the
  // record's "dSensorDeltaT" where "sSensorInfoDeltaT" marks the property with "T".
  double GetHeatCapacityTemperature(double dTempK) const;
  double GetViscosityTemperature(double dTempK) const;
  double GetThermalConductivityTemperature(double dTempK) const;

  // The flow through sensor and restriction (kg/s), the inlet or the outlet pressure (Pa absolute)
  // when the other two are given, for the fluid at dTempK; then Check of the completed values.
  double CalculateFlowKgs(double dTempK, double dPress1Pa, double dPress2Pa, std::string& sPhase,
                          std::string& sCalcInfo, SensorFluid& oFluid);
  double CalculatePress1Pa(double dTempK, double dPress2Pa, double dFlowKgs, std::string& sPhase,
                           std::string& sCalcInfo, SensorFluid& oFluid);
  double CalculatePress2Pa(double dTempK, double dPress1Pa, double dFlowKgs, std::string& sPhase,
                           std::string& sCalcInfo, SensorFluid& oFluid);
  // Warnings for an inlet pressure, temperature or flow beyond the sensor's limits; error 731 when
  // the stored range is to apply to a restriction other than 67. Reads dTempK, dPress1Pa and
  // dFlowKgs only.
  void Check(double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgs, std::string& sPhase,
             std::string& sCalcInfo, SensorFluid& oFluid);

  // The inside diameter (m) of the sensor tube from the pressure difference of a known air flow
  // through its 60 mm, by Hagen-Poiseuille, the air taken at the actual temperature + 8.6431 K.
  double CalculateSensorInsideDiameter(double dPressureDifferentialPa, double dSensorMassFlowKgs,
                                       double dPressureActualPa, double dTemperatureActualK,
                                       SensorFluid& oFluidAir, double dPI) const;
  // (d / 0.2 mm) to the fourth power.
  double CalculateSensorCorrectionFactorC(double dMeasuredInsideDiameterM) const;

  // The flow (kg/s) of oFluidTo that sensor and restriction see alike with dFlowKgsFrom of oFluidFrom,
  // by the formula type lFormulaType points to (-1, or none given, is the pair's own; the type
  // applied comes back there). The conversion and mass factors come back where pointers are given.
  double ConvertFlow(double dTempKFrom, double dTempKTo, double dPressPaFrom, double dPressPaTo,
                     std::string& sCalcInfoFrom, std::string& sCalcInfoTo,
                     const std::shared_ptr<SensorFluid>& oFluidFrom,
                     const std::shared_ptr<SensorFluid>& oFluidTo, const std::string& sFluidPhase,
                     double dFlowKgsFrom, double dNxP = 0, std::int32_t* lFormulaType = nullptr,
                     double dSpecifiedMassFactor = 0, double* dConversionFactor = nullptr,
                     double* dMassFactor = nullptr);
  // The number of restriction elements a gas flow dFlowKgs needs beside the sensor, by the
  // number-of-disks model (the disks come back in lNrOfDisks), and by the sensor curve alone
  // (a whole number, whatever formula type and specified factor are given).
  double CalculateNxP(const std::shared_ptr<SensorFluid>& oFluid, double dTempK, double dPressPa,
                      std::string& sCalcInfo, double dFlowKgs,
                      const std::shared_ptr<SensorFluid>& oStandardFluid, std::int32_t lFormulaType,
                      double dSpecifiedMassFactor, std::int32_t& lNrOfDisks);
  double CalculateNxP_QTV(const std::shared_ptr<SensorFluid>& oFluid, double dTempK, double dPressPa,
                          std::string& sCalcInfo, double dFlowKgs,
                          const std::shared_ptr<SensorFluid>& oStandardFluid, std::int32_t lFormulaType = -1,
                          double dSpecifiedMassFactor = 0);

  // The smallest and largest total flow (kg/s) of sensor and restriction for the fluid at dTempK
  // and dPressPa, by the sensor's range method; a primary fluid caps the fluid's maximum signal
  // at its own and shares the stricter linearity criterion with it.
  void CalculateRange(double dRestrictionElements, const std::shared_ptr<SensorFluid>& oFluid, double dTempK,
                      double dPressPa, std::string sPhase, std::string sCalcInfo,
                      const std::shared_ptr<SensorFluid>& oStandardFluid, double& dMinRange,
                      double& dMaxRange, const std::shared_ptr<SensorFluid>& oFluidPrimary = nullptr,
                      double dTempKPrimary = 0, double dPressPaPrimary = 0, std::string sPhasePrimary = {},
                      std::string sCalcInfoPrimary = {});

  // The temperature compensation's potentiometer setting for the fluid at dPress (Pa absolute), and
  // delta-Th (K) at a setting and fluid temperature, from the sensor's measured tables, which come
  // back resampled onto 0 to 50 °C (a new model each call).
  double CalculateTemperatureCompensation(SensorFluid& oFluid, std::vector<double>& adTemp, double dPress,
                                          std::vector<double>& adRheater, std::vector<double>& adRsensor);
  double CalculateDeltaTh(std::vector<double>& adTemp, std::vector<double>& adRsensor,
                          std::vector<double>& adRheater, double dDigPotValue, double dTemperature);
  // The probe model's calibration and signal (a new model each call).
  void CalculateSpanAndFactor(const std::vector<double>& adLutX, const std::vector<double>& adLutY,
                              double dDeltaTh, const std::shared_ptr<SensorFluid>& oFluid, double dPressPa,
                              double dTempK, double dRestrictionLength, double& dSpanF, double& dFactorA);
  void CalculateSignal(const std::shared_ptr<SensorFluid>& oFluid, double dPressPa, double dTempK,
                       double dDeltaTh, double dSpanF, double dFactorA, double dRestrictionLength,
                       double& dDesiredFlow, double& dSignalValue);

 private:
  friend class Application;
  // The tests' way to the private steps that no public member reaches with every argument.
  friend class ComponentTestAccess;
  Component() = default;
  static std::shared_ptr<Component> New();

  // Keeps the diagnostics object and registers as "oSensRestr" under lParentID.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID);
  // The record every member reads; may be nothing.
  void SetRecord(std::shared_ptr<KVNLookupDB::Component> oRecord);

  // The value of the item sKey of the record (sListKey empty) or of element 0 of its list
  // sListKey, converted; any failure raised under the member's name.
  template <typename Convert>
  auto Backed(const char* sMember, const char* sListKey, const char* sKey, Convert convert) const;

  // A new private model of the library around the component's record, handed to `use` under the
  // member's name; the heavy-gas correction becomes -1 first.
  template <typename Model, typename Use>
  auto WithNewModel(const char* sMember, Use use);
  // The fluid's and the standard fluid's media of a restriction size, as gases, handed to `use`
  // under the member's name; the heavy-gas correction factor between them is kept in the component.
  template <typename Use>
  auto WithSizingMedia(const char* sMember, const std::shared_ptr<SensorFluid>& oFluid, double dTempK,
                       double dPressPa, std::string& sCalcInfo,
                       const std::shared_ptr<SensorFluid>& oStandardFluid, Use use);
  // The record as the private models and media take it.
  std::shared_ptr<const SensorRecord> ModelRecord() const;
  // A medium of the fluid registered under the component, calculated at the conditions; the
  // method letters used come back in sCalcInfo.
  std::unique_ptr<clsMedium> NewMedium(const std::shared_ptr<SensorFluid>& oFluid, double dTempK,
                                       double dPressPa, const std::string& sPhase,
                                       std::string& sCalcInfo) const;

  static std::string Source(std::string_view sProcedure);
  KVNDebugDLL::Application& Debug() const;
  // Record values read at each use.
  double RecordDouble(const char* sKey) const;
  std::int32_t SensorCode() const;
  // The formula type of the pair's formula-type record.
  std::int32_t RecordFormulaType() const;
  // The sensor's range method, "lFormulaSensorMinMax".
  std::int32_t RangeMethod() const;
  [[noreturn]] void RaiseUserError(std::int32_t lErr, const std::string& sText) const;

  double GetPropertyTemperature(std::int32_t lProperty, double dTempK) const;
  // The density (normal for a gas, actual for a liquid) and a liquid's viscosity at dTempK and at
  // the inlet pressure, else 1.1 times the outlet pressure; the letters used go into sCalcInfo.
  void CalcFluidProps(double dTempK, double dPress1Pa, double dPress2Pa, double& dDensityKgm3,
                      double& dViscosityPas, std::string& sPhase, std::string& sCalcInfo,
                      SensorFluid& oFluid) const;
  // Error 776 when the sensor does not accept the fluid's phase.
  void CheckPhase(const std::string& sPhase, const std::string& sConditions, const SensorFluid& oFluid) const;
  // Errors 711 to 713 for negative pressures and an inlet below the outlet; -1 is "not given".
  std::string CheckPressures(double dPress1Pa, double dPress2Pa) const;

  // The sought one of inlet pressure, outlet pressure and flow (the one that is -1), by the model
  // of the sensor code.
  void Calculate(double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgs, std::string& sPhase,
                 std::string& sCalcInfo, SensorFluid& oFluid);
  void InitializeCalculation(double dTempK, double dPress1Pa, double dPress2Pa, const double& dFlowKgs,
                             double& dDensityKgm3, double& dViscosityPas, std::string& sPhase,
                             std::string& sCalcInfo, SensorFluid& oFluid) const;
  void CalculateKFactor(double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgs,
                        std::string& sPhase, std::string& sCalcInfo, SensorFluid& oFluid);
  void CalculatePowerLaw(double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgs,
                         std::string& sPhase, std::string& sCalcInfo, SensorFluid& oFluid) const;
  // The public solver members' common steps.
  void Solve(const char* sMember, double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgs,
             std::string& sPhase, std::string& sCalcInfo, SensorFluid& oFluid);

  // The sensor signal of a flow (kg/s) of the medium, and the flow on the rising side of the
  // curve for a signal (user error 707 above its top); the flow at which the curve's quadratic term
  // is the fraction dLinCrit of its linear term. A property the fluid could not give is refused
  // with user error 716 before it enters the curve.
  double GetSignal(const clsMedium& oMedium, double dFlowKgs) const;
  double CalculateSensorFlowKgs(const clsMedium& oMedium, double dSignal) const;
  double CalcMaxFlowSensorKgs(const clsMedium& oMedium, double dLinCrit) const;
  // The standard fluid's maximum sensor flow over the fluid's converted into the standard fluid,
  // for the formula types whose sensor maximum depends on the fluid, else 1; never below 1 with
  // bMinimumOne.
  double CalculateHeavyGasCorrectionFactor(const clsMedium& oMedium, const clsMedium& oStandardMedium,
                                           bool bMinimumOne) const;
  // Whether the sensor's maximum flow under the formula type depends on the fluid (2, 3, 9, 10, 11).
  static bool IsFluidDependentFormulaType(std::int32_t lFormulaType);

  // The range of sensor and restriction for one medium: both flows, the signals at the sensor's
  // ends (-1 where the method gives none), the linearity criterion (0 for the method's own, which
  // comes back) and a signal that caps the sensor's maximum (0 for none).
  void CalculateRangeForSpecifiedMedium(double dRestrictionElements, const clsMedium& oMedium,
                                        const clsMedium& oStandardMedium, const clsMedium& oMediumStd,
                                        double& dMinRange, double& dMaxRange, double& dMinRangeSignal,
                                        double& dMaxRangeSignal, double& dLinCrit, double dSignalLimit) const;
  void GetSensorRange(const clsMedium& oMedium, const clsMedium& oStandardMedium, const clsMedium& oMediumStd,
                      double& dMinSensorFlowKgs, double& dMaxSensorFlowKgs, std::string& sRangeUnit,
                      double& dLinCrit) const;
  void GetRestrictionRange(double dRestrictionElements, const clsMedium& oMedium,
                           const clsMedium& oStandardMedium, double dMinSensorFlowKgs,
                           double dMaxSensorFlowKgs, double& dMinRestrictionFlowKgs,
                           double& dMaxRestrictionFlowKgs) const;
  // The flow at the sensor's smallest usable signal.
  double CalcMinFlowSensorKgs(const clsMedium& oMedium) const;
  // A flow limit of the standard fluid (kg/s) as the same limit of the fluid.
  double ConvertTechLimitKgs(const clsMedium& oMedium, const clsMedium& oStandardMedium,
                             double dLimitKgs) const;
  // The flow through the restriction (kg/s) beside a sensor flow; user error 728 for a sensor flow
  // below 0.
  double GetLFECapacity(double dLFEFactor, const clsMedium& oMedium, double dSensorFlowKgs) const;

  // The heavy-gas correction of a calculation that gives none.
  static constexpr double kNoHeavyGasCorrection = -1.0;
  // A formula type argument that asks for the pair's own.
  static constexpr std::int32_t kRecordFormulaType = -1;
  // Where the standard media are taken: 20 °C and 1 atm.
  static constexpr double kStandardTempK = 293.15;
  static constexpr double kStandardPressPa = 101325.0;

  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<KVNLookupDB::Component> record_;
  double dHeavyGasCorrection_ = 0.0;
};

}  // namespace KVNSensor2
