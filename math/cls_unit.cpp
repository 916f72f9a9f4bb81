#include "math/cls_unit.h"

#include <exception>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "math/library_source.h"
#include "math/raise_through.h"

namespace KVNMath {

namespace {

constexpr std::int32_t kConversionFailed = 1903;

}  // namespace

std::unique_ptr<clsUnit> clsUnit::ForOneCall(const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                                             const std::shared_ptr<Oxal2Unit>& oUnit,
                                             const std::shared_ptr<Oxal2Application>& oApp) {
  auto unit = std::make_unique<clsUnit>();
  unit->ClassInitialize(oDebug);
  unit->oOxalUnit(oUnit);
  unit->oOxalApp(oApp);
  return unit;
}

double clsUnit::ConvertUnit(double dValue, const std::string& sFromUnit, const std::string& sToUnit,
                            std::int16_t nUnitType, const std::shared_ptr<Oxal2Fluid>& oFluid) {
  try {
    std::string sError;
    if (oFluid) {
      sError = Unit().ConvertFlowUnit(sFromUnit, dValue, true, oFluid);
      if (sError.empty()) sError = Unit().ConvertFlowUnit(sToUnit, dValue, false, oFluid);
    } else {
      sError = Unit().ConvertUnit(sFromUnit, dValue, true, nUnitType);
      if (sError.empty()) sError = Unit().ConvertUnit(sToUnit, dValue, false, nUnitType);
    }
    if (!sError.empty()) {
      Debug().RaiseUserError(
          kConversionFailed, std::string(kSource),
          "Error converting number from [" + sFromUnit + "] to [" + sToUnit + "]. " + sError);
    }
    return dValue;
  } catch (...) {
    RaiseThrough(DebugObject().get(), "clsUnit.ConvertUnit",
                 automation::ToRuntimeError(std::current_exception()));
  }
}

std::shared_ptr<Oxal2Fluid> clsUnit::CreateFluid(const RecordMembers& oRefData) {
  std::shared_ptr<Oxal2Fluid> fluid;
  try {
    fluid = App().CreateFluid();
    if (!fluid) throw automation::RuntimeError(automation::error::kObjectNotSet, std::string(kSource));
    FillFluid(*fluid, oRefData);
    return fluid;
  } catch (...) {
    const auto failure = automation::ToRuntimeError(std::current_exception());
    // The component would otherwise keep a fluid nobody can reach any more.
    if (fluid) automation::Attempt([&] { App().TerminateFluid(fluid); });
    RaiseThrough(DebugObject().get(), "clsUnit.CreateFluid", failure);
  }
}

void clsUnit::FillFluid(Oxal2Fluid& fluid, const RecordMembers& oRefData) {
  fluid.sFluid(automation::CStr(oRefData.Get("sFluid")));
  fluid.bGasInstrument(automation::CBool(oRefData.Get("bGasInstrument")));
  if (const auto failure =
          automation::Attempt([&] { fluid.dDensityTemp(automation::CDbl(oRefData.Get("dDensityTemp"))); })) {
    // A fluid (or reference data) without density conditions keeps the fluid's own.
    if (failure->Number() != automation::error::kMemberNotFound) throw *failure;
    Debug().ClearError();
    return;
  }
  fluid.sDensityTempUnit(automation::CStr(oRefData.Get("sDensityTempUnit")));
  fluid.dDensityPress(automation::CDbl(oRefData.Get("dDensityPress")));
  fluid.sDensityPressUnit(automation::CStr(oRefData.Get("sDensityPressUnit")));
}

automation::Variant clsUnit::TerminateFluid(std::shared_ptr<Oxal2Fluid>& oFluid) {
  App().TerminateFluid(oFluid);
  return {};
}

}  // namespace KVNMath
