/*
 * Derives the temperature and pressure limits from an instrument's model and holds a fluidset's
 * conditions against them. SetInstrumentLimits replaces the one set of limits the program shares,
 * and CurrentInstrumentLimits hands out a reference to it, so a holder of that reference sees
 * later changes. The checks do not read the shared set but take their limits as an argument.
 * CheckConditionLines works on a fluidset's numbers and can correct them, while ConditionBoxLines
 * works on typed texts and only returns the refusals.
 */
#include "app/core/instrument_limits.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "app/core/adv_msg_box.h"
#include "app/core/box_refusals.h"
#include "app/core/custom_fluid_rules.h"
#include "app/core/editor_texts.h"
#include "app/core/number_texts.h"

namespace Mervane {

namespace {

// Created at the first call with the type's own initial values; kDefaultLimits comes in only
// through SetInstrumentLimits.
InstrumentLimits& ProgramLimits() {
  static InstrumentLimits limits;
  return limits;
}

constexpr InstrumentLimits kDefaultLimits{70, 0, 10, 0.8};

// A model's limits by its leading characters; a field left empty keeps the value before.
struct ModelLimitRule {
  // The table's rows fill these fields by position, with the maximum temperature before the
  // minimum.
  std::string_view sPrefix;
  std::optional<double> dMaxTemperature;
  // An empty field and a 0 differ: the "ZZ-" rows set the minimum to 0 °C, while std::nullopt
  // leaves it as it was.
  std::optional<double> dMinTemperature;
  std::optional<double> dMaxPressure;
};

// Applied in order; a later, longer prefix only lowers the pressure of a model the earlier rules
// already matched.
const std::array<ModelLimitRule, 20> kModelLimitRules{{
    {"ZZ-K4", 50, 0, 17},
    {"ZZ-K5", 50, 0, 17},
    {"ZZ-K6", 50, 0, 17},
    {"ZZ-K7", 50, 0, 17},
    {"ZZ-W4", 50, 0, 17},
    {"ZZ-W5", 50, 0, 17},
    {"ZZ-W6", 50, 0, 17},
    {"ZZ-W7", 50, 0, 17},
    {"ZZ-E4", 50, 0, 17},
    {"ZZ-E5", 50, 0, 17},
    {"ZZ-E6", 50, 0, 17},
    {"ZZ-E7", 50, 0, 17},
    {"ZJ-54", std::nullopt, -10, 69.96077},
    {"ZJ-64", std::nullopt, -10, 69.96077},
    {"ZJ-55", std::nullopt, -10, 104.4345},
    {"ZJ-65", std::nullopt, -10, 104.4345},
    {"ZJ-645KE", std::nullopt, std::nullopt, 11.35538},
    {"ZJ-655KEH", std::nullopt, std::nullopt, 11.35538},
    {"ZJ-645URH", std::nullopt, std::nullopt, 11.35538},
    {"ZJ-645KRH", std::nullopt, std::nullopt, 11.35538},
}};

void Apply(const ModelLimitRule& rule, InstrumentLimits& limits) {
  if (rule.dMaxTemperature) limits.dMaxTemperatureC = *rule.dMaxTemperature;
  if (rule.dMinTemperature) limits.dMinTemperatureC = *rule.dMinTemperature;
  // Rounded like the values it is compared with: 69.96077 becomes 69.9608. Unrounded, the limit
  // would refuse an entered 69.9608, which is the limit itself at six digits.
  if (rule.dMaxPressure) limits.dMaxPressureBara = RoundSignificant(*rule.dMaxPressure);
}

// Joins the parts of a refusal line in one allocation (the lines are built in a loop).
std::string Text(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

std::string LimitText(double dValue) { return Var2Str4GUI(automation::Variant(dValue)); }

// A value's lowest and highest allowed value (rounded to six digits before comparing) with the
// line each refusal writes.
struct Bounds {
  std::optional<double> dMin;
  std::string sBelow;
  std::optional<double> dMax;
  std::string sAbove;
};

// True when the value was corrected.
bool CheckValue(double& dValue, const Bounds& bounds, std::string& sMsg, bool bAdjust) {
  // Only the copy is rounded. Against a maximum of 10, a value of 10.00001 rounds to 10, passes
  // and keeps its digits.
  const double rounded = RoundSignificant(dValue);
  if (bounds.dMin && rounded < *bounds.dMin) {
    AppendLine(sMsg, bounds.sBelow);
    if (bAdjust) dValue = *bounds.dMin;
    // Without bAdjust a refused value returns false as well. The refusal then shows only in sMsg,
    // which is why CheckConditionLines bases its own result on that text.
    return bAdjust;
  }
  if (bounds.dMax && rounded > *bounds.dMax) {
    AppendLine(sMsg, bounds.sAbove);
    if (bAdjust) dValue = *bounds.dMax;
    return bAdjust;
  }
  return false;
}

}  // namespace

const InstrumentLimits& CurrentInstrumentLimits() { return ProgramLimits(); }

void SetInstrumentLimits(const std::string& sKVNModel, bool bInstrumentConversion) {
  ProgramLimits() = LimitsForModel(sKVNModel, bInstrumentConversion);
}

InstrumentLimits LimitsForModel(const std::string& sKVNModel, bool bInstrumentConversion) {
  InstrumentLimits limits = kDefaultLimits;
  // Without the conversion the model is not looked at and the defaults hold.
  if (!bInstrumentConversion) return limits;
  // Goes through the whole table instead of stopping at the first match. "ZJ-645URH" first matches
  // "ZJ-64", which sets -10 °C and 69.9608 bar, and then its own rule, which lowers the pressure
  // to 11.3554 and keeps the -10 °C.
  for (const ModelLimitRule& rule : kModelLimitRules) {
    if (sKVNModel.starts_with(rule.sPrefix)) Apply(rule, limits);
  }
  return limits;
}

// Wider than the rule table: a model "ZZ-A1" belongs to a family here, yet no rule matches it and
// LimitsForModel gives it the defaults.
bool HasFamilyPrefix(const std::string& sKVNModel) {
  return sKVNModel.starts_with("ZZ-") || sKVNModel.starts_with("ZJ-");
}

// Checks the fluidset's own conditions first and then each capacity unit entry, adding one line to
// sMsg per refusal. The result is true when a line was written, whether or not bAdjust let the
// values be corrected. Text that sMsg held before the call is lost.
bool CheckConditionLines(KVNDataClassic::FluidSet& fs, const InstrumentLimits& limits, std::string& sMsg,
                         bool bAdjust) {
  sMsg.clear();
  const std::string maxPressure = LimitText(limits.dMaxPressureBara);
  const std::string minTemperature = LimitText(limits.dMinTemperatureC);
  const std::string maxTemperature = LimitText(limits.dMaxTemperatureC);

  double dPup = fs.dPup;
  CheckValue(dPup,
             {limits.dMinPressureBara,
              "Pressure inlet must be " + LimitText(limits.dMinPressureBara) + " bar (a) or above.",
              limits.dMaxPressureBara, "Pressure inlet cannot exceed " + maxPressure + " bar (a)."},
             sMsg, bAdjust);
  fs.dPup = dPup;
  double dPdown = fs.dPdown;
  // The outlet has no lower bound, so its text for that case stays empty and is never written.
  CheckValue(dPdown,
             {std::nullopt, "", limits.dMaxPressureBara,
              "Pressure outlet cannot exceed " + maxPressure + " bar (a)."},
             sMsg, bAdjust);
  fs.dPdown = dPdown;
  double dFluidTemp = fs.dFluidTemp;
  CheckValue(dFluidTemp,
             {limits.dMinTemperatureC, "Temperature must be " + minTemperature + " °C or above.",
              limits.dMaxTemperatureC, "Temperature cannot exceed " + maxTemperature + " °C."},
             sMsg, bAdjust);
  fs.dFluidTemp = dFluidTemp;

  const std::vector<std::string> names = fs.GetListCapUnitType();
  std::string sWarning;
  for (std::size_t i = 0; i < names.size(); ++i) {
    double dens = 0;
    double t = 0;
    double p = 0;
    // An entry that cannot be read ends the check of the entries.
    fs.GetCapUnitType(names[i], dens, t, p, sWarning);
    // sWarning ends the loop but does not go into sMsg, so the result rests on the entries checked
    // up to there.
    if (!sWarning.empty()) break;
    const std::string& name = names[i];
    // One flag per entry: an entry whose own values are right keeps its density.
    bool corrected =
        CheckValue(t,
                   {limits.dMinTemperatureC,
                    Text({"Temperature for ", name, " must be ", minTemperature, " °C or above."}),
                    limits.dMaxTemperatureC,
                    Text({"Temperature for ", name, " cannot exceed ", maxTemperature, " °C."})},
                   sMsg, bAdjust);
    // The call stands before "|| corrected" on purpose. The other way round, a corrected
    // temperature would skip the pressure check, and its refusal line and correction would be
    // missing.
    corrected =
        CheckValue(p,
                   {0.0, Text({"Pressure for ", name, " must be above zero."}), limits.dMaxPressureBara,
                    Text({"Pressure for ", name, " cannot exceed ", maxPressure, " bar (a)."})},
                   sMsg, bAdjust) ||
        corrected;
    // Without bAdjust this holds for every entry, so nothing below runs and the entries stay as
    // they are.
    if (!corrected) continue;
    // The first entry's corrected values also become the fluidset's own conditions. The outlet may
    // then lie above the new inlet and is set to half of it: with an inlet of 4, an outlet of 6
    // becomes 2.
    if (i == 0) {
      fs.dFluidTemp = t;
      fs.dPup = p;
      if (fs.dPdown > fs.dPup) fs.dPdown = fs.dPup / 2;
    }
    // The density read above belonged to the temperature and pressure before the correction, so it
    // is not written back; 0 takes its place.
    fs.SetCapUnitType(name, 0, t, p);
  }
  return !sMsg.empty();
}

// Hands over the texts as typed, each with its flag from read, and fills only the three condition
// boxes.
FluidBoxes EditorConditionBoxes(const TypedConditions& typed, const InstrumentLimits& limits,
                                ConditionBoxes read, const std::vector<FluidTemperatureLimit>& fluidLimits) {
  FluidBoxes editor{BoxWindow::kEditor, limits, fluidLimits};
  editor.box[kPupBox] = {read.bPup, typed.sPup, std::nullopt};
  editor.box[kPdownBox] = {read.bPdown, typed.sPdown, std::nullopt};
  editor.box[kTemperatureBox] = {read.bTemperature, typed.sTemperature, std::nullopt};
  return editor;
}

std::string ConditionBoxLines(const TypedConditions& typed, const InstrumentLimits& limits,
                              ConditionBoxes read, const std::vector<FluidTemperatureLimit>& fluidLimits) {
  return RefusalLines(EditorConditionBoxes(typed, limits, read, fluidLimits));
}

// Begins with a line break so that it can be put straight behind refusal lines already built.
std::string ConditionsChangedSentence() {
  return std::string("\r\nThese conditions will be changed to meet the requirements of ") +
         AdvMsgBox::kProductName + ".";
}

}  // namespace Mervane
