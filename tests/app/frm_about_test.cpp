// The About box in a real display server: the owner's caption and icon, the legal notice, the
// disclaimer from the program's resources, the More info box, the keys that close it and a
// screenshot.
#include "app/frm_about.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <memory>
#include <string>

#include "app/dialog_factory.h"
#include "app/program_info.h"
#include "app/resource_pictures.h"
#include "automation/bindings.h"
#include "automation/scripted_prompter.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

using testing::WhenModalDialogOpens;

// Each test hands WhenModalDialogOpens its steps before it opens the box, because the opening call
// returns only once the box is closed; the steps must therefore end by closing it. The visible
// owner supplies the caption that the box repeats.
class AboutBoxTest : public ::testing::Test {
 protected:
  AboutBoxTest() {
    owner.setWindowTitle("Mervane V2.15");
    owner.setWindowIcon(ResourceIcon(kIconProgram));
    owner.show();
  }

  QMainWindow owner;
  std::shared_ptr<automation::ScriptedPrompter> prompter = std::make_shared<automation::ScriptedPrompter>();
  // Declared after prompter because members are initialised in declaration order and this one is
  // built from it.
  automation::ScopedBinding<automation::Prompter> binding{prompter};
};

TEST_F(AboutBoxTest, OpenedFromTheMainWindowItShowsItsCaptionAndNoMoreInfo) {
  WhenModalDialogOpens([](QDialog& dialog) {
    auto& about = dynamic_cast<frmAbout&>(dialog);
    EXPECT_EQ(about.windowTitle().toStdString(), "About");
    // The expected text is the title the fixture gave the owner, so a changed title there must be
    // changed here too.
    EXPECT_EQ(about.ProgramInfo()->text().toStdString(), "Mervane V2.15");
    EXPECT_EQ(about.LegalNotice()->text().toStdString(), kLegalCopyright);
    EXPECT_TRUE(about.Disclaimer()->isReadOnly());
    EXPECT_TRUE(about.Disclaimer()->toPlainText().contains("Disclaimer"));
    EXPECT_FALSE(about.MoreInfoButton()->isVisible());
    const QImage shot = about.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((testing::ScreenshotFolder() / "about_box.png").string())));
    about.accept();
  });
  ProgramDialogs()->ShowAbout(&owner);
}

TEST_F(AboutBoxTest, MoreInfoShowsItsTextInABoxTitledAbout) {
  WhenModalDialogOpens([](QDialog& dialog) {
    auto& about = dynamic_cast<frmAbout&>(dialog);
    ASSERT_TRUE(about.MoreInfoButton()->isVisible());
    EXPECT_EQ(about.MoreInfoButton()->text().toStdString(), "&More info...");
    // The scripted prompter records the message instead of putting up a second window, so the
    // steps can go straight on to close the About box.
    QTest::mouseClick(about.MoreInfoButton(), Qt::LeftButton);
    about.accept();
  });
  frmAbout(&owner).ShowForm("Licensed seats: 3");
  // Stops the test when nothing was recorded, since the lines below index the first entry.
  ASSERT_EQ(prompter->Shown().size(), 1U);
  EXPECT_EQ(prompter->Shown()[0].text, "Licensed seats: 3");
  EXPECT_EQ(prompter->Shown()[0].title, "About");
  EXPECT_EQ(prompter->Shown()[0].style, automation::msgbox::kInformation);
}

TEST_F(AboutBoxTest, EscapeAndEnterCloseIt) {
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    bool bClosedByKey = false;
    WhenModalDialogOpens([key, &bClosedByKey](QDialog& dialog) {
      // The key goes to whichever widget has the focus, as a user's key press would.
      QTest::keyClick(QApplication::focusWidget(), key);
      // Read straight after the key, with no accept() in these steps: the key alone has to close
      // the box.
      bClosedByKey = !dialog.isVisible();
    });
    frmAbout(&owner).ShowForm("");
    EXPECT_TRUE(bClosedByKey) << key;
  }
}

// With a null owner there is no window title to take, so the caption falls back to kProductName.
TEST_F(AboutBoxTest, WithoutOwnerItShowsTheProductName) {
  WhenModalDialogOpens([](QDialog& dialog) {
    EXPECT_EQ(dynamic_cast<frmAbout&>(dialog).ProgramInfo()->text().toStdString(), kProductName);
    dialog.accept();
  });
  frmAbout(nullptr).ShowForm("");
}

}  // namespace
}  // namespace Mervane
