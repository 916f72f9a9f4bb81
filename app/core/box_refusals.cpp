#include "app/core/box_refusals.h"

#include <utility>
#include <vector>

#include "app/core/number_texts.h"
#include "automation/number_mask.h"
#include "automation/regional_settings.h"

namespace Mervane {

namespace {

constexpr double kAbsoluteZeroC = -273.15;
// Conditions no instrument meets, for a fluid whose properties the user gave all himself and which
// the instrument's limits therefore do not bind.
constexpr double kHighestPressureBara = 1000;
constexpr double kHighestTemperatureC = 1000;

std::string V(double dValue) { return Var2Str4GUI(automation::Variant(dValue)); }

// One rule of a box: whether the value fails it, the line of the refusal and, where the box's tool
// tip words it otherwise, its tool tip (else the line without its full stop).
struct Rule {
  bool bFails = false;
  std::string sLine;
  std::string sToolTip;
};

const char* const kConditionNames[kFirstPropertyBox] = {"Pressure inlet", "Pressure outlet", "Temperature",
                                                        "Pressure for custom density",
                                                        "Temperature for custom density"};

std::string NameOf(FluidBox box) {
  if (box < kFirstPropertyBox) return kConditionNames[box];
  return PropertyName(static_cast<PhysicalProperty>(box - kFirstPropertyBox));
}

// The rules of the fluid's own temperature limits, the tightest floor and the tightest ceiling,
// where they bind: known at the inlet pressure the inlet box holds, and tighter than the
// instrument's. Each takes the temperature it names, as the calculation does.
struct FluidLimitRules {
  std::optional<Rule> floor;
  std::optional<Rule> ceiling;
};

FluidLimitRules FluidLimitRulesOf(double x, const FluidBoxes& boxes) {
  const std::optional<double> p = RefusalOf(kPupBox, boxes) ? std::nullopt : BoxValue(boxes.box[kPupBox]);
  const FluidTemperatureLimit* floor = nullptr;
  const FluidTemperatureLimit* ceiling = nullptr;
  for (const FluidTemperatureLimit& fluid : boxes.fluidLimits) {
    if (!p || !IsHeldAsShown(*p, fluid.dPupBara)) continue;
    const double dTypable = RoundSignificant(fluid.limit.dTypableC);
    if (fluid.limit.bBelow) {
      if (dTypable < boxes.limits.dMaxTemperatureC &&
          (!ceiling || dTypable < RoundSignificant(ceiling->limit.dTypableC)))
        ceiling = &fluid;
    } else if (dTypable > boxes.limits.dMinTemperatureC &&
               (!floor || dTypable > RoundSignificant(floor->limit.dTypableC))) {
      floor = &fluid;
    }
  }
  const auto rule = [&](const FluidTemperatureLimit* fluid) -> std::optional<Rule> {
    if (fluid == nullptr) return std::nullopt;
    const SensorTemperatureLimit& limit = fluid->limit;
    const double dTypable = RoundSignificant(limit.dTypableC);
    const bool bBelow = limit.bBelow;
    const std::string sLimit = KeptNumberText(dTypable) + " °C";
    const std::string sSide = bBelow ? "up to " : "from ";
    std::string sWhy;
    switch (fluid->bound) {
      case FluidLimitBound::kRecords:
        sWhy =
            (limit.dHeatingK == 0 ? "" : "the sensor heats the fluid by " + V(limit.dHeatingK) + " K, and ") +
            "its properties are calculated " + sSide + V(limit.dSensorLimitC) + " °C";
        break;
      case FluidLimitBound::kGas:
        sWhy = "below it, " + fluid->sFluid + " is too close to where it condenses";
        break;
      case FluidLimitBound::kSeals:
        sWhy = "the instrument's sealing materials withstand " + fluid->sBoundFluid + " " + sSide + sLimit;
        break;
    }
    return Rule{
        bBelow ? x > dTypable : x < dTypable,
        (bBelow ? "Temperature cannot exceed " + sLimit : "Temperature must be " + sLimit + " or above") +
            " for " + fluid->sFluid + " at " + KeptNumberText(fluid->dPupBara) + " bar (a): " + sWhy + ".",
        ""};
  };
  return {rule(floor), rule(ceiling)};
}

// The bounds of a box's value, the binding one first.
std::vector<Rule> BoundRules(FluidBox box, double x, const FluidBoxes& boxes) {
  const InstrumentLimits& limits = boxes.limits;
  const bool bLimits = boxes.bLimitsBind;
  const bool bAbsurd = boxes.bAllSpecified;
  const bool bEditor = boxes.window == BoxWindow::kEditor;
  const std::string sName = NameOf(box);
  const auto ceiling = [&](bool bBinds, double dMax, const std::string& sMax) {
    return Rule{bBinds && x > dMax, sName + " cannot exceed " + sMax + ".", ""};
  };
  const auto pressureCeilings = [&] {
    return std::vector<Rule>{
        ceiling(bLimits, limits.dMaxPressureBara, V(limits.dMaxPressureBara) + " bar (a)"),
        ceiling(bAbsurd, kHighestPressureBara, "1000 bar (a)")};
  };
  const auto temperatureRules = [&](const std::string& sMinTip, const FluidLimitRules& fluidRules) {
    std::vector<Rule> rules;
    // The fluid's limits lie inside the instrument's, or they would not bind: each comes first.
    if (fluidRules.floor) rules.push_back(*fluidRules.floor);
    rules.push_back({bLimits && x < limits.dMinTemperatureC,
                     sName + " must be " + V(limits.dMinTemperatureC) + " °C or above.", sMinTip});
    rules.push_back({x < kAbsoluteZeroC, sName + " must be above absolute zero (-273.15 °C).", ""});
    if (fluidRules.ceiling) rules.push_back(*fluidRules.ceiling);
    rules.push_back(ceiling(bLimits, limits.dMaxTemperatureC, V(limits.dMaxTemperatureC) + " °C"));
    rules.push_back(ceiling(bAbsurd, kHighestTemperatureC, "1000 °C"));
    return rules;
  };
  switch (box) {
    case kPupBox: {
      const std::string sMinTip =
          bEditor ? "Pressure inlet must be " +
                        automation::FormatWithMask(limits.dMinPressureBara, "0.0",
                                                   automation::RegionalSettings::User()) +
                        " bar (a) or above"
                  : "Pressure inlet must " + V(limits.dMinPressureBara) + " bar (a) or above";
      std::vector<Rule> rules{{x < limits.dMinPressureBara,
                               "Pressure inlet must be " + V(limits.dMinPressureBara) + " bar (a) or above.",
                               sMinTip}};
      for (Rule& rule : pressureCeilings()) rules.push_back(std::move(rule));
      return rules;
    }
    case kPdownBox: {
      // Against an inlet that is refused (one that holds no number, say) only the outlet's own
      // bounds are checked: the inlet's box is the one at fault, and says so.
      const std::optional<double> p = RefusalOf(kPupBox, boxes) ? std::nullopt : BoxValue(boxes.box[kPupBox]);
      // The editor takes an outlet at zero; the custom fluid dialog needs one above it.
      return {{bEditor ? x < 0 : x <= 0, "Pressure outlet must be above zero.", ""},
              {p && x > *p, "Pressure inlet must be larger than pressure outlet.",
               "Pressure outlet cannot exceed pressure inlet"},
              ceiling(bAbsurd, kHighestPressureBara, "1000 bar (a)")};
    }
    case kTemperatureBox:
      return temperatureRules(
          bEditor ? "Minimum temperature must be " + V(limits.dMinTemperatureC) + " °C" : "",
          bEditor ? FluidLimitRulesOf(x, boxes) : FluidLimitRules{});
    case kCustomPressureBox: {
      std::vector<Rule> rules{{x <= 0, "Pressure for custom density must be above zero.", ""}};
      for (Rule& rule : pressureCeilings()) rules.push_back(std::move(rule));
      return rules;
    }
    case kCustomTemperatureBox:
      return temperatureRules(
          "Minimum temperature for custom density must be " + V(limits.dMinTemperatureC) + " °C",
          FluidLimitRules{});
    default: {
      const LiveCheck check =
          CheckPhysicalProperty(static_cast<PhysicalProperty>(box - kFirstPropertyBox), x);
      return {{check.bFails, check.sToolTip + ".", ""}};
    }
  }
}

// The boxes an approximated density follows from.
std::vector<FluidBox> FollowedBoxes(FluidBox box) {
  const FluidBox normal = PropertyBox(kDensityNormal);
  if (box == PropertyBox(kDensityActual)) return {normal, kPupBox, kTemperatureBox};
  if (box == PropertyBox(kDensityCustom)) return {normal, kCustomPressureBox, kCustomTemperatureBox};
  if (box == PropertyBox(kDensityStandard)) return {normal};
  return {};
}

}  // namespace

std::optional<double> BoxValue(const BoxHolds& holds) {
  if (holds.dShown) return holds.dShown;
  return TypedNumber(holds.sText);
}

std::optional<BoxReason> RefusalOf(FluidBox box, const FluidBoxes& boxes) {
  const BoxHolds& holds = boxes.box[box];
  if (!holds.bRead) return std::nullopt;
  if (boxes.window == BoxWindow::kCustomFluid) {
    for (const FluidBox followed : FollowedBoxes(box)) {
      if (RefusalOf(followed, boxes)) return std::nullopt;
    }
  }
  const std::string sName = NameOf(box);
  const std::optional<double> value = BoxValue(holds);
  if (!value) return BoxReason{NoNumberLine(sName, holds.sText), NoNumberTip(sName, holds.sText)};
  if (!holds.dShown) {
    if (std::string sLine = TooManyDigitsLine(sName, holds.sText); !sLine.empty())
      return BoxReason{sLine, TooManyDigitsTip(sName, holds.sText)};
  }
  for (const Rule& rule : BoundRules(box, *value, boxes)) {
    if (!rule.bFails) continue;
    return BoxReason{rule.sLine,
                     rule.sToolTip.empty() ? rule.sLine.substr(0, rule.sLine.size() - 1) : rule.sToolTip};
  }
  return std::nullopt;
}

FluidBoxes CustomFluidBoxes(const CustomFluidInput& in, const InstrumentLimits& limits) {
  FluidBoxes boxes{BoxWindow::kCustomFluid, limits};
  const std::array<const std::optional<double>*, kFirstPropertyBox> conditions{
      &in.dPupBara, &in.dPdownBara, &in.dTemperatureC, &in.dCustomPressureBara, &in.dCustomTemperatureC};
  const auto hold = [&](FluidBox box, bool bRead, const std::optional<double>& value) {
    const std::string& sTyped = in.asTyped[box];
    boxes.box[box] = {bRead, sTyped, sTyped.empty() ? value : std::nullopt};
  };
  for (int i = 0; i < kFirstPropertyBox; ++i) hold(static_cast<FluidBox>(i), true, *conditions[i]);
  int iSpecified = 0;
  const std::array<bool, kPhysicalPropertyCount> abGiven = GivenProperties(in);
  for (int i = 0; i < kPhysicalPropertyCount; ++i) {
    if (in.abSpecified[i]) ++iSpecified;
    hold(PropertyBox(static_cast<PhysicalProperty>(i)), abGiven[i], in.adValue[i]);
  }
  boxes.bLimitsBind = iSpecified == 0;
  boxes.bAllSpecified = iSpecified == kPhysicalPropertyCount;
  return boxes;
}

std::string RefusalLines(const FluidBoxes& boxes) {
  std::string sLines;
  const auto add = [&](int i) {
    if (const auto reason = RefusalOf(static_cast<FluidBox>(i), boxes)) AppendLine(sLines, reason->sLine);
  };
  for (int i = kFirstPropertyBox; i < kFluidBoxCount; ++i) add(i);
  for (int i = 0; i < kFirstPropertyBox; ++i) add(i);
  return sLines;
}

}  // namespace Mervane
