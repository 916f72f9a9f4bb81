#pragma once
// FlowConversion: converts a flow of one fluid into the flow of another that the conversion formula
// of the sensor and restriction pair assigns to it (formula types 0 to 18), and reports three pairs
// of factors between the two flows: mass flow, normal-volume flow (gases) and each fluid's own flow
// unit. The sensor and restriction are found by key in the component's collections on every use.
// Every flow inside is a mass flow in kg/s; heat capacities come as the fluid's getters give them
// (kcal/(kg K) for the gas getters, kJ/(kg K) for the liquid ones).

#include <cstdint>
#include <memory>
#include <string>

#include "automation/object_ref.h"
#include "fluidobject/flow_element.h"
#include "fluidobject/interfaces/flow_conversion.h"

namespace KVNFlowConversion {
class Application;
}

namespace Oxal3 {

class Fluid;
class Restriction;
class Sensor;
class Unit;

class FlowConversion : public FlowElement, public FluidObject::FlowConversion {
 public:
  // The six fluid properties, the restriction value and the from fluid's mass flow a formula takes.
  struct FormulaArguments {
    double dHeatCapFrom = 0;
    double dHeatCapTo = 0;
    double dViscoFrom = 0;
    double dViscoTo = 0;
    double dThermCondFrom = 0;
    double dThermCondTo = 0;
    double dRestrValue = 0;
    double dMassFlow = 0;
    // The heat capacities are the gas getters' kcal/(kg K), else the liquid getters' kJ/(kg K).
    bool bGasProperties = true;
  };
  using Formula = std::int16_t (FlowConversion::*)(const FormulaArguments& args, double& dNewFlow);

  FlowConversion() : FlowElement("FlowC", true) {}
  ~FlowConversion() override;
  FlowConversion(const FlowConversion&) = delete;
  FlowConversion& operator=(const FlowConversion&) = delete;

  // Registers the object and starts its formula-type catalogue below it in the object tree.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);

  const std::string& sID() const override { return Element::sID(); }
  void sSensorID(std::string sValue) override { sSensorID_ = std::move(sValue); }
  void sRestrictionID(std::string sValue) override { sRestrictionID_ = std::move(sValue); }
  double dSpecifiedFactor() const override { return dSpecifiedFactor_; }
  void dSpecifiedFactor(double dValue) override { dSpecifiedFactor_ = dValue; }
  std::int32_t lFormulaType() const override { return lFormulaType_; }
  void lFormulaType(std::int32_t lValue) override { lFormulaType_ = lValue; }
  double dNormFlow() const override { return dNormFlow_; }
  void dNormFlow(double dValue) override { dNormFlow_ = dValue; }
  std::int32_t lNxP() const override { return lNxP_; }
  void lNxP(std::int32_t lValue) override { lNxP_ = lValue; }
  double dRestrMeas() const override { return dRestrMeas_; }
  void dRestrMeas(double dValue) override { dRestrMeas_ = dValue; }
  bool bUseRestrMeas() const override { return bUseRestrMeas_; }
  void bUseRestrMeas(bool bValue) override { bUseRestrMeas_ = bValue; }
  // Only the older component's flow conversions have it: error 438.
  void dR1conversion(double dValue) override;

  // Error 13 for a fluid of another component.
  void SetFluids(std::shared_ptr<FluidObject::Fluid> oFluidFrom,
                 std::shared_ptr<FluidObject::Fluid> oFluidTo) override;
  // Late-bound callers: an object that is not a Fluid is refused with error 13 (Type mismatch).
  void SetFluids(const automation::ObjectRef& oFluidFrom, const automation::ObjectRef& oFluidTo);
  // Whether both fluids carry what the formula type needs; sError gets the reasons, the from
  // fluid's first, or "No error occured".
  bool FluidProperties3FOK(std::string& sError) override;
  // The to fluid's mass flow (kg/s) for a flow of the from fluid in sFlowUnit (its own flow in its
  // own unit when dFlow is -1 or the unit empty); -1 with the six factors 0 when it fails.
  double Convert(double dFlow = -1, const std::string& sFlowUnit = "") override;

  double dMassFactor() const override { return dMassFactor_; }
  double dConvFactor() const override { return dConvFactor_; }
  double dFlowFactor() const override { return dFlowFactor_; }
  double dMassFactorCorrect() const override { return dMassFactorCorrect_; }
  double dConvFactorCorrect() const override { return dConvFactorCorrect_; }
  double dFlowFactorCorrect() const override { return dFlowFactorCorrect_; }
  // The factor as "%#.4G" with the machine's decimal separator, "#NA" when it is not above 0.
  std::string sPelorixMassFactor() const;
  std::string sPelorixConvFactor() const;
  std::string sPelorixFlowFactor() const;

  // Inside the component: the dispatch to the formula of a type, the texts of its error numbers,
  // and the sensor tube's heat model (W) that the iterative formula evaluates. bGasProperties: the
  // heat capacity is in the gas getters' kcal/(kg K), else in kJ/(kg K).
  std::int16_t ConvertFlow(std::int32_t lFormulaType, FormulaArguments args, double& dNewFlow);
  static std::string GetErrorText(std::int16_t n);
  static void GetPi(double& dPi);
  static void TanH(double x, double& dResult);
  std::string CalcSensorModelFlow(double dHeatCap, double dVisco, double dThermCond, double dMassFlow,
                                  bool bGasProperties, std::int16_t& iError, double& dModelHeat);

  // The sensor and the restriction the keys name, from the component's collections.
  Sensor& OwnSensor() const;
  Restriction& OwnRestriction() const;

  // The formulas.
  std::int16_t FormulaType0(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType1(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType2(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType3(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType4(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType5(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType6(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType8(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType9(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType10(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType11(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType14(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType15(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType7(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType12(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType13(const FormulaArguments& args, double& dNewFlow);
  std::int16_t FormulaType16(const FormulaArguments& args, double& dNewFlow);

 private:
  bool FluidProperties(Fluid& oFluid, std::string& sText);
  std::string CalcConvFactor(double dFlowFrom, double dFlowTo);
  std::string CalcFlowFactor(double dFlowFrom, double dFlowTo, const std::string& sFlowUnit);
  // Kg/s into the unit with the fluid, the fluid's density conditions kept whatever happens.
  std::string FromKgs(const std::string& sUnit, double& dFlow, const std::shared_ptr<Fluid>& oFluid);
  void ClearFactors();
  Unit& OwnUnit() const;
  // The sensor's heater offset handed to a fluid where it differs.
  void PushDeltaT(const Sensor& oSensor, Fluid& oFluid) const;

  std::shared_ptr<KVNFlowConversion::Application> oFlowConversionCatalogue_;
  std::shared_ptr<Fluid> oFluidFrom_;
  std::shared_ptr<Fluid> oFluidTo_;
  std::string sSensorID_;
  std::string sRestrictionID_;
  std::int32_t lFormulaType_ = 0;
  std::int32_t lNxP_ = 0;
  double dRestrMeas_ = 0;
  bool bUseRestrMeas_ = false;
  double dNormFlow_ = 0;
  double dSpecifiedFactor_ = 0;
  bool bFromSpecifiedFactorUsed_ = false;
  double dMassFactor_ = 0;
  double dConvFactor_ = 0;
  double dFlowFactor_ = 0;
  double dMassFactorCorrect_ = 0;
  double dConvFactorCorrect_ = 0;
  double dFlowFactorCorrect_ = 0;
};

}  // namespace Oxal3
