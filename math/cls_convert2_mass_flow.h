#pragma once
// The flow of one reference measurement in three units at once, as far as the kind of reference
// value allows: a mass flow in kg/s, a normal volume flow in ln/min and a mass flow in g/h (the
// measured value as it is). Works with a calibration fluid and a unit object of the older
// fluid-object component, which the caller hands over with SetObjects. Created by name as
// "KVNMath.clsConvert2MassFlow"; Convert2MassFlow returns "" or the error text.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/resume_next.h"
#include "math/object_tree_member.h"
#include "math/oxal2_fluid.h"
#include "math/oxal2_unit.h"
#include "math/record_members.h"

namespace KVNMath {

class clsConvert2MassFlow : public ObjectTreeMember {
 public:
  clsConvert2MassFlow() : ObjectTreeMember("Conv2MF") {}
  ~clsConvert2MassFlow();

  // The measurement's lMeasureType decides: 0 a volume flow in l/min (kg/s and ln/min with the
  // fluid's density at the measurement's conditions, or with a user-given density by the ideal-gas
  // scaling to 273.15 K and 1013.25 mbar), 6 a normal volume flow in ln/min (taken as it is), any
  // other a flow in sMassFlowUnit (to kg/s, and as it is to ln/min or g/h). Results not computed
  // are -1. Writes the absolute pressure in mbar (a) into the measurement's dAbsPress for type 0.
  // Before ClassInitialize it raises error 91.
  std::string Convert2MassFlow(RecordMembers& oRefMeasure);
  bool bLnMin() const { return bLnMin_; }
  void bLnMin(bool bValue) { bLnMin_ = bValue; }
  double dMassFlowGH() const { return dMassFlowGH_; }
  double dMassFlowLnMin() const { return dMassFlowLnMin_; }
  double dMassFlowKgSec() const { return dMassFlowKgSec_; }
  void SetObjects(std::shared_ptr<Oxal2Fluid> oCalFluid, std::shared_ptr<Oxal2Unit> oUnit);

 private:
  Oxal2Fluid& CalFluid() const { return Required(oCalFluid_); }
  Oxal2Unit& Unit() const { return Required(oUnit_); }
  std::string ConvertFromLperMin(RecordMembers& oRefMeasure);
  std::string CalculateAbsPress(RecordMembers& oRefMeasure);
  // The flow in the measurement's mass-flow unit, to kg/s.
  std::string ConvertFromMassFlowUnit(const RecordMembers& oRefMeasure);
  // The normal volume flow from a user-given density: the volume flow at 273.15 K and 1013.25 mbar.
  void WithSpecifiedDensity(const RecordMembers& oRefMeasure, double dTemperature, double dVolumeFlow,
                            std::string& sText, automation::ResumeNext& steps);
  // Both flows from the fluid's density at the measurement's conditions and at 0 °C and 0 bar (g).
  void WithComputedDensity(const RecordMembers& oRefMeasure, double dVolumeFlow, std::string& sText,
                           automation::ResumeNext& steps);

  std::shared_ptr<Oxal2Fluid> oCalFluid_;
  std::shared_ptr<Oxal2Unit> oUnit_;
  double dMassFlowKgSec_ = 0.0;
  double dMassFlowLnMin_ = 0.0;
  double dMassFlowGH_ = 0.0;
  bool bLnMin_ = false;
};

}  // namespace KVNMath
