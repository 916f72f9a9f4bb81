#pragma once
// Unit: converts values between a unit named by its text ("l/h", "bar (a)", "°C") and the base unit
// of its kind through the records of the unit catalogue (KVNUnit3), tells a flow unit's flow norm,
// and holds one set of conditions (a temperature and a pressure with their units) for volume
// flows. Each unit object has a catalogue of its own and keeps every record it found, by unit name,
// until it ends or starts again: the catalogue's records do not change while it is loaded, and the
// object's own catalogue keeps it loaded. A unit the catalogue does not know is asked again each
// time. Members return "" or the error text.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "fluidobject/element.h"
#include "fluidobject/interfaces/unit.h"
#include "fluidobject/kvn_events.h"

namespace framework {
class TextProcedure;
}

namespace KVNUnit3 {
class Application;
class Component;
}  // namespace KVNUnit3

namespace Oxal3 {

class Fluid;

class Unit : public Element, public FluidObject::Unit {
 public:
  Unit() = default;
  ~Unit() override;
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  // The flow norm of a unit type code: (code - 700) / 10, truncated toward zero. 0 mass flow,
  // 1 normal, 2 standard, 3 custom volume flow; other values are no flow unit.
  static std::int32_t FlowNormOf(std::int32_t lUnitTypeCode);

  automation::Variant unVolumeFlow() const { return automation::Variant("Volume flow"); }
  bool bAsk() const { return bAsk_; }
  void bAsk(bool bValue) { bAsk_ = bValue; }
  const std::string& sVolumeFlowUnit() const { return sVolumeFlowUnit_; }
  void sVolumeFlowUnit(std::string sValue) { sVolumeFlowUnit_ = std::move(sValue); }
  const std::string& sPressUnit() const { return sPressUnit_; }
  void sPressUnit(std::string sValue) { sPressUnit_ = std::move(sValue); }
  const std::string& sTempUnit() const { return sTempUnit_; }
  void sTempUnit(std::string sValue) { sTempUnit_ = std::move(sValue); }
  void dSpecifiedRho(double dValue) { dSpecifiedRho_ = dValue; }
  double dTemperature() const { return dTemperature_; }
  void dTemperature(double dValue) { dTemperature_ = dValue; }
  double dPressure() const { return dPressure_; }
  void dPressure(double dValue) { dPressure_ = dValue; }
  // Always empty: no operation stores its error here.
  std::string sError() const { return {}; }

  // 0 "°C", 1 "atm (a)", "l/h".
  void SetDefaultConditions();
  // A flow of sUnit to kg/s (bToBase) or back, in place: the unit's scale, then for a volume flow
  // the fluid's density at the conditions of the unit's flow norm (with bAsk, a custom-norm
  // flow takes it at this object's conditions), or dSpecifiedRho where the fluid has none.
  // "kg/s" itself passes unchanged. On failure dValue is -1 and the error text is returned.
  // Error 13 for a fluid of another component.
  std::string ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                              const std::shared_ptr<FluidObject::Fluid>& roFluid) override;
  // Norm 1 and 2 set the normal and the standard conditions; True for every norm above 0.
  bool CheckConditions(std::int32_t& lFlowNorm);
  // Towards the base unit (bToBase) or from it, by the record alone: temperatures, pressures and
  // flows alike, the gauge offset as the record holds it. untUnitType and vntFlowNorm are taken
  // and not used.
  std::string ConvertUnit(const std::string& sUnit, double& dValue, bool bToBase, untUnitType unitType,
                          automation::Variant* vntFlowNorm = nullptr) override;
  // The flow norm of the unit; -70 when its unit type cannot be read.
  std::string GetFlowNorm(const std::string& sUnit, std::int32_t& lFlowNorm) override;
  // As ConvertUnit, but a gauge-pressure record (offset above 0) takes the caller's atmospheric
  // pressure in bar (a) as its offset when that is above 0.
  std::string ConvertPressUnit(const std::string& sUnit, double& dValue, bool bToBase,
                               const automation::Variant& dAtmPressBara = automation::Variant(-1.0)) override;

  // Inside the component: the start in Units.Add, and one record's conversion.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  std::string ConvUnit(bool bToBase, KVNUnit3::Component& record, double& dValue);

 private:
  // Runs `use` on the record of the unit; a failure becomes the text.
  std::string WithRecord(const char* sProcedure, const std::string& sUnit,
                         const std::function<std::string(KVNUnit3::Component&)>& use);
  // The same inside a procedure already traced: runs only while sText is empty.
  void UseRecord(const framework::TextProcedure& procedure, std::string& sText, const std::string& sUnit,
                 const std::function<std::string(KVNUnit3::Component&)>& use);
  // The record kept for the unit, found in the catalogue at its first use; nullptr with the
  // catalogue's text when it has none.
  KVNUnit3::Component* Record(const std::string& sUnit, std::string& sText);
  // Hands every kept record back to the catalogue that made it.
  void ReleaseRecords();
  // The density a flow of the norm needs (kg/m3), with the name its error text gives it.
  double DensityByNorm(std::int32_t lFlowNorm, Fluid& oFluid, std::string& sDensityName);
  // The fluid's gas or liquid density at this object's conditions; its own are put back.
  double DensityAtConditions(std::int32_t lFlowNorm, Fluid& oFluid);

  bool bAsk_ = false;
  std::string sVolumeFlowUnit_;
  std::string sPressUnit_;
  std::string sTempUnit_;
  double dSpecifiedRho_ = -1.0;
  double dTemperature_ = 0.0;
  double dPressure_ = 0.0;
  std::shared_ptr<KVNUnit3::Application> oUnit3_;
  std::map<std::string, std::shared_ptr<KVNUnit3::Component>, std::less<>> records_;
};

}  // namespace Oxal3
