// The engine at connect against the simulated instrument: the "InitReset" value, the capability
// word with the customer rule for its bit 4, and the instrument record with its marks, each with
// the bus traffic it makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/bindings.h"
#include "automation/class_registry.h"
#include "automation/clock.h"
#include "automation/scripted_prompter.h"
#include "automation/steady_clock.h"
#include "config/application.h"
#include "config/booting_wait.h"
#include "config/owed/owed_fluidsets_file.h"
#include "fieldbus_io/capability_word.h"
#include "tests/config/config_classes.h"
#include "tests/config/config_test_environment.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"

namespace KVNFluidConfigDLL {
namespace {

using instrument_sim::FaultKind;
using Strings = std::vector<std::string>;
using W = KVNMultiFluidWriteFB::CapabilityWord;

constexpr std::int32_t kInitResetNr = 7;
constexpr const char* kBootingWarning =
    "The instrument is booting or not in normal operating state. Please wait until the instrument has "
    "booted (green LED is continuously on) or set the instrument to its normal operating state.";
// "LUTUnitName" and "InstrumentProperties".
constexpr std::int32_t kLUTUnitNameNr = 242;
constexpr std::int32_t kInstrumentPropertiesNr = 263;
constexpr std::int32_t kSensorCodeNr = 255;

class ConnectTest : public KVNMultiFluidWriteFB::testing::FieldbusSimulatorTest {
 protected:
  void SetUp() override {
    FieldbusSimulatorTest::SetUp();
    for (const std::int32_t lNr : {kLUTUnitNameNr, kInstrumentPropertiesNr}) SetPresent(lNr, true);
    SetValue("InstrumentProperties", std::int64_t{0});
    SetValue("InitReset", std::int64_t{64});
  }

  // An engine of the conversion variant for the customer word.
  std::shared_ptr<Application> Engine(const std::string& sCustomer) {
    Debug()->oSetting()->SaveLocalSetting("Program Settings", "Customer", sCustomer);
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(1);
    EXPECT_EQ(engine->ClassInitialize(Debug()), "");
    ClearTransfers();
    return engine;
  }

  // What the writer alone finds and the traffic it makes for it.
  std::int32_t WritersWord(Strings& asTransfers) {
    ClearTransfers();
    std::int32_t lInstrProp = 0;
    std::string sOwnWarning;
    EXPECT_EQ(application->DetermineInstrumentProperties(Conversation(), lInstrProp, sOwnWarning), "");
    asTransfers = Transfers();
    ClearTransfers();
    return lInstrProp;
  }

  static Strings Joined(Strings asFirst, const Strings& asThen) {
    asFirst.insert(asFirst.end(), asThen.begin(), asThen.end());
    return asFirst;
  }

  testing::ConversionDoubles conversion_;
  automation::ScopedRegistration units_ =
      testing::Replaced<KVNUnit3::Application, testing::UnitCatalogueDouble>("KVNUnit3.Application");
  std::shared_ptr<automation::ScriptedPrompter> prompter = std::make_shared<automation::ScriptedPrompter>();
  automation::ScopedBinding<automation::Prompter> promptBinding_{prompter};
};

// A clock that moves on only while the program waits: where it lets time pass, the instrument does
// what the case says instead of real time passing; where it waits for an event (an answer on the
// bus), real time passes.
class InstrumentDuringTheWait final : public automation::Clock {
 public:
  explicit InstrumentDuringTheWait(std::function<void()> during) : during_(std::move(during)) {}
  TimePoint Now() const override { return TimePoint{} + waited + waitedForEvents_; }
  void SleepFor(Duration duration) override {
    waited += duration;
    during_();
  }
  bool WaitFor(automation::WakeEvent& event, Duration duration) override {
    const TimePoint start = steady_.Now();
    const bool bSet = steady_.WaitFor(event, duration);
    waitedForEvents_ += steady_.Now() - start;
    return bSet;
  }
  // The time the program let pass.
  Duration waited{0};

 private:
  automation::SteadyClock steady_;
  std::function<void()> during_;
  Duration waitedForEvents_{0};
};

// An instrument answering "InitReset" 73 at connect, where no record of the program's explains it (a
// home that holds none, another computer's program having left the group open): it finishes booting
// while the program waits, or it still answers 73 and the user is asked whether to close the group.
struct BootingCase {
  const char* sName;
  bool bBootsMeanwhile;
  automation::PromptAnswer answer;
};
void PrintTo(const BootingCase& c, std::ostream* os) { *os << c.sName; }

class BootingTest : public ConnectTest, public ::testing::WithParamInterface<BootingCase> {};

TEST_P(BootingTest, AnInstrumentStillBootingAfterAWaitIsAskedAboutAndHasAWayOn) {
  const BootingCase& c = GetParam();
  SetValue("SerialNr", std::string("SIM00003"));
  SetValue("InitReset", std::int64_t{73});
  const auto clock = std::make_shared<InstrumentDuringTheWait>([&] {
    if (c.bBootsMeanwhile) SetValue("InitReset", std::int64_t{64});
  });
  const automation::ScopedBinding<automation::Clock> waiting(clock);
  auto engine = Engine("KVN");
  if (!c.bBootsMeanwhile) prompter->Queue(c.answer);
  EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
  // Once, as long as an instrument needs to boot, however many rounds of the window's events it takes.
  EXPECT_EQ(clock->waited, kBootingWait);
  const Strings asTransfers = Transfers();
  if (c.bBootsMeanwhile) {
    EXPECT_TRUE(prompter->Shown().empty()) << prompter->Shown().front().text;
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(engine->lInitResetAtConnect(), 64);
    EXPECT_NE(engine->lInstrProp(), 0);
    EXPECT_EQ(Value("InitReset"), "64");
    return;
  }
  ASSERT_EQ(prompter->Shown().size(), 1U);
  const std::string& sQuestion = prompter->Shown().front().text;
  EXPECT_EQ(prompter->Shown().front().title, "Instrument connection");
  EXPECT_TRUE(
      sQuestion.starts_with("The instrument with serial number SIM00003 answers \"InitReset\" 73, and "
                            "still does after a wait"))
      << sQuestion;
  for (const char* sSaid : {"a program, on this computer or another, may have left it so",
                            "the fluidset it wrote may be only partly written",
                            "Yes: the program sets \"InitReset\" to 82", "No: nothing is written"})
    EXPECT_NE(sQuestion.find(sSaid), std::string::npos) << sSaid << "\n" << sQuestion;
  const bool bClosed = c.answer == automation::PromptAnswer::Yes;
  EXPECT_EQ(engine->lInitResetAtConnect(), bClosed ? 82 : 73);
  EXPECT_EQ(Value("InitReset"), bClosed ? "82" : "73");
  if (bClosed) {
    EXPECT_EQ(sWarning, "");
    EXPECT_NE(engine->lInstrProp(), 0);
    return;
  }
  EXPECT_TRUE(
      sWarning.starts_with(std::string(kBootingWarning) +
                           "\r\nIt still answered so after a wait. Where it is not booting, a program, on "
                           "this computer or another, may have left it so"))
      << sWarning;
  EXPECT_NE(sWarning.find("answer Yes to have this program close the group of protected parameters."),
            std::string::npos)
      << sWarning;
  EXPECT_EQ(engine->lInstrProp(), 0);
  for (const std::string& sTransfer : asTransfers) EXPECT_FALSE(sTransfer.starts_with("write")) << sTransfer;
}

const BootingCase kBootingCases[] = {
    {"BootsWhileTheProgramWaits", true, automation::PromptAnswer::No},
    {"StillAnswers73_GroupClosed", false, automation::PromptAnswer::Yes},
    {"StillAnswers73_LeftAlone", false, automation::PromptAnswer::No},
};
INSTANTIATE_TEST_SUITE_P(EveryAnswer, BootingTest, ::testing::ValuesIn(kBootingCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// A booting word that the record of an earlier run explains is the program's own open protected
// group, left by a write it was cut short in: it is closed, and the instrument is not called booting.
// A record that cannot be used explains nothing for certain: it is moved aside whole, and the user is
// asked whether to close the group, which the program may have left open; answered No, the booting
// warning names the record, where it went, and the way on, and nothing is written. At the next
// connection the record set aside is named again; answered Yes, the group is closed.
TEST_F(ConnectTest, OnlyARecordOfTheProgramsOwnWorkExplainsAnOpenGroup) {
  constexpr const char* kSerialNr = "SIM00003";
  SetValue("SerialNr", std::string(kSerialNr));
  SetValue("InitReset", std::int64_t{73});
  auto engine = Engine("KVN");
  const std::filesystem::path path(engine->OwedFilePath(kSerialNr));
  OwedRecords records;
  records.writes.push_back({kSerialNr, "WriteFluidset", 1, 0, nullptr});
  // Cut inside the protected group, the write noted that it may leave it open.
  records.writes.back().initReset.alLeftOpen = std::set<std::int32_t>{73};
  OwedFluidsetsFile(path.parent_path().string()).Save(kSerialNr, records);
  EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(engine->lInitResetAtConnect(), 82);
  EXPECT_EQ(Value("InitReset"), "82");
  EXPECT_EQ(engine->OwedInstruments(), Strings{kSerialNr});

  const std::string sUnreadable = "{\"format\": \"Mervane owed fluidsets\", \"version\": 7}";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << sUnreadable;
  SetValue("InitReset", std::int64_t{73});
  engine = Engine("KVN");
  const std::string sAside = path.string() + " refused (later version)";
  const std::string sQuestion =
      "The instrument with serial number SIM00003 answers \"InitReset\" 73: it is "
      "booting or not in normal operating state. It may not be booting: an earlier "
      "run of the program may have left it so";
  const std::string sWayOn =
      "An earlier run of the program may have left the instrument so: the record of its "
      "work, which could not be used, is kept here:\r\n- " +
      sAside +
      "\r\nTo go on, connect again and answer Yes to have the program close the group "
      "of protected parameters.";
  prompter->Queue(automation::PromptAnswer::No);
  EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
  ASSERT_EQ(prompter->Shown().size(), 1U);
  EXPECT_TRUE(prompter->Shown().back().text.starts_with(sQuestion)) << prompter->Shown().back().text;
  EXPECT_NE(prompter->Shown().back().text.find("- " + sAside + "\r\n"), std::string::npos);
  EXPECT_EQ(sWarning,
            std::string(kBootingWarning) +
                "\r\nThe record of what the program owes the instrument with serial number SIM00003, " +
                path.string() +
                ", cannot be used: its format version 7 is not known (this program reads version 4). It "
                "was moved aside to " +
                sAside + ", and nothing of it was applied to the instrument.\r\n" + sWayOn);
  EXPECT_EQ(engine->lInitResetAtConnect(), 73);
  EXPECT_EQ(Value("InitReset"), "73");
  EXPECT_EQ(engine->OwedInstruments(), Strings{});
  EXPECT_FALSE(std::filesystem::exists(path));
  std::ifstream file(sAside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), sUnreadable);

  engine = Engine("KVN");
  prompter->Queue(automation::PromptAnswer::Yes);
  EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
  EXPECT_EQ(sWarning, "");
  ASSERT_EQ(prompter->Shown().size(), 2U);
  EXPECT_TRUE(prompter->Shown().back().text.starts_with(sQuestion)) << prompter->Shown().back().text;
  EXPECT_EQ(engine->lInitResetAtConnect(), 82);
  EXPECT_EQ(Value("InitReset"), "82");
}

// A write of the user's into the fluidset the instrument measures with, cut short where its curve's
// unit name is empty. At connect, before the user agreed to the safe state, nothing is written, not
// even the probe's test text of parameter 352 into the fluidset the write left half done: the word is
// taken by reads in the fluidset the instrument measures with. Once the engine puts right what is
// owed, after the user agreed, the word is taken again in another enabled fluidset, which holds
// nothing of that write, and the instrument measures with the fluidset it measured with again. Where
// no other fluidset is enabled, none holds a calibration of its own to answer for the instrument:
// the word stands.
TEST_F(ConnectTest, TheCapabilityWordIsTakenAgainInAFluidsetThatHoldsNoWorkCutShort) {
  constexpr const char* kSerialNr = "SIM00003";
  constexpr int kWritten = 1;
  SetValue("SerialNr", std::string(kSerialNr));
  Strings asWriter;
  const std::int32_t lWord = WritersWord(asWriter);
  ASSERT_NE(lWord & W::kCurveUnitName, 0);
  SetValue("FluidNr", std::int64_t{kWritten});
  SetCell(kLUTUnitNameNr, -1, std::string(), kWritten);
  for (const bool bAnotherEnabled : {true, false}) {
    SCOPED_TRACE(bAnotherEnabled ? "another fluidset enabled" : "no other fluidset enabled");
    for (int iFluidset = 0; iFluidset <= KVNDataClassic::Data::kFluidsetIndexMax; ++iFluidset) {
      if (iFluidset != kWritten)
        SetCell("FluidSetProperties", -1, std::int64_t{bAnotherEnabled && iFluidset == 0 ? 1 : 0}, iFluidset);
    }
    auto engine = Engine("KVN");
    OwedRecords records;
    records.writes.push_back({kSerialNr, "WriteFluidset", kWritten, kWritten, nullptr});
    OwedFluidsetsFile(std::filesystem::path(engine->OwedFilePath(kSerialNr)).parent_path().string())
        .Save(kSerialNr, records);
    EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
    EXPECT_EQ(sWarning, "");
    for (const std::string& sTransfer : Transfers())
      EXPECT_FALSE(sTransfer.starts_with("write")) << sTransfer;
    EXPECT_EQ(engine->lInstrProp() & W::kCurveUnitName, 0);
    EXPECT_EQ(Value("FluidNr"), std::to_string(kWritten));

    ASSERT_EQ(engine->ReadInstrumentData(Conversation(), sWarning), "");
    std::string sReport;
    engine->GiveBackLentFluidsets(Conversation(), sReport);
    EXPECT_EQ(engine->lInstrProp() & W::kCurveUnitName, bAnotherEnabled ? W::kCurveUnitName : 0);
    EXPECT_EQ(Value("FluidNr"), std::to_string(kWritten));
  }
}

TEST_F(ConnectTest, ARunningInstrumentGetsTheWritersWordAndItsInitResetValueIsKept) {
  for (const std::int64_t lInitReset : {64, 0}) {
    SCOPED_TRACE(lInitReset);
    SetValue("InitReset", lInitReset);
    Strings asWriter;
    const std::int32_t lWord = WritersWord(asWriter);
    auto engine = Engine("KVN");
    sWarning = "left over";
    EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(engine->lInitResetAtConnect(), lInitReset);
    EXPECT_EQ(engine->lInstrProp(), lWord);
    EXPECT_EQ(Transfers(), Joined({"read SerialNr", "read Initreset"}, asWriter));
  }
}

TEST_F(ConnectTest, AnUnansweredInitResetIsTheErrorAndCountsAsNotRead) {
  auto engine = Engine("KVN");
  ASSERT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
  const std::int32_t lBefore = engine->lInstrProp();
  ClearTransfers();
  InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0, .lParameter = kInitResetNr});
  EXPECT_NE(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(engine->lInitResetAtConnect(), std::nullopt);
  EXPECT_EQ(engine->lInstrProp(), lBefore);
  EXPECT_EQ(Transfers(), (Strings{"read SerialNr", "read Initreset"}));
}

TEST_F(ConnectTest, TheCustomerRuleTakesBitFourFromThePropertiesWordWhereTheInstrumentHasIt) {
  struct Case {
    const char* sWhat;
    const char* sCustomer;
    bool bLUTUnitName;
    std::int64_t lProperties;
    bool bReadAgain;
    std::int32_t lSet;
    std::int32_t lCleared;
  };
  const Case cases[] = {
      {"properties 9", " zoq ", true, 9, true, W::kPropertiesBit3WithoutBit0, 0},
      {"properties 8", " zoq ", true, 8, true, 0, W::kPropertiesBit3WithoutBit0},
      {"no LUTUnitName", "ZOQ", false, 8, false, W::kPropertiesBit3WithoutBit0, 0},
      {"another customer", "KVN", true, 9, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    SetPresent(kLUTUnitNameNr, c.bLUTUnitName);
    SetValue("InstrumentProperties", c.lProperties);
    Strings asWriter;
    const std::int32_t lWord = WritersWord(asWriter);
    auto engine = Engine(c.sCustomer);
    EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
    EXPECT_EQ(engine->lInstrProp(), (lWord | c.lSet) & ~c.lCleared);
    Strings asExpected = Joined({"read SerialNr", "read Initreset"}, asWriter);
    if (c.bReadAgain) asExpected.push_back("read InstrumentProperties");
    EXPECT_EQ(Transfers(), asExpected);
  }
}

TEST_F(ConnectTest, TheRecordIsMarkedGasAndPressureP1AlsoWhenItsReadFails) {
  for (const bool bAnswering : {true, false}) {
    SCOPED_TRACE(bAnswering);
    auto engine = Engine("KVN");
    ASSERT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
    if (!bAnswering) {
      InjectFault(
          {.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = kSensorCodeNr, .bytStatus = 6});
    }
    const std::string sText = engine->ReadInstrumentData(Conversation(), sWarning);
    EXPECT_EQ(sText.empty(), bAnswering) << sText;
    const auto& oInstrData = *engine->oData()->oInstrData();
    EXPECT_TRUE(oInstrData.bGasInstrument);
    EXPECT_TRUE(oInstrData.bIsMeasPressP1);
    EXPECT_EQ(engine->abFluidsetRead(), (std::array<bool, Application::kFluidsetSlots>{}));
    ClearFaults();
  }
}

}  // namespace
}  // namespace KVNFluidConfigDLL
