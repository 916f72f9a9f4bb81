// The sealing-material check: the fluid table held against its text, row by row, and the check
// of the instrument's sealing letters for fluids at process conditions, with the limits of each
// material group inclusive.
#include "config/sealing_materials.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "automation/class_registry.h"
#include "config/application.h"
#include "datamodel/fluid_set_copy.h"
#include "fluidobject/fluid_temperature_ends.h"
#include "tests/config/config_classes.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNFluidConfigDLL {
namespace {

// The fluid table as written out for people: the fluids of a row in quotes, then per group "T, p"
// (°C, bar gauge), "—" for no limits, or "T, p at position 1 only".
constexpr const char* kWrittenTable[] = {
    R"("AIR", "AR", "CO", "H2", "HE", "KR", "N2", "O2", "XE", "D2 #1", "CCL2F2", "CCLF3", "CBRF3", "3HE", "NE", "C3F8" | 200, 1000 | 200, 1000 | 200, 1000)",
    R"("C2H6", "C3H8", "CH4", "C3H4 #1", "C3H4 #2", "C4H6 #3", "C4H6 #4", "C4H10 #1", "C4H8 #1", "C4H8 #2", "C4H8 #3", "C4H8 #4", "CS2", "C3H6 #1", "SIH2CL2", "C2H5CL", "CCL3F", "GEH4", "C4H10 #2", "C4H8 #5", "CH3BR", "CH3CL", "C5H12 #3", "C2H3BR", "C2H3CL", "C2H3F" | 200, 1000 | — | 200, 1000)",
    R"("NH3", "H2S", "COS", "C2H4F2", "C2H2F2 #1", "C2CL2F4 #2", "C2CLF5", "CF4", "CHCLF2", "O3", "C4F10", "SEF6", "SO2", "SF6" | — | 200, 1000 | 200, 1000)",
    R"("NO", "BCL3", "BF3", "BR2", "BRF5", "CLF3", "SIH3CL", "C2N2", "CLCN", "B2H6", "C2H7N #2", "C5H12 #2", "C2H6O #1", "C2H4O #2", "F2", "C2CL3F3", "CHCL2F", "CHF3", "CH2F2", "C4F8", "C6H18OSI2", "HBR", "HCN", "HF", "HI", "H2SE", "CH4S", "MOF6", "C2H7N #3", "CH5N", "NO2", "NF3", "NOCL", "OF2", "COCL2", "PF5", "SF4", "TICL4", "SIHCL3", "CF3L", "C3H9N #3", "WF6" | — | — | 200, 1000)",
    R"("C3H6 #2" | 200, 10 | — | 200, 58)",
    R"("CO2" | 50, 10 | 200, 1000 | 50, 10)",
    R"("C2H2", "CBR2F2", "C2F6", "HCL" | 200, 1000 at position 1 only | 200, 1000 | 200, 1000)",
    R"("C2H4" | 200, 10 | 200, 10 | 200, 10)",
    R"("CL2" | 200, 1000 | — | 200, 1000)",
    R"("N2O" | 50, 20 | 200, 1000 | 200, 1000)",
    R"("ASH3", "COF2", "SI2H6", "CH3F", "C2F4", "PH3", "SIH4" | 200, 1000 at position 1 only | — | 200, 1000)",
    R"("GECI4" | 200, 1000 at position 1 only | — | 200, 1000 at position 1 only)",
};
constexpr std::size_t kFluidsInTable = 115;

// One group's limits as text: "200/1000", "200/1000 instrument only" or "none".
using GroupTexts = std::vector<std::string>;

std::string LimitText(const std::optional<SealingGroupLimit>& limit) {
  if (!limit) return "none";
  std::ostringstream text;
  text << limit->dMaxTemperatureC << "/" << limit->dMaxPressureBarg;
  if (limit->bInstrumentPositionOnly) text << " instrument only";
  return text.str();
}

std::string WrittenLimitText(std::string sCell) {
  sCell.erase(0, sCell.find_first_not_of(' '));
  sCell.erase(sCell.find_last_not_of(' ') + 1);
  if (sCell == "—") return "none";
  const std::string kOnly = " at position 1 only";
  const bool bOnly = sCell.ends_with(kOnly);
  if (bOnly) sCell.erase(sCell.size() - kOnly.size());
  const auto comma = sCell.find(", ");
  return sCell.substr(0, comma) + "/" + sCell.substr(comma + 2) + (bOnly ? " instrument only" : "");
}

std::map<std::string, GroupTexts> WrittenTable() {
  std::map<std::string, GroupTexts> table;
  for (const std::string sRow : kWrittenTable) {
    std::vector<std::string> asCells;
    std::istringstream cells(sRow);
    for (std::string sCell; std::getline(cells, sCell, '|');) asCells.push_back(sCell);
    GroupTexts limits;
    for (std::size_t cell = 1; cell < asCells.size(); ++cell)
      limits.push_back(WrittenLimitText(asCells[cell]));
    // Between the quotes stand the names, outside them the separators.
    std::istringstream names(asCells[0]);
    bool bQuoted = false;
    for (std::string sPart; std::getline(names, sPart, '"'); bQuoted = !bQuoted) {
      if (bQuoted) table[sPart] = limits;
    }
  }
  return table;
}

TEST(SealingFluidTable, EveryFluidOnceWithTheLimitsItsRowIsWrittenWith) {
  std::map<std::string, GroupTexts> held;
  for (const SealingFluidRow& row : SealingFluidRows()) {
    GroupTexts limits;
    for (const auto& limit : row.aGroups) limits.push_back(LimitText(limit));
    for (const auto& sName : row.asFluids) {
      EXPECT_TRUE(held.emplace(std::string(sName), limits).second) << sName << " stands in two rows";
    }
  }
  EXPECT_EQ(held.size(), kFluidsInTable);
  EXPECT_EQ(held, WrittenTable());
}

class SealingCheckTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  void SetUp() override {
    ConnectionTestEnvironment::SetUp();
    engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(3);
    ASSERT_EQ(engine->ClassInitialize(oDebug), "");
  }
  // Whether the check refuses the fluid there; the check itself fails on nothing here.
  bool Refused(const std::string& sFluid, double dTemperatureC, double dPressureBara) {
    std::string sWarning;
    bool bKnown = false;
    EXPECT_EQ(
        engine->CheckSealingMaterialCompatibility(sFluid, dTemperatureC, dPressureBara, sWarning, bKnown),
        "");
    return !sWarning.empty();
  }
  std::shared_ptr<Application> engine;
};

enum class Finding { kNone, kSeals, kPlunger };

// The warning names the fluid as what it is: the fluidset's current fluid, or a mixture's component.
std::string Expected(Finding finding, const std::string& sFluid, SealedFluid sealed) {
  if (finding == Finding::kNone) return "";
  const std::string sNamed = sealed == SealedFluid::kCurrentFluid ? "The current fluid (" + sFluid + ")"
                                                                  : "The mixture's component " + sFluid;
  return sNamed + " (at actual conditions) is incompatible with the instrument's " +
         (finding == Finding::kSeals ? "sealing materials" : "plunger sealing material") +
         ". This instrument cannot be used for this fluid at these conditions.";
}

TEST_F(SealingCheckTest, TheSealingLettersAgainstTheFluidAtItsConditions) {
  struct Case {
    const char* sSeals;
    const char* sFluid;
    double dTemperatureC;
    double dPressureBara;
    Finding finding;
    bool bKnown;
  };
  const Case cases[] = {
      // One letter: no plunger seal of its own.
      {"V", "N2", 20, 5, Finding::kNone, true},
      {"V,K", "nh3", 20, 5, Finding::kSeals, true},
      {"E,D", "CO2", 20, 200, Finding::kNone, true},
      {"V,D", "C2H2", 20, 5, Finding::kNone, true},
      {"V,G", "C2H2", 20, 5, Finding::kNone, true},
      {"K,V", "N2", -5, 5, Finding::kSeals, true},
      {"V,K", "CO2", 60, 5, Finding::kSeals, true},
      {"V,K", "H2O", 20, 5, Finding::kNone, false},
      {"V, K", "N2", 20, 5, Finding::kPlunger, true},
      // A group that has no limits for the fluid never withstands it, not even at 0 °C and 0 bar gauge.
      {"V", "NH3", -5, 1.0, Finding::kSeals, true},
      {"V", "NH3", 0, 1.01325, Finding::kSeals, true},
      {"V,V", "C2H2", 20, 5, Finding::kPlunger, true},
      {"F,G", "GECI4", 20, 5, Finding::kPlunger, true},
      {"F", "GECI4", 20, 5, Finding::kNone, true},
      {"V,D", "NH3", 20, 5, Finding::kSeals, true},
      {"M,M", "SF6", 900, 5000, Finding::kNone, true},
      {"X,V", "N2", 20, 5, Finding::kSeals, true},
      {"v", "N2", 20, 5, Finding::kSeals, true},
      {"V,K,Z", "N2", 20, 5, Finding::kNone, true},
      // The name is looked up trimmed and in capitals, and given back as it came.
      {"V,K", " nh3 ", 20, 5, Finding::kSeals, true},
      {"V", "Air ", 20, 5, Finding::kNone, true},
      // The group limits, each inclusive.
      {"V", "N2", -10, 5, Finding::kNone, true},
      {"V", "N2", -10.01, 5, Finding::kSeals, true},
      {"K", "N2", 0, 5, Finding::kNone, true},
      {"K", "N2", -0.01, 5, Finding::kSeals, true},
      {"V", "CO2", 50, 5, Finding::kNone, true},
      {"V", "CO2", 50.01, 5, Finding::kSeals, true},
      {"V", "CO2", 20, 11.01325, Finding::kNone, true},
      {"V", "CO2", 20, 11.02, Finding::kSeals, true},
      {"E", "N2", 200, 1001.01325, Finding::kNone, true},
      {"E", "N2", 200.01, 5, Finding::kSeals, true},
      {"E", "N2", 20, 1001.02, Finding::kSeals, true},
      {"E,E", "C2H4", 20, 11.01325, Finding::kNone, true},
      {"E,D", "C2H4", 20, 11.02, Finding::kSeals, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sSeals) + " " + c.sFluid + " " + std::to_string(c.dTemperatureC) + " °C " +
                 std::to_string(c.dPressureBara) + " bar");
    engine->oData()->oInstrData()->sSeals = c.sSeals;
    for (const SealedFluid sealed : {SealedFluid::kCurrentFluid, SealedFluid::kMixtureComponent}) {
      std::string sWarning = "left over";
      bool bKnown = !c.bKnown;
      EXPECT_EQ(engine->CheckSealingMaterialCompatibility(c.sFluid, c.dTemperatureC, c.dPressureBara,
                                                          sWarning, bKnown, sealed),
                "");
      EXPECT_EQ(sWarning, Expected(c.finding, c.sFluid, sealed));
      EXPECT_EQ(bKnown, c.bKnown);
    }
  }
}

// The ends the editor knows ahead are where the check itself turns: it takes the end and refuses a
// step beyond; where the seals withstand the fluid at no temperature at the pressure, the end says
// so and the check refuses every temperature. A fluidset no slot holds has the ends of its copy in a
// slot.
TEST_F(SealingCheckTest, TheEndsKnownAheadAreWhereTheCheckTurns) {
  struct Case {
    const char* sSeals;
    const char* sFluid;
    double dPressureBara;
    std::optional<double> dLowestC;
    std::optional<double> dHighestC;  // none: at every temperature
    bool bAtNoTemperature;
  };
  const Case cases[] = {
      {"V", "CO2", 5, -10, 50, false},
      {"K,V", "CO2", 5, 0, 50, false},
      {"V", "N2", 5, -10, 200, false},
      {"M,M", "N2", 5, std::nullopt, std::nullopt, false},
      {"V", "CO2", 12, std::nullopt, std::nullopt, true},
      {"V", "NH3", 5, std::nullopt, std::nullopt, true},
      {"X,V", "N2", 5, std::nullopt, std::nullopt, true},
      {"V", "H2O", 5, std::nullopt, std::nullopt, false},
  };
  constexpr std::int32_t kSlot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sSeals) + " " + c.sFluid + " " + std::to_string(c.dPressureBara) + " bar");
    engine->oData()->oInstrData()->sSeals = c.sSeals;
    engine->oData()->aoFluidSets(kSlot)->sFluid = c.sFluid;
    Oxal3::FluidTemperatureEnds ends;
    ASSERT_EQ(engine->GetFluidTemperatureEnds(kSlot, c.dPressureBara, ends), "");
    // The same fluidset where no slot holds it, as a dialog's copy being edited, has the same ends.
    KVNDataClassic::FluidSet unslotted;
    KVNDataClassic::CopyFluidSetDescription(*engine->oData()->aoFluidSets(kSlot), unslotted);
    Oxal3::FluidTemperatureEnds unslottedEnds;
    ASSERT_EQ(engine->GetFluidTemperatureEnds(unslotted, c.dPressureBara, unslottedEnds), "");
    const auto typable = [](const std::optional<Oxal3::FluidTemperatureEnd>& end) {
      return end ? std::optional(end->dTypableC) : std::nullopt;
    };
    EXPECT_EQ(typable(unslottedEnds.lowest), typable(ends.lowest));
    EXPECT_EQ(typable(unslottedEnds.highest), typable(ends.highest));
    const auto refused = [&](double dTemperatureC) {
      return Refused(c.sFluid, dTemperatureC, c.dPressureBara);
    };
    if (c.bAtNoTemperature) {
      ASSERT_TRUE(ends.highest);
      EXPECT_EQ(ends.highest->bound, Oxal3::TemperatureBound::kSealsAtNoTemperature);
      EXPECT_EQ(ends.highest->sFluid, c.sFluid);
      for (const double dTemperatureC : {-10.0, 0.0, 20.0, 50.0, 200.0}) EXPECT_TRUE(refused(dTemperatureC));
      continue;
    }
    EXPECT_EQ(ends.lowest ? std::optional(ends.lowest->dTypableC) : std::nullopt, c.dLowestC);
    EXPECT_EQ(ends.highest ? std::optional(ends.highest->dTypableC) : std::nullopt, c.dHighestC);
    if (!c.dLowestC && !c.dHighestC) {
      for (const double dTemperatureC : {-10.0, 20.0, 200.0}) EXPECT_FALSE(refused(dTemperatureC));
    }
    for (const auto& [end, dBeyond] : {std::pair{c.dLowestC, -0.01}, std::pair{c.dHighestC, 0.01}}) {
      if (!end) continue;
      EXPECT_FALSE(refused(*end)) << *end;
      EXPECT_TRUE(refused(*end + dBeyond)) << *end + dBeyond;
    }
  }
}

// Beside a refusal of the check, where the seals withstand the fluid and what to change, with the
// digits a box keeps (a limit rounded inward: 11.01325 bar (a) is named 11.0132); the check takes the
// conditions it says to set.
TEST_F(SealingCheckTest, ARefusalNamesWhereTheSealsWithstandTheFluidAndWhatToChange) {
  struct Case {
    const char* sSeals;
    const char* sFluid;
    double dTemperatureC;
    double dPressureBara;
    std::string sSentence;
    std::optional<std::pair<double, double>> taken;  // °C, bar (a): none where no conditions would do
  };
  const std::string sSeals = "The instrument's sealing materials withstand ";
  const Case cases[] = {
      {"V", "CO2", 60, 5,
       sSeals + "CO2 from -10 to 50 °C at 5 bar (a): set the fluidset's temperature to 50 °C or below, then "
                "press \"Calculate range\".",
       std::pair{50.0, 5.0}},
      {"K,V", "N2", -5, 5,
       sSeals +
           "N2 from 0 to 200 °C at 5 bar (a): set the fluidset's temperature to 0 °C or above, then press "
           "\"Calculate range\".",
       std::pair{0.0, 5.0}},
      {"V", "CO2", 20, 12,
       sSeals + "CO2 up to 11.0132 bar (a) only: set the fluidset's inlet pressure to 11.0132 bar (a) or "
                "below, then press \"Calculate range\".",
       std::pair{20.0, 11.0132}},
      {"V", "CO2", 60, 12,
       sSeals + "CO2 up to 11.0132 bar (a) only: set the fluidset's inlet pressure to 11.0132 bar (a) or "
                "below, and its temperature to 50 °C or below, then press \"Calculate range\".",
       std::pair{50.0, 11.0132}},
      {"V,K", "NH3", 20, 5,
       "No other conditions help: the instrument's sealing materials do not withstand NH3 at all. Choose "
       "another fluid.",
       std::nullopt},
      {"X,V", "N2", 20, 5,
       "No other conditions help: the instrument's sealing materials do not withstand N2 at all. Choose "
       "another fluid.",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sSeals) + " " + c.sFluid + " " + std::to_string(c.dTemperatureC) + " °C " +
                 std::to_string(c.dPressureBara) + " bar");
    engine->oData()->oInstrData()->sSeals = c.sSeals;
    EXPECT_TRUE(Refused(c.sFluid, c.dTemperatureC, c.dPressureBara));
    EXPECT_EQ(engine->SealingLimitSentence(c.sFluid, c.dTemperatureC, c.dPressureBara), c.sSentence);
    // The conditions the advice names are those a window sets where it offers them in one step.
    const auto advice = engine->SealingAdviceOf(c.sFluid, c.dTemperatureC, c.dPressureBara);
    ASSERT_TRUE(advice);
    EXPECT_EQ(advice->sSet.empty(), !c.taken);
    if (c.taken) {
      EXPECT_EQ(advice->dTemperatureC, c.taken->first);
      EXPECT_EQ(advice->dPressureBara, c.taken->second);
      EXPECT_FALSE(Refused(c.sFluid, c.taken->first, c.taken->second));
    }
  }
  // Where the seals withstand the fluid, or the table does not know it, there is nothing to say.
  engine->oData()->oInstrData()->sSeals = "V";
  EXPECT_EQ(engine->SealingLimitSentence("CO2", 50, 5), "");
  EXPECT_EQ(engine->SealingLimitSentence("H2O", 20, 5), "");
  EXPECT_FALSE(engine->SealingAdviceOf("CO2", 50, 5));
  EXPECT_FALSE(engine->SealingAdviceOf("H2O", 20, 5));
}

TEST_F(SealingCheckTest, NoSealingLettersStopTheCheckWithThePositionError) {
  engine->oData()->oInstrData()->sSeals = "";
  std::string sWarning = "left over";
  bool bKnown = true;
  EXPECT_EQ(
      engine->CheckSealingMaterialCompatibility("N2", 20, 5, sWarning, bKnown),
      "Requested sealing material position is unknown. Please check for a new version of this software.");
  EXPECT_EQ(sWarning, "");
  EXPECT_FALSE(bKnown);
}

}  // namespace
}  // namespace KVNFluidConfigDLL
