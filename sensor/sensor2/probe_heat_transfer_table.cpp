#include "sensor/sensor2/probe_heat_transfer_table.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "automation/text.h"
#include "sensor/sensor2/probe_codes.h"

namespace KVNSensor2 {

namespace {

// The last band of a row reaches every Reynolds number above the one before it.
constexpr double kOpen = std::numeric_limits<double>::infinity();

ReynoldsBand Band(double dUpperReynolds, double dC, double dN) { return {dUpperReynolds, {dC, dN}}; }

struct ProbeEntry {
  ProbeCodes codes;
  ProbeHeatTransferTable table;
};

ProbeHeatTransferTable Probe6mmKx() {
  return {"Probe 6 mm KX",
          false,
          {{{"AIR", "N2", "O2"},
            {Band(50, 0.765693650237898, 0.54), Band(400, 1.10081853135349, 0.45),
             Band(kOpen, 1.17551728777515, 0.44)}},
           {{"AR"},
            {Band(100, 0.517924995002591, 0.58), Band(600, 0.597395623734663, 0.55),
             Band(1250, 0.849832570579415, 0.495), Band(kOpen, 1.01525656682031, 0.47)}},
           {{"CH4"},
            {Band(15, 0.469190590127664, 0.7), Band(40, 0.727763097990355, 0.55),
             Band(125, 1.0354848137126, 0.455), Band(kOpen, 1.13169171193026, 0.435)}},
           {{"C3H8", "C4H10 #1"},
            {Band(125, 0.2469970172701, 0.7), Band(400, 0.359126182965886, 0.625),
             Band(700, 0.536481512001561, 0.56), Band(kOpen, 0.830020171961867, 0.495)}},
           {{"CO2", "N2O"},
            {Band(100, 0.75768915025387, 0.53), Band(400, 0.834221231522758, 0.51),
             Band(700, 0.921504036671037, 0.495), Band(kOpen, 1.16693854998458, 0.46)}},
           {{"H2"},
            {Band(6, 0.102050657744561, 1.2), Band(20, 0.288130169694539, 0.64),
             Band(40, 0.433544035378955, 0.5), Band(kOpen, 0.800217895065545, 0.33)}},
           {{"HE"},
            {Band(6, 0.114877750591392, 1.2), Band(20, 0.303457996692593, 0.64),
             Band(40, 0.461162942467382, 0.5), Band(kOpen, 0.853621079821204, 0.33)}}}};
}

ProbeHeatTransferTable Probe10mmKx() {
  return {"Probe 10 mm KX",
          false,
          {{{"AIR", "N2", "O2"},
            {Band(250, 0.916942234465632, 0.5), Band(600, 1.24287466532743, 0.45),
             Band(1500, 1.60845457603588, 0.41), Band(kOpen, 2.6928315096067, 0.34)}},
           {{"AR"},
            {Band(600, 1.32053997592131, 0.45), Band(2000, 1.57782000152704, 0.43),
             Band(kOpen, 2.70076883205509, 0.36)}},
           {{"CH4"},
            {Band(40, 0.62464918749993, 0.55), Band(125, 1.14475169644877, 0.455),
             Band(600, 1.28343828828698, 0.435), Band(kOpen, 1.94453594336331, 0.37)}},
           {{"C3H8", "C4H10 #1"},
            {Band(1000, 0.628629607637862, 0.55), Band(2000, 1.26608541714988, 0.45),
             Band(kOpen, 2.33004957724374, 0.37)}},
           {{"CO2", "N2O"},
            {Band(600, 0.981429663431361, 0.5), Band(1250, 1.27465006856888, 0.46),
             Band(kOpen, 1.95924825591008, 0.4)}},
           {{"H2"},
            {Band(15, 0.659343988972876, 0.5), Band(40, 0.861634636624423, 0.4),
             Band(100, 1.18366486961421, 0.31), Band(kOpen, 1.44917501433742, 0.26)}},
           {{"HE"},
            {Band(15, 0.687558384973052, 0.5), Band(40, 0.909939204109059, 0.4),
             Band(80, 1.26912678674594, 0.31), Band(kOpen, 1.50347981686482, 0.27)}}}};
}

ProbeHeatTransferTable Probe8mmCta() {
  return {
      "Probe 8 mm CTA",
      false,
      {{{"AIR"},
        {Band(50, 1, 0.32), Band(400, 0.65, 0.44), Band(1300, 0.841, 0.397), Band(kOpen, 1.17, 0.35)}},
       {{"N2", "O2"}, {Band(50, 1, 0.32), Band(400, -1, 0.44), Band(1300, -1, -1), Band(kOpen, 1.17, 0.35)}},
       {{"AR"},
        {Band(80, 0.55, 0.49), Band(400, 0.604, 0.47), Band(800, 0.638, 0.461), Band(kOpen, 0.7, 0.445)}},
       {{"CH4"},
        {Band(40, 0.11, 0.93), Band(120, 0.68, 0.425), Band(200, 0.744, 0.402), Band(kOpen, 0.68, 0.42)}},
       {{"C3H8", "C4H10 #1"},
        {Band(150, 0.13, 0.742), Band(350, 0.385, 0.522), Band(900, 0.46, 0.498), Band(kOpen, 0.68, 0.44)}},
       {{"CO2", "N2O"},
        {Band(90, 0.21, 0.7), Band(500, 0.553, 0.48), Band(1300, 0.635, 0.46), Band(kOpen, 1.12, 0.38)}}}};
}

ProbeHeatTransferTable Probe12mmCta() {
  return {
      "Probe 12 mm CTA",
      false,
      {{{"AIR"},
        {Band(35, 0.18, 0.87), Band(80, 0.438, 0.64), Band(300, 0.937, 0.462), Band(kOpen, 1, 0.45)}},
       {{"N2", "O2"}, {Band(35, 0.18, 0.87), Band(80, -1, 0.64), Band(300, -1, -1), Band(kOpen, 1, 0.45)}},
       {{"AR"},
        {Band(40, 0.13, 0.97), Band(100, 0.51, 0.61), Band(250, 0.82, 0.5), Band(kOpen, 0.84, 0.495)}},
       {{"CH4"},
        {Band(30, 0.24, 0.81), Band(80, 0.505, 0.6), Band(200, 0.955, 0.453), Band(kOpen, 0.97, 0.45)}},
       {{"C3H8", "C4H10 #1"},
        {Band(150, 0.19, 0.75), Band(360, 0.48, 0.57), Band(600, 0.7, 0.51), Band(kOpen, 0.73, 0.505)}},
       {{"CO2", "N2O"},
        {Band(70, 0.2, 0.8), Band(125, 0.46, 0.61), Band(300, 0.747, 0.51), Band(kOpen, 0.885, 0.485)}}}};
}

ProbeHeatTransferTable Zelvo74eKx() {
  return {"Zelvo 74E KX",
          true,
          {{{"AIR", "N2", "O2"},
            {Band(125, 0.110931653188596, 1.4), Band(1250, 0.645041309919862, 0.57),
             Band(4000, 0.38479526571475, 0.7), Band(kOpen, 0.15, 0.88)}},
           {{"AR"},
            {Band(125, 0.10679967081116, 1.4), Band(1250, 0.56289243706546, 0.6),
             Band(4000, 0.364262803448568, 0.71), Band(kOpen, 0.15220906607092, 0.88)}},
           {{"CH4"},
            {Band(125, 0.133728902070916, 1.4), Band(450, 0.483541277704641, 0.68),
             Band(900, 0.715599869372992, 0.55), Band(kOpen, 0.548984906845209, 0.62)}},
           {{"C3H8", "C4H10 #1"},
            {Band(125, 0.112969504629344, 1.4), Band(1250, 0.64033203334722, 0.57),
             Band(4000, 0.339580597365073, 0.72), Band(kOpen, 0.145040682694708, 0.88)}},
           {{"CO2", "N2O"},
            {Band(125, 0.101744221923572, 1.4), Band(1500, 0.555459781718339, 0.6),
             Band(4000, 0.333718050225819, 0.72), Band(kOpen, 0.144131202496627, 0.88)}},
           {{"H2"},
            {Band(60, 0.277079888651004, 1.25), Band(100, 0.410415903344378, 0.88),
             Band(150, 0.515290311045483, 0.74), Band(kOpen, 0.682659470829979, 0.6)}},
           {{"HE"},
            {Band(50, 0.2188441223213, 1.5), Band(100, 0.333095187949182, 1),
             Band(150, 0.471427851068432, 0.77), Band(kOpen, 0.618756041918508, 0.63)}}}};
}

ProbeHeatTransferTable Zelvo74eCta() {
  return {
      "Zelvo 74E CTA",
      true,
      {{{"AIR", "O2"},
        {Band(150, 0.115, 1.1), Band(500, 0.3, 0.675), Band(1500, 0.4, 0.584), Band(kOpen, 0.16, 0.785)}},
       {{"N2"}, {Band(150, -1, 1.1), Band(500, 0.3, 0.675), Band(1500, -1, -1), Band(kOpen, 0.16, 0.785)}},
       {{"AR"},
        {Band(300, 0.134, 0.98), Band(1200, 0.335, 0.63), Band(2000, 0.264, 0.68), Band(kOpen, 0.175, 0.77)}},
       {{"CH4"},
        {Band(150, 0.152, 1), Band(400, 0.292, 0.705), Band(1000, 0.426, 0.577), Band(kOpen, 0.42, 0.58)}},
       {{"C3H8", "C4H10 #1"},
        {Band(500, 0.21, 0.8), Band(1700, 0.375, 0.605), Band(4000, 0.18, 0.76), Band(kOpen, 0.14, 0.81)}},
       {{"CO2", "N2O"},
        {Band(300, 0.18, 0.85), Band(1700, 0.38, 0.59), Band(4500, 0.154, 0.786), Band(kOpen, 0.108, 0.85)}},
       {{"H2"},
        {Band(20, 0.15, 1.9), Band(50, 0.166, 1.34), Band(120, 0.255, 0.9), Band(kOpen, 0.435, 0.612)}},
       {{"HE"},
        {Band(20, 0.13, 1.85), Band(50, 0.14, 1.45), Band(120, 0.246, 0.89), Band(kOpen, 0.381, 0.655)}}}};
}

ProbeHeatTransferTable Zelvo14eCta() {
  return {
      "Zelvo 14E CTA",
      true,
      {{{"AIR", "O2"},
        {Band(400, 0.31, 0.84), Band(1700, 0.81, 0.575), Band(5000, 0.416, 0.71), Band(kOpen, 0.25, 0.79)}},
       {{"N2"}, {Band(400, -1, 0.84), Band(1700, 0.81, 0.575), Band(5000, -1, -1), Band(kOpen, -1, -1)}},
       {{"AR"},
        {Band(400, 0.31, 0.85), Band(1500, 0.74, 0.6), Band(3000, 0.45, 0.7), Band(kOpen, 0.345, 0.745)}},
       {{"CH4"},
        {Band(300, 0.32, 0.86), Band(1000, 0.86, 0.57), Band(2000, 0.783, 0.59), Band(kOpen, 0.418, 0.71)}},
       {{"C3H8", "C4H10 #1"},
        {Band(750, 0.09, 1.1), Band(3000, 0.752, 0.6), Band(8000, 0.325, 0.75), Band(kOpen, 0.267, 0.78)}},
       {{"CO2", "N2O"},
        {Band(500, 0.42, 0.745), Band(1700, 0.85, 0.568), Band(5000, 0.384, 0.721),
         Band(kOpen, 0.223, 0.805)}},
       {{"H2"},
        {Band(65, 0.17, 1.38), Band(200, 0.565, 0.75), Band(500, 1, 0.55), Band(kOpen, 1.127, 0.516)}},
       {{"HE"},
        {Band(50, 0.15, 1.5), Band(150, 0.385, 0.9), Band(300, 0.685, 0.658), Band(kOpen, 1.075, 0.52)}}}};
}

// In the order the probes are selected: revision, then sensor, then (451 only) restriction.
const std::vector<ProbeEntry>& Probes() {
  static const std::vector<ProbeEntry> probes{
      {{451, 0, 174}, Probe6mmKx()},           {{451, 0, 175}, Probe10mmKx()},
      {{451, 1, 180}, Probe8mmCta()},          {{451, 1, 181}, Probe12mmCta()},
      {{286, 0, std::nullopt}, Zelvo74eKx()},  {{286, 1, std::nullopt}, Zelvo74eCta()},
      {{294, 1, std::nullopt}, Zelvo14eCta()},
  };
  return probes;
}

}  // namespace

ProbeHeatTransferTable::ProbeHeatTransferTable(std::string_view sName, bool bExponentKIsN,
                                               std::vector<HeatTransferRow> rows)
    : sName_(sName), bExponentKIsN_(bExponentKIsN), rows_(std::move(rows)) {}

std::optional<HeatTransferConstants> ProbeHeatTransferTable::Find(std::string_view sFluidName,
                                                                  double dReynolds) const {
  const std::string sUpper = automation::ToUpper(sFluidName);
  for (const auto& row : rows_) {
    if (std::find(row.asFluids.begin(), row.asFluids.end(), sUpper) == row.asFluids.end()) continue;
    const auto band = std::find_if(row.bands.begin(), row.bands.end() - 1,
                                   [&](const ReynoldsBand& b) { return dReynolds <= b.dUpperReynolds; });
    return band->constants;
  }
  return std::nullopt;
}

const ProbeHeatTransferTable* FindProbeHeatTransferTable(std::int32_t lSensorCode,
                                                         std::int32_t lSensorRevCode,
                                                         std::int32_t lRestrictionCode) {
  for (const auto& probe : Probes()) {
    if (probe.codes.Matches(lSensorCode, lSensorRevCode, lRestrictionCode)) return &probe.table;
  }
  return nullptr;
}

}  // namespace KVNSensor2
