// The program on its demonstration data over the real engine, with the program's dialogs: every
// kind of write the user can make on them says in the status bar that only the demonstration data
// changed, and connecting again loads them as they were, as the text says.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "app/core/demo_data.h"
#include "app/core/number_texts.h"
#include "app/fluid_config_port.h"
#include "app/frm_fluidset_editor.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/modal_dialog_driver.h"

namespace Mervane {
namespace {

// The first empty slot, which Add takes.
constexpr int kAddedSlot = 1;

class DemonstrationWritesTest : public testing::MainWindowTest {
 protected:
  DemonstrationWritesTest() {
    bProgramDialogs = true;
    databases.AddDataSource("KVNModelODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_MODEL_DATABASE, "model.sqlite"));
  }
  std::shared_ptr<FluidConfigPort> WindowEngine() override { return CreateFluidConfig(); }

  static std::string Status(frmMain& window) {
    return window.findChild<QLabel*>("staStatus")->text().toStdString();
  }
  static void SelectRow(frmMain& window, int iRow) {
    auto& grid = *window.findChild<QTableWidget*>("grdFluidsets");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(iRow, 1)).center());
  }
  // The editor on the slot, the value of its box (none: nothing changed) taken with Enter, the
  // fluidset written with OK.
  void EditAndWrite(frmMain& window, const char* sButton, int iSlot, const char* sBox = nullptr,
                    double dFactor = 1) {
    testing::OpenEditor(
        window, *advPrompter, sButton, iSlot,
        [&](frmEditFluidset& form) {
          if (sBox != nullptr) TypeFactorTimes(*frmEditFluidsetProbe(form).Box(sBox), dFactor);
          testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
  }
  // The box given the value it shows times dFactor, taken with Enter.
  static void TypeFactorTimes(QLineEdit& box, double dFactor) {
    const std::optional<double> dShown = TypedNumber(box.text().toStdString());
    ASSERT_TRUE(dShown.has_value()) << box.text().toStdString();
    box.selectAll();
    QTest::keyClicks(&box, QString::number(*dShown * dFactor, 'g', 4));
    QTest::keyClick(&box, Qt::Key_Return);
  }
};

TEST_F(DemonstrationWritesTest, EveryWriteSaysThatOnlyTheDemonstrationDataChanged) {
  const auto window = Start(true);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(frmMainProbe::bDemo(*window));
  auto& grid = *window->findChild<QTableWidget*>("grdFluidsets");
  const std::string sHeldCapacity = grid.item(0, 2)->text().toStdString();

  struct Write {
    const char* sWhat;
    std::function<void(frmMain&)> write;
  };
  const Write writes[] = {
      {"activate",
       [&](frmMain& w) {
         SelectRow(w, 0);
         w.findChild<QPushButton*>("cmdActivate")->click();
       }},
      {"a whole new fluidset", [&](frmMain& w) { EditAndWrite(w, "cmdAdd", 0); }},
      {"the capacity in the editor",
       [&](frmMain& w) { EditAndWrite(w, "cmdEdit", kAddedSlot, "txtCapacity", 1.1); }},
      {"the controller speed", [&](frmMain& w) { EditAndWrite(w, "cmdEdit", kAddedSlot, "txtKspeed", 2); }},
      {"the capacity editor",
       [&](frmMain& w) {
         SelectRow(w, kAddedSlot);
         testing::WhenModalDialogOpens([](QDialog& dialog) {
           auto* box = dialog.findChild<QLineEdit*>();
           ASSERT_NE(box, nullptr);
           TypeFactorTimes(*box, 0.95);
         });
         QTest::mouseClick(grid.viewport(), Qt::RightButton, {},
                           grid.visualItemRect(grid.item(kAddedSlot, 1)).center());
       }},
      {"remove",
       [&](frmMain& w) {
         SelectRow(w, kAddedSlot);
         w.findChild<QPushButton*>("cmdRemove")->click();
       }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.sWhat);
    window->findChild<QLabel*>("staStatus")->setText("Ready");
    w.write(*window);
    EXPECT_EQ(::testing::PrintToString(BoxTexts()), "{}");
    EXPECT_EQ(Status(*window), kDemoDataOnlyChangedText);
  }

  // As said: the data loaded anew are the demonstration data as they were.
  EditAndWrite(*window, "cmdAdd", 0);
  Action(*window, "&Close communication")->trigger();
  Action(*window, "&Open communication")->trigger();
  ASSERT_TRUE(frmMainProbe::bDemo(*window));
  EXPECT_EQ(grid.item(kAddedSlot, 3)->text().toStdString(), "");
  EXPECT_EQ(grid.item(0, 2)->text().toStdString(), sHeldCapacity);
}

}  // namespace
}  // namespace Mervane
