#pragma once
// Orifice: the control valve of a flow controller seen as one restriction, characterised by its flow
// coefficient Kv (m3/h) or its orifice diameter (m). For the fluid set on it and the inlet and
// outlet pressures it solves for one quantity (inlet or outlet pressure, flow, Kv or diameter), for
// a gas by the Kv relations of the subcritical and the choked regime at the fluid's normal density,
// for a liquid by the incompressible Kv relation at the fluid's density. Inside, temperatures are in
// K, pressures in bar (a) and flows in kg/s; its own unit object converts the caller's units.
// Procedures trace under "Orifice".

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "fluidobject/flow_element.h"
#include "fluidobject/kvn_events.h"
#include "fluidobject/vb_double.h"

namespace framework {
class TextProcedure;
}

namespace Oxal3 {

class Fluid;

class Orifice : public FlowElement {
 public:
  // The numbers of the error record; GetError gives their texts.
  enum ErrorNumber : std::int32_t {
    kNoError = 0,
    kTemperature = 1,
    kPressure1 = 2,
    kPressure2 = 3,
    kSamePressures = 4,
    kDensity = 5,
    kDensityNormal = 6,
    kDensityStandard = 7,  // no check records it
    kKv = 8,
    kUnknown = 9,  // no check records it
  };

  Orifice() : FlowElement("Orif", true) {}

  const std::shared_ptr<Oxal3::Application>& Application() const { return oApplication(); }
  const std::shared_ptr<Fluid>& oFluid() const { return oFluid_; }
  void oFluid(std::shared_ptr<Fluid> oFluid) { oFluid_ = std::move(oFluid); }
  bool bError() const { return bError_; }
  std::int32_t lError() const { return lError_; }
  const std::string& sError() const { return sError_; }
  // The inputs: written by the caller, read only by the calculation.
  void dPress1(double dValue) { dPress1_ = dValue; }
  void sPress1Unit(std::string sValue) { sPress1Unit_ = std::move(sValue); }
  void dPress2(double dValue) { dPress2_ = dValue; }
  void sPress2Unit(std::string sValue) { sPress2Unit_ = std::move(sValue); }
  void dKv(double dValue) { dKv_ = dValue; }
  void dOrifice(double dValue) { dOrifice_ = dValue; }
  void lValveCode(std::int32_t lValue) { lValveCode_ = lValue; }
  void lValveRevisionCode(std::int32_t lValue) { lValveRevisionCode_ = lValue; }
  // The flow regime the last gas solver found; "" until one ran.
  const std::string& sValveState() const { return sValveState_; }

  // Solves for the method's quantity and gives it in the caller's unit: pressures in sPress1Unit
  // or sPress2Unit, flows in the fluid's sFlowUnit, Kv in m3/h, the diameter in m. False when the
  // inputs cannot be converted, a check fails (the error record says which), the quantity was not
  // found, or the method is not one of the ten.
  bool Calculate(CalculationMethod cmMethod, double& rdValue);

  // Inside the component.
  // Records the error unless one is recorded already: number 4 when dValue equals dCompare, any
  // other number when dValue is not above 0.
  void SetError(double dValue, std::int32_t lNumber, double dCompare = 0);
  // The inputs in base units, then the method's solver on them.
  bool PrivateCalculate(std::int32_t lMethod, double& rdValue);
  // The fluid's temperature and flow and both pressures into K, kg/s and bar (a), each step only
  // while sError is empty; a failed conversion leaves its text there.
  bool SetInputValues(std::string& sError);
  // The solvers: each records its first failing check and gives -1 and False, or a run-time
  // failure of its relation with -1 and False and no error number.
  bool bGasPinUseKv(double dTempK, double dPress2Bara, double dFlowKgs, double dKv, double& rdResult);
  bool bGasPoutUseKv(double dTempK, double dPress1Bara, double dFlowKgs, double dKv, double& rdResult);
  bool bGasFlowUseKv(double dTempK, double dPress1Bara, double dPress2Bara, double dKv, double& rdResult);
  bool bGasKvUsePinPoutFlow(double dTempK, double dPress1Bara, double dPress2Bara, double dFlowKgs,
                            double& rdResult);
  bool bLiqPinUseKv(double dPress2Bara, double dFlowKgs, double dKv, double& rdResult);
  bool bLiqPoutUseKv(double dPress1Bara, double dFlowKgs, double dKv, double& rdResult);
  bool bLiqFlowUseKv(double dPress1Bara, double dPress2Bara, double dKv, double& rdResult);
  bool bLiqKvUsePinPoutFlow(double dPress1Bara, double dPress2Bara, double dFlowKgs, double& rdResult);
  bool bOrificeUseKv(double dKv, double& rdResult);
  bool bKvUseOrifice(double dOrifice, double& rdResult);
  // The fluid's density at normal conditions (kg/m3); 0 when the fluid cannot answer.
  void GetRhoNormal(double& rdDensity);
  // The fluid's density (kg/m3) in its phase at the given conditions, its own density conditions
  // put back whatever happened; -1 when no positive density can be had.
  void GetRho(double dDensityTemp, const std::string& sDensityTempUnit, double dDensityPress,
              const std::string& sDensityPressUnit, double& rdDensity);
  static std::string GetError(std::int32_t lNumber);

 private:
  struct Check {
    double dValue;
    ErrorNumber lNumber;
    double dCompare = 0;
  };
  static bool Fails(double dValue, std::int32_t lNumber, double dCompare);
  // The common frame of the solvers: the checks, then the relation.
  bool Solve(const framework::TextProcedure& procedure, std::initializer_list<Check> checks, double& rdResult,
             const std::function<double()>& relation);
  double NormalDensity();
  // The gas's normal volume flow (m3/h) per unit of Kv in the regime of the two pressures, which
  // it names in sValveState.
  VbDouble GasNormalFlowPerKv(double dRhoN, double dTempK, double dPress1Bara, double dPress2Bara);
  // The liquid's density at its own temperature and the pressure in bar (a).
  double LiquidDensityAt(double dPressBara);
  bool CalculateValue(CalculationMethod cmMethod, double& dValue);
  // A pressure found in bar (a) into the caller's unit; one not above 0 was not found.
  bool PressureOut(const std::string& sUnit, double& dValue);
  Unit& OwnUnit() const;

  std::shared_ptr<Fluid> oFluid_;
  double dPress1_ = 0;
  std::string sPress1Unit_;
  double dPress2_ = 0;
  std::string sPress2Unit_;
  double dKv_ = 0;
  double dOrifice_ = 0;
  std::int32_t lValveCode_ = 0;
  std::int32_t lValveRevisionCode_ = 0;
  bool bError_ = false;
  std::int32_t lError_ = 0;
  std::string sError_;
  std::string sValveState_;
  double dTempK_ = 0;
  double dFlowKgs_ = 0;
  double dPress1Bara_ = 0;
  double dPress2Bara_ = 0;
};

}  // namespace Oxal3
