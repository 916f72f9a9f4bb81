#pragma once
// One valve of the older control valve model (KVNControlValve.Component) around its record of the
// valve-assembly catalogue: the mass flow for an orifice, the Kv for a flow or an orifice, the
// orifice for a flow and the inlet pressure for a Kv and a flow, of a fluid of the record-style
// fluid facade. Units: K, Pa absolute, Pa for differences, kg/s, m, kg/m3, Pa s; -1 marks a value
// not given or not calculated. Every member returns its error text ("" on success). Warnings are
// texts joined by CR LF: blocking ones in sWarning (a calculation goes on only while it is empty,
// and one passed in stops it), ignorable ones in sIgnorableWarning, which drops repeats and takes
// nothing once a blocking one is held. sCalcInfo holds the method letters of the fluid facade; the
// valve reads and writes letter 3 (viscosity), 5 (density) and 7 (density at normal conditions).

#include <cstdint>
#include <memory>
#include <string>

#include "automation/runtime_error.h"
#include "automation/variant.h"
#include "catalogues/records/component_data.h"
#include "diagnostics/application.h"
#include "fluid/facade/component.h"
#include "framework/text_procedure.h"
#include "valve/valveassy/application.h"
#include "valve/valveassy/component.h"

namespace KVNControlValve {

class Application;

class Component {
 public:
  ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  double dAdvisedOrifice() const { return dAdvisedOrifice_; }
  double dKv() const { return dKv_; }
  std::string sKey() const;
  // The record's item of the key; nothing (and no error) when the record lacks it.
  std::shared_ptr<catalogues::ComponentData> oData(const automation::Variant& vntDataKey) const;
  std::int32_t lCount() const;
  double dMaxFlowKgs() const { return dMaxFlowKgs_; }
  double dMinFlowKgs() const { return dMinFlowKgs_; }

  // The mass flow through the valve with the orifice (its Kv by the Kv formula, at most dKvMax);
  // an orifice of 0 is taken as the smallest one, dD1Min, and handed back.
  std::string CalculateFlow(double dTempK, double dPress1Pa, double dPress2Pa, double& dOrificeMtr,
                            std::string& sCalcInfo, KVNFluid::Component* oFluid, double& dFlowValveKgs,
                            std::string& sWarning, std::string* sIgnorableWarning = nullptr);
  // The orifice the flow needs, the advised orifice (dAdvisedOrifice), and the flow range of the
  // advised orifice's Kv.
  std::string CalculateOrifice(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgS,
                               std::string& sCalcInfo, KVNFluid::Component* oFluid, double& dOrificeMtr,
                               std::string& sWarning, std::string* sIgnorableWarning = nullptr);
  std::string CalculateKvUsingFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgS,
                                   std::string& sCalcInfo, KVNFluid::Component* oFluid, double& dKv,
                                   std::string& sWarning, std::string* sIgnorableWarning = nullptr);
  // The inlet pressure at which the valve with the Kv passes the flow to the outlet pressure.
  std::string CalculatePress1(double dTempK, double dPress2Pa, double dKv, double dFlowKgS,
                              std::string& sCalcInfo, KVNFluid::Component* oFluid, double& dPress1Pa,
                              std::string& sWarning, std::string* sIgnorableWarning = nullptr);
  // The Kv of the orifice, not limited to dKvMax.
  std::string CalculateKvUsingOrifice(double dTempK, double dPress1Pa, double dPress2Pa, double dOrificeMtr,
                                      std::string& sCalcInfo, KVNFluid::Component* oFluid, double& dKv,
                                      std::string& sWarning, std::string* sIgnorableWarning = nullptr);

 private:
  friend class Application;
  Component() = default;

  void InitComponent(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                     std::shared_ptr<KVNValveAssy::Application> oValveAssyApp,
                     std::shared_ptr<KVNValveAssy::Component> oValveAssy);

  // One traced procedure: a run-time error of the body becomes its error text.
  template <typename Body>
  std::string Procedure(const char* sModule, const char* sName, Body&& body) {
    framework::TextProcedure procedure(oDebug_.get(), sModule, sName);
    std::string sText;
    framework::Step(
        sText, [&] { body(sText); },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
    return sText;
  }

  // Level 1 blocks and is always appended; level 2 is kept once, and only while nothing blocks.
  void StoreWarning(int lLevel, std::string& sWarning, std::string& sIgnorableWarning,
                    const std::string& sText) const;

  // The calculation frame.
  std::string InitializeCalculation(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                                    std::string& sCalcInfo, KVNFluid::Component* oFluid,
                                    std::string& sWarning, std::string& sIgnorableWarning,
                                    double& dOrificeMtr);
  std::string CheckPressures(double dPress1Pa, double dPress2Pa, std::string& sWarning,
                             std::string& sIgnorableWarning, double& dOrificeMtr);
  std::string CalcFluidProps(double dTempK, double dPress1Pa, double dPress2Pa, std::string& sCalcInfo,
                             KVNFluid::Component* oFluid, std::string& sWarning,
                             std::string& sIgnorableWarning);
  // One property of the facade with the method letter at its position of sCalcInfo.
  std::string FluidProperty(bool bViscosity, double dTempK, double dPressPa, std::string& sCalcInfo,
                            std::size_t lLetter, KVNFluid::Component& oFluid, std::string& sPhase,
                            double& dValue) const;
  void CheckPhase(const std::string& sErrorText, const std::string& sPhase, const std::string& sConditions,
                  const KVNFluid::Component& oFluid, std::string& sWarning,
                  std::string& sIgnorableWarning) const;
  void CheckKvMinMax(double dKvMin, double dKvMax, std::string& sWarning,
                     std::string& sIgnorableWarning) const;
  std::string CheckFlow(double dFlowKgs, double dMinFlowKgs, double dMaxFlowKgs, std::string& sWarning,
                        std::string& sIgnorableWarning);

  // The formulas.
  std::string CalcKvBasedOnOrifice(double dPress1Pa, double dPress2Pa, double dOrificeMtr, double& dKv,
                                   bool bLimitToKvMax, std::string& sWarning, std::string& sIgnorableWarning);
  std::string CalcFlowBasedOnKv(double dTempK, double dPress1Pa, double dPress2Pa, double dKv,
                                double dOrificeMtr, double& dFlowKgs, std::string& sWarning,
                                std::string& sIgnorableWarning);
  std::string CalcKvBasedOnFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                                double& dKv, std::string& sWarning, std::string& sIgnorableWarning);
  std::string CalcOrifice(double dKv, double& dOrificeMtr, double& dAdvised, double& dAdvisedKv,
                          std::string& sWarning, std::string& sIgnorableWarning);
  std::string CalcPress1(double dTempK, double dPress2Pa, double dKv, double dFlowKgs, double& dPress1Pa,
                         std::string& sWarning, std::string& sIgnorableWarning);
  // The liquid flow is this factor times what the equation gives (1 up to 0.01 Pa s).
  double ViscosityFlowFactor() const;

  const KVNValveAssy::Component& Record() const;
  double RecordDouble(const char* sKey) const;
  std::int32_t RecordLong(const char* sKey) const;
  std::string RecordText(const char* sKey) const;

  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<KVNValveAssy::Application> oValveAssyApp_;
  std::shared_ptr<KVNValveAssy::Component> oValveAssy_;
  double dKv_ = -1;
  double dAdvisedOrifice_ = -1;
  double dMaxFlowKgs_ = -1;
  double dMinFlowKgs_ = -1;
  // The lower pressure difference the last pressure check set.
  double dDeltaPMinPa_ = 0;
  // The fluid properties of the last fluid step; whether the liquid's were taken at 1.1 times the
  // outlet pressure for want of an inlet pressure.
  double dNormalDensityKgm3_ = 0;
  double dDensityKgm3_ = 0;
  double dViscosityPas_ = 0;
  bool bDensityAtOutlet_ = false;
};

}  // namespace KVNControlValve
