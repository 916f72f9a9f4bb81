// The sensor's characteristic and range. For a mass flow Q (kg/s) through the sensor, a fluid of
// heat capacity cp (J/(kg K)) and thermal conductivity lambda (W/(m K)), the signal in mV is
//   U = dS0 * cp * Q * (1 - cp * Q * (dS1 / lambda + dS2)),
// the record's signal constants dS0 to dS2; signals are in V at every member. The term
// cp * Q * (dS1 / lambda + dS2) is the loss of linearity at Q: the maximum sensor flow is the flow
// at which it reaches the linearity criterion.
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "automation/conversions.h"
#include "automation/finite_number.h"
#include "automation/runtime_error.h"
#include "fluidobject/application.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/fluid.h"
#include "fluidobject/sensor.h"
#include "fluidobject/vb_double.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

namespace {

constexpr const char* kSensorFlowModule = "Sensor";
constexpr double kMillivoltsPerVolt = 1000;
// A denominator of the maximum flow this small counts as none.
constexpr double kNoLinearityLoss = 1e-99;

template <typename Object>
Object& Held(const std::shared_ptr<Object>& oObject, const char* sWhat) {
  if (!oObject) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kSensorFlowModule,
                                   std::string(sWhat) + " is not set.");
  }
  return *oObject;
}

// The unit of a fixed range by the record's unit code; nullptr: the caller's unit stays.
const char* RangeUnitOf(std::int32_t lUnitCode) {
  static constexpr std::array<std::pair<std::int32_t, const char*>, 3> kUnits{{
      {111, "Pa (a)"},
      {112, "Pa (g)"},
      {707, "g/h"},
  }};
  for (const auto& [lCode, sUnit] : kUnits) {
    if (lCode == lUnitCode) return sUnit;
  }
  return nullptr;
}

// One traced procedure whose body ends at the first text; a run-time error becomes the text.
template <typename Body>
std::string Traced(KVNDebugDLL::Application* oDebug, const char* sProcedure, Body&& body) {
  const framework::TextProcedure procedure(oDebug, kSensorFlowModule, sProcedure);
  std::string sText;
  framework::Step(
      sText, [&] { sText = body(); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace

std::string Sensor::SelectedSensorOK() {
  if (std::string sText = SensorPropertiesOK(); !sText.empty()) return sText;
  if (automation::CLng(Item("lCompCode")) == 0) RaiseMessage("No sensor selected!");
  return {};
}

std::string Sensor::GetFlow(double dSensorSignal, double& dSensorFlow) {
  return Traced(Debug().get(), "GetSensorFlow", [&]() -> std::string {
    dSensorFlow = 0;
    automation::RequireFinite(kSensorFlowModule, "The sensor signal", dSensorSignal);
    const double dSignalMv = dSensorSignal * kMillivoltsPerVolt;
    if (std::string sText = SelectedSensorOK(); !sText.empty()) return sText;
    double cp = 0;
    double lambda = 0;
    if (std::string sText = FluidPropertiesOK(oFluid(), cp, lambda); !sText.empty()) return sText;
    const VbDouble s0Lambda = VbDouble(Number("dS0")) * lambda;
    const VbDouble loss = VbDouble(Number("dS1")) + VbDouble(Number("dS2")) * lambda;
    const VbDouble d = s0Lambda * (s0Lambda - VbDouble(4) * dSignalMv * loss);
    if (d.value() < 0) RaiseMessage("Sensor signal to high please check sensor constants");
    // The smaller root: the rising branch of the characteristic.
    dSensorFlow = ((s0Lambda - Sqr(d)) / (VbDouble(2) * cp * Number("dS0") * loss)).value();
    return {};
  });
}

std::string Sensor::GetSignal(double dSensorFlow, double& dSensorSignal) {
  return Traced(Debug().get(), "GetSignal", [&]() -> std::string {
    automation::RequireFinite(kSensorFlowModule, "The sensor flow", dSensorFlow);
    if (automation::CLng(Item("lCompCode")) == 0) return "No sensor selected!";
    double cp = 0;
    double lambda = 0;
    if (std::string sText = FluidPropertiesOK(oFluid(), cp, lambda); !sText.empty()) return sText;
    const VbDouble cpQ = VbDouble(cp) * dSensorFlow;
    const VbDouble dSignalMv =
        VbDouble(Number("dS0")) * cpQ *
        (VbDouble(1) - VbDouble(Number("dS1")) / lambda * cpQ - VbDouble(Number("dS2")) * cpQ);
    dSensorSignal = (dSignalMv / kMillivoltsPerVolt).value();
    return {};
  });
}

std::string Sensor::PrivEvaluateMaxFlow(const std::shared_ptr<Fluid>& oFluid, double dLinCrit,
                                        double& dMaxFlow) {
  return Traced(Debug().get(), "PrivEvaluateMaxFlow", [&]() -> std::string {
    automation::RequireFinite(kSensorFlowModule, "The linearity criterion", dLinCrit);
    double cp = 0;
    double lambda = 0;
    if (std::string sText = FluidPropertiesOK(oFluid, cp, lambda); !sText.empty()) return sText;
    if (std::string sText = SensorPropertiesOK(); !sText.empty()) return sText;
    const double den = (VbDouble(cp) * (VbDouble(Number("dS1")) / lambda + Number("dS2"))).value();
    if (std::abs(den) < kNoLinearityLoss) return "PrivEvaluateMaxFlow: division by zero";
    dMaxFlow = (VbDouble(dLinCrit) / den).value();
    return {};
  });
}

std::int16_t Sensor::EvaluateMaxFlow(double& dMaxFlow) {
  return PrivEvaluateMaxFlow(oFluid(), Number("dLinCrit"), dMaxFlow).empty() ? 0 : -1;
}

std::string Sensor::CalcMaxFlowSensorKgs(const std::shared_ptr<Fluid>& oFluid, double& dMaxFlow,
                                         double& dLinCrit) {
  return Traced(Debug().get(), "CalcMaxFlowSensorKgs", [&]() -> std::string {
    if (dLinCrit == 0) {
      if (automation::CLng(Item("lCalculationType")) == 2) {
        // A curved sensor whose fluid differs too much from the norm fluid takes the converted
        // criterion.
        double dRatio = 1;
        if (std::string sText = CalcMaxFlowRatio(dRatio); !sText.empty()) return sText;
        dLinCrit = std::abs(1 - dRatio) > Number("dCurved2AirLimit") ? Number("dConvMaxLinCrit")
                                                                     : Number("dMaxLinCrit");
      } else {
        dLinCrit = Number("dMaxLinCrit");
      }
    }
    return PrivEvaluateMaxFlow(oFluid, dLinCrit, dMaxFlow);
  });
}

std::string Sensor::CalcMinFlowSensorKgs(double& dMinFlow) {
  return Traced(Debug().get(), "CalcMinFlowSensorKgs",
                [&] { return GetFlow(Number("dMinSignal") / kMillivoltsPerVolt, dMinFlow); });
}

std::string Sensor::CalcMaxFlowRatio(double& dRatio) {
  std::string sText;
  // Each step runs while no text is pending; a run-time error's own description is the text.
  const auto step = [&](auto&& statement) {
    if (!sText.empty()) return;
    if (const auto failure = automation::Attempt(statement)) sText = failure->Description();
  };
  dRatio = 1;
  step([&] {
    if (!oFlowConversion_) oFlowConversion_ = Held(oApplication(), "The factory").NewFlowConversion();
  });
  step([&] { sText = SetFluidCopy(); });
  step([&] { sText = SetNormFluid(); });
  step([&] {
    Fluid& copy = Held(oFluidCopy(), "The fluid copy");
    const Fluid& norm = Held(oNormFluid(), "The norm fluid");
    copy.dTemp(norm.dTemp());
    copy.sTempUnit(norm.sTempUnit());
    copy.dPress(norm.dPress());
    copy.sPressUnit(norm.sPressUnit());
  });
  double dNormMaxFlow = 0;
  double dCopyMaxFlow = 0;
  step([&] { sText = PrivEvaluateMaxFlow(oNormFluid(), Number("dLinCrit"), dNormMaxFlow); });
  step([&] { sText = PrivEvaluateMaxFlow(oFluidCopy(), Number("dLinCrit"), dCopyMaxFlow); });
  double dConverted = -1;
  step([&] {
    FlowConversion& conversion = Held(oFlowConversion_, "The flow conversion");
    conversion.sSensorID(sID());
    conversion.lFormulaType(0);
    Held(oFluidCopy(), "The fluid copy").dFlow(dCopyMaxFlow);
    oFluidCopy()->sFlowUnit("kg/s");
    conversion.bUseRestrMeas(false);
    conversion.SetFluids(oFluidCopy(), oNormFluid());
    dConverted = conversion.Convert(-1, "");
  });
  step([&] {
    // A maximum that did not convert gives no ratio: a negative one would pass for a fluid far
    // from the norm fluid.
    if (!(dConverted > 0)) {
      sText = "The maximum sensor flow cannot be converted to the norm fluid.";
      return;
    }
    dRatio = (VbDouble(dNormMaxFlow) / dConverted).value();
  });
  return sText;
}

std::string Sensor::CharacteristicRange(double& dMinFlow, double& dMaxFlow, double& dLinCrit) {
  double cp = 0;
  double lambda = 0;
  std::string sText = FluidPropertiesOK(oFluid(), cp, lambda);
  if (sText.empty()) sText = CalcMinFlowSensorKgs(dMinFlow);
  if (sText.empty()) sText = CalcMaxFlowSensorKgs(oFluid(), dMaxFlow, dLinCrit);
  return sText;
}

std::string Sensor::GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit,
                             double& dLinCrit) {
  return Traced(Debug().get(), "GetRange", [&]() -> std::string {
    if (std::string sText = SelectedSensorOK(); !sText.empty()) return sText;
    switch (automation::CLng(Item("lCalculationType"))) {
      case 1:
      case 2: {
        std::string sText = CharacteristicRange(dMinRange, dMaxRange, dLinCrit);
        sRangeUnit = "kg/s";
        return sText;
      }
      case 3:
        dMinRange = Number("dMinFlow");
        dMaxRange = Number("dMaxFlow");
        if (const char* sUnit = RangeUnitOf(automation::CLng(Item("lMinMaxFlowUnitCode"))))
          sRangeUnit = sUnit;
        return {};
      default:
        return {};  // the sensor check refuses every other type
    }
  });
}

std::string Sensor::GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit) {
  double dLinCrit = 0;
  return GetRange(dMinRange, dMaxRange, sRangeUnit, dLinCrit);
}

std::string Sensor::GetFlowRange(double& dMinSensorFlowKgs, double& dMaxSensorFlowKgs, double& dLinCrit) {
  return Traced(Debug().get(), "GetFlowRange", [&]() -> std::string {
    if (std::string sText = SelectedSensorOK(); !sText.empty()) return sText;
    return CharacteristicRange(dMinSensorFlowKgs, dMaxSensorFlowKgs, dLinCrit);
  });
}

std::string Sensor::GetFlowRange(double& dMinSensorFlowKgs, double& dMaxSensorFlowKgs) {
  double dLinCrit = 0;
  return GetFlowRange(dMinSensorFlowKgs, dMaxSensorFlowKgs, dLinCrit);
}

}  // namespace Oxal3
