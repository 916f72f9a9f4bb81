#pragma once
// One control valve (KVNControlValve2.Component): the valve's read-only record of the look-up
// database (type 400, with its orifices and their maximum pressure differences), the flow, Kv,
// orifice, inlet- and outlet-pressure and range calculations for a fluid with their checks, the
// results of its last calculation, the orifice lists and advice, and the pressure-difference
// limits. Only the library's Application makes components. Failures are raised through the
// diagnostics object with "CompCV." and the procedure's name in front of their source.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "db/lookup/component.h"
#include "diagnostics/application.h"
#include "valve/controlvalve2/valve_fluid.h"

namespace KVNControlValve2 {

class Application;

class Component {
 public:
  ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  double dAdvisedOrificeM() const { return dAdvisedOrificeM_; }
  double dKv() const { return dKv_; }
  // The look-up record has no key member, so this raises error 438 as the call on it would.
  std::string sKey() const;
  // The record's item under the key; nothing (and no error) when the record lacks it.
  std::shared_ptr<KVNLookupDB::ComponentData> oData(const automation::Variant& vntDataKey) const;
  std::int32_t lCount() const;
  double dMaxFlowKgs() const { return dMaxFlowKgs_; }
  double dMinFlowKgs() const { return dMinFlowKgs_; }

  // The mass flow through the valve for an orifice diameter (its Kv by the valve's Kv formula);
  // sets dKv and the valve flow range of that Kv.
  double CalculateFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dOrificeM,
                       std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid,
                       bool bLimitToKvMax = false, bool bWarningsBasedOnGauge = false);
  // The Kv the valve needs for a mass flow.
  double CalculateKvUsingFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                              std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid);
  // The Kv of an orifice diameter at the conditions.
  double CalculateKvUsingOrifice(double dTempK, double dPress1Pa, double dPress2Pa, double dOrificeM,
                                 std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid);

  // The orifice diameter a mass flow needs by the valve's Kv formula; dKv keeps the Kv the flow
  // needs, dAdvisedOrificeM the advised orifice, and the valve flow range is that of the advised
  // orifice's Kv.
  double CalculateOrifice(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                          std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid);
  // The inlet pressure at which the valve with this Kv passes the mass flow to the outlet pressure.
  double CalculatePress1(double dTempK, double dPress2Pa, double dKv, double dFlowKgs, std::string& sPhase,
                         std::string& sCalcInfo, ValveFluid& oFluid);
  // The outlet pressure at which the valve with this Kv passes the mass flow from the inlet pressure.
  double CalculatePress2(double dTempK, double dPress1Pa, double dKv, double dFlowKgs, std::string& sPhase,
                         std::string& sCalcInfo, ValveFluid& oFluid);

  // Over the corners of temperature and pressure intervals: the flow range the valve serves at all
  // of them (False, with warning 822, when they have none in common), written to the two outputs
  // given; the largest Kv a flow needs; the largest orifice a flow needs.
  bool CalculateFlowRange(double dTempLoK, double dTempHiK, double dPress1LoPa, double dPress1HiPa,
                          double dPress2LoPa, double dPress2HiPa, double dPressDiffMinPa,
                          double dPressDiffMaxPa, double dOrificeM, std::string& sPhase,
                          std::string& sCalcInfo, ValveFluid& oFluid, bool bWarningsBasedOnGauge = false,
                          double* dMinFlowKgs = nullptr, double* dMaxFlowKgs = nullptr);
  double CalculateKvUsingFlowRange(double dTempLoK, double dTempHiK, double dPress1LoPa, double dPress1HiPa,
                                   double dPress2LoPa, double dPress2HiPa, double dPressDiffMinPa,
                                   double dPressDiffMaxPa, double dFlowKgs, std::string& sPhase,
                                   std::string& sCalcInfo, ValveFluid& oFluid,
                                   bool bWarningsBasedOnGauge = false);
  double CalculateOrificeRange(double dTempLoK, double dTempHiK, double dPress1LoPa, double dPress1HiPa,
                               double dPress2LoPa, double dPress2HiPa, double dPressDiffMinPa,
                               double dPressDiffMaxPa, double dFlowKgs, std::string& sPhase,
                               std::string& sCalcInfo, ValveFluid& oFluid,
                               bool bWarningsBasedOnGauge = false);

  // The listed orifice advised for a diameter: the smallest at least as large (1e-8 m of excess
  // allowed), else the largest.
  double GetAdvisedOrifice(double dOrificeM, const std::string& sPhase);
  // The maximum pressure difference for an orifice diameter; dDeltaPMaxOrificeM receives the
  // advised orifice whose maximum was taken, when one was determined.
  double GetMaxPressureDifference(double dOrificeM, const std::string& sPhase, double& dDeltaPMaxOrificeM);
  double GetMaxPressureDifference(double dOrificeM, const std::string& sPhase);
  // Alerts for inlet and outlet pressure ranges and a pressure-difference range against the
  // valve's minimum and maximum pressure differences.
  void GetMinMaxPressureDifferenceAlerts(double dPress1LoPa, double dPress1HiPa, double dPress2LoPa,
                                         double dPress2HiPa, double dPressDiffMinPa, double dPressDiffMaxPa,
                                         double dOrificeM, std::string& sPhase, bool bWarningsBasedOnGauge,
                                         bool& bAlertPressDiffMin, bool& bAlertPressDiffMin20Percent,
                                         bool& bAlertPressDiffMax, double& dPressDiffMinRequired,
                                         double& dPressDiffMaxAllowed);
  double GetMaximumCurrentA(const std::string& sPhase) const;

 private:
  friend class Application;
  // The tests' way to the private limits that no public member reaches with every argument.
  friend class ComponentTestAccess;
  using Record = KVNLookupDB::Component;

  Component() = default;
  static std::shared_ptr<Component> New();

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                       std::shared_ptr<const Record> record);
  KVNDebugDLL::Application& Debug() const;
  const Record& ValveRecord() const;

  // The calculation frame and the fluid step.
  void InitializeCalculation(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                             std::string& sPhase, std::string& sCalcInfo, std::int32_t& lPhaseIndex,
                             ValveFluid& oFluid);
  void CheckPressures(double dPress1Pa, double dPress2Pa);
  // The two Kv calculations: the frame, the Kv the body gives at the phase index, the checks.
  double CalculateKv(const std::string& sProcedure, double dTempK, double dPress1Pa, double dPress2Pa,
                     double dFlowKgs, double dOrificeM, std::string& sPhase, std::string& sCalcInfo,
                     ValveFluid& oFluid, const std::function<double(std::int32_t)>& kvAtPhase);
  void CalcFluidProps(double dTempK, double dPress1Pa, double dPress2Pa, std::string& sPhase,
                      std::string& sCalcInfo, std::int32_t& lPhaseIndex, ValveFluid& oFluid);
  void CheckPhase(const std::string& sPhase, const std::string& sConditions, ValveFluid& oFluid);

  // The equations, with the fluid properties of the last fluid step; c of the gas equation.
  double GasFactor(double dTempK, double dKv) const;
  double CalcGasFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dKv) const;
  double CalcGasKv(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs) const;
  double CalcLiquidFlow(double dPress1Pa, double dPress2Pa, double dKv) const;
  double CalcLiquidKv(double dPress1Pa, double dPress2Pa, double dFlowKgs) const;
  double GetViscosityFactor(double dViscosityPas) const;
  double LiquidViscosityFactor() const;
  double StageFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dKv,
                   std::int32_t lPhaseIndex) const;
  struct TwoStage {
    double dMiddlePa;
    double dSecondKv;
    double dFirstFlowKgs;
    double dSecondFlowKgs;
  };
  TwoStage TwoStageOf(double dTempK, double dPress1Pa, double dPress2Pa, double dKv,
                      std::int32_t lPhaseIndex) const;
  double FlowForKv(double dTempK, double dPress1Pa, double dPress2Pa, double dKv,
                   std::int32_t lPhaseIndex) const;
  double CalcKvBasedOnOrifice(double dPress1Pa, double dPress2Pa, double dOrificeM, std::int32_t lPhaseIndex,
                              bool bLimitToKvMax);
  double CalcFlowBasedOnKv(double dTempK, double dPress1Pa, double dPress2Pa, double dKv, double dOrificeM,
                           std::int32_t lPhaseIndex, double& dMinimumKv);
  double CalcKvBasedOnFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                           std::int32_t lPhaseIndex);

  // Orifice sizing and the pressure solvers.
  double CalcOrifice(double dKv, std::int32_t lPhaseIndex, double& dAdvisedOrificeM, double& dAdvisedKv);
  double CalcLiquidDeltaP(double dFlowKgs, double dKv) const;
  double CalcPress1(double dTempK, double dPress2Pa, double dKv, double dFlowKgs, std::int32_t lPhaseIndex);
  double GasOutletPressure(double dTempK, double dPress1Pa, double dKv, double dFlowKgs) const;

  // The ranges.
  enum class RangeKind { kFlow, kKv, kOrifice };
  struct Intervals {
    double dTempLoK;
    double dTempHiK;
    double dPress1LoPa;
    double dPress1HiPa;
    double dPress2LoPa;
    double dPress2HiPa;
    double dPressDiffMinPa;
    double dPressDiffMaxPa;
  };
  bool CalculateXRange(RangeKind kind, const Intervals& intervals, double dFlowKgs, double dOrificeM,
                       std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid,
                       bool bWarningsBasedOnGauge);
  void CheckRangeFit(const Intervals& intervals);

  // The checks.
  void Check(double dPress1Pa, double dPress2Pa, double dFlowKgs, double dOrificeM, std::int32_t lPhaseIndex,
             double dKv, double dMinimumKv, bool bCheckFlow, bool bWarningsBasedOnGauge);
  void CheckKvMinMax(double dKv, std::int32_t lPhaseIndex, double dMinimumKv = -1);
  void CheckFlow(double dFlowKgs, double dMinFlowKgs, double dMaxFlowKgs, std::int32_t lPhaseIndex);

  // Orifices.
  void GetListOrifice(std::int32_t lPhaseIndex, std::vector<std::string>& asName,
                      std::vector<double>& adOrificeM);
  double GetAdvisedOrifice_internal(double dOrificeM, std::int32_t lPhaseIndex);
  std::vector<std::shared_ptr<const Record>> GetOrificesRelatedToDeltaPmax();
  static bool HasDeltaPmax(const std::shared_ptr<const Record>& orifice);
  bool IsDataItemAvailable(const std::string& sKey, std::int32_t lPhaseIndex) const;

  // Pressure-difference limits.
  double GetDeltaPMax(double dOrificeM, std::int32_t lPhaseIndex, double& dAdvisedOrificeM);
  double GetDeltaPMin(double dPress1Pa, double dPressDiffPa, double dKv, std::int32_t lPhaseIndex,
                      bool bWarningsBasedOnGauge, bool& bTwentyPercentRule);
  void GetDeltaPMinAlerts(double dPress1Pa, double dPress2LoPa, double dPress2HiPa, double dPressDiffMinPa,
                          std::int32_t lPhaseIndex, bool bWarningsBasedOnGauge, bool& bAlertPressDiffMin,
                          bool& bAlertPressDiffMin20Percent, double& dPressDiffMinRequired);
  double MaximumOfOrifice(double dAdvisedOrificeM);

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<const Record> record_;
  // The orifices with a maximum-pressure-difference record, in the record's order; built on the
  // first request (the record never changes).
  std::optional<std::vector<std::shared_ptr<const Record>>> orificeCache_;
  double dKv_ = -1;
  double dAdvisedOrificeM_ = -1;
  double dMaxFlowKgs_ = -1;
  double dMinFlowKgs_ = -1;
  // The orifice the last orifice range gave.
  double dRangeOrificeM_ = -1;
  // The fluid properties of the last fluid step; whether the liquid's were taken at 1.1 times the
  // outlet pressure for want of an inlet pressure.
  double dNormalDensityKgm3_ = 0;
  double dActualDensityKgm3_ = 0;
  double dViscosityPas_ = 0;
  bool bDensityAtOutlet_ = false;
};

// The text of warning and error 813.
std::string ViscosityTooHighText(double dViscosityPas);

}  // namespace KVNControlValve2
