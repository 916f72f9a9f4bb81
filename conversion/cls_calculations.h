#pragma once
// The physics layer as the conversion orchestrator calls it: it makes the fluid-object component
// and its objects, loads the working set's instrument and fluidsets into them, and hands out the
// objects it holds. The orchestrator gets it from the library's internal creator (see
// internal_creators.h) and holds it for its whole life; the physics layer holds the orchestrator
// in oParent until UnloadMe. Every member returning a String returns "" or the error text (the
// phase text aside); arguments passed by non-const reference are written.

#include <cstdint>
#include <memory>
#include <string>

namespace KVNDebugDLL {
class Application;
}
namespace KVNDataClassic {
class CalData;
class Data;
class FluidSet;
class InstrData;
class MeasurePoint;
}  // namespace KVNDataClassic
namespace KVNFluid {
class Component;
}
namespace KVNMath {
class Application;
}
namespace Oxal3 {
struct SensorHeating;
}
namespace KVNUnit3 {
class Application;
}
namespace FluidObject {
class Factory;
class FlowConversion;
class Fluid;
class Polynomial;
class Restriction;
class Sensor;
class Unit;
}  // namespace FluidObject

namespace KVNMultiFluidDLL {

class clsLinearisation;

class clsCalculations {
 public:
  using FluidSetRef = std::shared_ptr<KVNDataClassic::FluidSet>;
  // The fluid-object component's objects, held through the interfaces that Oxal3.Application
  // and the older component's stand-in both serve.
  using FluidRef = std::shared_ptr<FluidObject::Fluid>;
  using SensorRef = std::shared_ptr<FluidObject::Sensor>;
  using RestrictionRef = std::shared_ptr<FluidObject::Restriction>;
  using FlowConversionRef = std::shared_ptr<FluidObject::FlowConversion>;
  using UnitRef = std::shared_ptr<FluidObject::Unit>;
  using KVNFluidRef = std::shared_ptr<KVNFluid::Component>;
  using PolynomialRef = std::shared_ptr<FluidObject::Polynomial>;
  using FactoryRef = std::shared_ptr<FluidObject::Factory>;

  virtual ~clsCalculations() = default;

  // Keeps the diagnostics object and registers in its object tree (key "clsCalc").
  virtual std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  // The owning orchestrator, through which the working set is read.
  virtual void oParent(std::shared_ptr<clsLinearisation> oParent) = 0;
  // Makes the fluid-object component that the method letters select, with its fluids, sensors,
  // restrictions, flow conversion and unit object, and the model components.
  virtual std::string CreateOxalObjects(const std::string& sInfo) = 0;
  // Loads the parent's working set into the component's objects; findings go into sWarning
  // ("Oxal objects are not set." before CreateOxalObjects).
  virtual std::string SetOxalObjects(std::string& sWarning) = 0;
  // Releases the component's objects and oParent.
  virtual std::string UnloadMe() = 0;
  // The temperature-offset flags of the instrument record and the reference records, from the
  // sensor records.
  virtual std::string SetDeltaTBooleans(std::shared_ptr<KVNDataClassic::Data>& oData) = 0;
  // How the sensor of a code and revision heats the fluid, from its sensor record, with its name.
  virtual std::string GetSensorHeating(std::int32_t lSensorCode, std::int32_t lSensorRev,
                                       Oxal3::SensorHeating& heating, std::string& sSensorName) = 0;

  // The objects held; none before CreateOxalObjects made them.
  // The fluid-object component itself, which makes and releases further fluids.
  virtual FactoryRef oOxal() const = 0;
  virtual FluidRef oFluidFrom() const = 0;
  virtual FluidRef oFluidTo() const = 0;
  virtual KVNFluidRef oKVNFluidFrom() const = 0;
  virtual KVNFluidRef oKVNFluidTo() const = 0;
  virtual SensorRef oSensor() const = 0;
  virtual RestrictionRef oRestriction() const = 0;
  virtual UnitRef oUnit() const = 0;
  virtual FlowConversionRef oFlowConv() const = 0;
  // The older component's polynomial object; none under Oxal3.Application, which has none.
  virtual PolynomialRef oPolynomial() const = 0;
  // The unit catalogue.
  virtual std::shared_ptr<KVNUnit3::Application> oKVNUnit3App() const = 0;
  // The flow-mathematics component, which turns a calibration sample into its flows; none under
  // Oxal3.Application, with which it cannot work.
  virtual std::shared_ptr<KVNMath::Application> oKVNMath() const = 0;

  // The component in use is Oxal3.Application.
  virtual bool IsOxal3() const = 0;
  // Sets oFluid up as the named fluid or mixture with the fluidset's capacity, unit and properties
  // and the sensor's temperature rise.
  virtual std::string SetFluidProperties(const std::string& sFluidName, const std::string& sMixInfo,
                                         const FluidSetRef& oFluidset, const SensorRef& oSensor,
                                         FluidRef& oFluid, std::string& sWarning) = 0;
  // Property copies between a fluidset and a Fluid or fluid component.
  virtual std::string CopyPhysicalFluidPropertiesFluidset2Fluid(const FluidSetRef& oFluidset,
                                                                const FluidRef& oFluid,
                                                                std::string& sWarning) = 0;
  virtual std::string CopyPhysicalFluidPropertiesFluidset2KVNFluid(const FluidSetRef& oFluidset,
                                                                   const KVNFluidRef& oKVNFluid,
                                                                   std::string& sWarning) = 0;
  virtual std::string CopyPhysicalFluidPropertiesFluid2Fluidset(const FluidRef& oFluid,
                                                                const FluidSetRef& oFluidset,
                                                                std::string& sWarning) = 0;
  // Capacity ranges in base units and the sensor-signal limits in V.
  virtual std::string DetermineFluidCapacities(const FluidRef& oFluidFrom, const FluidRef& oFluidTo,
                                               double& dMinFlow, double& dMaxFlow, double& dMinSignalFromV,
                                               double& dMaxSignalFromV, double& dMinSignalToV,
                                               double& dMaxSignalToV) = 0;
  virtual std::string DetermineLUTCapacity(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                           double& dMinFlow, double& dMaxFlow, std::string& sWarning) = 0;
  virtual std::string DetermineValveCapacity(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                             const KVNFluidRef& oKVNFluid, double dOrificeMm,
                                             double& dMinFlowKgs, double& dMaxFlowKgs, std::string& sWarning,
                                             std::string& sIgnorableWarning) = 0;
  // Adapts the sensor constants to a conversion into another fluidset slot; "" or the error text.
  virtual std::string SetAdaptiveS0R1Constants() = 0;
  virtual std::string SetNormalisedMassFlow(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                            std::string& sWarning) = 0;
  virtual std::string CalculateFullscaleDeviation(
      const std::shared_ptr<KVNDataClassic::InstrData>& oInstrData, const FluidSetRef& oFluidset,
      const std::shared_ptr<KVNDataClassic::CalData>& oCalData,
      const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePoint) = 0;
  virtual std::string CalculateSensorCapacity(const RestrictionRef& oRestriction, const FluidRef& oFluid,
                                              double& dFlowKgs, double dRestriction, double& dSensorFlowKgs,
                                              double& dShareKgs) = 0;

  // Fluid information and the conversions between the reference (source) and the customer
  // (destination) fluid.
  // "g" or "l".
  virtual std::string GetPhaseString(const FluidSetRef& oFluidset) = 0;
  virtual std::string CheckFluidInfo(const FluidSetRef& oFluidset, std::string& sWarning) = 0;
  virtual std::string ConvertRef2CustFlow(double dRefFlow, const std::string& sRefFlowUnit,
                                          double& dCustFlowKgs, double& dCustFlow, double& dMassFactor) = 0;
  virtual std::string ConvertRef2CustPress(double dRefPress, const std::string& sRefPressUnit,
                                           double& dCustPressBara, double& dCustPress) = 0;
  virtual std::string ConvertCust2RefFlow(double dCustFlow, const std::string& sCustFlowUnit,
                                          double& dRefFlowKgs) = 0;
  virtual void SetFullScaleCapacity(double dFullScaleCapacity) = 0;
  virtual std::string ConvertTemp2Temp(double dTempFrom, const std::string& sTempUnitFrom, double& dTempTo,
                                       const std::string& sTempUnitTo) = 0;

  // Controller gain, pre-pressure and temperature compensation of the working set.
  virtual std::string CalculateKp(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                  const KVNFluidRef& oKVNFluid, double dPIDTi, double dOrifice,
                                  std::string& sIgnorableWarning) = 0;
  virtual std::string CalculatePrePressureForControllerOptimization(std::int32_t lFluidNrFrom,
                                                                    std::int32_t lFluidNrTo,
                                                                    std::string& sWarning,
                                                                    std::string& sIgnorableWarning) = 0;
  virtual std::string CalculateTemperatureCompensation(double& dDigPotValue, std::string& sWarning) = 0;

  // Switches the instrument's measured restriction off (bForceNxP) or, when it has one, on in the
  // restriction and flow-conversion models.
  virtual std::string SetRestr(bool bForceNxP) = 0;
  // Fits the measured restriction (and the sensor constant) to the fluidset's look-up table.
  virtual std::string SetMeasuredRestriction(const std::shared_ptr<KVNDataClassic::InstrData>& oInstrData,
                                             const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                             std::string& sWarning, std::int32_t lAllowedDeviation) = 0;
};

}  // namespace KVNMultiFluidDLL
