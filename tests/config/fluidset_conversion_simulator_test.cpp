// A fluidset the instrument converts itself, against the simulated instrument: the prepared
// fluidset written into the instrument's fluidset, the alarm words read, the converted fluidset read
// back into the target slot, and the instrument's own fluidset given back as it was, also when a
// step in between failed; the option that keeps the conversion away from the instrument.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/bindings.h"
#include "automation/calendar.h"
#include "config/register_classes.h"
#include "tests/config/engine_simulator_test.h"
#include "tests/config/engine_state_access.h"

namespace KVNFluidConfigDLL {
namespace {

const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);

using Strings = std::vector<std::string>;
using instrument_sim::FaultKind;

constexpr std::int32_t kConvertsInInstrumentNr = 345;
constexpr std::int32_t kEdited = 3;
constexpr std::int32_t kSource = 8;
constexpr std::int32_t kCapacityNr = 21;
constexpr std::int32_t kFluidNameNr = 25;
constexpr std::int32_t kScratch = KVNDataClassic::Data::kFluidsetIndexTmp;
// The instrument's fluidset 3 before the conversion, cell by cell.
const Strings kFluidsetCells{"Capacity",           "CapacityMinimum", "CapacityMaximum", "FluidName",
                             "FluidSetProperties", "FormulaType",     "CapUnitName"};
// The capacity-unit and mixture parameters by number.
const std::vector<std::int32_t> kFluidsetNumbers{346, 347, 348, 355, 356, 357, 358};

std::string WithoutTrailingBlanks(const std::string& sText) {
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
    SetCell(355, -1, 3.5);
    SetCell("FluidSetProperties", -1, std::int64_t{5}, kSource);
    SetCell("FluidName", -1, std::string("Air"), kSource);
    Simulator().WithSimulator([](instrument_sim::Simulator& simulator) {
      simulator.Node(3).SetOwnConversion({{{247, 0.5}, {248, 90.0}, {21, 80.0}, {61, std::string("A1")}}});
    });
  }

  // The engine of the conversion variant, connected, with slot 9 prepared for fluidset 3 on a
  // sensor whose instrument converts the fluidset itself.
  std::shared_ptr<Application> Prepared() {
    auto engine = Connected(1);
    EXPECT_EQ(engine->ReadFluidset(Conversation(), kSource, sWarning), "");
    EXPECT_EQ(sWarning, "");
    engine->CopyFluidSetData(kSource, kScratch, sWarning);
    auto& oData = *engine->oData();
    oData.oInstrData()->lSensorCode = 559;
    auto& oScratch = *oData.aoFluidSets(kScratch);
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

TEST_F(InstrumentConversionTest, TheInstrumentConvertsTheBorrowedFluidsetAndGetsItBack) {
  struct Case {
    const char* sWhat;
    bool bReadBefore;
  };
  for (const Case& c : {Case{"read since the connect", true}, Case{"not read since the connect", false}}) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Prepared();
    if (c.bReadBefore) {
      ASSERT_EQ(engine->ReadFluidset(Conversation(), kEdited, sWarning), "");
      ClearTransfers();
    }
    const Strings asCellsBefore = FluidsetCells();
    const std::size_t uConvertedBefore = Converted().size();
    sWarning.clear();
    engine->ConvertFluidset(Conversation(), kSource, kScratch, "Ar", "ln/min  ", sWarning);

    EXPECT_EQ(Converted().size(), uConvertedBefore + 1);
    EXPECT_EQ(Converted().back(), kEdited);
    EXPECT_EQ(FluidsetCells(), asCellsBefore);
    const auto& oSlot = *engine->oData()->aoFluidSets(kEdited);
    EXPECT_EQ(oSlot.sFluid, "He");
    EXPECT_EQ(oSlot.dCapacity, 33.0);
    EXPECT_EQ(oSlot.dCapMax, 40.0);
    EXPECT_EQ(oSlot.lFormulaType, 3);
    EXPECT_EQ(Cell("FluidNr", -1), "0") << "the active fluidset as before";

    const auto& oScratch = *engine->oData()->aoFluidSets(kScratch);
    EXPECT_EQ(oScratch.lFluidNr, kEdited);
    EXPECT_EQ(oScratch.sFluid, "Ar");
    EXPECT_EQ(oScratch.dCapMin, 0.5);
    EXPECT_EQ(oScratch.dCapMax, 90.0);
    EXPECT_EQ(oScratch.dCapacity, 80.0);
    EXPECT_EQ(oScratch.lFormulaType, 32779);
    EXPECT_EQ(oScratch.sCalDate, "20260307");
    const CapacityRange& range = EngineStateAccess::Range(*engine);
    EXPECT_EQ(range.sRangeUnit, oScratch.sCapUnit);
    EXPECT_EQ(range.dRangeMaxSensor, oScratch.dCapMaxSensRestr);

    const Strings asTransfers = Transfers();
    const std::size_t uPrepared = FirstIndex(asTransfers, "write FluidName Ar");
    const std::size_t uSwitchOn = FirstIndex(asTransfers, "write FormulaType -32757");
    const std::size_t uAlarm = FirstIndex(asTransfers, "read AlarmReg1");
    const std::size_t uRestore = FirstIndex(asTransfers, "write FluidName He");
    EXPECT_LT(uPrepared, uSwitchOn);
    EXPECT_LT(FirstIndex(asTransfers, "write Capacity 1"), uSwitchOn) << "capacities all 0 get placeholders";
    EXPECT_LT(uSwitchOn, uAlarm);
    EXPECT_LT(uAlarm, uRestore);
    EXPECT_LT(uRestore, asTransfers.size());
    EXPECT_EQ(FirstIndex(asTransfers, "read FluidName") < uPrepared, !c.bReadBefore)
        << "a fluidset not read since the connect is read first";
  }
}

TEST_F(InstrumentConversionTest, AFailedReadBackStillGivesTheFluidsetBack) {
  auto engine = Prepared();
  ASSERT_EQ(engine->ReadFluidset(Conversation(), kEdited, sWarning), "");
  const Strings asCellsBefore = FluidsetCells();
  sWarning.clear();
  ClearTransfers();
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kCapacityNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kRequest});
  const std::string sText =
      engine->ConvertFluidset(Conversation(), kSource, kScratch, "Ar", "ln/min", sWarning);
  EXPECT_NE(sText, "");
  EXPECT_EQ(FluidsetCells(), asCellsBefore);
  EXPECT_EQ(engine->oData()->aoFluidSets(kEdited)->sFluid, "He");
  EXPECT_LT(FirstIndex(Transfers(), "write FluidName He"), Transfers().size());
}

TEST_F(InstrumentConversionTest, AFailedRestoreIsTheErrorNamingTheFluidset) {
  auto engine = Prepared();
  ASSERT_EQ(engine->ReadFluidset(Conversation(), kEdited, sWarning), "");
  sWarning.clear();
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = kFluidNameNr,
               .bytStatus = 6,
               .telegramKind = instrument_sim::TelegramKind::kSend,
               .abyWrittenValue = instrument_sim::Bytes{'H', 'e'}});
  const std::string sText =
      engine->ConvertFluidset(Conversation(), kSource, kScratch, "Ar", "ln/min", sWarning);
  EXPECT_NE(sText.find("Fluidset 4 of the instrument could not be restored: "), std::string::npos) << sText;
  EXPECT_EQ(engine->oData()->aoFluidSets(kEdited)->sFluid, "He") << "the slot is back all the same";
}

TEST_F(InstrumentConversionTest, ADisabledFluidsetIsGivenBackWithItsValuesAndDisabledAgain) {
  SetCell("FluidSetProperties", -1, std::int64_t{0}, kEdited);
  auto engine = Prepared();
  const Strings asCellsBefore = FluidsetCells();
  EXPECT_EQ(engine->ConvertFluidset(Conversation(), kSource, kScratch, "Ar", "ln/min", sWarning), "");
  EXPECT_EQ(FluidsetCells(), asCellsBefore);
  const auto& oSlot = *engine->oData()->aoFluidSets(kEdited);
  EXPECT_EQ(oSlot.lFluidSetProp, 0);
  EXPECT_EQ(oSlot.sFluid, "He");
  EXPECT_EQ(oSlot.dCapacity, 33.0);
  EXPECT_EQ(engine->oData()->aoFluidSets(kScratch)->dCapMax, 90.0);
  const Strings asTransfers = Transfers();
  const std::size_t uCleared = FirstIndex(asTransfers, "write FluidSetProperties 0");
  EXPECT_LT(FirstIndex(asTransfers, "read FluidName"), FirstIndex(asTransfers, "write FluidName Ar"))
      << "the disabled fluidset's values are read before anything is written";
  EXPECT_LT(FirstIndex(asTransfers, "read AlarmReg1"), FirstIndex(asTransfers, "write FluidName He"));
  EXPECT_LT(FirstIndex(asTransfers, "write FluidName He"), uCleared);
  EXPECT_LT(uCleared, asTransfers.size());
}

TEST_F(InstrumentConversionTest, TheOptionKeepsTheConversionAwayFromTheInstrument) {
  auto engine = Prepared();
  const Strings asCellsBefore = FluidsetCells();
  const std::size_t uConvertedBefore = Converted().size();
  sWarning = "DontDoInInstrumentConversion";
  engine->ConvertFluidset(Conversation(), kSource, kScratch, "Ar", "ln/min", sWarning);
  EXPECT_NE(sWarning, "DontDoInInstrumentConversion");
  EXPECT_EQ(Converted().size(), uConvertedBefore);
  EXPECT_EQ(FluidsetCells(), asCellsBefore);
  EXPECT_EQ(Transfers(), Strings{});
  const auto& oScratch = *engine->oData()->aoFluidSets(kScratch);
  EXPECT_EQ(oScratch.sFluid, "Ar");
  EXPECT_EQ(oScratch.lFormulaType, 32779);
  EXPECT_EQ(EngineStateAccess::Range(*engine).sRangeUnit, "ln/min");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
