// An add, a remove or an activation of the user's over the paced line of the program as a user runs
// it, the instrument stopped part-way (as a process stopped and later continued), or an add it
// refused and stopped while it was read back, given up with Cancel on the connection's question:
// the list shows the fluidset as it was while the question is open, and the box after it says which
// fluidset was being added, removed or activated; the next connection activates the fluidset active
// before, finishes the write or removal (a write the instrument refuses again is told once, not
// tried at every connection), tells which fluidset was being written, removed or activated and what
// it holds, and the list and the instrument's store agree with what it told.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "automation/bindings.h"
#include "automation/prompter.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::kCapacityNr;
using testing::kFluidNameNr;
using testing::kFluidNrNr;
using testing::kFluidSetPropertiesNr;

enum class UserWrite { kAdd, kRemove, kActivate };

struct StoppedWrite {
  const char* sName;
  instrument_sim::Role role;
  UserWrite write;
  // The fluidset written or removed, counted from 0, and the one active before.
  std::int32_t lSlot;
  std::int32_t lActiveSlot;
  // The instrument stops when it receives this write, with this value when one is given, or this
  // read when stopKind says so.
  std::int32_t lStopParameter;
  std::optional<instrument_sim::Bytes> abyStopValue;
  // What the box after Cancel says first.
  const char* sInterrupted;
  instrument_sim::TelegramKind stopKind = instrument_sim::TelegramKind::kSend;
  // A write of this parameter the instrument refuses before it stops.
  std::optional<std::int32_t> lRefusedParameter{};
  // How many such transfers go through first: the read of what a fluidset not read whole holds,
  // before it is written or removed, activates it and reads its capacities too.
  int iAfter = 0;
};

void PrintTo(const StoppedWrite& c, std::ostream* os) { *os << c.sName; }

const StoppedWrite kStoppedWrites[] = {
    {"AddStoppedAtTheFluidName", instrument_sim::Role::kGasController, UserWrite::kAdd, 2, 0, kFluidNameNr,
     std::nullopt, "Writing fluidset 3 was interrupted."},
    {"AddStoppedAtTheKindOfFluidset", instrument_sim::Role::kGasController, UserWrite::kAdd, 2, 0,
     kFluidSetPropertiesNr, std::nullopt, "Writing fluidset 3 was interrupted."},
    {"RemoveStoppedAtTheActivation", instrument_sim::Role::kFamilyController, UserWrite::kRemove, 1, 0,
     kFluidNrNr, instrument_sim::Bytes{1}, "Removing fluidset 2 was interrupted.",
     instrument_sim::TelegramKind::kSend, std::nullopt, 1},
    {"RemoveStoppedAtTheKindOfFluidset", instrument_sim::Role::kFamilyController, UserWrite::kRemove, 1, 0,
     kFluidSetPropertiesNr, std::nullopt, "Removing fluidset 2 was interrupted."},
    // The capacity refused, the fluidset is read back to show what it holds; the instrument stops at
    // the read of the capacities, while it measures with the fluidset added.
    {"AddRefusedAndStoppedWhileReadBack", instrument_sim::Role::kGasController, UserWrite::kAdd, 2, 0,
     kCapacityNr, std::nullopt, "Writing fluidset 3 was interrupted.", instrument_sim::TelegramKind::kRequest,
     kCapacityNr, 1},
    {"ActivateStoppedAtTheActivation", instrument_sim::Role::kFamilyController, UserWrite::kActivate, 1, 0,
     kFluidNrNr, instrument_sim::Bytes{1}, "Activating fluidset 2 was interrupted."},
};

using testing::WithoutTrailingBlanks;

// The fixture's prompter, which records and answers every box, with the fluid the list shows in a
// row taken as each box opens.
class RowWatchingPrompter final : public automation::Prompter {
 public:
  RowWatchingPrompter(std::shared_ptr<automation::Prompter> inner, std::function<std::string()> row)
      : inner_(std::move(inner)), row_(std::move(row)) {}
  automation::PromptAnswer Answer(const automation::Prompt& prompt) override {
    asRowAtBoxes.push_back(row_());
    return inner_->Answer(prompt);
  }
  std::vector<std::string> asRowAtBoxes;

 private:
  std::shared_ptr<automation::Prompter> inner_;
  std::function<std::string()> row_;
};

class WriteStoppedTest : public testing::DefaultSimulatorTest,
                         public ::testing::WithParamInterface<StoppedWrite> {
 protected:
  WriteStoppedTest() : DefaultSimulatorTest(GetParam().role) {}

  void RefuseTheWrite() {
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kErrorStatus,
                           .iTimes = 0,
                           .lParameter = *GetParam().lRefusedParameter,
                           .bytStatus = 6,
                           .telegramKind = instrument_sim::TelegramKind::kSend});
  }

  // The instrument stops answering once it receives the case's write (or read), after it refused
  // the case's refused write; every request from then on is kept until it goes on.
  void StopAtTheWrite() {
    const StoppedWrite& c = GetParam();
    if (c.lRefusedParameter) RefuseTheWrite();
    simulator.InjectFault({.kind = instrument_sim::FaultKind::kNoAnswer,
                           .iAfter = c.iAfter,
                           .lParameter = c.lStopParameter,
                           .telegramKind = c.stopKind,
                           .abyWrittenValue = c.abyStopValue,
                           .lineAfter = instrument_sim::LineAfter::kStopped});
    // The connection's question is answered Cancel, as the prompter answers every question that is
    // not scripted; a box that only tells is answered OK.
  }

  // Add: nitrogen chosen in the editor on the first empty fluidset and OK; Remove or Activate: the
  // fluidset's row and the button.
  void Write(frmMain& window) {
    const StoppedWrite& c = GetParam();
    if (c.write != UserWrite::kAdd) {
      QTableWidget& grid = Grid(window);
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                        grid.visualItemRect(grid.item(c.lSlot, 1)).center());
      StopAtTheWrite();
      window.findChild<QPushButton*>(c.write == UserWrite::kRemove ? "cmdRemove" : "cmdActivate")->click();
      return;
    }
    testing::OpenEditor(
        window, *advPrompter, "cmdAdd", c.lSlot,
        [&](frmEditFluidset& form) {
          QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
          const int iFluid = fluids->findText("N2");
          ASSERT_GE(iFluid, 0);
          fluids->setCurrentIndex(iFluid);
          StopAtTheWrite();
          testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
  }

  std::int64_t Held(const char* sName, std::int32_t lSlot) {
    return std::get<std::int64_t>(simulator.GetValue(kNode, sName, {lSlot, -1}));
  }
};

TEST_P(WriteStoppedTest, TheNextConnectionActivatesTheFluidsetActiveBeforeAndTellsWhatTheWrittenOneHolds) {
  const StoppedWrite& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  ASSERT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")), c.lActiveSlot);

  const std::string sRowBefore = WithoutTrailingBlanks(Cell(*window, c.lSlot, 3));
  std::size_t uBoxesBefore = BoxTexts().size();
  auto watch = std::make_shared<RowWatchingPrompter>(
      prompter, [&] { return WithoutTrailingBlanks(Cell(*window, c.lSlot, 3)); });
  {
    const automation::ScopedBinding<automation::Prompter> watching(watch);
    Write(*window);
  }
  ASSERT_FALSE(watch->asRowAtBoxes.empty());
  EXPECT_EQ(watch->asRowAtBoxes.front(), sRowBefore)
      << "the list showed the fluidset changed before the instrument confirmed it";
  simulator.WithSimulator([](instrument_sim::Simulator& s) {
    s.ClearFaults();
    s.Resume();
  });
  // A write the instrument refused it refuses again when the next connection finishes it.
  if (c.lRefusedParameter) RefuseTheWrite();
  std::string sShown;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sShown += sBox + "\n";
  EXPECT_NE(sShown.find(c.sInterrupted), std::string::npos) << sShown;
  ASSERT_FALSE(frmMainProbe::bConnected(*window)) << sShown;

  uBoxesBefore = BoxTexts().size();
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  std::string sTold;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sTold += sBox + "\n";

  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "FluidNr")), c.lActiveSlot)
      << "the fluidset active before is active again";
  EXPECT_TRUE(Grid(*window).item(c.lActiveSlot, 1)->font().bold());
  const bool bHeld = (Held("FluidSetProperties", c.lSlot) & 1) != 0;
  const std::string sHeldFluid =
      WithoutTrailingBlanks(std::get<std::string>(simulator.GetValue(kNode, "FluidName", {c.lSlot, -1})));
  const std::string sFluidset = "fluidset " + std::to_string(c.lSlot + 1);
  std::string sExpected;
  if (c.write == UserWrite::kAdd) {
    EXPECT_TRUE(bHeld) << "the add is finished";
    sExpected = "Writing " + sFluidset + " was cut short before the instrument confirmed it.";
    if (c.lRefusedParameter) {
      const std::string sNotFinished = " The program could not finish writing it: ";
      EXPECT_NE(sTold.find(sExpected + sNotFinished), std::string::npos) << sTold;
      // What it holds is told with its capacity.
      EXPECT_NE(sTold.find(" It now holds " + sHeldFluid + " with a capacity of "), std::string::npos)
          << sTold;
      sExpected = ", which may be written only in part. Write it again to use it.";
    } else if (bHeld) {
      EXPECT_NE(sTold.find(sExpected + " The program finished writing it: it now holds " + sHeldFluid +
                           " with a capacity of "),
                std::string::npos)
          << sTold;
      sExpected = "";
    } else {
      sExpected += " The program finished writing it, yet it is empty now.";
    }
  } else if (c.write == UserWrite::kRemove) {
    EXPECT_FALSE(bHeld) << "the removal is finished";
    sExpected = "Removing " + sFluidset + " was cut short before the instrument confirmed it." +
                (bHeld ? " The program finished removing it, yet it still holds " + sHeldFluid + "."
                       : " The program finished removing it: it is empty now.");
  } else {
    sExpected = "Activating " + sFluidset + " was cut short before the instrument confirmed it.";
  }
  sExpected += "\r\nThe instrument measures with fluidset " + std::to_string(c.lActiveSlot + 1) + " again.";
  EXPECT_NE(sTold.find(sExpected), std::string::npos) << sTold;
  EXPECT_EQ(WithoutTrailingBlanks(Cell(*window, c.lSlot, 3)), bHeld ? sHeldFluid : "")
      << "the list shows what the instrument holds";
  SwitchOff(*window);

  // Told once: the next connection owes nothing.
  uBoxesBefore = BoxTexts().size();
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore))
    EXPECT_EQ(sBox.find("cut short"), std::string::npos) << sBox;
  SwitchOff(*window);
}

INSTANTIATE_TEST_SUITE_P(AddAndRemove, WriteStoppedTest, ::testing::ValuesIn(kStoppedWrites),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
