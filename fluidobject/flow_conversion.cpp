#include "fluidobject/flow_conversion.h"

#include <utility>
#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/finite_number.h"
#include "automation/runtime_error.h"
#include "catalogues/flowconversion/application.h"
#include "catalogues/flowconversion/register_classes.h"
#include "fluidobject/application.h"
#include "fluidobject/fluid.h"
#include "fluidobject/interfaces/member_not_found.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/mod_kvn_functions.h"
#include "fluidobject/own_object.h"
#include "fluidobject/restriction.h"
#include "fluidobject/saved_density_conditions.h"
#include "fluidobject/sensor.h"
#include "fluidobject/unit.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

namespace {

const automation::LinkedLibrary kFlowConversionClasses(&KVNFlowConversion::RegisterClasses);

constexpr const char* kFlowConversionModule = "FlowConversion";

automation::RuntimeError NotSet(const std::string& sWhat) {
  return {automation::error::kObjectNotSet, kFlowConversionModule, sWhat};
}

Fluid& ConversionFluid(const std::shared_ptr<Fluid>& oFluid, const char* sWhich) {
  if (!oFluid) throw NotSet(std::string("The ") + sWhich + " fluid is not set.");
  return *oFluid;
}

// The properties a formula type needs of each fluid, and the reason given when one is missing.
struct FluidNeed {
  bool bHeatCap;
  bool bVisco;
  bool bThermCond;
  bool bSpecifiedFactor;
  const char* sText;
};

const FluidNeed& NeedOf(std::int32_t lFormulaType) {
  static constexpr FluidNeed kHeatCap{true, false, false, false, "The heatcapacity is needed"};
  static constexpr FluidNeed kHeatCapVisco{true, true, false, false,
                                           "The heatcapacity and viscosity is needed"};
  static constexpr FluidNeed kHeatCapCond{true, false, true, false,
                                          "The heatcapacity and thermal conductivity is needed"};
  static constexpr FluidNeed kAll{true, true, true, false,
                                  "The heatcapacity, viscosity and thermal conductivity is needed"};
  static constexpr FluidNeed kFactor{false, false, false, true,
                                     "The specified factor should have a value greater then zero."};
  static constexpr FluidNeed kNothing{false, false, false, false, nullptr};
  switch (lFormulaType) {
    case 0:
    case 7:
    case 18:
      return kHeatCap;
    case 1:
      return kHeatCapVisco;
    case 2:
    case 6:
    case 8:
      return kHeatCapCond;
    case 12:
      return kFactor;
    case 16:
      return kNothing;
    default:
      return lFormulaType < 0 || lFormulaType > 18 ? kNothing : kAll;
  }
}

}  // namespace

FlowConversion::~FlowConversion() { oFlowConversionCatalogue_.reset(); }

void FlowConversion::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  FlowElement::ClassInitialize(std::move(oDebug));
  oFlowConversionCatalogue_ =
      automation::CreateObject<KVNFlowConversion::Application>("KVNFlowConversion.Application");
  if (Debug()) Debug()->SetParentClass(lClassID());
  // The catalogue serves the formula types by name; a catalogue that could not load leaves the
  // conversion itself usable.
  (void)oFlowConversionCatalogue_->ClassInitialize(Debug());
}

void FlowConversion::SetFluids(std::shared_ptr<FluidObject::Fluid> oFluidFrom,
                               std::shared_ptr<FluidObject::Fluid> oFluidTo) {
  auto ownFrom = OwnObject<Fluid>(oFluidFrom, "FlowConversion");
  auto ownTo = OwnObject<Fluid>(oFluidTo, "FlowConversion");
  oFluidFrom_ = std::move(ownFrom);
  oFluidTo_ = std::move(ownTo);
}

void FlowConversion::dR1conversion(double /*dValue*/) { FluidObject::RaiseMemberNotFound("FlowConversion"); }

void FlowConversion::SetFluids(const automation::ObjectRef& oFluidFrom,
                               const automation::ObjectRef& oFluidTo) {
  SetFluids(oFluidFrom.As<Fluid>(), oFluidTo.As<Fluid>());
}

Unit& FlowConversion::OwnUnit() const {
  if (!oUnit()) throw NotSet("The flow conversion has no unit object.");
  return *oUnit();
}

Sensor& FlowConversion::OwnSensor() const {
  const auto& sensors = SharedCollections().Sensors;
  if (!sensors) throw NotSet("The collections of the fluid-object component were not made.");
  return *sensors->Item(sSensorID_);
}

Restriction& FlowConversion::OwnRestriction() const {
  const auto& restrictions = SharedCollections().Restrictions;
  if (!restrictions) throw NotSet("The collections of the fluid-object component were not made.");
  return *restrictions->Item(sRestrictionID_);
}

bool FlowConversion::FluidProperties(Fluid& oFluid, std::string& sText) {
  const framework::TextProcedure procedure(Debug().get(), kFlowConversionModule, "FluidProperties");
  const auto report = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  // A value that cannot be read counts as missing.
  const auto above0 = [](auto&& read) {
    bool bAbove = false;
    return !automation::Attempt([&] { bAbove = read() > 0; }) && bAbove;
  };
  // The properties found missing, for the engine's reasons.
  std::vector<PropertyCode> missing;
  const auto there = [&](PropertyCode code, auto&& read) {
    if (above0(read)) return true;
    missing.push_back(code);
    return false;
  };
  bool bOK = true;
  std::int32_t lFlowNorm = 0;
  framework::Step(
      sText, [&] { sText = OwnUnit().GetFlowNorm(oFluid.sFlowUnit(), lFlowNorm); }, report);
  const bool bGas = oFluid.bGasInstrument();
  if (lFlowNorm != 0) {
    framework::Step(
        sText, [&] { oFluid.CalculateProperties(); }, report);
    bOK = there(PropertyCode::kDensityActual, [&] { return oFluid.dDensityActual(); });
    bOK = there(PropertyCode::kDensityCustom, [&] { return oFluid.dDensityCustom(); }) && bOK;
    if (bGas) {
      bOK = there(PropertyCode::kDensityNormal, [&] { return oFluid.dDensityNormal(); }) && bOK;
      bOK = there(PropertyCode::kDensityStandard, [&] { return oFluid.dDensityStandard(); }) && bOK;
    }
    // The density at the density conditions stands in for the four.
    if (!bOK) {
      bOK = there(PropertyCode::kDensity,
                  [&] { return bGas ? oFluid.dGasDensity() : oFluid.dLiquidDensity(); });
    }
    if (bOK) missing.clear();
    sText = "The densities are needed";
  }
  if (bOK) {
    const FluidNeed& need = NeedOf(lFormulaType_);
    if (need.bSpecifiedFactor) {
      bOK = dSpecifiedFactor_ > 0;
    } else {
      if (need.bHeatCap) {
        bOK = there(PropertyCode::kHeatCapacity,
                    [&] { return bGas ? oFluid.dGasHeatCapacity() : oFluid.dLiquidHeatCapacity(); });
      }
      if (need.bVisco) {
        bOK = bOK && there(PropertyCode::kViscosity,
                           [&] { return bGas ? oFluid.dGasViscosity() : oFluid.dLiquidViscosity(); });
      }
      if (need.bThermCond) {
        bOK = bOK && there(PropertyCode::kThermalCond,
                           [&] { return bGas ? oFluid.dGasThermalCond() : oFluid.dLiquidThermalCond(); });
      }
    }
    if (need.sText != nullptr) sText = need.sText;
  }
  if (!sText.empty()) sText = oFluid.WithEngineReasons(sText + " (" + oFluid.sFluid() + ").", missing);
  return bOK;
}

bool FlowConversion::FluidProperties3FOK(std::string& sError) {
  const framework::TextProcedure procedure(Debug().get(), kFlowConversionModule, "FluidProperties3FOK");
  std::string sReasons;
  const auto check = [&](const std::shared_ptr<Fluid>& oFluid, const char* sWhich) {
    std::string sText;
    if (FluidProperties(ConversionFluid(oFluid, sWhich), sText)) return;
    sReasons += (sReasons.empty() ? "" : "\r\n") + sText;
  };
  if (!oFluidFrom_ || !oFluidTo_) {
    // Both fluids are needed before anything can be checked.
    sError = procedure.Error(NotSet("SetFluids was not called with both fluids."));
    return false;
  }
  check(oFluidFrom_, "from");
  check(oFluidTo_, "to");
  sError = sReasons.empty() ? "No error occured" : sReasons;
  return sReasons.empty();
}

void FlowConversion::PushDeltaT(const Sensor& oSensor, Fluid& oFluid) const {
  const double dDeltaT = automation::CDbl(oSensor.Item("dDeltaT"));
  if (dDeltaT != oFluid.dDeltaT()) oFluid.dDeltaT(dDeltaT);
  const std::string sInfoDeltaT = automation::CStr(oSensor.Item("sInfoDeltaT"));
  if (sInfoDeltaT != oFluid.sInfoDeltaT()) oFluid.sInfoDeltaT(sInfoDeltaT);
}

double FlowConversion::Convert(double dFlow, const std::string& sFlowUnit) {
  const framework::TextProcedure procedure(Debug().get(), kFlowConversionModule, "Convert");
  const auto report = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::int16_t iError = 0;
  double dMassFlow = 0;
  double dNewFlow = 0;
  framework::GuardedStep(
      sText,
      [&] {
        if (!oFluidFrom_ || !oFluidTo_) throw NotSet("SetFluids was not called with both fluids.");
        bFromSpecifiedFactorUsed_ = oFluidFrom_->bSpeficifiedFactorUsed();
        const bool bOwnFlow = dFlow == -1 || sFlowUnit.empty();
        dMassFlow = bOwnFlow ? oFluidFrom_->dFlow() : dFlow;
        sText = OwnUnit().ConvertFlowUnit(bOwnFlow ? oFluidFrom_->sFlowUnit() : sFlowUnit, dMassFlow, true,
                                          oFluidFrom_);
      },
      report);
  FormulaArguments args;
  framework::GuardedStep(
      sText,
      [&] {
        const Sensor& oSensor = OwnSensor();
        PushDeltaT(oSensor, *oFluidFrom_);
        PushDeltaT(oSensor, *oFluidTo_);
        // The to fluid's phase chooses the getters for both fluids.
        const bool bGas = oFluidTo_->bGasInstrument();
        Fluid& from = *oFluidFrom_;
        Fluid& to = *oFluidTo_;
        args.dHeatCapFrom = bGas ? from.dGasHeatCapacity() : from.dLiquidHeatCapacity();
        args.dViscoFrom = bGas ? from.dGasViscosity() : from.dLiquidViscosity();
        args.dThermCondFrom = bGas ? from.dGasThermalCond() : from.dLiquidThermalCond();
        args.dHeatCapTo = bGas ? to.dGasHeatCapacity() : to.dLiquidHeatCapacity();
        args.dViscoTo = bGas ? to.dGasViscosity() : to.dLiquidViscosity();
        args.dThermCondTo = bGas ? to.dGasThermalCond() : to.dLiquidThermalCond();
        args.dMassFlow = dMassFlow;
        args.bGasProperties = bGas;
        iError = ConvertFlow(lFormulaType_, args, dNewFlow);
        // A property given by hand can be anything; what comes out must be a number.
        if (iError == 0) automation::RequireFinite(kFlowConversionModule, "The converted flow", dNewFlow);
      },
      report);
  if (!sText.empty() || iError != 0) {
    ClearFactors();
    return -1;
  }
  if (dMassFlow > 0) {
    if (!(dNewFlow > 0)) {
      // A positive flow converts only to a positive flow: anything else is no conversion.
      procedure.Error(automation::RuntimeError(
          automation::error::kInvalidProcedureCall, kFlowConversionModule,
          "Formula type " + std::to_string(lFormulaType_) + " gave no positive flow for a positive flow."));
      ClearFactors();
      return -1;
    }
    dMassFactor_ = dMassFlow / dNewFlow;
    dMassFactorCorrect_ = dNewFlow / dMassFlow;
    (void)CalcConvFactor(dMassFlow, dNewFlow);
    (void)CalcFlowFactor(dMassFlow, dNewFlow, sFlowUnit);
    return dNewFlow;
  }
  // A zero flow: the heat-capacity ratio, the factor of a zero table point, stands in both mass
  // factors.
  ClearFactors();
  dMassFactor_ = dNewFlow;
  dMassFactorCorrect_ = dNewFlow;
  return dNewFlow;
}

void FlowConversion::ClearFactors() {
  dMassFactor_ = dConvFactor_ = dFlowFactor_ = 0;
  dMassFactorCorrect_ = dConvFactorCorrect_ = dFlowFactorCorrect_ = 0;
}

std::string FlowConversion::FromKgs(const std::string& sUnit, double& dFlow,
                                    const std::shared_ptr<Fluid>& oFluid) {
  const SavedDensityConditions kept(ConversionFluid(oFluid, "converted"));
  return OwnUnit().ConvertFlowUnit(sUnit, dFlow, false, oFluid);
}

std::string FlowConversion::CalcConvFactor(double dFlowFrom, double dFlowTo) {
  const framework::TextProcedure procedure(Debug().get(), kFlowConversionModule, "CalcConvFactor");
  std::string sText;
  framework::GuardedStep(
      sText,
      [&] {
        if (!oFluidFrom_->bGasInstrument()) {
          dConvFactor_ = dMassFactor_;
          dConvFactorCorrect_ = dMassFactorCorrect_;
          return;
        }
        dConvFactor_ = dConvFactorCorrect_ = 0;
        sText = FromKgs("ln/min", dFlowFrom, oFluidFrom_);
        if (!(dFlowFrom > 0) || !sText.empty()) return;
        sText = FromKgs("ln/min", dFlowTo, oFluidTo_);
        if (!(dFlowTo > 0) || !sText.empty()) return;
        dConvFactor_ = dFlowFrom / dFlowTo;
        dConvFactorCorrect_ = dFlowTo / dFlowFrom;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string FlowConversion::CalcFlowFactor(double dFlowFrom, double dFlowTo, const std::string& sFlowUnit) {
  const framework::TextProcedure procedure(Debug().get(), kFlowConversionModule, "CalcFlowFactor");
  std::string sText;
  framework::GuardedStep(
      sText,
      [&] {
        dFlowFactor_ = dFlowFactorCorrect_ = 0;
        sText = FromKgs(sFlowUnit.empty() ? oFluidFrom_->sFlowUnit() : sFlowUnit, dFlowFrom, oFluidFrom_);
        if (!sText.empty()) return;
        sText = FromKgs(oFluidTo_->sFlowUnit(), dFlowTo, oFluidTo_);
        if (!(dFlowTo > 0) || !sText.empty()) return;
        dFlowFactor_ = dFlowFrom / dFlowTo;
        dFlowFactorCorrect_ = dFlowTo / dFlowFrom;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

namespace {

std::string FactorText(double dFactor) {
  return dFactor > 0 ? modKVNFunctions::FormatDouble(dFactor, "%#.4G") : "#NA";
}

}  // namespace

std::string FlowConversion::sPelorixMassFactor() const { return FactorText(dMassFactor_); }
std::string FlowConversion::sPelorixConvFactor() const { return FactorText(dConvFactor_); }
std::string FlowConversion::sPelorixFlowFactor() const { return FactorText(dFlowFactor_); }

}  // namespace Oxal3
