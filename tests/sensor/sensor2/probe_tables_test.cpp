// The probes' constant tables against their published text: every cell, every band bound and the
// value just above it, the rows fluids share, the fluids a table does not hold, and the probes.

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sensor/sensor2/probe_flow_table.h"
#include "sensor/sensor2/probe_heat_transfer_table.h"

namespace KVNSensor2::testing {
namespace {

constexpr double kAbove = std::numeric_limits<double>::infinity();
const std::vector<std::string> kFluids{"AIR",      "N2",  "O2",  "AR", "CH4", "C3H8",
                                       "C4H10 #1", "CO2", "N2O", "H2", "HE"};

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (;;) {
    const auto at = text.find(separator);
    std::string_view part = text.substr(0, at);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    parts.emplace_back(part);
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + separator.size());
  }
}

double Number(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ec, std::errc()) << text;
  return value;
}

struct TextBand {
  double dUpper;  // the bound of the band's own text; the last band's is the bound below it
  bool bLast;
  double dC, dN;
};

// "up to 50: 0.76; 0.54" or "above 400: 1.17; 0.44".
TextBand ParseBand(const std::string& text) {
  const auto colon = Split(text, ":");
  const auto values = Split(colon.at(1), ";");
  const bool bLast = colon[0].starts_with("above ");
  return {Number(colon[0].substr(std::string_view("up to ").size())), bLast, Number(values.at(0)),
          Number(values.at(1))};
}

struct ProbeText {
  std::int32_t sensor, revision, restriction;
  const char* name;
  bool kIsN;
  std::vector<std::string> rows;  // "fluids | band | band ..."
};

const std::vector<ProbeText>& HeatTransferText() {
  static const std::vector<ProbeText> probes{
      {451,
       0,
       174,
       "Probe 6 mm KX",
       false,
       {"AIR, N2, O2 | up to 50: 0.765693650237898; 0.54 | up to 400: 1.10081853135349; 0.45 | above 400: "
        "1.17551728777515; 0.44",
        "AR | up to 100: 0.517924995002591; 0.58 | up to 600: 0.597395623734663; 0.55 | up to 1250: "
        "0.849832570579415; 0.495 | above 1250: 1.01525656682031; 0.47",
        "CH4 | up to 15: 0.469190590127664; 0.7 | up to 40: 0.727763097990355; 0.55 | up to 125: "
        "1.0354848137126; 0.455 | above 125: 1.13169171193026; 0.435",
        "C3H8, C4H10 #1 | up to 125: 0.2469970172701; 0.7 | up to 400: 0.359126182965886; 0.625 | up to 700: "
        "0.536481512001561; 0.56 | above 700: 0.830020171961867; 0.495",
        "CO2, N2O | up to 100: 0.75768915025387; 0.53 | up to 400: 0.834221231522758; 0.51 | up to 700: "
        "0.921504036671037; 0.495 | above 700: 1.16693854998458; 0.46",
        "H2 | up to 6: 0.102050657744561; 1.2 | up to 20: 0.288130169694539; 0.64 | up to 40: "
        "0.433544035378955; 0.5 | above 40: 0.800217895065545; 0.33",
        "HE | up to 6: 0.114877750591392; 1.2 | up to 20: 0.303457996692593; 0.64 | up to 40: "
        "0.461162942467382; 0.5 | above 40: 0.853621079821204; 0.33"}},
      {451,
       0,
       175,
       "Probe 10 mm KX",
       false,
       {"AIR, N2, O2 | up to 250: 0.916942234465632; 0.5 | up to 600: 1.24287466532743; 0.45 | up to 1500: "
        "1.60845457603588; 0.41 | above 1500: 2.6928315096067; 0.34",
        "AR | up to 600: 1.32053997592131; 0.45 | up to 2000: 1.57782000152704; 0.43 | above 2000: "
        "2.70076883205509; 0.36",
        "CH4 | up to 40: 0.62464918749993; 0.55 | up to 125: 1.14475169644877; 0.455 | up to 600: "
        "1.28343828828698; 0.435 | above 600: 1.94453594336331; 0.37",
        "C3H8, C4H10 #1 | up to 1000: 0.628629607637862; 0.55 | up to 2000: 1.26608541714988; 0.45 | above "
        "2000: 2.33004957724374; 0.37",
        "CO2, N2O | up to 600: 0.981429663431361; 0.5 | up to 1250: 1.27465006856888; 0.46 | above 1250: "
        "1.95924825591008; 0.4",
        "H2 | up to 15: 0.659343988972876; 0.5 | up to 40: 0.861634636624423; 0.4 | up to 100: "
        "1.18366486961421; 0.31 | above 100: 1.44917501433742; 0.26",
        "HE | up to 15: 0.687558384973052; 0.5 | up to 40: 0.909939204109059; 0.4 | up to 80: "
        "1.26912678674594; 0.31 | above 80: 1.50347981686482; 0.27"}},
      {451,
       1,
       180,
       "Probe 8 mm CTA",
       false,
       {"AIR | up to 50: 1; 0.32 | up to 400: 0.65; 0.44 | up to 1300: 0.841; 0.397 | above 1300: 1.17; 0.35",
        "N2, O2 | up to 50: 1; 0.32 | up to 400: -1; 0.44 | up to 1300: -1; -1 | above 1300: 1.17; 0.35",
        "AR | up to 80: 0.55; 0.49 | up to 400: 0.604; 0.47 | up to 800: 0.638; 0.461 | above 800: 0.7; "
        "0.445",
        "CH4 | up to 40: 0.11; 0.93 | up to 120: 0.68; 0.425 | up to 200: 0.744; 0.402 | above 200: 0.68; "
        "0.42",
        "C3H8, C4H10 #1 | up to 150: 0.13; 0.742 | up to 350: 0.385; 0.522 | up to 900: 0.46; 0.498 | above "
        "900: 0.68; 0.44",
        "CO2, N2O | up to 90: 0.21; 0.7 | up to 500: 0.553; 0.48 | up to 1300: 0.635; 0.46 | above 1300: "
        "1.12; 0.38"}},
      {451,
       1,
       181,
       "Probe 12 mm CTA",
       false,
       {"AIR | up to 35: 0.18; 0.87 | up to 80: 0.438; 0.64 | up to 300: 0.937; 0.462 | above 300: 1; 0.45",
        "N2, O2 | up to 35: 0.18; 0.87 | up to 80: -1; 0.64 | up to 300: -1; -1 | above 300: 1; 0.45",
        "AR | up to 40: 0.13; 0.97 | up to 100: 0.51; 0.61 | up to 250: 0.82; 0.5 | above 250: 0.84; 0.495",
        "CH4 | up to 30: 0.24; 0.81 | up to 80: 0.505; 0.6 | up to 200: 0.955; 0.453 | above 200: 0.97; 0.45",
        "C3H8, C4H10 #1 | up to 150: 0.19; 0.75 | up to 360: 0.48; 0.57 | up to 600: 0.7; 0.51 | above 600: "
        "0.73; 0.505",
        "CO2, N2O | up to 70: 0.2; 0.8 | up to 125: 0.46; 0.61 | up to 300: 0.747; 0.51 | above 300: 0.885; "
        "0.485"}},
      {286,
       0,
       0,
       "Zelvo 74E KX",
       true,
       {"AIR, N2, O2 | up to 125: 0.110931653188596; 1.4 | up to 1250: 0.645041309919862; 0.57 | up to 4000: "
        "0.38479526571475; 0.7 | above 4000: 0.15; 0.88",
        "AR | up to 125: 0.10679967081116; 1.4 | up to 1250: 0.56289243706546; 0.6 | up to 4000: "
        "0.364262803448568; 0.71 | above 4000: 0.15220906607092; 0.88",
        "CH4 | up to 125: 0.133728902070916; 1.4 | up to 450: 0.483541277704641; 0.68 | up to 900: "
        "0.715599869372992; 0.55 | above 900: 0.548984906845209; 0.62",
        "C3H8, C4H10 #1 | up to 125: 0.112969504629344; 1.4 | up to 1250: 0.64033203334722; 0.57 | up to "
        "4000: 0.339580597365073; 0.72 | above 4000: 0.145040682694708; 0.88",
        "CO2, N2O | up to 125: 0.101744221923572; 1.4 | up to 1500: 0.555459781718339; 0.6 | up to 4000: "
        "0.333718050225819; 0.72 | above 4000: 0.144131202496627; 0.88",
        "H2 | up to 60: 0.277079888651004; 1.25 | up to 100: 0.410415903344378; 0.88 | up to 150: "
        "0.515290311045483; 0.74 | above 150: 0.682659470829979; 0.6",
        "HE | up to 50: 0.2188441223213; 1.5 | up to 100: 0.333095187949182; 1 | up to 150: "
        "0.471427851068432; 0.77 | above 150: 0.618756041918508; 0.63"}},
      {286,
       1,
       0,
       "Zelvo 74E CTA",
       true,
       {"AIR, O2 | up to 150: 0.115; 1.1 | up to 500: 0.3; 0.675 | up to 1500: 0.4; 0.584 | above 1500: "
        "0.16; 0.785",
        "N2 | up to 150: -1; 1.1 | up to 500: 0.3; 0.675 | up to 1500: -1; -1 | above 1500: 0.16; 0.785",
        "AR | up to 300: 0.134; 0.98 | up to 1200: 0.335; 0.63 | up to 2000: 0.264; 0.68 | above 2000: "
        "0.175; 0.77",
        "CH4 | up to 150: 0.152; 1 | up to 400: 0.292; 0.705 | up to 1000: 0.426; 0.577 | above 1000: 0.42; "
        "0.58",
        "C3H8, C4H10 #1 | up to 500: 0.21; 0.8 | up to 1700: 0.375; 0.605 | up to 4000: 0.18; 0.76 | above "
        "4000: 0.14; 0.81",
        "CO2, N2O | up to 300: 0.18; 0.85 | up to 1700: 0.38; 0.59 | up to 4500: 0.154; 0.786 | above 4500: "
        "0.108; 0.85",
        "H2 | up to 20: 0.15; 1.9 | up to 50: 0.166; 1.34 | up to 120: 0.255; 0.9 | above 120: 0.435; 0.612",
        "HE | up to 20: 0.13; 1.85 | up to 50: 0.14; 1.45 | up to 120: 0.246; 0.89 | above 120: 0.381; "
        "0.655"}},
      {294,
       1,
       0,
       "Zelvo 14E CTA",
       true,
       {"AIR, O2 | up to 400: 0.31; 0.84 | up to 1700: 0.81; 0.575 | up to 5000: 0.416; 0.71 | above 5000: "
        "0.25; 0.79",
        "N2 | up to 400: -1; 0.84 | up to 1700: 0.81; 0.575 | up to 5000: -1; -1 | above 5000: -1; -1",
        "AR | up to 400: 0.31; 0.85 | up to 1500: 0.74; 0.6 | up to 3000: 0.45; 0.7 | above 3000: 0.345; "
        "0.745",
        "CH4 | up to 300: 0.32; 0.86 | up to 1000: 0.86; 0.57 | up to 2000: 0.783; 0.59 | above 2000: 0.418; "
        "0.71",
        "C3H8, C4H10 #1 | up to 750: 0.09; 1.1 | up to 3000: 0.752; 0.6 | up to 8000: 0.325; 0.75 | above "
        "8000: 0.267; 0.78",
        "CO2, N2O | up to 500: 0.42; 0.745 | up to 1700: 0.85; 0.568 | up to 5000: 0.384; 0.721 | above "
        "5000: 0.223; 0.805",
        "H2 | up to 65: 0.17; 1.38 | up to 200: 0.565; 0.75 | up to 500: 1; 0.55 | above 500: 1.127; 0.516",
        "HE | up to 50: 0.15; 1.5 | up to 150: 0.385; 0.9 | up to 300: 0.685; 0.658 | above 300: 1.075; "
        "0.52"}},
  };
  return probes;
}

void ExpectBand(const ProbeHeatTransferTable& table, const std::string& fluid, double reynolds,
                const TextBand& band) {
  const auto found = table.Find(fluid, reynolds);
  ASSERT_TRUE(found) << table.sName() << " " << fluid << " " << reynolds;
  EXPECT_EQ(found->dC, band.dC) << table.sName() << " " << fluid << " Re " << reynolds;
  EXPECT_EQ(found->dN, band.dN) << table.sName() << " " << fluid << " Re " << reynolds;
}

TEST(ProbeHeatTransferTableTest, EveryCellAndBandBoundIsTheTablesText) {
  for (const auto& probe : HeatTransferText()) {
    const ProbeHeatTransferTable* table =
        FindProbeHeatTransferTable(probe.sensor, probe.revision, probe.restriction);
    ASSERT_NE(table, nullptr) << probe.name;
    EXPECT_EQ(table->sName(), probe.name);
    EXPECT_EQ(table->bExponentKIsN(), probe.kIsN) << probe.name;
    std::set<std::string> listed;
    for (const auto& rowText : probe.rows) {
      const auto cells = Split(rowText, "|");
      std::vector<TextBand> bands;
      for (std::size_t i = 1; i < cells.size(); ++i) bands.push_back(ParseBand(cells[i]));
      ASSERT_TRUE(bands.back().bLast) << rowText;
      for (const auto& fluid : Split(cells[0], ",")) {
        listed.insert(fluid);
        double below = -std::numeric_limits<double>::max();
        for (const auto& band : bands) {
          const double from = std::nextafter(below, kAbove);
          ExpectBand(*table, fluid, from, band);
          if (band.bLast) {
            EXPECT_EQ(band.dUpper, below) << rowText;
            ExpectBand(*table, fluid, 1e300, band);
            ExpectBand(*table, fluid, kAbove, band);
          } else {
            ExpectBand(*table, fluid, band.dUpper, band);
            below = band.dUpper;
          }
        }
      }
    }
    for (const auto& fluid : kFluids) {
      if (!listed.contains(fluid)) {
        EXPECT_FALSE(table->Find(fluid, 100)) << probe.name << " " << fluid;
      }
    }
  }
}

TEST(ProbeHeatTransferTableTest, NamesAreComparedUpperCasedAndUntrimmed) {
  const ProbeHeatTransferTable* table = FindProbeHeatTransferTable(451, 0, 174);
  ASSERT_NE(table, nullptr);
  for (const char* name : {"air", "Air", "aIR"}) {
    const auto found = table->Find(name, 50);
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->dC, 0.765693650237898);
  }
  EXPECT_EQ(table->Find("c4h10 #1", -5)->dC, 0.2469970172701);
  for (const char* name : {"C4H10", " AIR", "AIR ", "", "XE", "C4H10#1"}) {
    EXPECT_FALSE(table->Find(name, 50)) << "'" << name << "'";
  }
}

TEST(ProbeHeatTransferTableTest, NegativeAndHugeReynoldsNumbersTakeTheOuterBands) {
  const ProbeHeatTransferTable* table = FindProbeHeatTransferTable(451, 0, 174);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Find("AIR", -5)->dC, 0.765693650237898);
  EXPECT_EQ(table->Find("AIR", -1e300)->dN, 0.54);
  EXPECT_EQ(table->Find("AIR", 1000000)->dC, 1.17551728777515);
  EXPECT_EQ(table->Find("AIR", 1000000)->dN, 0.44);
}

TEST(ProbeHeatTransferTableTest, TheProbeIsChosenByRevisionSensorAndForTheInsertionProbeRestriction) {
  const struct {
    std::int32_t sensor, revision, restriction;
    const char* table;  // nullptr: none
  } cases[] = {
      {451, 0, 174, "Probe 6 mm KX"},  {451, 0, 175, "Probe 10 mm KX"},
      {451, 1, 180, "Probe 8 mm CTA"}, {451, 1, 181, "Probe 12 mm CTA"},
      {286, 0, 999, "Zelvo 74E KX"},   {286, 0, -7, "Zelvo 74E KX"},
      {286, 1, 180, "Zelvo 74E CTA"},  {294, 1, 174, "Zelvo 14E CTA"},
      {294, 0, 174, nullptr},          {451, 0, 180, nullptr},
      {451, 1, 174, nullptr},          {451, 2, 174, nullptr},
      {451, 1, 182, nullptr},          {286, 2, 0, nullptr},
      {300, 0, 174, nullptr},
  };
  for (const auto& c : cases) {
    const ProbeHeatTransferTable* table = FindProbeHeatTransferTable(c.sensor, c.revision, c.restriction);
    if (c.table == nullptr) {
      EXPECT_EQ(table, nullptr) << c.sensor << "/" << c.revision << "/" << c.restriction;
    } else {
      ASSERT_NE(table, nullptr) << c.table;
      EXPECT_EQ(table->sName(), c.table);
    }
  }
}

// The conversion constants and maximum flows as the tables list them: probe codes, then one
// value per column AIR, N2, O2 | AR | CH4 | C3H8, C4H10 #1 | CO2, N2O | H2 | HE; -1 in the
// conversion table stands for an empty cell.
struct FlowTableText {
  std::int32_t sensor, revision, restriction;
  std::vector<double> conversion;  // empty: the probe does not depend on the fluid (1 for all)
  std::vector<double> maxFlow;
};

const std::vector<std::vector<std::string>> kColumns{
    {"AIR", "N2", "O2"}, {"AR"}, {"CH4"}, {"C3H8", "C4H10 #1"}, {"CO2", "N2O"}, {"H2"}, {"HE"}};

const std::vector<FlowTableText>& FlowText() {
  static const std::vector<FlowTableText> rows{
      {286, 0, 0, {}, {2, 4, 1, 1, 2, 1, 1}},
      {286, 1, 0, {}, {2, 2, 1, 1, 2, 1, 1}},
      {294, 1, 0, {}, {5, 5, 5, 5, 5, 5, 5}},
      {451,
       0,
       174,
       {1, 0.957402868785063, 0.876662320690202, 0.776432259743052, 1.08509988618664, 0.551942196183191,
        0.58063866005846},
       {20, 40, 10, 10, 20, -1, -1}},
      {451,
       0,
       175,
       {1, 1.06950449658567, 0.910571627024197, 0.759706214876663, 1.05868440643654, 1.14730280824381,
        1.16688941657587},
       {200, 400, 100, 100, 200, -1, -1}},
      {451, 1, 180, {1, 1.15, 0.91, 0.85, 1.07, -1, -1}, {50, 50, 25, 25, 50, -1, -1}},
      {451, 1, 181, {1, 1.07, 0.95, 0.82, 1, -1, -1}, {200, 50, 50, 50, 50, -1, -1}},
  };
  return rows;
}

TEST(ProbeFlowTableTest, EveryConversionConstantAndMaximumFlowIsTheTablesText) {
  for (const auto& row : FlowText()) {
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
      for (const auto& fluid : kColumns[column]) {
        for (const std::string& name :
             {fluid, std::string(1, static_cast<char>(std::tolower(fluid[0]))) + fluid.substr(1)}) {
          const auto constant =
              ProbeMediumConversionConstant(row.sensor, row.revision, row.restriction, name);
          ASSERT_TRUE(constant) << row.sensor << "/" << row.restriction << " " << name;
          EXPECT_EQ(*constant, row.conversion.empty() ? 1.0 : row.conversion[column])
              << row.sensor << "/" << row.restriction << " " << name;
          EXPECT_EQ(ProbeMaxFlow(row.sensor, row.revision, row.restriction, name), row.maxFlow[column])
              << row.sensor << "/" << row.restriction << " " << name;
        }
      }
    }
    for (const char* other : {"XE", "C4H10", " AIR", ""}) {
      const auto constant = ProbeMediumConversionConstant(row.sensor, row.revision, row.restriction, other);
      if (row.conversion.empty()) {
        EXPECT_EQ(constant, 1.0) << row.sensor << " " << other;
      } else {
        EXPECT_FALSE(constant) << row.sensor << "/" << row.restriction << " " << other;
      }
      EXPECT_EQ(ProbeMaxFlow(row.sensor, row.revision, row.restriction, other), -1.0) << other;
    }
  }
  EXPECT_EQ(std::string(kProbeMaxFlowUnit), "ln/min");
}

TEST(ProbeFlowTableTest, CodesNoRowServesHaveNeitherConstantNorMaximumFlow) {
  const struct {
    std::int32_t sensor, revision, restriction;
  } cases[] = {{294, 0, 174}, {451, 0, 180}, {451, 1, 182}, {451, 1, 183},
               {451, 2, 174}, {286, 2, 0},   {300, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_FALSE(ProbeMediumConversionConstant(c.sensor, c.revision, c.restriction, "AIR"))
        << c.sensor << "/" << c.revision << "/" << c.restriction;
    EXPECT_EQ(ProbeMaxFlow(c.sensor, c.revision, c.restriction, "AIR"), -1.0)
        << c.sensor << "/" << c.revision << "/" << c.restriction;
  }
  // The Zelvo probes hold any restriction.
  EXPECT_EQ(ProbeMaxFlow(286, 0, 12345, "AR"), 4.0);
  EXPECT_EQ(ProbeMediumConversionConstant(286, 1, -3, "XE"), 1.0);
}

}  // namespace
}  // namespace KVNSensor2::testing
