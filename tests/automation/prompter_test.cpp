#include <gtest/gtest.h>

#include "automation/bindings.h"
#include "automation/scripted_prompter.h"
#include "tests/automation/error_number.h"

namespace automation {
namespace {

TEST(Prompter, UnboundBoxesAnswerAtOnceWithTheirMostCautiousButton) {
  EXPECT_EQ(MsgBox("Retry?", msgbox::kRetryCancel | msgbox::kExclamation), PromptAnswer::Cancel);
  EXPECT_EQ(MsgBox("Overwrite?", msgbox::kYesNo | msgbox::kDefaultButton2), PromptAnswer::No);
  EXPECT_EQ(MsgBox("Failed", msgbox::kAbortRetryIgnore), PromptAnswer::Abort);
  EXPECT_EQ(MsgBox("Done"), PromptAnswer::Ok);
}

TEST(Prompter, TestsAnswerTheBoxesAndSeeWhatWasShown) {
  auto prompter = std::make_shared<ScriptedPrompter>();
  ScopedBinding<Prompter> bound(prompter);
  prompter->Queue(PromptAnswer::Retry);
  EXPECT_EQ(MsgBox("Port busy", msgbox::kRetryCancel, "DEBUG"), PromptAnswer::Retry);
  EXPECT_EQ(MsgBox("Port busy", msgbox::kRetryCancel, "DEBUG"), PromptAnswer::Cancel);
  ASSERT_EQ(prompter->Shown().size(), 2u);
  EXPECT_EQ(prompter->Shown()[0].title, "DEBUG");
  prompter->Queue(PromptAnswer::Yes);
  EXPECT_EQ(ErrorNumberOf([] { MsgBox("Continue?", msgbox::kOkCancel); }), error::kInvalidProcedureCall);
}

}  // namespace
}  // namespace automation
