#include "fluidobject/sensor.h"

#include <string>
#include <utility>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "catalogues/records/component_data.h"
#include "fluidobject/application.h"
#include "fluidobject/fluid.h"
#include "fluidobject/fluid_steps.h"
#include "fluidobject/interfaces/member_not_found.h"
#include "fluidobject/own_object.h"
#include "fluidobject/property_code.h"
#include "framework/text_procedure.h"
#include "sensor/catalogue/application.h"
#include "sensor/catalogue/register_classes.h"

namespace Oxal3 {

namespace {

const automation::LinkedLibrary kSensorCatalogueClasses(&KVNSensorDB::RegisterClasses);

constexpr const char* kSensorModule = "Sensor";
constexpr std::int32_t kSensorMessage = automation::error::kUserErrorBase + 1;

}  // namespace

void Sensor::RaiseMessage(const std::string& sMessage) {
  throw automation::RuntimeError(kSensorMessage, kSensorModule, sMessage);
}

void Sensor::oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) {
  oFluid_ = OwnObject<Fluid>(oFluid, "Sensor");
}

std::shared_ptr<FluidObject::SensorType> Sensor::oType() const { FluidObject::RaiseMemberNotFound("Sensor"); }

Sensor::~Sensor() {
  Parent_ = {};
  if (oSensorCatalogue_) oSensorCatalogue_->Terminate(oSensorData_);
  oSensorCatalogue_.reset();
  oFluid_.reset();
  if (const auto& application = oApplication()) {
    if (oFlowConversion_) application->TerminateFlowConversion(oFlowConversion_);
    if (oFluidCopy_) application->TerminateFluid(oFluidCopy_);
    if (oNormFluid_) application->TerminateFluid(oNormFluid_);
  }
}

void Sensor::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  FlowElement::ClassInitialize(std::move(oDebug));
  oSensorCatalogue_ = automation::CreateObject<KVNSensorDB::Application>("KVNSensorDB.Application");
  if (Debug()) Debug()->SetParentClass(lClassID());
  oSensorCatalogue_->ClassInitialize(Debug());
  lSensorRev_ = -1;
  lSensor_ = -1;
}

std::shared_ptr<catalogues::ComponentData> Sensor::oData(const automation::Variant& vntDataKey) const {
  // The catalogue record's own lookup: nothing for a key it lacks (the sensor catalogue's would
  // add a default item).
  std::shared_ptr<catalogues::ComponentData> item;
  if (oSensorData_)
    (void)automation::Attempt([&] { item = oSensorData_->catalogues::Component::oData(vntDataKey); });
  return item;
}

automation::Variant Sensor::Item(const std::string& sKey) const {
  if (!oSensorData_)
    throw automation::RuntimeError(automation::error::kObjectNotSet, kSensorModule,
                                   "No sensor record is loaded.");
  const auto item = oSensorData_->oData(automation::Variant(sKey));
  if (!item)
    throw automation::RuntimeError(automation::error::kObjectNotSet, kSensorModule,
                                   "The sensor record has no item " + sKey + ".");
  return item->vntValue();
}

double Sensor::Number(const char* sKey) const { return automation::CDbl(Item(sKey)); }

std::string Sensor::Version() const {
  if (!oApplication()) throw automation::RuntimeError(automation::error::kObjectNotSet, kSensorModule);
  return oApplication()->sVersion();
}

bool Sensor::NeedsLoad(std::int32_t lCode) const {
  if (!oSensorData_) return true;
  bool bNeeded = true;
  const bool bFailed = automation::Attempt([&] {
                         bNeeded =
                             automation::CLng(Item("lCompHistIndex")) != lSensorRev_ || lCode != lSensor_;
                       }).has_value();
  return bFailed || bNeeded;
}

void Sensor::lSensor(std::int32_t lCode) {
  const framework::TextProcedure procedure(Debug().get(), kSensorModule, "lSensor");
  if (NeedsLoad(lCode)) {
    Load(lCode);
  } else {
    lSensor_ = lCode;
  }
}

void Sensor::Load(std::int32_t lCode) {
  if (lSensorRev_ == -1) lSensorRev_ = 0;
  const std::string sKey = std::to_string(lCode) + ";" + std::to_string(lSensorRev_);
  std::string sText = oSensorCatalogue_ ? oSensorCatalogue_->Create(automation::Variant(sKey), oSensorData_)
                                        : "The sensor catalogue was not started.";
  if (sText.empty() && oFluid_) {
    // The working fluid evaluates its properties at the temperature of the sensor's heater.
    if (const auto failure = automation::Attempt([&] {
          oFluid_->sInfoDeltaT(automation::CStr(Item("sInfoDeltaT")));
          oFluid_->dDeltaT(automation::CDbl(Item("dDeltaT")));
        })) {
      sText = failure->Description();
    }
  }
  if (sText.empty()) {
    lSensor_ = lCode;
    return;
  }
  if (oSensorCatalogue_) oSensorCatalogue_->Terminate(oSensorData_);
  oSensorData_.reset();
  lSensor_ = -1;
  lSensorRev_ = -1;
}

std::string Sensor::SetNormFluid() {
  const framework::TextProcedure procedure(Debug().get(), kSensorModule, "SetNormFluid");
  if (!oNormFluid_ && oApplication()) oNormFluid_ = oApplication()->NewFluid();
  return SetNormFluidSteps(procedure, oNormFluid_, oFluid_);
}

std::string Sensor::SetFluidCopy() {
  const framework::TextProcedure procedure(Debug().get(), kSensorModule, "SetFluidCopy");
  if (!oFluidCopy_ && oApplication()) oFluidCopy_ = oApplication()->NewFluid();
  FluidSteps copy(procedure, oFluidCopy_);
  const auto source = [&]() -> Fluid& { return HeldFluid(oFluid_); };
  copy.Text([&](Fluid& target) { return target.SetMixData(source().bIsMix() ? source().sMixInfo() : ""); });
  copy([&](Fluid& target) { target.bGasInstrument(source().bGasInstrument()); });
  copy([&](Fluid& target) { target.sFluid(source().sFluid()); });
  copy([&](Fluid& target) { target.dFlow(source().dFlow()); });
  copy([&](Fluid& target) { target.sFlowUnit(source().sFlowUnit()); });
  copy([&](Fluid& target) { target.sInfoDeltaT(source().sInfoDeltaT()); });
  copy([&](Fluid& target) { target.dDeltaT(source().dDeltaT()); });
  copy([&](Fluid& target) { target.dTemp(source().dTemp()); });
  copy([&](Fluid& target) { target.dPress(source().dPress()); });
  copy([&](Fluid& target) { target.sTempUnit(source().sTempUnit()); });
  copy([&](Fluid& target) { target.sPressUnit(source().sPressUnit()); });
  copy([&](Fluid& target) { target.dDensityTemp(source().dDensityTemp()); });
  copy([&](Fluid& target) { target.dDensityPress(source().dDensityPress()); });
  copy([&](Fluid& target) { target.sDensityTempUnit(source().sDensityTempUnit()); });
  copy([&](Fluid& target) { target.sDensityPressUnit(source().sDensityPressUnit()); });
  // The properties of the phase the copy is handled in.
  copy([&](Fluid& target) {
    target.dDensity(target.bGasInstrument() ? source().dGasDensity() : source().dLiquidDensity());
  });
  copy([&](Fluid& target) {
    target.dHeatCapacity(target.bGasInstrument() ? source().dGasHeatCapacity()
                                                 : source().dLiquidHeatCapacity());
  });
  copy([&](Fluid& target) {
    target.dViscosity(target.bGasInstrument() ? source().dGasViscosity() : source().dLiquidViscosity());
  });
  copy([&](Fluid& target) {
    target.dThermalCond(target.bGasInstrument() ? source().dGasThermalCond() : source().dLiquidThermalCond());
  });
  copy([&](Fluid& target) { target.dDensityActual(source().dDensityActual()); });
  copy([&](Fluid& target) { target.dDensityCustom(source().dDensityCustom()); });
  copy([&](Fluid& target) { target.dDensityNormal(source().dDensityNormal()); });
  copy([&](Fluid& target) { target.dDensityStandard(source().dDensityStandard()); });
  copy([&](Fluid& target) { target.Info(source().Info()); });
  return copy.sText();
}

std::string Sensor::FluidPropertiesOK(const std::shared_ptr<Fluid>& oFluid, double& dHeatCapacity,
                                      double& dThermalConductivity) {
  if (!oFluid) return "Sensor: Fluid object is not set!";
  const framework::TextProcedure procedure(Debug().get(), kSensorModule, "FluidPropertiesOK");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        std::string sMsg;
        if (!oFluid->FluidProperties3FOK(11, 0, sMsg)) {
          sText = sMsg;
          return;
        }
        const bool bGas = oFluid->bGasInstrument();
        dHeatCapacity =
            HeatCapacityJkgK(bGas ? oFluid->dGasHeatCapacity() : oFluid->dLiquidHeatCapacity(), bGas);
        dThermalConductivity = bGas ? oFluid->dGasThermalCond() : oFluid->dLiquidThermalCond();
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Sensor::SensorPropertiesOK() {
  const framework::TextProcedure procedure(Debug().get(), kSensorModule, "SensorPropertiesOK");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!oSensorData_) RaiseMessage("Sensor is not found in database.");
        const std::string sPrefix =
            automation::CStr(Item("sName")) + ";" + automation::CStr(Item("sConfiguration")) + ": ";
        switch (automation::CLng(Item("lCalculationType"))) {
          case 0:
            RaiseMessage(sPrefix + "Can't determine calculation type.");
          case 1:
            return;
          case 2:
            if (Number("dS0") > 0 && Number("dS1") != 0 && Number("dS1") + Number("dS2") > 0 &&
                Number("dMinSignal") != 0 && Number("dLinCrit") != 0 && Number("dConvMaxLinCrit") != 0 &&
                Number("dMaxLinCrit") != 0) {
              return;
            }
            RaiseMessage(sPrefix + "No sensordata for calculation type 2 (curved) to calculate range.");
          case 3:
            if (Number("dMinFlow") != 0 && Number("dMaxFlow") != 0 && Number("lMinMaxFlowUnitCode") != 0)
              return;
            RaiseMessage(sPrefix + "No sensordata for calculation type 3 (fixed) to calculate range.");
          default:
            RaiseMessage(sPrefix);
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace Oxal3
