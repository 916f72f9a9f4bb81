#pragma once
// The classic sensor component (KVNSensor.Component): one sensor of a code and revision around its
// record of the sensor catalogue. For one fluid at one temperature it computes any one of the inlet
// pressure, the outlet pressure and the mass flow from the other two (gas: the K0 model, cubic in
// the inlet pressure; liquid: the K1/K2 pressure-drop model), checks the flow against the stored
// range, and hands the temperature-compensation, probe and maximum-flow questions to the library's
// other classes. Units: K, Pa absolute, kg/s. Every member returns its error text (empty on success);
// warnings that stop a calculation replace sWarning, ignorable ones are collected in
// sIgnorableWarning (joined with CR LF) while sWarning is empty; both are logged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "diagnostics/application.h"
#include "sensor/catalogue/application.h"
#include "sensor/catalogue/component.h"
#include "sensor/classic/fluid.h"

namespace KVNSensor {

class Application;
class clsKX_SensorConstTable;
class clsMedium;

class Component {
 public:
  ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  std::string sKey() const;
  // The record's item of the key; a key the record lacks gets a default item (with a warning).
  std::shared_ptr<catalogues::ComponentData> oData(const automation::Variant& vntDataKey) const;
  std::int32_t lCount() const;

  // The result argument is set to -1 first and keeps it when the calculation fails.
  std::string CalculateFlow(double dTempK, double dPress1Pa, double dPress2Pa, std::string& sCalcInfo,
                            Fluid* oFluid, double& dFlowKgS, std::string& sWarning,
                            std::string* sIgnorableWarning = nullptr);
  std::string CalculatePress1(double dTempK, double dPress2Pa, double dFlowKgS, std::string& sCalcInfo,
                              Fluid* oFluid, double& dPress1Pa, std::string& sWarning,
                              std::string* sIgnorableWarning = nullptr);
  std::string CalculatePress2(double dTempK, double dPress1Pa, double dFlowKgS, std::string& sCalcInfo,
                              Fluid* oFluid, double& dPress2Pa, std::string& sWarning,
                              std::string* sIgnorableWarning = nullptr);

  // The potentiometer setting of the temperature compensation for the fluid; the tables are
  // resampled in place.
  std::string CalculateTemperatureCompensation(Fluid* oFluid, std::vector<double>& adTemp, double dPress,
                                               std::vector<double>& adRheater, std::vector<double>& adRsensor,
                                               double& dResult);
  // -1 in dDeltaTh (and no error text) when it cannot be computed.
  std::string CalculateDeltaTh(std::vector<double>& adTemp, std::vector<double>& adRsensor,
                               std::vector<double>& adRheater, double dDigPotValue, double dTemperature,
                               double& dDeltaTh);
  // The span factor and factor A of a probe's curve from its look-up table (signals adLutX, flows
  // adLutY in kg/s, the first at no flow) for the fluid at dPressPa and dTempK with the heater
  // dDeltaTh above it; a dDeltaTh of -1 or less leaves both outputs as they are.
  std::string CalculateSpanAndFactor(std::int32_t lRestrictionCode, const std::vector<double>& adLutX,
                                     const std::vector<double>& adLutY, double dDeltaTh, Fluid* oFluid,
                                     double dPressPa, double dTempK, double dRestrictionLength,
                                     double& dSpanF, double& dFactorA);
  // The probe's signal at the flow dDesiredFlow (kg/s, left as it is).
  std::string CalculateSignal(std::int32_t lRestrictionCode, Fluid* oFluid, double dPressPa, double dTempK,
                              double dDeltaTh, double dSpanF, double dFactorA, double dRestrictionLength,
                              double& dDesiredFlow, double& dSignalValue);
  // The probe's maximum flow of the fluid (-1 where the table has none) and its unit.
  std::string GetMaxFlow(std::int32_t lRestrictionCode, const std::string& sFluidName, double& dMaxFlow,
                         std::string& sFlowUnit);

 private:
  friend class Application;
  Component() = default;

  // Keeps the diagnostics object, the catalogue and the record; registers as "oSens".
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                       std::shared_ptr<KVNSensorDB::Application> oCatalogue,
                       std::shared_ptr<KVNSensorDB::Component> oRecord);

  // One run of the solver: the quantity given as -1 is computed.
  struct SolverState;
  std::string Calculate(double dTempK, double& dPress1Pa, double& dPress2Pa, double& dFlowKgS,
                        std::string& sCalcInfo, Fluid* oFluid, std::string& sWarning,
                        std::string& sIgnorableWarning);
  std::string GasModel(double dTempK, double& dPress2Pa, double& dFlowKgS, SolverState& state);
  std::string LiquidModel(double& dPress2Pa, double& dFlowKgS, SolverState& state);
  // Moves the sought inlet pressure one pass on; clears the search when the flow is met.
  void NextInletPressure(double& dPress1Pa, double dPress2Pa, double dFlowKgS, SolverState& state) const;
  void CheckFlowRange(double dFlowKgS, std::string& sWarning, std::string& sIgnorableWarning) const;

  std::string InitializeCalculation(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgS,
                                    SolverState& state, std::string& sCalcInfo, Fluid* oFluid);
  std::string CheckPressures(double dPress1Pa, double dPress2Pa, std::string& sWarning,
                             std::string& sIgnorableWarning) const;
  std::string CalcFluidProps(double dTempK, double dPress1Pa, double dPress2Pa, SolverState& state,
                             std::string& sCalcInfo, Fluid* oFluid) const;
  // Level 1 replaces the warning; level 2 is collected as ignorable while there is no warning.
  void ReportWarning(std::int32_t lLevel, std::string& sWarning, std::string& sIgnorableWarning,
                     const std::string& sText) const;

  // The probe's flow cross-section: of its inner tube for the Zelvo lines, else of the channel.
  double FlowArea(double dRestrictionLength) const;
  std::string CalcPheaterCustomFlow(std::int32_t lRestrictionCode, Fluid* oFluid, double dPressPa,
                                    double dTempK, double dDeltaTh, double dSpanF, double dFactorA,
                                    double dRestrictionLength, double dFlow, double& dPower);
  std::string CalcHeaterPower(std::int32_t lRestrictionCode, const clsMedium& oMedium, double dVelocity,
                              double dDeltaT, double& dPower);
  // From the constant table at revision 0 (oTable, or one made for it), the over-temperature at
  // revision 1.
  std::string GetFactorB(std::int32_t lRestrictionCode, double& dFactorB, clsKX_SensorConstTable* oTable,
                         double dDeltaTh);

  double RecordDouble(const char* sKey) const;
  std::int32_t RecordLong(const char* sKey) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNSensorDB::Application> oCatalogue_;
  std::shared_ptr<KVNSensorDB::Component> oRecord_;
};

}  // namespace KVNSensor
