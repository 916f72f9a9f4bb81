#include "app/core/adv_msg_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "app/core/adv_msg_box_layout.h"

namespace Mervane {
namespace {

class AdvMsgBoxTest : public ::testing::Test {
 protected:
  std::shared_ptr<ScriptedAdvPrompter> prompter = std::make_shared<ScriptedAdvPrompter>();
  ScopedAdvPrompter binding{prompter};
};

TEST_F(AdvMsgBoxTest, BannerAndCheckBoxStayForTheNextBoxes) {
  AdvMsgBox box;
  box.ShowWarning("Attention", 0xFF, 0xFFFFFF);
  box.ShowCheckBox("Don't show this again", true, false);
  prompter->Queue({kResultYes, true});
  prompter->Queue({kResultNo, true});
  EXPECT_EQ(box.Show("Go on?", 308), kResultYes);
  EXPECT_TRUE(box.bCheckBoxValue());
  EXPECT_EQ(box.Show("Really?", 308, "Caution", "Continue", "Stop"), kResultNo);
  EXPECT_FALSE(box.bCheckBoxValue()) << "a ticked box answered No";
  box.HideWarning();
  box.HideCheckBox();
  EXPECT_EQ(box.Show("Plain", 0), kResultOK);

  const auto& shown = prompter->Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].sTitle, "Mervane");
  EXPECT_EQ(shown[0].sWarning, "Attention");
  EXPECT_EQ(shown[0].lWarningBackColor, 0xFF);
  EXPECT_EQ(shown[0].lWarningTextColor, 0xFFFFFF);
  EXPECT_EQ(shown[0].sCheckBoxLabel, "Don't show this again");
  EXPECT_TRUE(shown[0].bCheckBoxValue);
  EXPECT_EQ(shown[1].sTitle, "Caution");
  EXPECT_EQ(shown[1].asButtonText[0], "Continue");
  EXPECT_EQ(shown[1].asButtonText[1], "Stop");
  EXPECT_TRUE(shown[1].bCheckBoxValue);
  EXPECT_EQ(shown[2].sWarning, "");
  EXPECT_EQ(shown[2].lWarningBackColor, 0);
  EXPECT_EQ(shown[2].sCheckBoxLabel, "");
}

TEST_F(AdvMsgBoxTest, UnansweredBoxesAnswerAsTheirCloseBox) {
  AdvMsgBox box;
  box.ShowCheckBox("Remember", true, true);
  EXPECT_EQ(box.Show("?", 0), kResultOK);
  EXPECT_TRUE(box.bCheckBoxValue()) << "OK keeps a ticked box";
  for (auto [style, result] :
       {std::pair{3, kResultCancel}, std::pair{4, kResultNo}, std::pair{1, kResultCancel},
        std::pair{2, kResultAbort}, std::pair{0, kResultOK}, std::pair{0x4000, kResultOK}}) {
    EXPECT_EQ(box.Show("?", style), result) << style;
  }
  EXPECT_FALSE(box.bCheckBoxValue()) << "Cancel cleared it";
  box.bCheckBoxValue(true);
  {
    ScopedAdvPrompter unbound(nullptr);
    EXPECT_EQ(box.Show("?", 308), kResultNo);
    EXPECT_FALSE(box.bCheckBoxValue());
  }
}

TEST(CheckBoxValue, OnlyATickedBoxNotAnsweredNoOrCancel) {
  EXPECT_TRUE(CheckBoxValueAfter(true, kResultYes));
  EXPECT_TRUE(CheckBoxValueAfter(true, kResultOK));
  EXPECT_FALSE(CheckBoxValueAfter(true, kResultNo));
  EXPECT_FALSE(CheckBoxValueAfter(true, kResultCancel));
  EXPECT_FALSE(CheckBoxValueAfter(false, kResultYes));
}

}  // namespace
}  // namespace Mervane
