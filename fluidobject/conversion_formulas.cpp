// The dispatch of a flow conversion to the formula of its type, the texts of the formulas' error
// numbers, and the formulas that need no restriction: the heat-capacity ratio (0 and 18), the power
// law of the property ratios (13), the user's factor (12), no change (16) and the reserved type 7.
#include <array>
#include <cmath>
#include <string>

#include "automation/checked_arithmetic.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "fluidobject/conversion_error.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/sensor.h"
#include "fluidobject/vb_double.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

namespace {

constexpr const char* kConversionFormulasModule = "FlowConversion";

// Which of the arguments must be above 0 before a formula runs.
enum Need : unsigned {
  kNothing = 0,
  kHeatCaps = 1,
  kViscosities = 2,
  kThermConds = 4,
  kSpecifiedFactor = 8,
  kAllProperties = kHeatCaps | kViscosities | kThermConds,
};

struct FormulaRow {
  unsigned needs;
  FlowConversion::Formula formula;  // none: a formula type whose formula is not available
};

// Formula types 0 to 18; a type without a formula (17) converts nothing.
const std::array<FormulaRow, 19>& FormulaTable() {
  using FC = FlowConversion;
  static const std::array<FormulaRow, 19> kTable{{
      {kHeatCaps, &FC::FormulaType0},                 // 0
      {kHeatCaps | kViscosities, &FC::FormulaType1},  // 1
      {kHeatCaps | kThermConds, &FC::FormulaType2},   // 2
      {kAllProperties, &FC::FormulaType3},            // 3
      {kAllProperties, &FC::FormulaType4},            // 4
      {kAllProperties, &FC::FormulaType5},            // 5
      {kHeatCaps | kThermConds, &FC::FormulaType6},   // 6
      {kNothing, &FC::FormulaType7},                  // 7
      {kHeatCaps | kThermConds, &FC::FormulaType8},   // 8
      {kAllProperties, &FC::FormulaType9},            // 9
      {kAllProperties, &FC::FormulaType10},           // 10
      {kAllProperties, &FC::FormulaType11},           // 11
      {kSpecifiedFactor, &FC::FormulaType12},         // 12
      {kAllProperties, &FC::FormulaType13},           // 13
      {kAllProperties, &FC::FormulaType14},           // 14
      {kAllProperties, &FC::FormulaType15},           // 15
      {kNothing, &FC::FormulaType16},                 // 16
      {kNothing, nullptr},                            // 17: no formula
      {kHeatCaps, &FC::FormulaType0},                 // 18 converts like 0
  }};
  return kTable;
}

bool NeedsMet(unsigned needs, const FlowConversion::FormulaArguments& a, double dSpecifiedFactor) {
  if ((needs & kHeatCaps) != 0 && !(a.dHeatCapFrom > 0 && a.dHeatCapTo > 0)) return false;
  if ((needs & kViscosities) != 0 && !(a.dViscoFrom > 0 && a.dViscoTo > 0)) return false;
  if ((needs & kThermConds) != 0 && !(a.dThermCondFrom > 0 && a.dThermCondTo > 0)) return false;
  return (needs & kSpecifiedFactor) == 0 || dSpecifiedFactor > 0;
}

// Writes the IEEE value of a sum into its target first, then reports a division by zero or an
// overflow that VB would have raised in it through the procedure; the value stays.
template <typename Plain, typename Checked>
bool ArithmeticStep(const framework::TextProcedure& procedure, double& dTarget, Plain&& plain,
                    Checked&& checked) {
  dTarget = plain();
  const auto failure = automation::Attempt([&] { (void)checked(); });
  if (failure) procedure.Error(*failure);
  return !failure;
}

}  // namespace

std::int16_t FlowConversion::ConvertFlow(std::int32_t lFormulaType, FormulaArguments args, double& dNewFlow) {
  using namespace conversion_error;
  const framework::TextProcedure procedure(Debug().get(), kConversionFormulasModule, "ConvertFlow");
  const double dMassFlow = args.dMassFlow;
  if (dMassFlow < 0) {
    // A negative flow has no converted flow; its heat-capacity ratio would read as a flow near 1.
    dNewFlow = -1;
    return kNoPositiveFlow;
  }
  if (dMassFlow == 0) {
    // The factor of a zero table point: the ratio of the heat capacities.
    if (!(args.dHeatCapFrom > 0 && args.dHeatCapTo > 0)) {
      dNewFlow = -1;
      return kFluidData;
    }
    dNewFlow = args.dHeatCapTo / args.dHeatCapFrom;
    return kSuccess;
  }
  const FormulaRow* row = lFormulaType < 0 || lFormulaType > 18
                              ? nullptr
                              : &FormulaTable()[static_cast<std::size_t>(lFormulaType)];
  if (row == nullptr || row->formula == nullptr) {
    // A type without a formula converts nothing.
    dNewFlow = dMassFlow;
    return kFluidData;
  }
  args.dRestrValue = bUseRestrMeas_ ? dRestrMeas_ : static_cast<double>(lNxP_);
  if (!NeedsMet(row->needs, args, dSpecifiedFactor_)) {
    dNewFlow = -1;
    return kFluidData;
  }
  std::int16_t iError = kUnexpected;
  if (const auto failure = automation::Attempt([&] { iError = (this->*row->formula)(args, dNewFlow); })) {
    procedure.Error(*failure);
  }
  return iError;
}

std::string FlowConversion::GetErrorText(std::int16_t n) {
  static constexpr struct {
    std::int16_t n;
    const char* sText;
  } kTexts[] = {
      {0, ": succesfull"},
      {1, ": fluiddata not ok, please use method FluidProperties3FOK first!"},
      {2, ": dMassFlow <= 0"},
      {3, ": dNewFlow <= 0"},
      {4, ": dFlowSens2 <= 0"},
      {5, ": dRoot <= 0"},
      {6, ": lNxP or dRestrMeas <= 0"},
      {7, ": m.dSpecifiedFactor <= 0"},
      {8, ": m.dNormFlow <= 0"},
      {10, ": unexpected (runtime) error"},
      {11, ": oResType.dR1"},
      {12, ": oResType.dR2"},
      {13, ": oResType.dR3"},
      {14, ": oResType.dR4"},
      {15, ": oResType.dMaxFlow"},
      {20, ": oSensData.dS0"},
      {21, ": oSensData.dS1"},
      {22, ": oSensData.dS2"},
      {23, ": oSensData.dS3"},
      {24, ": oSensData.dMaxFlow"},
      {30, ": Iteration: no changes on values detected"},
      {31, ": Iteration: discontinuity encountered"},
      {32, ": Iteration: maximum number of iterations reached"},
  };
  for (const auto& text : kTexts) {
    if (text.n == n) return std::to_string(n) + text.sText;
  }
  return std::to_string(n) + ": reserved";
}

void FlowConversion::GetPi(double& dPi) { dPi = 4 * std::atan(1.0); }

void FlowConversion::TanH(double x, double& dResult) {
  const double e = std::exp(-2 * x);
  dResult = (1 - e) / (1 + e);
}

std::int16_t FlowConversion::FormulaType0(const FormulaArguments& args, double& dNewFlow) {
  const framework::TextProcedure procedure(Debug().get(), kConversionFormulasModule, "FormulaType0");
  ArithmeticStep(
      procedure, dNewFlow, [&] { return args.dMassFlow * args.dHeatCapFrom / args.dHeatCapTo; },
      [&] {
        return kOxal3Arithmetic.Divide(kOxal3Arithmetic.Multiply(args.dMassFlow, args.dHeatCapFrom),
                                       args.dHeatCapTo);
      });
  return conversion_error::kSuccess;
}

std::int16_t FlowConversion::FormulaType7(const FormulaArguments& /*args*/, double& /*dNewFlow*/) {
  return conversion_error::kReserved;
}

std::int16_t FlowConversion::FormulaType12(const FormulaArguments& args, double& dNewFlow) {
  const framework::TextProcedure procedure(Debug().get(), kConversionFormulasModule, "FormulaType12");
  if (dSpecifiedFactor_ <= 0) return conversion_error::kSpecifiedFactor;
  const double f = dSpecifiedFactor_;
  // A from fluid whose flow was given with the factor is turned back by it.
  if (bFromSpecifiedFactorUsed_) {
    ArithmeticStep(
        procedure, dNewFlow, [&] { return args.dMassFlow / f; },
        [&] { return kOxal3Arithmetic.Divide(args.dMassFlow, f); });
  } else {
    ArithmeticStep(
        procedure, dNewFlow, [&] { return args.dMassFlow * f; },
        [&] { return kOxal3Arithmetic.Multiply(args.dMassFlow, f); });
  }
  return conversion_error::kSuccess;
}

std::int16_t FlowConversion::FormulaType13(const FormulaArguments& args, double& dNewFlow) {
  const framework::TextProcedure procedure(Debug().get(), kConversionFormulasModule, "FormulaType13");
  std::int16_t iResult = conversion_error::kSuccess;
  const auto fault = [&](const automation::RuntimeError& failure) {
    procedure.Error(failure);
    dNewFlow = -1;
    iResult = conversion_error::kFluidData;
  };
  // A code that cannot be read takes the branch of the sensors 200 to 299.
  bool bLowCode = true;
  if (const auto failure = automation::Attempt([&] {
        const std::int32_t lCode = automation::CLng(OwnSensor().Item("lCompCode"));
        bLowCode = lCode >= 200 && lCode < 300;
      })) {
    fault(*failure);
  }
  const double q = args.dMassFlow;
  const double cf = args.dHeatCapFrom;
  const double ct = args.dHeatCapTo;
  const double nf = args.dViscoFrom;
  const double nt = args.dViscoTo;
  const double lf = args.dThermCondFrom;
  const double lt = args.dThermCondTo;
  if (bLowCode) {
    const double x = 1.0 / 3.0;  // a
    const double b = 0.8;
    const double eCp = x / b;
    const double eVisco = x / b - 1;
    const double eCond = (1 - x) / b;
    const auto checked = [&] {
      return kOxal3Arithmetic.Divide(
          kOxal3Arithmetic.Multiply(
              kOxal3Arithmetic.Multiply(kOxal3Arithmetic.Multiply(q, kOxal3Arithmetic.Power(cf, eCp)),
                                        kOxal3Arithmetic.Power(nf, eVisco)),
              kOxal3Arithmetic.Power(lf, eCond)),
          kOxal3Arithmetic.Multiply(
              kOxal3Arithmetic.Multiply(kOxal3Arithmetic.Power(ct, eCp), kOxal3Arithmetic.Power(nt, eVisco)),
              kOxal3Arithmetic.Power(lt, eCond)));
    };
    if (!ArithmeticStep(
            procedure, dNewFlow,
            [&] {
              return q * std::pow(cf, eCp) * std::pow(nf, eVisco) * std::pow(lf, eCond) /
                     (std::pow(ct, eCp) * std::pow(nt, eVisco) * std::pow(lt, eCond));
            },
            checked)) {
      dNewFlow = -1;
      iResult = conversion_error::kFluidData;
    }
  } else {
    const auto checked = [&] {
      return kOxal3Arithmetic.Divide(
          kOxal3Arithmetic.Multiply(
              kOxal3Arithmetic.Multiply(kOxal3Arithmetic.Multiply(q, kOxal3Arithmetic.Power(cf, 0.66)),
                                        kOxal3Arithmetic.Power(lf, 1.33)),
              kOxal3Arithmetic.Power(nt, 0.33)),
          kOxal3Arithmetic.Multiply(
              kOxal3Arithmetic.Multiply(kOxal3Arithmetic.Power(ct, 0.66), kOxal3Arithmetic.Power(lt, 1.33)),
              kOxal3Arithmetic.Power(nf, 0.33)));
    };
    if (!ArithmeticStep(
            procedure, dNewFlow,
            [&] {
              return q * std::pow(cf, 0.66) * std::pow(lf, 1.33) * std::pow(nt, 0.33) /
                     (std::pow(ct, 0.66) * std::pow(lt, 1.33) * std::pow(nf, 0.33));
            },
            checked)) {
      dNewFlow = -1;
      iResult = conversion_error::kFluidData;
    }
  }
  return iResult;
}

std::int16_t FlowConversion::FormulaType16(const FormulaArguments& args, double& dNewFlow) {
  const framework::TextProcedure procedure(Debug().get(), kConversionFormulasModule, "FormulaType16");
  dNewFlow = args.dMassFlow;
  return conversion_error::kSuccess;
}

}  // namespace Oxal3
