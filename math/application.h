#pragma once
// KVNMath.Application, the flow-mathematics component: turns one reference measurement of a
// calibration (a MeasureData record, or any record answering the same member names) into its
// absolute pressure, its reference flow by the kind of reference instrument, its volume flow and
// its mass flow, and gives the mean and the spread of a series of values. It works with the older
// fluid-object component, which it creates by the name "Oxal2.Application" and keeps with one
// unit object for its lifetime. The calculations raise their failures through the diagnostics
// object under "Application." and the member's name.

#include <memory>
#include <string>

#include "automation/variant.h"
#include "framework/application_base.h"
#include "math/cls_unit.h"
#include "math/measure_data.h"
#include "math/oxal2_application.h"
#include "math/record_members.h"

namespace KVNMath {

class Application : public framework::RaisingApplication {
 public:
  Application();
  ~Application() override;

  // The three calculations a calibration sample goes through are virtual, so that a caller's tests
  // can stand in for them.
  // The measurement's absolute pressure: dPressure when bAbsolutePress, else dPressure + dAtmPress
  // as they stand (units not compared). Writes the unit into sAbsPressUnit, not dAbsPress, and
  // passes failures on unchanged.
  virtual double CalculateAbsPressure(RecordMembers& oRefMeasure, std::string& sDestUnit);
  // The reference flow by the measurement's lInstrumentType; some kinds write intermediate
  // results into the record. A calibration fluid made for the call is handed back also when the
  // call fails.
  virtual double CalcRefFlow(RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                             std::string& sDestUnit);
  double CalcVolumeFlow(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                        std::string& sDestUnit);
  // Reported as "Application.Convert2MassFlow".
  virtual double Conv2MassFlow(const RecordMembers& oRefMeasure, const std::shared_ptr<Oxal2Fluid>& oFluid,
                               std::string& sDestUnit);
  // Mean and sample standard deviation of an array starting at 0; 0 for a single value and for
  // anything that cannot be computed. Never raise.
  double CalcAverage(const automation::Variant& adInput) const;
  double CalcStdDev(const automation::Variant& adInput) const;
  std::shared_ptr<MeasureData> CreateMeasureData() const { return std::make_shared<MeasureData>(); }
  // Empty when ClassInitialize stopped before making it.
  const std::shared_ptr<clsUnit>& oUnit() const { return unit_; }

 private:
  std::string CreateDependencies() override;
  KVNDebugDLL::Application* DebugObject() const { return oDebug().get(); }
  // The bound diagnostics object; error 91 before ClassInitialize.
  KVNDebugDLL::Application& Debug() const;
  std::unique_ptr<clsUnit> UnitForOneCall() const;

  // The paths of CalcRefFlow.
  double VolumeAndNormalFlow(RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                             std::string& sDestUnit);
  double VolumeThenMassFlow(RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                            std::string& sDestUnit);
  double PressureInPascal(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                          std::string& sDestUnit);
  double MeasuredVolumeToMassFlow(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                  std::string& sDestUnit);

  std::shared_ptr<Oxal2Application> oxalApp_;
  std::shared_ptr<Oxal2Unit> oxalUnit_;
  std::shared_ptr<clsUnit> unit_;
};

}  // namespace KVNMath
