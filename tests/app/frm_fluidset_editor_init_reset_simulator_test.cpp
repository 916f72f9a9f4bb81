// The gas controller the simulator plays as it starts, its customer's air fluidset edited and
// cancelled; then another program holds the protected group open ("InitReset" 73) and the user
// edits the factory's nitrogen fluidset. The question whether to close it comes over the main
// window before any editor shows; after No the editor does not open on what the air fluidset left
// behind but says why it does not open, after Yes it opens on the nitrogen fluidset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "automation/bindings.h"
#include "automation/prompter.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/noticing_prompter.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::kCustomerSlot;
using testing::kNitrogenSlot;
using testing::NoticingPrompter;

bool AnEditorIsOnScreen() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
    return dynamic_cast<const frmEditFluidset*>(window) != nullptr && window->isVisible();
  });
}

// What an editor showed the user once its load had ended.
struct EditorShown {
  std::string sTitle;
  std::string sKind;
  std::string sFluid;
  std::string sCapacity;
  std::string sUnit;
  std::string sRange;
};

class EditorOverInitResetTest : public testing::DefaultSimulatorTest {
 protected:
  // Edit on the row of the slot, the safe-state question answered with Yes; what the editor showed,
  // if it got as far as showing a fluidset, which is then cancelled.
  std::optional<EditorShown> EditAndCancel(frmMain& window, std::int32_t lSlot) {
    QTableWidget& grid = Grid(window);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(lSlot, 1)).center());
    advPrompter->Queue({kResultYes, false});
    std::optional<EditorShown> shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* form = dynamic_cast<frmEditFluidset*>(QApplication::activeModalWidget());
      if (form == nullptr || !form->isVisible()) return;
      frmEditFluidsetProbe probe(*form);
      if (!probe.bReady()) return;
      poll.stop();
      shown =
          EditorShown{form->windowTitle().toStdString(), probe.Kind(),
                      probe.Selected("cboFluid"),        probe.Box("txtCapacity")->text().toStdString(),
                      probe.Selected("cboUnit"),         probe.Label("lblCapRange")->text().toStdString()};
      QTest::mouseClick(probe.Button("cmdCancel"), Qt::LeftButton);
    });
    poll.start(5);
    window.findChild<QPushButton*>("cmdEdit")->click();
    return shown;
  }
};

TEST_F(EditorOverInitResetTest, AnEditorWhoseFluidsetCannotBeReadSaysWhyAndDoesNotOpen) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const std::optional<EditorShown> air = EditAndCancel(*window, kCustomerSlot);
  ASSERT_TRUE(air) << BoxTextsJoined();
  EXPECT_EQ(air->sFluid, "AiR");

  simulator.SetValue(kNode, "InitReset", std::int64_t{73});
  const std::size_t uBoxesBefore = BoxTexts().size();
  prompter->Queue(automation::PromptAnswer::No);
  const std::optional<EditorShown> nitrogen = EditAndCancel(*window, kNitrogenSlot);
  const std::vector<std::string> asTold = BoxTextsSince(uBoxesBefore);
  std::string sTold;
  for (const std::string& sBox : asTold) sTold += sBox + "\n";
  EXPECT_FALSE(nitrogen) << "it showed " << nitrogen->sTitle << ": " << nitrogen->sKind << ", "
                         << nitrogen->sFluid << ", " << nitrogen->sCapacity << " " << nitrogen->sUnit
                         << ", range " << nitrogen->sRange << "\n"
                         << sTold;
  ASSERT_EQ(asTold.size(), 2U) << sTold;
  EXPECT_NE(asTold[0].find("now?\r\nYes: where the instrument still answers"), std::string::npos) << sTold;
  EXPECT_TRUE(asTold[1].starts_with("The instrument answers \"InitReset\" 73: ")) << sTold;
  EXPECT_TRUE(asTold[1].ends_with("\r\n\r\nEditing this fluidset is not possible.")) << sTold;
  EXPECT_EQ(std::get<std::int64_t>(simulator.GetValue(kNode, "InitReset")), 73) << "left as the other set it";
  SwitchOff(*window);
}

// The user's answer to the question whether to close the group, and the fluid the editor then shows,
// if it opens.
struct AnswerToTheGroupQuestion {
  const char* sName;
  automation::PromptAnswer answer;
  std::optional<std::string> sEditorShows;
};
void PrintTo(const AnswerToTheGroupQuestion& c, std::ostream* os) { *os << c.sName; }

class QuestionBeforeTheEditorTest : public EditorOverInitResetTest,
                                    public ::testing::WithParamInterface<AnswerToTheGroupQuestion> {};

TEST_P(QuestionBeforeTheEditorTest, TheQuestionComesBeforeAnyEditorShows) {
  const AnswerToTheGroupQuestion& c = GetParam();
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  simulator.SetValue(kNode, "InitReset", std::int64_t{73});

  // Each box of the edit, and whether an editor stood on screen behind it.
  std::vector<std::pair<std::string, bool>> boxes;
  const auto noticing = std::make_shared<NoticingPrompter>(prompter, [&](const automation::Prompt& prompt) {
    boxes.emplace_back(prompt.text, AnEditorIsOnScreen());
  });
  const automation::ScopedBinding<automation::Prompter> noticeBinding(noticing);
  prompter->Queue(c.answer);
  const std::optional<EditorShown> shown = EditAndCancel(*window, kNitrogenSlot);

  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.front().first.find("now?\r\nYes: where the instrument still answers"), std::string::npos)
      << boxes.front().first;
  for (const auto& [sText, bOverAnEditor] : boxes) EXPECT_FALSE(bOverAnEditor) << sText;
  EXPECT_EQ(shown ? std::optional<std::string>(shown->sFluid) : std::nullopt, c.sEditorShows)
      << BoxTextsJoined();
  SwitchOff(*window);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, QuestionBeforeTheEditorTest,
    ::testing::Values(AnswerToTheGroupQuestion{"No", automation::PromptAnswer::No, std::nullopt},
                      AnswerToTheGroupQuestion{"Yes", automation::PromptAnswer::Yes, "N2"}),
    [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
