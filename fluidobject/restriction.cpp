#include "fluidobject/restriction.h"

#include <string>
#include <utility>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "catalogues/records/component.h"
#include "catalogues/records/component_data.h"
#include "catalogues/restriction/application.h"
#include "catalogues/restriction/register_classes.h"
#include "fluidobject/application.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/fluid.h"
#include "fluidobject/fluid_steps.h"
#include "fluidobject/interfaces/member_not_found.h"
#include "fluidobject/own_object.h"
#include "fluidobject/sensor.h"
#include "fluidobject/unit.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

namespace {

const automation::LinkedLibrary kRestrictionCatalogueClasses(&KVNRestriction::RegisterClasses);

constexpr const char* kRestrictionModule = "Restriction";

automation::RuntimeError RestrictionNotSet(const std::string& sWhat) {
  return {automation::error::kObjectNotSet, kRestrictionModule, sWhat};
}

}  // namespace

void Restriction::oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) {
  oFluid_ = OwnObject<Fluid>(oFluid, "Restriction");
}

std::shared_ptr<FluidObject::RestrictionType> Restriction::oType() const {
  FluidObject::RaiseMemberNotFound("Restriction");
}

std::string Restriction::GetSignalV(double& /*dFlowKgs*/, double& /*dSignalV*/) {
  FluidObject::RaiseMemberNotFound("Restriction");
}

Restriction::~Restriction() {
  oFluid_.reset();
  oRestrictionCatalogue_.reset();
  if (const auto& application = oApplication()) {
    if (oFlowConversion_) application->TerminateFlowConversion(oFlowConversion_);
    if (oNormFluid_) application->TerminateFluid(oNormFluid_);
    TerminateUnit();
    // The own sensor goes last: the flow conversion and the norm fluid name it by key.
    if (oSensor_) application->TerminateSensor(oSensor_);
  }
}

void Restriction::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  FlowElement::ClassInitialize(std::move(oDebug));
  ResetCodes();
  oRestrictionCatalogue_ =
      automation::CreateObject<KVNRestriction::Application>("KVNRestriction.Application");
  if (Debug()) Debug()->SetParentClass(lClassID());
  // A catalogue that could not load loads no record; why is kept for the code's let to raise.
  sCatalogueFailure_ = oRestrictionCatalogue_->ClassInitialize(Debug());
}

void Restriction::SetApplication(const std::shared_ptr<Oxal3::Application>& oApplication) {
  oFlowConversion_ = oApplication ? oApplication->NewFlowConversion() : nullptr;
  FlowElement::SetApplication(oApplication);
  oNormFluid_ = oApplication ? oApplication->NewFluid() : nullptr;
}

void Restriction::ResetCodes() {
  lSensorRev_ = -1;
  lSensor_ = -1;
  lRestriction_ = -1;
  lRestrictionRev_ = -1;
}

automation::Variant Restriction::Item(const std::string& sKey) const {
  if (!oRestrictionData_) throw RestrictionNotSet("No restriction record is loaded.");
  const auto item = oRestrictionData_->oData(automation::Variant(sKey));
  if (!item) throw RestrictionNotSet("The restriction record has no item " + sKey + ".");
  return item->vntValue();
}

void Restriction::WriteItem(const std::string& sKey, double dValue) const {
  if (!oRestrictionData_) throw RestrictionNotSet("No restriction record is loaded.");
  const auto item = oRestrictionData_->oData(automation::Variant(sKey));
  if (!item) throw RestrictionNotSet("The restriction record has no item " + sKey + ".");
  item->vntValue(automation::Variant(dValue));
}

void Restriction::lSensor(std::int32_t lCode) {
  if (!oSensor_) {
    if (!oApplication()) throw RestrictionNotSet("The restriction is not bound to a factory.");
    oSensor_ = oApplication()->NewSensor();
    if (!oSensor_) throw RestrictionNotSet("No sensor could be made.");
  }
  if (oSensor_->oSensorData() && automation::CLng(oSensor_->Item("lCompCode")) == lCode &&
      automation::CLng(oSensor_->Item("lCompHistIndex")) == lSensorRev_) {
    return;
  }
  oSensor_->lSensorRev(lSensorRev_);
  oSensor_->lSensor(lCode);
  lSensor_ = lCode;
  if (oFlowConversion_) oFlowConversion_->sSensorID(oSensor_->sID());
}

void Restriction::lRestrictionRev(std::int32_t lValue) {
  lRestrictionRev_ = lValue;
  if (oSensor_) oSensor_->lRestrictionRev(lValue);
}

void Restriction::lRestriction(std::int32_t lCode) {
  // Without its catalogue no code is known: the cause, not an unknown code, is the failure.
  if (!sCatalogueFailure_.empty()) {
    throw RestrictionNotSet("The restriction records cannot be loaded, so restriction " +
                            std::to_string(lCode) + " cannot be set:\r\n" + sCatalogueFailure_);
  }
  const std::string sKey = std::to_string(lCode) + ";" + std::to_string(lRestrictionRev_);
  std::string sText;
  if (const auto failure = automation::Attempt([&] {
        if (!oRestrictionCatalogue_) throw RestrictionNotSet("The restriction catalogue was not made.");
        sText = oRestrictionCatalogue_->Create(automation::Variant(sKey), oRestrictionData_);
      })) {
    sText = failure->Description();
  }
  if (sText.empty()) {
    lRestriction_ = lCode;
    if (oSensor_) oSensor_->lRestriction(lCode);
  } else {
    if (oRestrictionCatalogue_) oRestrictionCatalogue_->Terminate(oRestrictionData_);
    oRestrictionData_.reset();
    lRestriction_ = -1;
    lRestrictionRev_ = -1;
  }
  if (oFlowConversion_) oFlowConversion_->sRestrictionID(sID());
}

void Restriction::dSpecifiedFactor(double dValue) {
  dSpecifiedFactor_ = dValue;
  if (!oFlowConversion_) throw RestrictionNotSet("The restriction has no flow conversion.");
  oFlowConversion_->dSpecifiedFactor(dValue);
}

void Restriction::dRestrMeas(double dValue) { dRestrMeas_ = automation::CLng(automation::Variant(dValue)); }

double Restriction::dNormFlow() { return ConvertNormFlowUnit(GetNormFlowSI()); }

void Restriction::SetNormFluid() {
  const framework::TextProcedure procedure(Debug().get(), kRestrictionModule, "SetNormFluid");
  (void)SetNormFluidSteps(procedure, oNormFluid_, oFluid_);
}

double Restriction::GetNormFlowSI() {
  const framework::TextProcedure procedure(Debug().get(), kRestrictionModule, "GetNormFlowSI");
  SetNormFluid();
  double dFlow = -1;
  std::string sIgnored;
  framework::Step(
      sIgnored,
      [&] {
        if (!oFlowConversion_) throw RestrictionNotSet("The restriction has no flow conversion.");
        oFlowConversion_->sRestrictionID(sID());
        oFlowConversion_->lFormulaType(0);
        oFlowConversion_->SetFluids(oFluid_, oNormFluid_);
        dFlow = oFlowConversion_->Convert(-1, "");
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return dFlow > 0 ? dFlow : -1;
}

double Restriction::ConvertNormFlowUnit(double dFlowKgs) {
  if (dFlowKgs < 0) return dFlowKgs;
  const framework::TextProcedure procedure(Debug().get(), kRestrictionModule, "ConvertNormFlowUnit");
  double dFlow = dFlowKgs;
  std::string sIgnored;
  framework::Step(
      sIgnored,
      [&] {
        if (!oUnit()) throw RestrictionNotSet("The restriction has no unit object.");
        (void)oUnit()->ConvertFlowUnit(HeldFluid(oFluid_).bGasInstrument() ? "ln/min" : "g/h", dFlow, false,
                                       oNormFluid_);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return dFlow;
}

std::string Restriction::ViscosityOK(double& dViscosity) {
  if (!oFluid_) return "Restriction: Fluid object is not set!";
  const framework::TextProcedure procedure(Debug().get(), kRestrictionModule, "ViscosityOK");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (oFluid_->bGasInstrument()) {
          dViscosity = oFluid_->dGasViscosity();
          if (!(dViscosity > 0)) sText = "Gas viscosity is needed";
        } else {
          dViscosity = oFluid_->dLiquidViscosity();
          if (!(dViscosity > 0)) sText = "Liquid viscosity is needed";
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Restriction::RestrPropertiesOK() {
  bool bOK = false;
  (void)automation::Attempt(
      [&] { bOK = automation::CDbl(Item("dR1")) > 0 && automation::CDbl(Item("dR2")) != 0; });
  return bOK ? "" : "Incorrect database values, please check restriction constants for selected restriction!";
}

}  // namespace Oxal3
