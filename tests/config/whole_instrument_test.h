#pragma once
// The configuration engine's calculations in the simulated instrument, which converts the fluidset
// itself: an engine prepared to calculate in fluidset 4 (slot 3) from fluidset 9 (slot 8), every word
// the instrument keeps of a fluidset as the wire carries it, and whole instruments whose fluidset 4 a
// cut-short calculation left owed, connected again as the main window connects.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/bindings.h"
#include "automation/calendar.h"
#include "bus/driver/line_timing.h"
#include "bus/messaging/parameter_table.h"
#include "fluidobject/fluid.h"
#include "tests/config/config_classes.h"
#include "tests/config/engine_simulator_test.h"
#include "tests/conversion/unit_and_fluid_doubles.h"
#include "tests/fluidobject/engine_double.h"
#include "tests/platform/temp_folder.h"
#include "tools/instrument-sim/telegram.h"

namespace KVNFluidConfigDLL::testing {

using Strings = std::vector<std::string>;
using instrument_sim::FaultKind;

constexpr std::int32_t kConvertsInInstrumentNr = 345;
constexpr std::int32_t kEdited = 3;
constexpr std::int32_t kSource = 8;
constexpr std::int32_t kCapacityNr = 21;
constexpr std::int32_t kFluidNameNr = 25;
constexpr std::int32_t kFluidNrNr = 24;
constexpr std::int32_t kConversionScratch = KVNDataClassic::Data::kFluidsetIndexTmp;
constexpr int kCapUnitTypes = 7;
// The sensor and valve limits the instrument calculates for a fluidset, in its capacity unit.
constexpr std::int32_t kSensorMinNr = 355;
constexpr std::int32_t kSensorMaxNr = 356;
constexpr std::int32_t kValveMinNr = 357;
constexpr std::int32_t kValveMaxNr = 358;
// The instrument's warning and error words ("AlarmReg1", "AlarmReg2"): bytes, all 0 when it reports
// nothing.
constexpr std::int32_t kWarningWordNr = 61;
constexpr std::int32_t kErrorWordNr = 62;
inline std::string AlarmWord(const std::string& sBytes) {
  return sBytes.empty() ? std::string(4, '\0') : sBytes;
}
inline std::string ReadText(const std::string& sPath) {
  std::ifstream file(sPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A flow in ln/min in kg/s, as the unit double converts it.
constexpr double Kgs(double dLnMin) { return dLnMin * 2 / 60000; }
constexpr const char* kValveDeviation =
    "Theoretical calculated minimum/maximum valve flow deviates from instrument calculated minimum/maximum "
    "valve flow.";
// The instrument's fluidset 3 before the conversion, cell by cell.
inline const Strings kFluidsetCells{"Capacity",           "CapacityMinimum", "CapacityMaximum", "FluidName",
                                    "FluidSetProperties", "FormulaType",     "CapUnitName"};
// The capacity-unit and mixture parameters by number.
inline const std::vector<std::int32_t> kFluidsetNumbers{346, 347, 348, 355, 356, 357, 358};

inline std::string WithoutTrailingBlanks(const std::string& sText) {
  return sText.substr(0, sText.find_last_not_of(' ') + 1);
}

class InstrumentConversionTest : public testing::EngineSimulatorTest {
 protected:
  void SetUp() override {
    EngineSimulatorTest::SetUp();
    SetPresent(kConvertsInInstrumentNr, true);
    SetCell("Capacity", -1, 33.0, kEdited);
    SetCell("CapacityMaximum", -1, 40.0, kEdited);
    SetCell("FluidName", -1, std::string("He"), kEdited);
    SetCell("FluidSetProperties", -1, std::int64_t{1}, kEdited);
    SetCell("FormulaType", -1, std::int64_t{3}, kEdited);
    SetCell(346, -1, std::int64_t{2}, kEdited);
    SetCell(347, -1, 1.5, kEdited);
    SetCell(348, -1, 2.5, kEdited);
    SetCell(kSensorMinNr, -1, 3.5, kEdited);
    SetCell(kValveMaxNr, -1, 45.0, kEdited);
    SetCell("FluidSetProperties", -1, std::int64_t{5}, kSource);
    SetCell("FluidName", -1, std::string("Air"), kSource);
    GiveTheRecordAndSourceWhatTheServiceChecks();
    PlayOwnConversion(RangesAndAlarms());
    auto& journal = *conversion_.journal;
    journal.oUnit = std::make_shared<KVNMultiFluidDLL::testing::UnitDouble>();
    journal.oFluidTo = FluidOnEngineDouble();
    journal.oKVNUnit3App = std::make_shared<KVNMultiFluidDLL::testing::UnitCatalogueDouble>();
    journal.oKVNFluidFrom = std::make_shared<KVNMultiFluidDLL::testing::DensityFluidDouble>("Air");
  }

  // The instrument refuses the fluidset's own name "He" when it is given back.
  void RefuseTheFluidNameGivenBack() {
    InjectFault({.kind = FaultKind::kErrorStatus,
                 .iTimes = 0,
                 .lParameter = kFluidNameNr,
                 .bytStatus = 6,
                 .telegramKind = instrument_sim::TelegramKind::kSend,
                 .abyWrittenValue = instrument_sim::Bytes{'H', 'e'}});
  }

  // The instrument record and the source fluidset as complete as the conversion service's data
  // check asks before it calculates a valve range: sensor and restriction codes, seals, and the
  // source's heat capacity, conductivity and a pressure for every capacity unit type.
  void GiveTheRecordAndSourceWhatTheServiceChecks() {
    SetValue("SensorCode", std::int64_t{559});
    SetValue("RestrictionCode", std::int64_t{12});
    SetValue("Seals", std::string("V,V"));
    SetCell("HeatCap", -1, 1040.0, kSource);
    SetCell("ThermCond", -1, 0.026, kSource);
    for (int iRow = 0; iRow < kCapUnitTypes; ++iRow) SetCell("CapUnitTypePressure", iRow, 1.01325, kSource);
  }

  // What the instrument's own conversion leaves in the fluidset it converts, beside these values:
  // its capacities and the alarm words it reports.
  void PlayOwnConversion(std::vector<std::pair<std::int32_t, instrument_sim::ParameterValue>> values) {
    values.insert(values.begin(), {{247, 0.5}, {248, 90.0}, {21, 80.0}});
    PlayOwnConversionOf(std::move(values));
  }
  // Only these values, as the family instrument's conversion leaves only what it works out itself
  // (the sensor's and the valve's ranges, the properties left to it, its error word) and keeps the
  // capacities written.
  void PlayOwnConversionOf(std::vector<std::pair<std::int32_t, instrument_sim::ParameterValue>> values) {
    Simulator().WithSimulator([&](instrument_sim::Simulator& simulator) {
      simulator.Node(3).SetOwnConversion({std::move(values)});
    });
  }
  // A sensor minimum and a valve maximum for the new fluid, and an alarm.
  static std::vector<std::pair<std::int32_t, instrument_sim::ParameterValue>> RangesAndAlarms() {
    return {{kSensorMinNr, 0.75}, {kValveMaxNr, 85.0}, {kWarningWordNr, std::string("A1")}};
  }

  // The service's fluid for the unit conversions of the valve check; the unit double converts
  // without asking it anything.
  std::shared_ptr<Oxal3::Fluid> FluidOnEngineDouble() const {
    auto oFluid = std::make_shared<Oxal3::Fluid>();
    oFluid->ClassInitialize(Debug(), std::make_shared<Oxal3::testing::FluidEngineDouble>());
    return oFluid;
  }

  // The engine of the conversion variant, connected through oCom (none: the test's own conversation),
  // with slot 9 prepared for fluidset 3 on a sensor whose instrument converts the fluidset itself.
  std::shared_ptr<Application> Prepared(KVNBusComTalnetDLL::IConversation* oCom = nullptr) {
    if (oCom == nullptr) oCom = Conversation();
    auto engine = Connected(1, true, oCom);
    EXPECT_EQ(engine->ReadInstrumentData(oCom, sWarning), "");
    EXPECT_EQ(engine->ReadFluidset(oCom, kSource, sWarning), "");
    EXPECT_EQ(sWarning, "");
    engine->CopyFluidSetData(kSource, kConversionScratch, sWarning);
    auto& oScratch = *engine->oData()->aoFluidSets(kConversionScratch);
    oScratch.lFluidNr = kEdited;
    oScratch.dCapMin = oScratch.dCapMax = oScratch.dCapacity = oScratch.dCapacity0 = 0;
    sWarning.clear();
    ClearTransfers();
    return engine;
  }

  Strings FluidsetCells() {
    Strings asCells;
    // The instrument keeps a unit name as written, padded with blanks.
    for (const auto& sName : kFluidsetCells)
      asCells.push_back(WithoutTrailingBlanks(Cell(sName, -1, kEdited)));
    for (const auto lNr : kFluidsetNumbers) asCells.push_back(Cell(lNr, -1, kEdited));
    return asCells;
  }

  std::size_t FirstIndex(const Strings& asTransfers, const std::string& sPrefix) {
    return static_cast<std::size_t>(std::find_if(asTransfers.begin(), asTransfers.end(),
                                                 [&](const auto& s) { return s.starts_with(sPrefix); }) -
                                    asTransfers.begin());
  }

  std::vector<int> Converted() {
    return Simulator().WithSimulator(
        [](instrument_sim::Simulator& simulator) { return simulator.Node(3).ConvertedFluidsets(); });
  }

  testing::ConversionDoubles conversion_;
  automation::ScopedRegistration units_ =
      testing::Replaced<KVNUnit3::Application, testing::UnitCatalogueDouble>("KVNUnit3.Application");
  automation::ScopedBinding<automation::Calendar> calendar_{
      std::make_shared<automation::FixedCalendar>(automation::Date::FromParts(2026, 3, 7))};
};

// What the instrument keeps for a fluidset, word by word as the wire carries it, against what it kept
// before it lent the fluidset: every parameter and every table row, not what the program read of it.
class GiveBackTest : public InstrumentConversionTest {
 protected:
  static constexpr std::int32_t kPotmeterNr = 272;
  static constexpr std::int32_t kRangeMethodNr = 343;
  static constexpr std::int32_t kMixFractionTypeNr = 346;
  static constexpr std::int32_t kMixTemperatureNr = 347;
  static constexpr std::int32_t kMixPressureNr = 348;
  static constexpr std::int32_t kMixComponentIndexNr = 349;
  static constexpr int kMixComponentRows = 5;
  static constexpr std::int32_t kMixFractionNr = 350;
  static constexpr std::int32_t kMixFluidNr = 351;
  static constexpr std::int32_t kCurveXNr = 227;
  static constexpr std::int32_t kCurveYNr = 228;

  struct Mixture {
    std::int64_t lFractionType;
    double dTemperature;
    double dPressure;
    std::vector<std::pair<double, std::string>> components;
  };

  void SetMixture(const Mixture& mixture, int iFluidset) {
    SetCell(kMixFractionTypeNr, -1, mixture.lFractionType, iFluidset);
    SetCell(kMixTemperatureNr, -1, mixture.dTemperature, iFluidset);
    SetCell(kMixPressureNr, -1, mixture.dPressure, iFluidset);
    for (int iRow = 0; iRow < kMixComponentRows; ++iRow) {
      const bool bComponent = static_cast<std::size_t>(iRow) < mixture.components.size();
      const auto& component = bComponent ? mixture.components[static_cast<std::size_t>(iRow)]
                                         : std::pair<double, std::string>{0.0, ""};
      SetCell(kMixFractionNr, iRow, component.first, iFluidset);
      SetCell(kMixFluidNr, iRow, component.second, iFluidset);
    }
  }

  // "343: 80 00", "350[2]: 00 00 00 00", one line a word. A text is kept padded with blanks to its
  // length, so its trailing blanks are no part of its value.
  Strings Store(int iFluidset) {
    const auto store = Simulator().WithSimulator(
        [&](instrument_sim::Simulator& simulator) { return simulator.Node(kNode).FluidsetStore(iFluidset); });
    Strings asWords;
    for (auto [key, abyValue] : store) {
      const auto* row = KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(key.first);
      if (row->bytParmType == KVNBusComTalnetDLL::ParameterType::kString) {
        while (!abyValue.empty() && abyValue.back() == ' ') abyValue.pop_back();
      }
      std::string sWord = std::to_string(key.first);
      if (key.second >= 0) sWord += "[" + std::to_string(key.second) + "]";
      sWord += ":";
      for (const std::uint8_t byt : abyValue) {
        char sByte[4];
        std::snprintf(sByte, sizeof sByte, " %02x", byt);
        sWord += sByte;
      }
      asWords.push_back(std::move(sWord));
    }
    return asWords;
  }

  // Whether the host wrote the parameter since the transfers were cleared: any value, or only abyValue.
  bool WritesAfterLending(const KVNBusComTalnetDLL::ParameterTableRow& row,
                          const std::optional<instrument_sim::Bytes>& abyValue) {
    for (const auto& frame : Simulator().ReceivedFrames()) {
      const auto parsed = instrument_sim::ParseHostTelegram(frame.abyTelegram);
      if (!parsed.telegram || parsed.telegram->kind != instrument_sim::TelegramKind::kSend) continue;
      for (const auto& item : parsed.telegram->items) {
        if (item.bytProc == row.bytProc && item.bytParm == row.bytParm &&
            item.wireClass == instrument_sim::WireClassOfType(row.bytParmType) &&
            (!abyValue || item.abyValue == *abyValue))
          return true;
      }
    }
    return false;
  }

  // The parameter and row of a line of Store.
  static std::pair<std::int32_t, int> WordOf(const std::string& sWord) {
    const std::size_t uRow = sWord.find('[');
    const std::size_t uEnd = sWord.find(':');
    const int iRow = uRow == std::string::npos ? -1 : std::stoi(sWord.substr(uRow + 1));
    return {std::stoi(sWord.substr(0, std::min(uRow, uEnd))), iRow};
  }

  // The words that changed, "343: 00 00 -> 80 00"; both stores hold the same words.
  static Strings Changed(const Strings& asBefore, const Strings& asAfter) {
    Strings asChanged;
    for (std::size_t i = 0; i < asBefore.size() && i < asAfter.size(); ++i) {
      if (asBefore[i] != asAfter[i])
        asChanged.push_back(asBefore[i] + " ->" + asAfter[i].substr(asAfter[i].find(':') + 1));
    }
    return asChanged;
  }
};

constexpr std::int32_t kFormulaTypeNr = 249;
constexpr std::int32_t kKeptMixTemperatureNr = 347;
constexpr std::int32_t kActiveBefore = 1;

// The give-back of fluidset 4 refuses its mixture temperature.
inline instrument_sim::Fault MixtureTemperatureRefused() {
  return {.kind = FaultKind::kErrorStatus,
          .iTimes = 0,
          .lParameter = kKeptMixTemperatureNr,
          .bytStatus = 6,
          .telegramKind = instrument_sim::TelegramKind::kSend,
          .abyWrittenValue = instrument_sim::Bytes{0x3f, 0xc0, 0x00, 0x00}};
}

class WholeInstrumentTest : public GiveBackTest {
 protected:
  static constexpr int kFluidsets = 9;

  void SetUp() override {
    GiveBackTest::SetUp();
    // What the next connection finds is judged against an instrument that converts as the family
    // instrument does.
    PlayOwnConversionOf(RangesAndAlarms());
    SetMixture({2, 1.5, 2.5, {}}, kEdited);
    SetMixture({1, 20.0, 3.0, {{0.7, "He"}, {0.3, "CO2"}}}, kSource);
    SetValue("FluidNr", std::int64_t{kActiveBefore});
  }

  // Connected through oCom (none: the test's own conversation), the one it then writes through.
  std::shared_ptr<Application> ReadyToCalculate(std::int32_t lActiveFluidNr = kActiveBefore,
                                                KVNBusComTalnetDLL::IConversation* oCom = nullptr) {
    if (oCom == nullptr) oCom = Conversation();
    SetValue("FluidNr", std::int64_t{lActiveFluidNr});
    auto engine = Prepared(oCom);
    engine->oData()->oInstrData()->lActiveFluidNr = lActiveFluidNr;
    EXPECT_EQ(engine->ReadFluidset(oCom, kEdited, sWarning), "");
    sWarning.clear();
    ClearTransfers();
    return engine;
  }

  // The engine of a new start of the program, not connected yet.
  std::shared_ptr<Application> Started() {
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(1);
    EXPECT_EQ(engine->ClassInitialize(Debug()), "");
    return engine;
  }

  // A calculation of Ar in fluidset 4 whose give-back the instrument refuses (the mixture's
  // temperature), which leaves fluidset 4 owed; the refusal taken away again.
  void LeaveFluidsetFourOwed(Application& engine) {
    InjectFault(MixtureTemperatureRefused());
    ASSERT_NE(engine.ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning),
              "");
    ClearFaults();
  }

  // The calculation of Ar in fluidset 4 again, prepared as the editor prepares it.
  std::string CalculateAgain(Application& engine) {
    engine.CopyFluidSetData(kSource, kConversionScratch, sWarning);
    auto& oScratch = *engine.oData()->aoFluidSets(kConversionScratch);
    oScratch.lFluidNr = kEdited;
    oScratch.dCapMin = oScratch.dCapMax = oScratch.dCapacity = oScratch.dCapacity0 = 0;
    sWarning.clear();
    return engine.ConvertFluidset(Conversation(), kSource, kConversionScratch, "Ar", "ln/min", sWarning);
  }

  // Every word of every fluidset, "4/347: 3f c0 00 00", and the active fluidset.
  Strings Instrument() {
    Strings asWords;
    for (int iFluidset = 0; iFluidset < kFluidsets; ++iFluidset) {
      for (const std::string& sWord : Store(iFluidset))
        asWords.push_back(std::to_string(iFluidset + 1) + "/" + sWord);
    }
    asWords.push_back("active: " + Cell("FluidNr", -1));
    return asWords;
  }

  // As the main window connects: the instrument's properties and record, its safe state, and then
  // what is owed to it, which settles without an error unless psNotSettled takes it.
  std::string ConnectAgain(Application& engine, std::string* psNotSettled = nullptr) {
    std::string sConnectWarning;
    EXPECT_EQ(engine.DetermineInstrumentProperties(Conversation(), sConnectWarning), "");
    EXPECT_EQ(engine.ReadInstrumentData(Conversation(), sConnectWarning), "");
    EXPECT_EQ(engine.EnterInstrumentSafeState(Conversation(), sConnectWarning), "");
    EXPECT_EQ(sConnectWarning, "");
    std::string sReport;
    const std::string sNotSettled = engine.GiveBackLentFluidsets(Conversation(), sReport);
    if (psNotSettled != nullptr) {
      *psNotSettled = sNotSettled;
    } else {
      EXPECT_EQ(sNotSettled, "");
    }
    return sReport;
  }
};

// The line lost in the middle of the engine's work: the driver waits for answers that never come.
// What a test of it judges is what the program does then, not how long the driver waits, so its
// waits are shortened where the build lets a test do so, as for the window tests over the
// simulator, before the driver is first used.
class LineLostTest : public WholeInstrumentTest {
 public:
  static void SetUpTestSuite() {
    answerTimeout_.emplace(talnet32::kAnswerTimeoutVariable, "500");
    closingTelegram_.emplace(talnet32::kClosingTelegramVariable, "100");
    WholeInstrumentTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    WholeInstrumentTest::TearDownTestSuite();
    closingTelegram_.reset();
    answerTimeout_.reset();
  }

 private:
  static inline std::optional<mervane_test::ScopedEnvironment> answerTimeout_;
  static inline std::optional<mervane_test::ScopedEnvironment> closingTelegram_;
};

}  // namespace KVNFluidConfigDLL::testing
