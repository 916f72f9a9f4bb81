#pragma once
// The physics layer of the conversion service (clsCalculations): it chooses the fluid-object
// component by the calculation-method letters, makes its fluids, sensors, restrictions, flow
// conversion and unit object and the model components, loads them for a conversion and answers
// the orchestrator's physics questions. Every member returning a String follows the service's
// error style: a frame "clsCalculations" with the member's name, "" or the error text.

#include <cstdint>
#include <memory>
#include <string>

#include "conversion/cls_calculations.h"

namespace FluidObject {
class Factory;
}
namespace framework {
class TextProcedure;
}
namespace KVNControlValve2 {
class Application;
class Component;
}  // namespace KVNControlValve2
namespace KVNFluid {
class Application;
}
namespace KVNMath {
class Application;
}
namespace KVNSensor {
class Application;
}
namespace KVNSensor2 {
class Application;
}
namespace KVNUnit3 {
class Application;
}

namespace KVNMultiFluidDLL {

class Calculations final : public clsCalculations {
 public:
  static constexpr const char* kModule = "clsCalculations";

  Calculations() = default;
  // UnloadMe, then the end of the object in the tree.
  ~Calculations() override;
  Calculations(const Calculations&) = delete;
  Calculations& operator=(const Calculations&) = delete;

  // Loading.
  std::string SetDeltaTBooleans(std::shared_ptr<KVNDataClassic::Data>& oData) override;
  std::string GetSensorHeating(std::int32_t lSensorCode, std::int32_t lSensorRev,
                               Oxal3::SensorHeating& heating, std::string& sSensorName) override;

  // The fields; none before CreateOxalObjects made them.
  FactoryRef oOxal() const override { return oOxal_; }
  FluidRef oFluidFrom() const override { return oFluidFrom_; }
  FluidRef oFluidTo() const override { return oFluidTo_; }
  KVNFluidRef oKVNFluidFrom() const override { return oKVNFluidFrom_; }
  KVNFluidRef oKVNFluidTo() const override { return oKVNFluidTo_; }
  std::shared_ptr<KVNUnit3::Application> oKVNUnit3App() const override { return oKVNUnit3App_; }
  std::shared_ptr<KVNMath::Application> oKVNMath() const override { return oKVNMath_; }
  SensorRef oSensor() const override { return oSensor_; }
  RestrictionRef oRestriction() const override { return oRestriction_; }
  void oSensor(SensorRef oSensor) { oSensor_ = std::move(oSensor); }
  SensorRef oSensorRange() const { return oSensorRange_; }
  void oSensorRange(SensorRef oSensorRange) { oSensorRange_ = std::move(oSensorRange); }
  void oRestriction(RestrictionRef oRestriction) { oRestriction_ = std::move(oRestriction); }
  RestrictionRef oRestrictionRange() const { return oRestrictionRange_; }
  UnitRef oUnit() const override { return oUnit_; }
  FlowConversionRef oFlowConv() const override { return oFlowConv_; }
  PolynomialRef oPolynomial() const override { return oPolynomial_; }
  const std::shared_ptr<clsLinearisation>& oParent() const { return oParent_; }
  void oParent(std::shared_ptr<clsLinearisation> oParent) override { oParent_ = std::move(oParent); }
  const std::string& sCalcInfo() const { return sCalcInfo_; }

  // Creation and release.
  // Keeps the diagnostics object and registers in its object tree (key "clsCalc").
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override;
  // Oxal2.Application for "F" without "D", Oxal3.Application for "D" without "F" (upper-cased);
  // the same string again with a component present keeps its objects and adds missing model
  // components only.
  std::string CreateOxalObjects(const std::string& sInfo) override;
  std::string SetOxalObjects(std::string& sWarning) override;
  // Hands every object back to its factory, each step attempted; always "".
  std::string TerminateOxalObjects();

  // Capacities, measure-point results and the release.
  std::string DetermineValveCapacity(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                     const KVNFluidRef& oKVNFluid, double dOrificeMm, double& dMinFlowKgs,
                                     double& dMaxFlowKgs, std::string& sWarning,
                                     std::string& sIgnorableWarning) override;
  std::string DetermineLUTCapacity(const FluidSetRef& oFluidset, const FluidRef& oFluid, double& dMinFlow,
                                   double& dMaxFlow, std::string& sWarning) override;
  std::string DetermineFluidCapacities(const FluidRef& oFluidFrom, const FluidRef& oFluidTo, double& dMinFlow,
                                       double& dMaxFlow, double& dMinSignalFromV, double& dMaxSignalFromV,
                                       double& dMinSignalToV, double& dMaxSignalToV) override;
  std::string SetAdaptiveS0R1Constants() override;
  std::string SetNormalisedMassFlow(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                    std::string& sWarning) override;
  std::string CalculateFullscaleDeviation(
      const std::shared_ptr<KVNDataClassic::InstrData>& oInstrData, const FluidSetRef& oFluidset,
      const std::shared_ptr<KVNDataClassic::CalData>& oCalData,
      const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePoint) override;
  // Releases the objects and oParent; always "".
  std::string UnloadMe() override;

  // Property copies between a fluidset and a Fluid or a fluid component.
  std::string CopyPhysicalFluidPropertiesFluid2Fluidset(const FluidRef& oFluid, const FluidSetRef& oFluidset,
                                                        std::string& sWarning) override;
  std::string CopyPhysicalFluidPropertiesFluidset2Fluid(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                                        std::string& sWarning) override;
  std::string CopyPhysicalFluidPropertiesFluidset2KVNFluid(const FluidSetRef& oFluidset,
                                                           const KVNFluidRef& oKVNFluid,
                                                           std::string& sWarning) override;

  // Fluid information and the reference conversions.
  // "g" or "l"; no frame: a failure reaches the caller.
  std::string GetPhaseString(const FluidSetRef& oFluidset) override;
  std::string CheckFluidInfo(const FluidSetRef& oFluidset, std::string& sWarning) override;
  std::string ConvertRef2CustFlow(double dRefFlow, const std::string& sRefFlowUnit, double& dCustFlowKgs,
                                  double& dCustFlow, double& dMassFactor) override;
  std::string ConvertRef2CustPress(double dRefPress, const std::string& sRefPressUnit, double& dCustPressBara,
                                   double& dCustPress) override;
  std::string ConvertCust2RefFlow(double dCustFlow, const std::string& sCustFlowUnit,
                                  double& dRefFlowKgs) override;
  void SetFullScaleCapacity(double dFullScaleCapacity) override { dFullScaleCapacity_ = dFullScaleCapacity; }
  double dFullScaleCapacity() const { return dFullScaleCapacity_; }
  std::string ConvertTemp2Temp(double dTempFrom, const std::string& sTempUnitFrom, double& dTempTo,
                               const std::string& sTempUnitTo) override;
  // Valve and controller, and the measured restriction.
  // The valve model of the instrument for a fluidset: its temperature (K), inlet and outlet
  // pressure (Pa (a)) and property letters, a density or viscosity the fluid component lacks
  // specified from the Fluid and its letter set to "S" in sInfo. Shared by the valve capacity and
  // the pre-pressure.
  std::string InitializeControlValve(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                     const KVNFluidRef& oKVNFluid,
                                     std::shared_ptr<KVNControlValve2::Component>& oControlValve,
                                     double& dTempK, double& dPupPa, double& dPdownPa, std::string& sInfo,
                                     std::string& sWarning);
  std::string CalculateKp(const FluidSetRef& oFluidset, const FluidRef& oFluid, const KVNFluidRef& oKVNFluid,
                          double dPIDTi, double dOrifice, std::string& sIgnorableWarning) override;
  std::string CalculatePrePressureForControllerOptimization(std::int32_t lFluidNrFrom,
                                                            std::int32_t lFluidNrTo, std::string& sWarning,
                                                            std::string& sIgnorableWarning) override;
  std::string CalculateTemperatureCompensation(double& dDigPotValue, std::string& sWarning) override;
  // The measured restriction in the restriction and the flow conversion: off when bForceNxP is
  // True or the instrument has none, else on with the instrument's value where a model holds none.
  std::string SetRestr(bool bForceNxP) override;
  std::string SetMeasuredRestriction(const std::shared_ptr<KVNDataClassic::InstrData>& oInstrData,
                                     const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                     std::string& sWarning, std::int32_t lAllowedDeviation) override;

  // Loading one Fluid.
  std::string SetFluidProperties(const std::string& sFluidName, const std::string& sMixInfo,
                                 const FluidSetRef& oFluidset, const SensorRef& oSensor, FluidRef& oFluid,
                                 std::string& sWarning) override;
  // True when the component's name contains "Oxal3"; error 91 before CreateOxalObjects.
  bool IsOxal3() const override;
  // The split of a total flow between the sensor and the bypass elements.
  std::string CalculateSensorCapacity(const RestrictionRef& oRestriction, const FluidRef& oFluid,
                                      double& dFlowKgs, double dRestriction, double& dSensorFlowKgs,
                                      double& dShareKgs) override;

 private:
  // The fluid takes the sensor record's temperature rise and delta-T letters (the older
  // component's sensor type on that component).
  std::string SetFluidDeltaT(const FluidRef& oFluid, const SensorRef& oSensor);
  // The delta-T flags of an instrument or reference record from its classic sensor record.
  template <typename Record>
  std::string SetDeltaTBooleansForSensor(Record& record);
  // One fluid's range through the range sensor and the range restriction, in the sensor's range
  // unit (a range in g/h in kg/s), and the sensor signals at its ends; a signal limit above 0
  // caps the maximum at the flow of that signal; a criterion of 0 lets the sensor choose.
  std::string CalculateFluidCapacity(const FluidRef& oFluid, double& dMinFlowKgs, double& dMaxFlowKgs,
                                     std::string& sRangeUnit, double& dMinSignalV, double& dMaxSignalV,
                                     double dSignalLimitV, double& dLinCrit);
  // Makes the classic sensor component once.
  std::string CreateKVNSensor();
  // Steps 3 to 7 of the creation: the component of the chosen name and its eight objects.
  void CreateComponentObjects(const framework::TextProcedure& procedure, const std::string& sComponent,
                              std::string& sText);
  // Step 8: each model component not made yet.
  void CreateModelComponents(const framework::TextProcedure& procedure, std::string& sText);
  // °C to K and bar (a) to Pa (a), in place, through the unit object.
  std::string ConvertTempCAndPressBaraToSI(double& dTemp, double& dPress);
  // The pressure the instrument measures at (bar (a)): the fluidset's dPup when the instrument
  // measures at P1, else its dPdown.
  double MeasuringPressureBara(const KVNDataClassic::FluidSet& fluidSet) const;
  // The instrument data object of the orchestrator's working set; error 91 without one.
  KVNDataClassic::Data& WorkingData() const;

  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<FluidObject::Factory> oOxal_;
  FluidRef oFluidFrom_;
  FluidRef oFluidTo_;
  KVNFluidRef oKVNFluidFrom_;
  KVNFluidRef oKVNFluidTo_;
  SensorRef oSensor_;
  SensorRef oSensorRange_;
  RestrictionRef oRestriction_;
  RestrictionRef oRestrictionRange_;
  FlowConversionRef oFlowConv_;
  UnitRef oUnit_;
  PolynomialRef oPolynomial_;
  std::shared_ptr<KVNFluid::Application> oKVNFluidApp_;
  std::shared_ptr<KVNControlValve2::Application> oKVNControlValve2App_;
  std::shared_ptr<KVNSensor2::Application> oKVNSensor2App_;
  std::shared_ptr<KVNSensor::Application> oKVNSensorApp_;
  std::shared_ptr<KVNUnit3::Application> oKVNUnit3App_;
  std::shared_ptr<KVNMath::Application> oKVNMath_;
  std::shared_ptr<clsLinearisation> oParent_;
  std::string sCalcInfo_;
  double dFullScaleCapacity_ = 0;
};

}  // namespace KVNMultiFluidDLL
