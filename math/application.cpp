#include "math/application.h"

#include <exception>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "math/cls_calc_volume_flow.h"
#include "math/cls_conv2_mass_flow.h"
#include "math/library_source.h"
#include "math/object_tree_member.h"
#include "math/raise_through.h"

namespace KVNMath {

Application::Application() : RaisingApplication(ThisLibrary(), "App") {}

// The unit-access object first, then the unit object handed back, then the component; the
// framework then releases what is library-wide and leaves the object tree.
Application::~Application() {
  unit_.reset();
  if (oxalUnit_ && oxalApp_) automation::Attempt([&] { oxalApp_->TerminateUnit(oxalUnit_); });
  oxalUnit_.reset();
  oxalApp_.reset();
}

std::string Application::CreateDependencies() {
  oxalApp_ = automation::CreateObject<Oxal2Application>(Oxal2Application::kName);
  oxalApp_->ClassInitialize(oDebug());
  oxalUnit_ = oxalApp_->CreateUnit();
  auto unit = std::make_shared<clsUnit>();
  unit->ClassInitialize(oDebug());
  unit->oOxalUnit(oxalUnit_);
  unit->oOxalApp(oxalApp_);
  unit_ = std::move(unit);
  return {};
}

KVNDebugDLL::Application& Application::Debug() const { return Required(oDebug()); }

std::unique_ptr<clsUnit> Application::UnitForOneCall() const {
  return clsUnit::ForOneCall(oDebug(), oxalUnit_, oxalApp_);
}

double Application::CalculateAbsPressure(RecordMembers& oRefMeasure, std::string& sDestUnit) {
  double dAbsPress = 0.0;
  std::string sUnit;
  if (automation::CBool(oRefMeasure.Get("bAbsolutePress"))) {
    dAbsPress = automation::CDbl(oRefMeasure.Get("dPressure"));
    sUnit = automation::CStr(oRefMeasure.Get("sPressureUnit"));
  } else {
    dAbsPress = kArithmetic.Add(automation::CDbl(oRefMeasure.Get("dPressure")),
                                automation::CDbl(oRefMeasure.Get("dAtmPress")));
    sUnit = automation::CStr(oRefMeasure.Get("sAtmPressUnit"));
  }
  oRefMeasure.Let("sAbsPressUnit", automation::Variant(sUnit));
  sDestUnit = automation::CStr(oRefMeasure.Get("sAbsPressUnit"));
  return dAbsPress;
}

double Application::CalcVolumeFlow(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                                   std::string& sDestUnit) {
  try {
    clsCalcVolumeFlow calculation;
    calculation.ClassInitialize(oDebug());
    return calculation.Calculate(oRefMeasure, oRefData, sDestUnit);
  } catch (...) {
    RaiseThrough(DebugObject(), "Application.CalcVolumeFlow",
                 automation::ToRuntimeError(std::current_exception()));
  }
}

double Application::Conv2MassFlow(const RecordMembers& oRefMeasure, const std::shared_ptr<Oxal2Fluid>& oFluid,
                                  std::string& sDestUnit) {
  try {
    clsConv2MassFlow calculation;
    calculation.ClassInitialize(oDebug());
    calculation.oOxalUnit(oxalUnit_);
    calculation.oOxalApp(oxalApp_);
    return calculation.Calculate(oRefMeasure, oFluid, sDestUnit);
  } catch (...) {
    RaiseThrough(DebugObject(), "Application.Convert2MassFlow",
                 automation::ToRuntimeError(std::current_exception()));
  }
}

}  // namespace KVNMath
