#include "config/sealing_materials.h"

#include <algorithm>
#include <string>

#include "automation/display_number.h"
#include "automation/regional_settings.h"
#include "config/engine_numbers.h"
#include "config/fluid_lists.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr double kAtmospherePa = 101325.0;

struct LetterCode {
  std::string_view sLetter;
  std::int32_t lCode;
};

constexpr LetterCode kLetterCodes[] = {{"V", 10}, {"W", 12}, {"A", 14}, {"K", 6},  {"L", 13},
                                       {"C", 16}, {"E", 3},  {"B", 15}, {"D", 17}, {"F", 18},
                                       {"G", 19}, {"I", 20}, {"M", 7}};

// Materials that withstand every fluid the table knows.
constexpr std::int32_t kAlwaysCompatible[] = {kNoPlungerSeal, 7};

// A material group: its lowest temperature, its codes, and the codes it adds at the plunger.
struct MaterialGroup {
  double dMinTemperatureC;
  std::span<const std::int32_t> alCodes;
  std::span<const std::int32_t> alPlungerCodes;
};

constexpr std::int32_t kGroup1[] = {10, 12, 14, 20};
constexpr std::int32_t kGroup2[] = {3, 15};
constexpr std::int32_t kGroup2Plunger[] = {17};
constexpr std::int32_t kGroup3[] = {18, 6, 13, 16};
constexpr std::int32_t kGroup3Plunger[] = {19};

constexpr std::array<MaterialGroup, kSealingGroups> kGroups = {{
    {-10.0, kGroup1, {}},
    {-10.0, kGroup2, kGroup2Plunger},
    {0.0, kGroup3, kGroup3Plunger},
}};

constexpr SealingGroupLimit kFull = {200, 1000, false};
constexpr SealingGroupLimit kFullInstrumentOnly = {200, 1000, true};
constexpr std::optional<SealingGroupLimit> kNone;

constexpr std::string_view kEveryGroup[] = {"AIR", "AR",    "CO",     "H2",    "HE",    "KR",  "N2", "O2",
                                            "XE",  "D2 #1", "CCL2F2", "CCLF3", "CBRF3", "3HE", "NE", "C3F8"};
constexpr std::string_view kGroups1And3[] = {
    "C2H6",     "C3H8",    "CH4",     "C3H4 #1", "C3H4 #2",  "C4H6 #3", "C4H6 #4", "C4H10 #1", "C4H8 #1",
    "C4H8 #2",  "C4H8 #3", "C4H8 #4", "CS2",     "C3H6 #1",  "SIH2CL2", "C2H5CL",  "CCL3F",    "GEH4",
    "C4H10 #2", "C4H8 #5", "CH3BR",   "CH3CL",   "C5H12 #3", "C2H3BR",  "C2H3CL",  "C2H3F"};
constexpr std::string_view kGroups2And3[] = {"NH3",        "H2S",    "COS", "C2H4F2", "C2H2F2 #1",
                                             "C2CL2F4 #2", "C2CLF5", "CF4", "CHCLF2", "O3",
                                             "C4F10",      "SEF6",   "SO2", "SF6"};
constexpr std::string_view kGroup3Only[] = {
    "NO",    "BCL3",     "BF3",       "BR2",      "BRF5",     "CLF3", "SIH3CL",  "C2N2",   "CLCN",
    "B2H6",  "C2H7N #2", "C5H12 #2",  "C2H6O #1", "C2H4O #2", "F2",   "C2CL3F3", "CHCL2F", "CHF3",
    "CH2F2", "C4F8",     "C6H18OSI2", "HBR",      "HCN",      "HF",   "HI",      "H2SE",   "CH4S",
    "MOF6",  "C2H7N #3", "CH5N",      "NO2",      "NF3",      "NOCL", "OF2",     "COCL2",  "PF5",
    "SF4",   "TICL4",    "SIHCL3",    "CF3L",     "C3H9N #3", "WF6"};
constexpr std::string_view kPropene2[] = {"C3H6 #2"};
constexpr std::string_view kCarbonDioxide[] = {"CO2"};
constexpr std::string_view kGroup1InstrumentOnlyAnd2And3[] = {"C2H2", "CBR2F2", "C2F6", "HCL"};
constexpr std::string_view kEthene[] = {"C2H4"};
constexpr std::string_view kChlorine[] = {"CL2"};
constexpr std::string_view kNitrousOxide[] = {"N2O"};
constexpr std::string_view kGroup1InstrumentOnlyAnd3[] = {"ASH3", "COF2", "SI2H6", "CH3F",
                                                          "C2F4", "PH3",  "SIH4"};
// Kept letter for letter as the table has always written it ("GECI4", like "CF3L" above, has its
// letters I and L the other way round from the formula), so the names it answered still match.
constexpr std::string_view kGermaniumTetrachloride[] = {"GECI4"};

// Searched in this order; each name stands in one row only.
const SealingFluidRow kRows[] = {
    {kEveryGroup, {kFull, kFull, kFull}},
    {kGroups1And3, {kFull, kNone, kFull}},
    {kGroups2And3, {kNone, kFull, kFull}},
    {kGroup3Only, {kNone, kNone, kFull}},
    {kPropene2, {SealingGroupLimit{200, 10, false}, kNone, SealingGroupLimit{200, 58, false}}},
    {kCarbonDioxide, {SealingGroupLimit{50, 10, false}, kFull, SealingGroupLimit{50, 10, false}}},
    {kGroup1InstrumentOnlyAnd2And3, {kFullInstrumentOnly, kFull, kFull}},
    {kEthene,
     {SealingGroupLimit{200, 10, false}, SealingGroupLimit{200, 10, false},
      SealingGroupLimit{200, 10, false}}},
    {kChlorine, {kFull, kNone, kFull}},
    {kNitrousOxide, {SealingGroupLimit{50, 20, false}, kFull, kFull}},
    {kGroup1InstrumentOnlyAnd3, {kFullInstrumentOnly, kNone, kFull}},
    {kGermaniumTetrachloride, {kFullInstrumentOnly, kNone, kFullInstrumentOnly}},
};

const SealingFluidRow* FindRow(const std::string& sFluidKey) {
  for (const SealingFluidRow& row : kRows) {
    if (std::ranges::find(row.asFluids, sFluidKey) != row.asFluids.end()) return &row;
  }
  return nullptr;
}

// A group without limits at the position withstands the fluid at no conditions at all.
bool Withstands(const MaterialGroup& group, const std::optional<SealingGroupLimit>& limit,
                std::int32_t lPosition, double dTemperatureK, double dPressurePa) {
  if (!limit || (limit->bInstrumentPositionOnly && lPosition != kSealingPositionInstrument)) return false;
  return dTemperatureK >= group.dMinTemperatureC + kZeroCelsiusK &&
         dTemperatureK <= limit->dMaxTemperatureC + kZeroCelsiusK &&
         dPressurePa <= limit->dMaxPressureBarg * kPaPerBar + kAtmospherePa;
}

void Append(std::vector<std::int32_t>& alCodes, std::span<const std::int32_t> alMore) {
  alCodes.insert(alCodes.end(), alMore.begin(), alMore.end());
}

}  // namespace

std::span<const SealingFluidRow> SealingFluidRows() { return kRows; }

std::int32_t SealingMaterialCode(std::string_view sItem) {
  for (const LetterCode& letter : kLetterCodes) {
    if (letter.sLetter == sItem) return letter.lCode;
  }
  return kUnknownSealingMaterial;
}

std::vector<std::int32_t> CompatibleSealingMaterials(std::int32_t lPosition, std::string_view sFluid,
                                                     double dTemperatureK, double dPressurePa) {
  const SealingFluidRow* row = FindRow(FluidNameKey(sFluid));
  if (row == nullptr) return {kUnknownSealingMaterial};
  std::vector<std::int32_t> alCodes(std::begin(kAlwaysCompatible), std::end(kAlwaysCompatible));
  for (std::size_t index = 0; index < kSealingGroups; ++index) {
    const MaterialGroup& group = kGroups[index];
    if (!Withstands(group, row->aGroups[index], lPosition, dTemperatureK, dPressurePa)) continue;
    Append(alCodes, group.alCodes);
    if (lPosition == kSealingPositionPlunger) Append(alCodes, group.alPlungerCodes);
  }
  return alCodes;
}

std::optional<SealingTemperatureSpan> SealingTemperatureSpanOf(std::int32_t lPosition, std::int32_t lCode,
                                                               std::string_view sFluid, double dPressurePa) {
  const SealingFluidRow* row = FindRow(FluidNameKey(sFluid));
  if (row == nullptr) return std::nullopt;
  if (std::ranges::find(kAlwaysCompatible, lCode) != std::end(kAlwaysCompatible))
    return SealingTemperatureSpan{};
  const auto holds = [lCode](std::span<const std::int32_t> alCodes) {
    return std::ranges::find(alCodes, lCode) != alCodes.end();
  };
  for (std::size_t index = 0; index < kSealingGroups; ++index) {
    const MaterialGroup& group = kGroups[index];
    if (!holds(group.alCodes) && !(lPosition == kSealingPositionPlunger && holds(group.alPlungerCodes)))
      continue;
    const std::optional<SealingGroupLimit>& limit = row->aGroups[index];
    if (!limit || (limit->bInstrumentPositionOnly && lPosition != kSealingPositionInstrument))
      return SealingTemperatureSpan{std::nullopt, std::nullopt, true};
    const double dHighestPressurePa = limit->dMaxPressureBarg * kPaPerBar + kAtmospherePa;
    // By the one rule of the check: the group withstands the fluid at its highest temperature, if
    // at any at this pressure.
    if (!Withstands(group, limit, lPosition, limit->dMaxTemperatureC + kZeroCelsiusK, dPressurePa))
      return SealingTemperatureSpan{std::nullopt, std::nullopt, true, dHighestPressurePa};
    return SealingTemperatureSpan{group.dMinTemperatureC, limit->dMaxTemperatureC, false, dHighestPressurePa};
  }
  return SealingTemperatureSpan{std::nullopt, std::nullopt, true};
}

std::optional<SealingTemperatureSpan> SealsTemperatureSpanOf(std::span<const std::int32_t> alCodes,
                                                             std::string_view sFluid, double dPressurePa) {
  std::optional<SealingTemperatureSpan> seals;
  bool bAtNoPressure = false;
  for (std::size_t i = 0; i < alCodes.size(); ++i) {
    const auto span = SealingTemperatureSpanOf(static_cast<std::int32_t>(i) + kSealingPositionInstrument,
                                               alCodes[i], sFluid, dPressurePa);
    if (!span) return std::nullopt;
    if (!seals) seals.emplace();
    const auto tighter = [](std::optional<double>& dEnd, const std::optional<double>& dOther, auto pick) {
      if (dOther) dEnd = dEnd ? pick(*dEnd, *dOther) : *dOther;
    };
    tighter(seals->dLowestC, span->dLowestC, [](double a, double b) { return std::max(a, b); });
    tighter(seals->dHighestC, span->dHighestC, [](double a, double b) { return std::min(a, b); });
    tighter(seals->dHighestPressurePa, span->dHighestPressurePa,
            [](double a, double b) { return std::min(a, b); });
    seals->bAtNoTemperature = seals->bAtNoTemperature || span->bAtNoTemperature;
    bAtNoPressure = bAtNoPressure || (span->bAtNoTemperature && !span->dHighestPressurePa);
  }
  if (seals && seals->dLowestC && seals->dHighestC && *seals->dLowestC > *seals->dHighestC)
    bAtNoPressure = true;
  if (seals && bAtNoPressure) *seals = SealingTemperatureSpan{std::nullopt, std::nullopt, true};
  return seals;
}

namespace {

// Which way a limit may be rounded to the digits the boxes show: a highest limit down, a lowest
// up, so that the number named, typed as written, lies within it.
enum class Within { kNearest, kHighest, kLowest };

// The value as the boxes show it (six significant digits), rounded inward where it is a limit.
double Kept(double dValue, Within within) {
  const double dShown = automation::KeptSignificant(dValue, automation::RegionalSettings::User());
  const bool bBeyond =
      (within == Within::kHighest && dShown > dValue) || (within == Within::kLowest && dShown < dValue);
  if (!bBeyond) return dShown;
  // One unit of the last digit kept inward.
  const double dUnit = automation::KeptDigitUnit(dValue);
  return within == Within::kHighest ? dShown - dUnit : dShown + dUnit;
}

// With the digits the boxes show.
std::string Number(double dValue, Within within = Within::kNearest) {
  return automation::KeptNumberText(Kept(dValue, within), automation::RegionalSettings::User());
}

// The temperatures a span takes, as "from -10 to 50 °C"; "" where it takes every one.
std::string TemperaturesOf(const SealingTemperatureSpan& span) {
  if (span.dLowestC && span.dHighestC)
    return "from " + Number(*span.dLowestC, Within::kLowest) + " to " +
           Number(*span.dHighestC, Within::kHighest) + " °C";
  if (span.dHighestC) return "up to " + Number(*span.dHighestC, Within::kHighest) + " °C";
  if (span.dLowestC) return "from " + Number(*span.dLowestC, Within::kLowest) + " °C";
  return {};
}

// The temperature to set where the span does not take it, and the words that ask for it; none where
// it does.
struct TemperatureEnd {
  double dTemperatureC;
  std::string sWords;
};
std::optional<TemperatureEnd> TemperatureToSet(const SealingTemperatureSpan& span, double dTemperatureC) {
  if (span.dHighestC && dTemperatureC > *span.dHighestC)
    return TemperatureEnd{Kept(*span.dHighestC, Within::kHighest),
                          Number(*span.dHighestC, Within::kHighest) + " °C or below"};
  if (span.dLowestC && dTemperatureC < *span.dLowestC)
    return TemperatureEnd{Kept(*span.dLowestC, Within::kLowest),
                          Number(*span.dLowestC, Within::kLowest) + " °C or above"};
  return std::nullopt;
}

}  // namespace

std::optional<SealingAdvice> SealingAdviceOf(std::span<const std::int32_t> alCodes, const std::string& sFluid,
                                             double dTemperatureC, double dPressureBara) {
  const double dPressurePa = dPressureBara * kPaPerBar;
  const auto seals = SealsTemperatureSpanOf(alCodes, sFluid, dPressurePa);
  if (!seals) return std::nullopt;
  const std::string sSeals = "The instrument's sealing materials withstand " + sFluid;
  if (!seals->bAtNoTemperature) {
    const auto end = TemperatureToSet(*seals, dTemperatureC);
    if (!end) return std::nullopt;
    return SealingAdvice{sSeals + " " + TemperaturesOf(*seals) + " at " + Number(dPressureBara) + " bar (a)",
                         "set the fluidset's temperature to " + end->sWords, end->dTemperatureC,
                         dPressureBara};
  }
  // The refusal before this says the fluid cannot be used at these conditions: where no others
  // help either, the advice says so rather than naming conditions to set.
  if (!seals->dHighestPressurePa)
    return SealingAdvice{"No other conditions help: the instrument's sealing materials do not withstand " +
                             sFluid + " at all. Choose another fluid.",
                         "", dTemperatureC, dPressureBara};
  const double dHighestBara = *seals->dHighestPressurePa / kPaPerBar;
  SealingAdvice advice{
      sSeals + " up to " + Number(dHighestBara, Within::kHighest) + " bar (a) only",
      "set the fluidset's inlet pressure to " + Number(dHighestBara, Within::kHighest) + " bar (a) or below",
      dTemperatureC, Kept(dHighestBara, Within::kHighest)};
  if (const auto below = SealsTemperatureSpanOf(alCodes, sFluid, *seals->dHighestPressurePa)) {
    if (const auto end = TemperatureToSet(*below, dTemperatureC)) {
      advice.sSet += ", and its temperature to " + end->sWords;
      advice.dTemperatureC = end->dTemperatureC;
    }
  }
  return advice;
}

std::string SealingLimitSentence(const SealingAdvice& advice, std::string_view sTaken) {
  if (advice.sSet.empty()) return advice.sWhere;
  return advice.sWhere + ": " + advice.sSet + ", then " + std::string(sTaken) + ".";
}

}  // namespace KVNFluidConfigDLL
