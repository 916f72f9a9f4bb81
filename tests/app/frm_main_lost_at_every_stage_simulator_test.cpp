// Every action of the user's that talks to the instrument and may change a fluidset or the active
// one (activation, add, remove, the fluidset editor's OK writing a whole fluidset, its capacity
// alone and its controller speed alone, the capacity editor, a calculation in the instrument started
// in the editor) and the connection check, the instrument lost at each of its stages (StagesOf):
// before its first transfer, at each activation and each opening and closing of the protected group,
// at the first and the last write of each step between them (the give-back of a fluidset lent to
// a calculation among them), and for the check at its reads. The cable is pulled there (every later
// request lost), the user gives the instrument up, and connects it again. The fieldbus settings
// write changes no fluidset and is left out. The writes and the calculation run on the active
// fluidset as well as on another one: the work cut short then holds the fluidset the instrument
// measured with before, and the calculation leaves the curve's unit name empty there.
//
// Judged by the simulator's store, every raw word of the nine fluidsets and the active fluidset,
// against what it held before the action (B) and after the same action with nothing lost (C), and
// by what the user was shown at the loss and at the next connection:
// - at the loss, the instrument is named by its serial number; every fluidset that holds neither
//   B nor C, and an active fluidset that is neither, is named;
// - a promise for the next connection is made exactly where the next connection tells what it put
//   right (where nothing is owed, nothing is promised);
// - after the next connection every fluidset the action does not write holds B again; the one it
//   writes holds B or C, or the user was told which fluidset may hold what; the fluidset active
//   before is active again (after an activation: it or the one chosen), and the list shows it in
//   bold; the protected group is closed; and nothing is left owed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bus/messaging/parameter_table.h"
#include "tests/app/editor_simulator_fixture.h"
#include "tests/app/fluidset_list_rows.h"
#include "tests/app/instrument_words.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/received_telegrams.h"
#include "tests/app/simulator_test_names.h"
#include "tools/instrument-sim/instrument_layout.h"

namespace Mervane {
namespace {

using instrument_sim::FaultKind;
using instrument_sim::TelegramKind;

using testing::kFirstEmptySlot;
using testing::kFluidNrNr;
using testing::kInitResetNr;
using testing::kInstrumentConversionBit;
using testing::kLUTUnitNameNr;
constexpr std::int32_t kOpenGroup = 73;
constexpr std::int32_t kClosedGroup = 82;

enum class UserAction {
  kActivate,
  kAdd,
  kRemove,
  kEditorWholeWrite,
  kEditorCapacity,
  kEditorSpeed,
  kCapacityEditor,
  kCalculation,
  kConnectionCheck,
};

// One shard of an action's stages: those whose place in the list, counted from 0, leaves iShard
// over when divided by iShards; lSlot the fluidset the action is on (Add takes the first empty one).
struct Shard {
  std::string sName;
  UserAction action;
  std::int32_t lSlot = 0;
  int iShard = 0;
  int iShards = 1;
};

void PrintTo(const Shard& shard, std::ostream* os) { *os << shard.sName; }

// Each action in as many shards as keep a shard to about five stages, each of which waits out the
// line's time-outs once. The writes and the calculation also on the active fluidset, which can be
// neither activated nor removed.
std::vector<Shard> Shards() {
  using testing::kActiveSlot;
  using testing::kAirSlot;
  const struct {
    const char* sName;
    UserAction action;
    std::int32_t lSlot;
    int iShards;
  } actions[] = {
      {"Activate", UserAction::kActivate, kAirSlot, 1},
      {"Add", UserAction::kAdd, kFirstEmptySlot, 5},
      {"Remove", UserAction::kRemove, kAirSlot, 3},
      {"EditorWholeWrite", UserAction::kEditorWholeWrite, kAirSlot, 5},
      {"EditorWholeWriteOfTheActive", UserAction::kEditorWholeWrite, kActiveSlot, 5},
      {"EditorCapacity", UserAction::kEditorCapacity, kAirSlot, 2},
      {"EditorCapacityOfTheActive", UserAction::kEditorCapacity, kActiveSlot, 2},
      {"EditorSpeed", UserAction::kEditorSpeed, kActiveSlot, 1},
      {"CapacityEditor", UserAction::kCapacityEditor, kAirSlot, 2},
      {"CapacityEditorOfTheActive", UserAction::kCapacityEditor, kActiveSlot, 2},
      {"Calculation", UserAction::kCalculation, kAirSlot, 18},
      {"CalculationInTheActive", UserAction::kCalculation, kActiveSlot, 18},
      {"ConnectionCheck", UserAction::kConnectionCheck, kActiveSlot, 1},
  };
  std::vector<Shard> shards;
  for (const auto& action : actions) {
    for (int i = 0; i < action.iShards; ++i) {
      shards.push_back({action.iShards == 1 ? std::string(action.sName)
                                            : std::string(action.sName) + "_" + std::to_string(i + 1) + "of" +
                                                  std::to_string(action.iShards),
                        action.action, action.lSlot, i, action.iShards});
    }
  }
  return shards;
}

// Where the instrument is lost: at every request from the action's first on, or at the telegram
// of that kind to that parameter after iAfter of them went through, its request lost or carried
// out with its answer lost.
struct Stage {
  std::string sName;
  bool bBeforeTheFirstTransfer = false;
  TelegramKind kind = TelegramKind::kSend;
  std::int32_t lNr = 0;
  int iAfter = 0;
  FaultKind how = FaultKind::kNoAnswer;
};

std::string ParameterName(std::int32_t lNr) {
  const auto* row = KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(lNr);
  return row != nullptr && !row->sName.empty() ? std::string(row->sName) : "parameter " + std::to_string(lNr);
}

std::optional<std::uint8_t> GroupWord(const testing::Telegram& t) {
  if (t.kind != TelegramKind::kSend || t.lNr != kInitResetNr || t.abyValue.size() != 1) return std::nullopt;
  if (t.abyValue[0] != kOpenGroup && t.abyValue[0] != kClosedGroup) return std::nullopt;
  return t.abyValue[0];
}

// A write that changes what a fluidset holds: not one that only selects a row of a table.
bool WritesAFluidset(const testing::Telegram& t) {
  return t.kind == TelegramKind::kSend && instrument_sim::InstrumentLayout::IsFluidsetParameter(t.lNr) &&
         instrument_sim::InstrumentLayout::TableOfIndex(t.lNr) == nullptr;
}

// The stages of a transfer, from its telegrams with nothing lost, lActive the fluidset active at its
// start. The writes that activate a fluidset, open the protected group or close it are the marks
// between its pieces, the writes into a fluidset between two marks one piece. The instrument is
// lost at each activation with its request lost, and where it activates another fluidset also with
// it carried out and its answer lost; at the group's opening with its request lost (carried out, it
// leaves what the loss at the next piece's first write leaves); at its closing both ways; and within
// a piece at its first write with the request lost and at its last with the answer lost. Where
// bReads, at the first and the last read of every parameter.
std::vector<Stage> StagesOf(const std::vector<testing::Telegram>& telegrams, std::int64_t lActive,
                            bool bReads) {
  instrument_sim::Bytes abyActive{static_cast<std::uint8_t>(lActive)};
  std::vector<Stage> stages{{.sName = "before the first transfer", .bBeforeTheFirstTransfer = true}};
  std::map<std::pair<TelegramKind, std::int32_t>, int> total;
  for (const auto& t : telegrams) ++total[{t.kind, t.lNr}];
  std::map<std::pair<TelegramKind, std::int32_t>, int> seen;
  std::vector<Stage> piece;
  const auto add = [&](Stage stage, FaultKind how) {
    stage.how = how;
    if (how == FaultKind::kLostAnswer) stage.sName += ", answer lost";
    stages.push_back(std::move(stage));
  };
  const auto endPiece = [&] {
    if (piece.empty()) return;
    add(piece.front(), FaultKind::kNoAnswer);
    add(piece.back(), FaultKind::kLostAnswer);
    piece.clear();
  };
  for (const auto& t : telegrams) {
    const int iAfter = seen[{t.kind, t.lNr}]++;
    Stage stage{.sName = (t.kind == TelegramKind::kSend ? "write " : "read ") + std::to_string(iAfter + 1) +
                         " of " + ParameterName(t.lNr),
                .kind = t.kind,
                .lNr = t.lNr,
                .iAfter = iAfter};
    if (t.kind != TelegramKind::kSend) {
      if (bReads && (iAfter == 0 || iAfter == total[{t.kind, t.lNr}] - 1)) stages.push_back(stage);
    } else if (t.lNr == kFluidNrNr) {
      endPiece();
      add(stage, FaultKind::kNoAnswer);
      if (t.abyValue != abyActive) add(stage, FaultKind::kLostAnswer);
      abyActive = t.abyValue;
    } else if (const auto bytGroupWord = GroupWord(t)) {
      endPiece();
      stage.sName += " (" + std::to_string(*bytGroupWord) + ")";
      add(stage, FaultKind::kNoAnswer);
      if (*bytGroupWord == kClosedGroup) add(stage, FaultKind::kLostAnswer);
    } else if (WritesAFluidset(t)) {
      piece.push_back(stage);
    }
  }
  endPiece();
  return stages;
}

// The instrument's words by fluidset, counted from 0, and its active fluidset.
struct Store {
  std::map<int, std::vector<std::string>> fluidsets;
  std::int64_t lActive = -1;
};

Store StoreOf(const std::vector<std::string>& asWords) {
  Store store;
  for (const std::string& sWord : asWords) {
    if (sWord.starts_with("active: ")) {
      store.lActive = std::stoll(sWord.substr(8));
    } else {
      store.fluidsets[std::stoi(sWord.substr(0, sWord.find('/'))) - 1].push_back(sWord);
    }
  }
  return store;
}

std::string Named(std::int64_t lSlot) { return "fluidset " + std::to_string(lSlot + 1); }

bool Names(const std::string& sText, std::int64_t lSlot) {
  return sText.find(Named(lSlot)) != std::string::npos;
}

// A promise of what the next connection does.
bool Promises(const std::string& sText) {
  return sText.find("connected again") != std::string::npos ||
         sText.find("Connect the instrument again") != std::string::npos;
}

// What the next connection tells of a fluidset, at the start of a sentence too.
bool TellsOfAFluidset(const std::string& sText) {
  return sText.find("fluidset") != std::string::npos || sText.find("Fluidset") != std::string::npos;
}

class LostAtEveryStageTest : public testing::EditorSimulatorFixture,
                             public ::testing::WithParamInterface<Shard> {
 protected:
  LostAtEveryStageTest() : EditorSimulatorFixture(KVNMultiFluidDLL::testing::GasController::kSensorCode) {}

  void GiveProperties(KVNDataClassic::FluidSet& fs) override {
    fs.sInfo = "SSSSSSSS";
    fs.SetCapUnitType("Custom Volume Flow", 1.2041, 20, kNormalPressureBara);
  }

  // The sample's fluidsets written into the instrument, and for a calculation in the instrument its
  // source fluidset one the instrument converts itself, whose calculation works out the sensor's
  // range and leaves the curve's unit name empty (then the instrument would seem to have none); kept
  // to start every run from.
  void Equip() {
    const UserAction action = GetParam().action;
    if (action == UserAction::kConnectionCheck) ProgramSettings("[Program Settings]\nPollInstrument=True\n");
    auto window = SwitchedOn();
    ASSERT_NE(window, nullptr);
    PrepareSlots(*window);
    if (action == UserAction::kCalculation) {
      SetPresent(testing::kConvertsInInstrumentNr, true);
      InstrumentConversionLeavesOnly(
          {{testing::kSensorMinNr, 0.2}, {testing::kSensorMaxNr, 2.4}, {kLUTUnitNameNr, std::string()}});
      WriteSample(*window, GasController::kAirSlot, testing::kSourceSlot, testing::kSourceKind,
                  kInstrumentConversionBit);
    }
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(false);
    window->close();
    equipped_ = Simulator().WithSimulator([](instrument_sim::Simulator& s) { return s.Node(kNode); });
  }
  void BackToEquipped() {
    ClearFaults();
    Simulator().WithSimulator([&](instrument_sim::Simulator& s) { s.Node(kNode) = *equipped_; });
  }
  Store Held() { return StoreOf(testing::InstrumentWords(Simulator(), kNode)); }

  // The editor opened from the slot's row with Edit or Add; `whileOpen` gets its probe.
  void InTheEditor(frmMain& window, const char* sButton, std::int32_t lSlot,
                   const std::function<void(frmEditFluidsetProbe&)>& whileOpen) {
    OpenEditor(window, sButton, lSlot, [&](frmEditFluidset& form) {
      frmEditFluidsetProbe probe(form);
      whileOpen(probe);
    });
  }
  static void Enter(QLineEdit* box, const char* sText) {
    box->setText(sText);
    QTest::keyClick(box, Qt::Key_Return);
  }

  // The user's action, `lose` called just before its last click. What the editor showed of it.
  std::string Act(frmMain& window, const std::function<void()>& lose) {
    const std::int32_t lSlot = GetParam().lSlot;
    std::string sShown;
    const auto okWith = [&](const std::function<void(frmEditFluidsetProbe&)>& change) {
      return [&, change](frmEditFluidsetProbe& probe) {
        change(probe);
        lose();
        probe.PressOk();
      };
    };
    switch (GetParam().action) {
      case UserAction::kActivate:
      case UserAction::kRemove:
        testing::SelectFluidsetRow(window, lSlot);
        lose();
        window
            .findChild<QPushButton*>(GetParam().action == UserAction::kActivate ? "cmdActivate" : "cmdRemove")
            ->click();
        break;
      case UserAction::kAdd:
      case UserAction::kEditorWholeWrite:
        // Nitrogen, or argon in the fluidset of nitrogen.
        InTheEditor(window, GetParam().action == UserAction::kAdd ? "cmdAdd" : "cmdEdit", lSlot,
                    okWith([lSlot](frmEditFluidsetProbe& probe) {
                      QComboBox* fluids = probe.Combo("cboFluid");
                      const int iFluid = fluids->findText(lSlot == testing::kActiveSlot ? "Ar" : "N2");
                      ASSERT_GE(iFluid, 0);
                      fluids->setCurrentIndex(iFluid);
                    }));
        break;
      case UserAction::kEditorCapacity:
        InTheEditor(window, "cmdEdit", lSlot,
                    okWith([](frmEditFluidsetProbe& probe) { Enter(probe.Box("txtCapacity"), "1.5"); }));
        break;
      case UserAction::kEditorSpeed:
        InTheEditor(window, "cmdEdit", lSlot, okWith([](frmEditFluidsetProbe& probe) {
                      QLineEdit* box = probe.Box("txtKspeed");
                      Enter(box, box->text() == "0.5" ? "1.5" : "0.5");
                    }));
        break;
      case UserAction::kCapacityEditor: {
        QTableWidget& grid = testing::FluidsetGrid(window);
        testing::SelectFluidsetRow(window, lSlot);
        testing::WhenModalDialogOpens([&](QDialog& dialog) {
          auto* box = dialog.findChild<QLineEdit*>();
          ASSERT_NE(box, nullptr);
          box->selectAll();
          QTest::keyClicks(box, "1.5");
          lose();
          testing::PressButton(dialog, "OK");
        });
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {},
                          grid.visualItemRect(grid.item(lSlot, 1)).center());
        break;
      }
      case UserAction::kCalculation:
        InTheEditor(window, "cmdEdit", lSlot, [&](frmEditFluidsetProbe& probe) {
          lose();
          probe.CalculateRange();
          sShown = probe.sDiagnosticShown();
          probe.Button("cmdCancel")->click();
        });
        break;
      case UserAction::kConnectionCheck:
        lose();
        frmMainProbe::TimerTick(window);
        break;
    }
    return sShown;
  }

  void LoseAt(const Stage& stage) {
    Simulator().WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
    if (stage.bBeforeTheFirstTransfer) {
      InjectFault({.kind = FaultKind::kNoAnswer, .iTimes = 0});
      return;
    }
    InjectFault({.kind = stage.how,
                 .iTimes = 0,
                 .iAfter = stage.iAfter,
                 .lParameter = stage.lNr,
                 .telegramKind = stage.kind,
                 .lineAfter = instrument_sim::LineAfter::kSilent});
  }

  std::optional<instrument_sim::Instrument> equipped_;
};

TEST_P(LostAtEveryStageTest, TheInstrumentEndsWithWhatTheUserChoseOrHeIsToldWhatItMayHold) {
  const Shard& shard = GetParam();
  Equip();
  ASSERT_TRUE(equipped_.has_value());

  // The action with nothing lost: its telegrams, and what the instrument holds after it.
  BackToEquipped();
  const Store before = Held();
  std::vector<testing::Telegram> telegrams;
  Store chosen;
  {
    auto window = SwitchedOn();
    ASSERT_NE(window, nullptr);
    const std::size_t uBoxesBefore = BoxTexts().size();
    Act(*window,
        [&] { Simulator().WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); }); });
    telegrams = testing::ReceivedTelegrams(Simulator());
    chosen = Held();
    EXPECT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    for (const std::string& sBox : BoxTextsSince(uBoxesBefore))
      EXPECT_FALSE(sBox.starts_with("Instrument disconnected.")) << sBox;
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(false);
    window->close();
  }
  ASSERT_FALSE(telegrams.empty());
  // The fluidsets the action writes.
  std::set<int> written;
  for (const auto& [iSlot, asWords] : before.fluidsets) {
    if (chosen.fluidsets[iSlot] != asWords) written.insert(iSlot);
  }
  const bool bActivation = shard.action == UserAction::kActivate;
  if (bActivation) {
    EXPECT_EQ(chosen.lActive, shard.lSlot);
  } else {
    EXPECT_EQ(chosen.lActive, before.lActive);
  }

  const std::vector<Stage> stages =
      StagesOf(telegrams, before.lActive, shard.action == UserAction::kConnectionCheck);
  for (std::size_t uStage = static_cast<std::size_t>(shard.iShard); uStage < stages.size();
       uStage += static_cast<std::size_t>(shard.iShards)) {
    const Stage& stage = stages[uStage];
    SCOPED_TRACE(stage.sName);
    BackToEquipped();
    auto window = SwitchedOn();
    ASSERT_NE(window, nullptr);
    std::size_t uBoxesBefore = BoxTexts().size();
    const std::string sInTheEditor = Act(*window, [&] { LoseAt(stage); });
    ClearFaults();
    const Store atLoss = Held();
    const std::vector<std::string> asBoxes = BoxTextsSince(uBoxesBefore);
    ASSERT_FALSE(asBoxes.empty()) << "the loss went unnoticed";
    EXPECT_TRUE(asBoxes.front().starts_with("Instrument disconnected.")) << asBoxes.front();
    std::string sAtLoss = sInTheEditor;
    for (std::size_t i = 1; i < asBoxes.size(); ++i) {
      EXPECT_FALSE(asBoxes[i].starts_with("Instrument disconnected.")) << "asked again: " << BoxTextsJoined();
      sAtLoss += "\n" + asBoxes[i];
    }
    EXPECT_FALSE(frmMainProbe::bConnected(*window));
    EXPECT_FALSE(line->bOpen());
    EXPECT_FALSE(testing::AnyFluidShown(*window));
    EXPECT_NE(sAtLoss.find(kSerialNr), std::string::npos) << "the instrument is not named: " << sAtLoss;
    for (const auto& [iSlot, asWords] : atLoss.fluidsets) {
      if (asWords == before.fluidsets.at(iSlot) || asWords == chosen.fluidsets.at(iSlot)) continue;
      EXPECT_TRUE(Names(sAtLoss, iSlot))
          << Named(iSlot) << " holds neither what it held nor what was chosen: " << sAtLoss;
    }
    if (atLoss.lActive != before.lActive && atLoss.lActive != chosen.lActive) {
      EXPECT_TRUE(Names(sAtLoss, atLoss.lActive) && Names(sAtLoss, before.lActive))
          << "the instrument measures with " << Named(atLoss.lActive) << ": " << sAtLoss;
    }

    uBoxesBefore = BoxTexts().size();
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(true);
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    std::string sAtConnection;
    for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sAtConnection += sBox + "\n";
    const Store after = Held();
    EXPECT_EQ(Promises(sAtLoss), TellsOfAFluidset(sAtConnection))
        << "at the loss: " << sAtLoss << "\nat the next connection: " << sAtConnection;
    for (const auto& [iSlot, asWords] : after.fluidsets) {
      const auto& asBefore = before.fluidsets.at(iSlot);
      if (!written.contains(iSlot)) {
        EXPECT_EQ(testing::ChangedWords(asBefore, asWords), std::vector<std::string>{}) << Named(iSlot);
      } else if (asWords != asBefore && asWords != chosen.fluidsets.at(iSlot)) {
        EXPECT_TRUE(Names(sAtLoss + sAtConnection, iSlot))
            << Named(iSlot) << " holds neither what it held nor what was chosen, untold: " << sAtLoss << "\n"
            << sAtConnection;
      }
    }
    if (!bActivation || after.lActive != chosen.lActive) {
      EXPECT_EQ(after.lActive, before.lActive);
    }
    EXPECT_EQ(testing::BoldRows(*window), std::vector<int>{static_cast<int>(after.lActive)});
    EXPECT_NE(std::get<std::int64_t>(Value("InitReset")), kOpenGroup) << "the protected group is left open";
    advPrompter->Queue(kAnswerYes);
    Switch(*window).setChecked(false);
    const std::size_t uBoxesAtClose = BoxTexts().size();
    window->close();
    for (const std::string& sBox : BoxTextsSince(uBoxesAtClose))
      EXPECT_FALSE(sBox.starts_with("The program did not finish")) << "still owed: " << sBox;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryUserAction, LostAtEveryStageTest, ::testing::ValuesIn(Shards()),
                         [](const auto& info) { return info.param.sName; });

}  // namespace
}  // namespace Mervane
