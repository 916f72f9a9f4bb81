#include "app/core/box_refusals.h"

#include <cmath>
#include <utility>
#include <vector>

#include "app/core/number_texts.h"
#include "automation/number_mask.h"
#include "automation/regional_settings.h"
#include "automation/text.h"

namespace Mervane {

namespace {

constexpr double kAbsoluteZeroC = -273.15;
// The significant digits a temperature is kept with.
constexpr int kSignificantDigits = 6;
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

// The temperature a fluid's limit names, in the digits the box takes: the nearest on the limit's
// side, so that the box never takes a temperature the calculation refuses.
double TypableOf(const FluidTemperatureLimit& fluid) {
  const double dLimit = fluid.limit.dTypableC;
  const double dRounded = RoundSignificant(dLimit);
  if (fluid.limit.bBelow ? dRounded <= dLimit : dRounded >= dLimit) return dRounded;
  const double dLastDigit =
      std::pow(10.0, std::floor(std::log10(std::abs(dLimit))) - (kSignificantDigits - 1));
  return RoundSignificant(fluid.limit.bBelow ? dRounded - dLastDigit : dRounded + dLastDigit);
}

// Why a fluid's limit binds, its temperature named where the words need it, as "it" where the sentence
// named it before.
std::string WhyOf(const FluidTemperatureLimit& fluid, bool bNamedBefore) {
  const SensorTemperatureLimit& limit = fluid.limit;
  const std::string sSide = limit.bBelow ? "up to " : "from ";
  const auto at = [&] { return bNamedBefore ? std::string("it") : KeptNumberText(TypableOf(fluid)) + " °C"; };
  switch (fluid.bound) {
    case FluidLimitBound::kRecords:
      return (limit.dHeatingK == 0 ? ""
                                   : "the sensor heats the fluid by " + V(limit.dHeatingK) + " K, and ") +
             "its properties are calculated " + sSide + V(limit.dSensorLimitC) + " °C";
    case FluidLimitBound::kGas:
      return "below " + at() + ", " + fluid.sFluid + " is too close to where it condenses";
    case FluidLimitBound::kDewPoint:
      return "below " + at() + ", the mixture is too close to its dew point";
    case FluidLimitBound::kSeals:
      return "the instrument's sealing materials withstand " + fluid.sBoundFluid + " " + sSide +
             KeptNumberText(TypableOf(fluid)) + " °C";
    case FluidLimitBound::kSealsAtNoTemperature:
      break;
  }
  return "the instrument's sealing materials withstand " + fluid.sBoundFluid +
         " at no temperature at this pressure";
}

std::string ForFluidAtInlet(const FluidTemperatureLimit& fluid) {
  return " for " + fluid.sFluid + " at " + KeptNumberText(fluid.dPupBara) + " bar (a): ";
}

// The rules of the fluid's own temperature limits, the tightest floor and the tightest ceiling,
// where they bind: known at the inlet pressure the inlet box holds, and tighter than the
// instrument's. Each takes the temperature it names, as the calculation does. Where they leave no
// temperature the box takes (seals that withstand the fluid at none, a floor above the instrument's
// highest or above the ceiling), one rule refuses every value and says why.
struct FluidLimitRules {
  std::optional<Rule> floor;
  std::optional<Rule> ceiling;
};

FluidLimitRules FluidLimitRulesOf(double x, const FluidBoxes& boxes) {
  const InstrumentLimits& limits = boxes.limits;
  const std::optional<double> p = RefusalOf(kPupBox, boxes) ? std::nullopt : BoxValue(boxes.box[kPupBox]);
  const FluidTemperatureLimit* floor = nullptr;
  const FluidTemperatureLimit* ceiling = nullptr;
  const FluidTemperatureLimit* none = nullptr;
  for (const FluidTemperatureLimit& fluid : boxes.fluidLimits) {
    if (!p || !IsHeldAsShown(*p, fluid.dPupBara)) continue;
    if (fluid.bound == FluidLimitBound::kSealsAtNoTemperature) {
      none = &fluid;
      continue;
    }
    const double dTypable = TypableOf(fluid);
    if (fluid.limit.bBelow) {
      if (dTypable < limits.dMaxTemperatureC && (!ceiling || dTypable < TypableOf(*ceiling)))
        ceiling = &fluid;
    } else if (dTypable > limits.dMinTemperatureC && (!floor || dTypable > TypableOf(*floor))) {
      floor = &fluid;
    }
  }
  std::vector<const FluidTemperatureLimit*> shut;
  if (none != nullptr) {
    shut.push_back(none);
  } else {
    const bool bCrossed = floor && ceiling && TypableOf(*floor) > TypableOf(*ceiling);
    if (floor && (bCrossed || TypableOf(*floor) > limits.dMaxTemperatureC)) shut.push_back(floor);
    if (ceiling && (bCrossed || TypableOf(*ceiling) < limits.dMinTemperatureC)) shut.push_back(ceiling);
  }
  if (!shut.empty()) {
    std::string sWhy;
    for (const FluidTemperatureLimit* fluid : shut) sWhy += (sWhy.empty() ? "" : "; ") + WhyOf(*fluid, false);
    return {Rule{true,
                 "No temperature the box takes (" + V(limits.dMinTemperatureC) + " - " +
                     V(limits.dMaxTemperatureC) + " °C) can be calculated" + ForFluidAtInlet(*shut.front()) +
                     sWhy + ".",
                 ""},
            std::nullopt};
  }
  const auto rule = [&](const FluidTemperatureLimit* fluid) -> std::optional<Rule> {
    if (fluid == nullptr) return std::nullopt;
    const double dTypable = TypableOf(*fluid);
    const bool bBelow = fluid->limit.bBelow;
    const std::string sLimit = KeptNumberText(dTypable) + " °C";
    return Rule{
        bBelow ? x > dTypable : x < dTypable,
        (bBelow ? "Temperature cannot exceed " + sLimit : "Temperature must be " + sLimit + " or above") +
            ForFluidAtInlet(*fluid) + WhyOf(*fluid, true) + ".",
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
          FluidLimitRulesOf(x, boxes));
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

// Each box whose reason reads another box, and the box it reads.
struct BoxRead {
  FluidBox box;
  FluidBox read;
};
constexpr BoxRead kBoxesRead[] = {{kPdownBox, kPupBox}, {kTemperatureBox, kPupBox}};

// The boxes an approximated density follows from.
std::vector<FluidBox> FollowedBoxes(FluidBox box) {
  const FluidBox normal = PropertyBox(kDensityNormal);
  if (box == PropertyBox(kDensityActual)) return {normal, kPupBox, kTemperatureBox};
  if (box == PropertyBox(kDensityCustom)) return {normal, kCustomPressureBox, kCustomTemperatureBox};
  if (box == PropertyBox(kDensityStandard)) return {normal};
  return {};
}

// Why a density the dialog approximates shows none while every box it follows from takes what it
// holds: the user cannot type it, so the reason names what to change instead. An ideal gas has no
// density at absolute zero, which the temperature boxes take.
BoxReason MissingDensityReason(FluidBox box, const FluidBoxes& boxes) {
  const std::string sFollows = NameOf(box) + " follows from the normal density as an ideal gas";
  for (const FluidBox followed : FollowedBoxes(box)) {
    const bool bTemperature = followed == kTemperatureBox || followed == kCustomTemperatureBox;
    const std::optional<double> dTemperatureC = BoxValue(boxes.box[followed]);
    if (bTemperature && dTemperatureC && *dTemperatureC <= kAbsoluteZeroC) {
      const std::string sTip = sFollows + ", which has no density at absolute zero: " + NameOf(followed) +
                               " must be above -273.15 °C";
      return {sTip + ".", sTip};
    }
  }
  const std::string sTip = sFollows + ": type the normal density to approximate it";
  return {sTip + ".", sTip};
}

}  // namespace

std::optional<double> BoxValue(const BoxHolds& holds) {
  if (holds.dShown) return holds.dShown;
  return TypedNumber(holds.sText);
}

std::optional<BoxReason> RefusalOf(FluidBox box, const FluidBoxes& boxes) {
  const BoxHolds& holds = boxes.box[box];
  if (!holds.bRead) return std::nullopt;
  const bool bApproximated = boxes.window == BoxWindow::kCustomFluid && !FollowedBoxes(box).empty();
  if (bApproximated) {
    for (const FluidBox followed : FollowedBoxes(box)) {
      if (RefusalOf(followed, boxes)) return std::nullopt;
    }
  }
  const std::string sName = NameOf(box);
  const std::optional<double> value = BoxValue(holds);
  if (!value && bApproximated) return MissingDensityReason(box, boxes);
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

std::vector<FluidBox> BoxesReading(FluidBox box) {
  std::vector<FluidBox> reading;
  for (const BoxRead& read : kBoxesRead)
    if (read.read == box) reading.push_back(read.box);
  return reading;
}

FluidBoxes CustomFluidBoxes(const CustomFluidInput& in, const InstrumentLimits& limits,
                            const std::vector<FluidTemperatureLimit>& fluidLimits) {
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
  for (const FluidTemperatureLimit& fluid : fluidLimits) {
    const bool bSeals =
        fluid.bound == FluidLimitBound::kSeals || fluid.bound == FluidLimitBound::kSealsAtNoTemperature;
    if (automation::EqualsNoCase(automation::Trim(fluid.sFluid), automation::Trim(in.sFluid)) &&
        (bSeals || boxes.bLimitsBind))
      boxes.fluidLimits.push_back(fluid);
  }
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
