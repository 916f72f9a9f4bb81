#include "tools/lookup-fluids/fluid_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "fluid/engine/corresponding_states.h"
#include "tools/lookup-fluids/gas_region.h"

namespace lookup_fluids {

namespace {

// The conditions a thermal flow instrument meets, highest pressure first and then widest
// temperatures: the first range in which a formula stays within its tolerance is the range of its
// record. A range holds gas only, so a condensing fluid's highest pressure is at most where it
// condenses at the range's lowest temperature. Every range holds 100 Pa to normal pressure from the
// lowest temperature its fluid must hold to 40 K above: 0 °C where the fluid is gas at normal
// conditions (normal and room conditions, and a sensor heated 20 K above room temperature), else
// 20 °C where it is gas at standard conditions, else the first of 40 °C and 60 °C where it is gas
// at normal pressure, for a heated instrument.
constexpr double kLowestPressPa = 100.0;
constexpr std::array<double, 9> kHighestPressBar{100, 50, 20, 10, 6, 4.5, 3, 2, 1.5};
constexpr std::array<double, 4> kLowestHeldTempsK{273.15, 293.15, 313.15, 333.15};
// Temperature ranges below and above the lowest temperature the fluid must hold.
struct TempSpan {
  double dBelowK;
  double dAboveK;
};
constexpr std::array<TempSpan, 8> kTempSpans{{
    {30, 100},
    {20, 80},
    {0, 100},
    {0, 80},
    {10, 60},
    {0, 60},
    {0, 50},
    {0, 40},
}};
// The conditions the fluidset editor starts from, 20 °C and 5 bar (a): where a fluid's records from
// 0 °C end below that pressure because it condenses there at 0 °C, a second set from 20 °C holds
// the higher pressures it is gas at there.
constexpr double kEditorTempK = 293.15;
constexpr double kEditorPressPa = 500000.0;
// Normal and standard conditions: 0 °C and 20 °C at normal pressure, where a normal or standard
// volume flow takes its density.
constexpr double kNormalTempK = 273.15;
constexpr double kStandardTempK = 293.15;
// Significant digits of a highest pressure set by where the fluid condenses, rounded down.
constexpr int kCondensingPressDigits = 3;

// The formulas that stand for a library property, with the largest relative deviation allowed. The
// density by corresponding states is not fitted: it follows from the fluid's constants, and its
// record holds where it stays within its tolerance of the library's.
struct GasProperty {
  std::int32_t lProperty;
  const char* sProperty;
  Formula formula;
  std::int32_t lLibraryCode;
  double dLibraryFactor;  // to SI units
  double dTolerance;
};
constexpr std::array<GasProperty, 4> kGasProperties{{
    {16, "density", Formula::kCorrespondingStates, PELORIX_DENSITY_GAS, 1.0, 0.02},
    {18, "heat capacity", Formula::kPolynomial, PELORIX_CP_GAS, 1000.0, 0.01},
    {20, "viscosity", Formula::kPolynomial, PELORIX_VISCOSITY_GAS, 1.0, 0.02},
    {22, "thermal conductivity", Formula::kPolynomial, PELORIX_CONDUCTIVITY_GAS, 1.0, 0.03},
}};

// The share of the tolerance a record keeps to where it can.
constexpr double kPreferredShare = 0.5;

// The first of the lowest temperatures a fluid's records may have to hold at which they can reach
// normal pressure, the margin below where the fluid condenses.
std::optional<double> LowestHeldTempK(GasRegion& gas) {
  for (double dTempK : kLowestHeldTempsK) {
    if (gas.HighestPressPa({dTempK}) >= kNormalPressurePa) return dTempK;
  }
  return std::nullopt;
}

// A pressure in bar rounded down to a few significant digits.
double RoundedDownBar(double dPressBar) {
  const double dStep = std::pow(10.0, std::floor(std::log10(dPressBar)) - (kCondensingPressDigits - 1));
  return Rounded(std::floor(dPressBar / dStep) * dStep);
}

// The ranges a record may have, in the order they are tried: within the fluid's gas region, from
// the highest pressure down and, at each, from the widest temperatures to the narrowest.
std::vector<Range> CandidateRanges(GasRegion& gas, double dLowestHeldK, double dTempCriticalK) {
  struct Candidate {
    Range range;
    std::size_t span;
  };
  std::vector<Candidate> candidates;
  for (std::size_t span = 0; span < kTempSpans.size(); ++span) {
    Range range{dLowestHeldK - kTempSpans[span].dBelowK, dLowestHeldK + kTempSpans[span].dAboveK,
                kLowestPressPa, 0.0};
    const double dGasUpToBar = gas.HighestPressPa(TemperaturesOf(range, dTempCriticalK)) / kPaPerBar;
    std::vector<double> highestBar;
    for (double dPressBar : kHighestPressBar) {
      if (dPressBar <= dGasUpToBar) highestBar.push_back(dPressBar);
    }
    if (dGasUpToBar < kHighestPressBar.front() && dGasUpToBar * kPaPerBar >= kNormalPressurePa)
      highestBar.push_back(RoundedDownBar(dGasUpToBar));
    for (double dPressBar : highestBar) {
      range.dPressMaxPa = Rounded(dPressBar * kPaPerBar);
      if (range.dPressMaxPa >= kNormalPressurePa) candidates.push_back({range, span});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.range.dPressMaxPa != b.range.dPressMaxPa ? a.range.dPressMaxPa > b.range.dPressMaxPa
                                                      : a.span < b.span;
  });
  std::vector<Range> ranges;
  ranges.reserve(candidates.size());
  for (const Candidate& candidate : candidates) ranges.push_back(candidate.range);
  return ranges;
}

// The library's values at the range's conditions, or nothing where it has none.
std::optional<std::vector<Sample>> LibraryValues(const pelorix::Fluid& fluid, const GasProperty& property,
                                                 const Range& range, double dTempCriticalK) {
  std::vector<Sample> samples = ConditionsOf(range, dTempCriticalK);
  for (Sample& sample : samples) {
    double dValue = 0;
    if (fluid.Calculate(property.lLibraryCode, sample.dTempK, sample.dPressPa / kPaPerBar, dValue) != 0 ||
        !(dValue > 0))
      return std::nullopt;
    sample.dValue = dValue * property.dLibraryFactor;
  }
  return samples;
}

// The record of the property in the given range, with its largest deviation there; nothing where
// the library has no values.
std::optional<PropertyRecord> RecordIn(const pelorix::Fluid& fluid, const GasProperty& property,
                                       const KVNFluid2::CriticalConstants& constants, const Range& range) {
  const auto samples = LibraryValues(fluid, property, range, constants.dTempCriticalK);
  if (!samples) return std::nullopt;
  PropertyRecord record{property.lProperty, property.sProperty, property.formula, 1, range, {}, {}, 0.0};
  if (property.formula == Formula::kCorrespondingStates) {
    record.dLargestDeviation = LargestDeviation(*samples, [&](double dTempK, double dPressPa) {
      return KVNFluid2::CorrespondingStatesDensityKgm3(constants, dTempK, dPressPa);
    });
  } else {
    record.adPolynomial = FitPolynomial(*samples);
    record.dLargestDeviation = LargestDeviation(*samples, [&](double dTempK, double dPressPa) {
      return PolynomialValue(record.adPolynomial, dTempK, dPressPa);
    });
  }
  return record;
}

bool Covers(const Range& range, const Range& other) {
  return range.dTempMinK <= other.dTempMinK && range.dTempMaxK >= other.dTempMaxK &&
         range.dPressMaxPa >= other.dPressMaxPa;
}

// The record of the property in the first range where its formula keeps to the tolerance, one that
// covers the gas's (the density record's) where one does, and of those one that keeps to a part of
// the tolerance where one does: a range much wider than the fluid can be used in must not cost
// accuracy where it is used.
std::optional<PropertyRecord> GasRecord(const pelorix::Fluid& fluid, const GasProperty& property,
                                        const KVNFluid2::CriticalConstants& constants,
                                        const std::vector<Range>& candidates, const Range* gas) {
  const auto first = [&](double dShare, bool bCoveringGas) -> std::optional<PropertyRecord> {
    for (const Range& range : candidates) {
      if (bCoveringGas && !Covers(range, *gas)) continue;
      auto record = RecordIn(fluid, property, constants, range);
      if (record && record->dLargestDeviation <= dShare * property.dTolerance) return record;
    }
    return std::nullopt;
  };
  if (gas != nullptr) {
    if (auto record = first(kPreferredShare, true)) return record;
    if (auto record = first(1.0, true)) return record;
  }
  return first(1.0, false);
}

// A pure fluid that condenses at the temperatures of its density record below the highest pressure
// a record may reach gets its vapour pressure and vapour temperature by Antoine, fitted from the
// lowest temperature of that range (or the triple point) up to its highest, short of the critical
// point.
void AddVapourRecords(const pelorix::Fluid& fluid, double dTempCriticalK, FluidRecords& records) {
  constexpr double kStepK = 1.0;
  constexpr double kBelowCriticalK = 1.0;
  constexpr int kFewestSamples = 5;
  if (fluid.IsMixture()) return;
  const Range& gas = records.records.front().range;
  const double dLowestK = std::max(gas.dTempMinK, std::ceil(fluid.TripleK()));
  const double dHighestK = std::min(gas.dTempMaxK, std::floor(dTempCriticalK - kBelowCriticalK));
  std::vector<Sample> samples;
  for (double dTempK = dLowestK; dTempK <= dHighestK; dTempK += kStepK) {
    double dPressBar = 0;
    if (fluid.Calculate(PELORIX_VAPOUR_PRESSURE, dTempK, 1.0, dPressBar) != 0) continue;
    samples.push_back({dTempK, 0.0, dPressBar * kPaPerBar});
  }
  if (static_cast<int>(samples.size()) < kFewestSamples ||
      samples.front().dValue >= kHighestPressBar.front() * kPaPerBar)
    return;
  const Antoine antoine = FitAntoine(samples);
  const double dDeviation =
      LargestDeviation(samples, [&](double dTempK, double) { return AntoinePressurePa(antoine, dTempK); });
  const Range fitted{samples.front().dTempK, samples.back().dTempK, 0.0, 0.0};
  records.records.push_back(
      {3, "vapour pressure", Formula::kVapourPressure, 1, fitted, {}, antoine, dDeviation});
  records.records.push_back(
      {26, "vapour temperature", Formula::kVapourTemperature, 1, fitted, {}, antoine, dDeviation});
}

std::string CandidateRangeText(const Range& range) {
  return NumberText(range.dTempMinK) + " K to " + NumberText(range.dTempMaxK) + " K and up to " +
         NumberText(range.dPressMaxPa / kPaPerBar) + " bar (a)";
}

// The gas-phase records of the four properties in ranges from the given lowest held temperature;
// none, with the reason in sLeftOut, where one of them cannot keep to its tolerance.
std::vector<PropertyRecord> GasRecords(const pelorix::Fluid& fluid,
                                       const KVNFluid2::CriticalConstants& constants, GasRegion& gasRegion,
                                       double dLowestHeldK, std::string& sLeftOut) {
  const std::vector<Range> candidates = CandidateRanges(gasRegion, dLowestHeldK, constants.dTempCriticalK);
  std::vector<PropertyRecord> records;
  for (const GasProperty& property : kGasProperties) {
    const Range* gas = records.empty() ? nullptr : &records.front().range;
    const auto record = GasRecord(fluid, property, constants, candidates, gas);
    if (!record) {
      sLeftOut =
          std::string("its ") + property.sProperty + " departs from the library's by more than " +
          NumberText(property.dTolerance * 100) + " % in every range of its gas that holds " +
          (candidates.empty() ? std::string("normal pressure") : CandidateRangeText(candidates.back()));
      return {};
    }
    records.push_back(*record);
  }
  return records;
}

// The highest pressure all of the gas-phase records hold.
double HighestHeldPressPa(const std::vector<PropertyRecord>& gas) {
  double dHighestPa = gas.front().range.dPressMaxPa;
  for (const PropertyRecord& record : gas) dHighestPa = std::min(dHighestPa, record.range.dPressMaxPa);
  return dHighestPa;
}

// Records from 0 °C that end below the fluidset editor's default pressure, because the fluid
// condenses there at 0 °C, get a second set from 20 °C where that holds higher pressures: the
// first set still holds 0 °C (normal conditions, low pressures), the second the pressures the
// fluid is gas at from 20 °C.
void AddEditorConditionRecords(const pelorix::Fluid& fluid, const KVNFluid2::CriticalConstants& constants,
                               GasRegion& gasRegion, double dLowestHeldK, FluidRecords& records) {
  const std::vector<PropertyRecord> first(
      records.records.begin(), records.records.begin() + static_cast<std::ptrdiff_t>(kGasProperties.size()));
  if (dLowestHeldK >= kEditorTempK || HighestHeldPressPa(first) >= kEditorPressPa) return;
  std::string sLeftOut;
  std::vector<PropertyRecord> second = GasRecords(fluid, constants, gasRegion, kEditorTempK, sLeftOut);
  if (second.empty() || HighestHeldPressPa(second) <= HighestHeldPressPa(first)) return;
  for (PropertyRecord& record : second) {
    record.lPriority = 2;
    records.records.push_back(record);
  }
}

// A fluid whose records start above 0 °C, because at normal pressure it is within its margin of
// where it condenses there (n-butane, which boils at -0.5 °C), still has a normal density where the
// library calls it gas at normal pressure from 0 °C to 20 °C: a density record of those conditions
// up to normal pressure, without the margin, since the normal and standard states are references
// a volume flow is expressed in, not conditions the fluid flows at (the fluid engine's not-gas check
// keeps the margin at those).
void AddReferenceDensityRecord(const pelorix::Fluid& fluid, const KVNFluid2::CriticalConstants& constants,
                               double dLowestHeldK, FluidRecords& records) {
  if (dLowestHeldK <= kNormalTempK) return;
  const Range reference{kNormalTempK, kStandardTempK, kLowestPressPa, kNormalPressurePa};
  GasRegion gas(fluid, kLowestPressPa, kNormalPressurePa, 0.0);
  if (gas.HighestPressPa(TemperaturesOf(reference, constants.dTempCriticalK)) < kNormalPressurePa) return;
  const GasProperty& density = kGasProperties.front();
  auto record = RecordIn(fluid, density, constants, reference);
  if (!record || record->dLargestDeviation > density.dTolerance) return;
  record->sProperty = "normal density";
  record->lPriority = 2;
  records.records.push_back(*record);
}

}  // namespace

FluidRecords RecordsOf(const pelorix::Fluid& fluid, const std::string& sName,
                       const std::vector<std::string>& asLongName, double dCondensingMargin) {
  PelorixIntrinsic intrinsic{};
  fluid.FillIntrinsic(intrinsic);
  FluidRecords records{sName,
                       asLongName,
                       Rounded(intrinsic.molarMassKgMol),
                       Rounded(intrinsic.acentricFactor),
                       Rounded(intrinsic.criticalPressureBar * kPaPerBar),
                       Rounded(intrinsic.criticalTemperatureK),
                       dCondensingMargin,
                       {},
                       {}};
  const KVNFluid2::CriticalConstants constants{records.dMolMassKgMol, records.dAcentricFactor,
                                               records.dPressCriticalPa, records.dTempCriticalK};
  GasRegion gasRegion(fluid, kLowestPressPa, kHighestPressBar.front() * kPaPerBar, dCondensingMargin);
  const auto lowestHeldK = LowestHeldTempK(gasRegion);
  if (!lowestHeldK) {
    records.sLeftOut = "it is not gas at normal pressure and " + NumberText(dCondensingMargin * 100) +
                       " % beyond up to " + NumberText(kLowestHeldTempsK.back()) + " K";
    return records;
  }
  std::vector<PropertyRecord> gas = GasRecords(fluid, constants, gasRegion, *lowestHeldK, records.sLeftOut);
  if (gas.empty()) return records;
  records.records = std::move(gas);
  AddVapourRecords(fluid, records.dTempCriticalK, records);
  AddEditorConditionRecords(fluid, constants, gasRegion, *lowestHeldK, records);
  AddReferenceDensityRecord(fluid, constants, *lowestHeldK, records);
  return records;
}

}  // namespace lookup_fluids
