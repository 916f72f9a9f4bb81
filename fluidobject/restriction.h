#pragma once
// Restriction: the model of the laminar-flow element beside an instrument's thermal sensor. It holds
// the restriction record of the restriction catalogue chosen by code and revision (constants "dR1"
// to "dR4", the maximum flow, the restriction type), the code and revision of the paired sensor with
// a Sensor of its own that carries the sensor record, the element count and the measured
// restriction, and the fluid it works in. It gives the norm flow: the working fluid's flow as the
// equivalent flow of air (ln/min) or water (g/h) at norm conditions. The record is one object shared
// by reference: what the capacity calculation and the formulas write into it stays until the next
// load.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "fluidobject/flow_element.h"
#include "fluidobject/interfaces/restriction.h"

namespace catalogues {
class Component;
}
namespace KVNRestriction {
class Application;
}

namespace Oxal3 {

class FlowConversion;
class Fluid;
class Sensor;

class Restriction : public FlowElement, public FluidObject::Restriction {
 public:
  Restriction() : FlowElement("Restr", true) {}
  ~Restriction() override;
  Restriction(const Restriction&) = delete;
  Restriction& operator=(const Restriction&) = delete;

  // Inside the component: the start in the restrictions collection (codes -1, the restriction
  // catalogue started below the object), and the binding to the factory, which makes the own flow
  // conversion, unit object and norm fluid in that order.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  void SetApplication(const std::shared_ptr<Application>& oApplication);
  void ResetCodes();

  const std::string& sID() const override { return Element::sID(); }
  const std::shared_ptr<Oxal3::Application>& Application() const { return oApplication(); }
  const std::shared_ptr<catalogues::Component>& oRestrictionData() const { return oRestrictionData_; }
  // The value of the record's item; error 91 without a record or for a key it lacks.
  automation::Variant Item(const std::string& sKey) const override;
  // Replaces the value of the record's item in memory (the database keeps its own); error 91
  // without a record or for a key it lacks.
  void WriteItem(const std::string& sKey, double dValue) const;

  std::int32_t lSensorRev() const override { return lSensorRev_; }
  // Takes effect at the next lSensor let.
  void lSensorRev(std::int32_t lValue) override { lSensorRev_ = lValue; }
  std::int32_t lSensor() const override { return lSensor_; }
  // Loads the own sensor's record for the code at the sensor revision set before, unless it holds
  // that one already.
  void lSensor(std::int32_t lCode) override;
  std::int32_t lRestrictionRev() const override { return lRestrictionRev_; }
  // Stored (and passed to the own sensor); the record loads at the next lRestriction let.
  void lRestrictionRev(std::int32_t lValue) override;
  std::int32_t lRestriction() const override { return lRestriction_; }
  // Loads a fresh record; a failed load leaves no record and -1 for code and revision.
  void lRestriction(std::int32_t lCode) override;
  void bNoAutomatic3FCor(bool bValue) { bNoAutomatic3FCor_ = bValue; }
  void bOldLFECor(bool bValue) { bOldLFECor_ = bValue; }
  void bSpecifiedFactor(bool bValue) { bSpecifiedFactor_ = bValue; }
  double dSpecifiedFactor() const override { return dSpecifiedFactor_; }
  // Also the own flow conversion's factor.
  void dSpecifiedFactor(double dValue) override;
  const std::shared_ptr<Fluid>& oFluid() const { return oFluid_; }
  // Error 13 for a fluid of another component.
  void oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) override;
  std::int32_t lNxP() const override { return lNxP_; }
  void lNxP(std::int32_t lValue) override { lNxP_ = lValue; }
  // A whole number: a fractional value is rounded half to even, as it crosses the interface as a
  // Long.
  double dRestrMeas() const override { return dRestrMeas_; }
  void dRestrMeas(double dValue) override;
  bool bUseRestrMeas() const override { return bUseRestrMeas_; }
  void bUseRestrMeas(bool bValue) override { bUseRestrMeas_ = bValue; }
  // The working fluid's flow as the norm fluid's in ln/min (gas) or g/h (liquid); -1 when there
  // is no positive flow.
  double dNormFlow() override;

  // The flow through the restriction (kg/s) for a flow through the sensor (kg/s), both for the
  // element count; for some sensor and element pairs their corrected constants are written into the
  // record first. "" with the flow, or the reason there is none (the output then means nothing).
  std::string GetLFECapacity(double dSensorFlowkgs, double& dLFEFlowKgs) override;

  // The checks of the capacity calculation: the working fluid's viscosity (Pa s) of its phase,
  // and the record's constants.
  std::string ViscosityOK(double& dViscosity);
  std::string RestrPropertiesOK() override;
  // Only the older component's restrictions have these: error 438.
  std::shared_ptr<FluidObject::RestrictionType> oType() const override;
  std::string GetSignalV(double& dFlowKgs, double& dSignalV) override;

  const std::shared_ptr<Sensor>& oSensor() const { return oSensor_; }
  const std::shared_ptr<FlowConversion>& oFlowConversion() const { return oFlowConversion_; }
  const std::shared_ptr<Fluid>& oNormFluid() const { return oNormFluid_; }

 private:
  void SetNormFluid();
  double GetNormFlowSI();
  double ConvertNormFlowUnit(double dFlowKgs);

  std::shared_ptr<KVNRestriction::Application> oRestrictionCatalogue_;
  // Why the catalogue could not load (a model database that cannot be opened, say); empty once it
  // loaded.
  std::string sCatalogueFailure_;
  std::shared_ptr<catalogues::Component> oRestrictionData_;
  std::shared_ptr<FlowConversion> oFlowConversion_;
  std::shared_ptr<Fluid> oNormFluid_;
  std::shared_ptr<Fluid> oFluid_;
  std::shared_ptr<Sensor> oSensor_;
  std::int32_t lSensor_ = -1;
  std::int32_t lSensorRev_ = -1;
  std::int32_t lRestriction_ = -1;
  std::int32_t lRestrictionRev_ = -1;
  std::int32_t lNxP_ = 0;
  double dRestrMeas_ = 0;
  bool bUseRestrMeas_ = false;
  double dSpecifiedFactor_ = 0;
  bool bNoAutomatic3FCor_ = false;
  bool bOldLFECor_ = false;
  bool bSpecifiedFactor_ = false;
};

}  // namespace Oxal3
