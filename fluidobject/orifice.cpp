#include "fluidobject/orifice.h"

#include <array>
#include <utility>

#include "automation/runtime_error.h"
#include "fluidobject/fluid.h"
#include "fluidobject/unit.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

namespace {

constexpr const char* kOrificeModule = "Orifice";

Fluid& Held(const std::shared_ptr<Fluid>& oFluid) {
  if (!oFluid)
    throw automation::RuntimeError(automation::error::kObjectNotSet, kOrificeModule, "No fluid is set.");
  return *oFluid;
}

// A statement that goes on after a failure: the failure is logged in the procedure's frame.
template <typename Statement>
void Logged(const framework::TextProcedure& procedure, Statement&& statement) {
  if (const auto failure = automation::Attempt(std::forward<Statement>(statement))) {
    (void)procedure.Error(*failure);
  }
}

}  // namespace

std::string Orifice::GetError(std::int32_t lNumber) {
  static const std::array<const char*, 10> kTexts{
      "",
      "Temperature not valid...",
      "Pressure 1 not valid...",
      "Pressure 2 not valid...",
      "Pressure 1 and 2 cannot be the same...",
      "Density not valid...",
      "Density(n) not valid...",
      "Density(s) not valid...",
      "Kv not valid...",
      "Unknow error occured...",
  };
  if (lNumber < 0 || lNumber >= static_cast<std::int32_t>(kTexts.size())) return {};
  return kTexts[static_cast<std::size_t>(lNumber)];
}

Unit& Orifice::OwnUnit() const {
  if (!oUnit()) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kOrificeModule,
                                   "The orifice has no unit object.");
  }
  return *oUnit();
}

bool Orifice::Calculate(CalculationMethod cmMethod, double& rdValue) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeModule, "Calculate");
  bool bResult = false;
  double dValue = 0;
  if (const auto failure = automation::Attempt([&] { bResult = CalculateValue(cmMethod, dValue); })) {
    (void)procedure.Error(*failure);
    bResult = false;
    dValue = -1;
  }
  rdValue = dValue;
  return bResult;
}

bool Orifice::CalculateValue(CalculationMethod cmMethod, double& dValue) {
  bError_ = false;
  lError_ = kNoError;
  sError_ = GetError(kNoError);
  if (!PrivateCalculate(cmMethod, dValue)) return false;
  switch (cmMethod) {
    case cmGasPinUseKv:
    case cmLiqPinUseKv:
      return PressureOut(sPress1Unit_, dValue);
    case cmGasPoutUseKv:
    case cmLiqPoutUseKv:
      return PressureOut(sPress2Unit_, dValue);
    case cmGasFlowUseKv:
    case cmLiqFlowUseKv:
      return OwnUnit().ConvertFlowUnit(Held(oFluid_).sFlowUnit(), dValue, false, oFluid_).empty();
    case cmGasKvUsePinPoutFlow:
    case cmLiqKvUsePinPoutFlow:
    case cmOrificeUseKv:
    case cmKvUseOrifice:
      return dValue > 0;
    default:
      return false;
  }
}

bool Orifice::PressureOut(const std::string& sUnit, double& dValue) {
  // A gas regime that cannot be decided, a choked outlet, or a liquid pressure drop larger than
  // the inlet pressure leave no pressure to report.
  if (!(dValue > 0)) {
    dValue = -1;
    return false;
  }
  return OwnUnit().ConvertUnit(sUnit, dValue, false, untPressure).empty();
}

bool Orifice::PrivateCalculate(std::int32_t lMethod, double& rdValue) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeModule, "PrivateCalculate");
  std::string sInputError;
  if (!SetInputValues(sInputError)) {
    rdValue = -1;
    return false;
  }
  switch (lMethod) {
    case cmGasPinUseKv:
      return bGasPinUseKv(dTempK_, dPress2Bara_, dFlowKgs_, dKv_, rdValue);
    case cmGasPoutUseKv:
      return bGasPoutUseKv(dTempK_, dPress1Bara_, dFlowKgs_, dKv_, rdValue);
    case cmGasFlowUseKv:
      return bGasFlowUseKv(dTempK_, dPress1Bara_, dPress2Bara_, dKv_, rdValue);
    case cmGasKvUsePinPoutFlow:
      return bGasKvUsePinPoutFlow(dTempK_, dPress1Bara_, dPress2Bara_, dFlowKgs_, rdValue);
    case cmLiqPinUseKv:
      return bLiqPinUseKv(dPress2Bara_, dFlowKgs_, dKv_, rdValue);
    case cmLiqPoutUseKv:
      return bLiqPoutUseKv(dPress1Bara_, dFlowKgs_, dKv_, rdValue);
    case cmLiqFlowUseKv:
      return bLiqFlowUseKv(dPress1Bara_, dPress2Bara_, dKv_, rdValue);
    case cmLiqKvUsePinPoutFlow:
      return bLiqKvUsePinPoutFlow(dPress1Bara_, dPress2Bara_, dFlowKgs_, rdValue);
    case cmOrificeUseKv:
      return bOrificeUseKv(dKv_, rdValue);
    case cmKvUseOrifice:
      return bKvUseOrifice(dOrifice_, rdValue);
    default:
      return true;  // nothing to solve; Calculate refuses the method
  }
}

bool Orifice::SetInputValues(std::string& sError) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeModule, "SetInputValues");
  const auto report = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  framework::GuardedStep(
      sError,
      [&] {
        dTempK_ = Held(oFluid_).dTemp();
        sError = OwnUnit().ConvertUnit(oFluid_->sTempUnit(), dTempK_, true, untTemperature);
      },
      report);
  framework::GuardedStep(
      sError,
      [&] {
        dFlowKgs_ = Held(oFluid_).dFlow();
        sError = OwnUnit().ConvertFlowUnit(oFluid_->sFlowUnit(), dFlowKgs_, true, oFluid_);
      },
      report);
  framework::GuardedStep(
      sError,
      [&] {
        dPress1Bara_ = dPress1_;
        sError = OwnUnit().ConvertUnit(sPress1Unit_, dPress1Bara_, true, untPressure);
      },
      report);
  framework::GuardedStep(
      sError,
      [&] {
        dPress2Bara_ = dPress2_;
        sError = OwnUnit().ConvertUnit(sPress2Unit_, dPress2Bara_, true, untPressure);
      },
      report);
  return sError.empty();
}

bool Orifice::Fails(double dValue, std::int32_t lNumber, double dCompare) {
  if (lNumber == kSamePressures) return dValue == dCompare;
  return !(dValue > 0);
}

void Orifice::SetError(double dValue, std::int32_t lNumber, double dCompare) {
  if (bError_) return;
  if (lNumber == kNoError) {
    lError_ = kNoError;
    return;
  }
  if (!Fails(dValue, lNumber, dCompare)) return;
  bError_ = true;
  lError_ = lNumber;
  sError_ = GetError(lNumber);
}

void Orifice::GetRhoNormal(double& rdDensity) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeModule, "GetRhoNormal");
  double dDensity = 0;
  if (const auto failure = automation::Attempt([&] { Held(oFluid_).GetDensityNormal(dDensity); })) {
    (void)procedure.Error(*failure);
    dDensity = 0;
  }
  rdDensity = dDensity;
}

void Orifice::GetRho(double dDensityTemp, const std::string& sDensityTempUnit, double dDensityPress,
                     const std::string& sDensityPressUnit, double& rdDensity) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeModule, "GetRho");
  double dKeptPress = 0;
  double dKeptTemp = 0;
  std::string sKeptPressUnit;
  std::string sKeptTempUnit;
  Logged(procedure, [&] {
    const Fluid& fluid = Held(oFluid_);
    dKeptPress = fluid.dDensityPress();
    dKeptTemp = fluid.dDensityTemp();
    sKeptPressUnit = fluid.sDensityPressUnit();
    sKeptTempUnit = fluid.sDensityTempUnit();
  });
  Logged(procedure, [&] {
    Fluid& fluid = Held(oFluid_);
    fluid.dDensityPress(dDensityPress);
    fluid.sDensityPressUnit(sDensityPressUnit);
    fluid.dDensityTemp(dDensityTemp);
    fluid.sDensityTempUnit(sDensityTempUnit);
  });
  double dDensity = -1;
  Logged(procedure, [&] {
    Fluid& fluid = Held(oFluid_);
    dDensity = fluid.bGasInstrument() ? fluid.dGasDensity() : fluid.dLiquidDensity();
  });
  Logged(procedure, [&] {
    Fluid& fluid = Held(oFluid_);
    fluid.dDensityPress(dKeptPress);
    fluid.dDensityTemp(dKeptTemp);
    fluid.sDensityPressUnit(sKeptPressUnit);
    fluid.sDensityTempUnit(sKeptTempUnit);
  });
  rdDensity = dDensity > 0 ? dDensity : -1;
}

}  // namespace Oxal3
