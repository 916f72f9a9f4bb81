// The gas controller the simulator plays as it starts, its customer's air fluidset edited and
// cancelled; then another program holds the protected group open ("InitReset" 73) and the user
// edits the factory's nitrogen fluidset, answering No at the question whether to close it. The
// editor does not open on what the air fluidset left behind: it says why it does not open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/frm_fluidset_editor.h"
#include "automation/prompter.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

using testing::kCustomerSlot;
using testing::kNitrogenSlot;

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

}  // namespace
}  // namespace Mervane
