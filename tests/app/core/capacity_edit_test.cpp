// The capacity editor's window-free rules: the caption, leaving the capacity box, the change check
// before a write, and the report of a write.
#include "app/core/capacity_edit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "automation/prompter.h"
#include "automation/regional_settings.h"

namespace Mervane {
namespace {

class CapacityEditTest : public ::testing::Test {
 protected:
  CapacityEditTest() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  ~CapacityEditTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

TEST_F(CapacityEditTest, TheCaptionNamesTheSlotFromOneWithTheRangeUnitAndFluid) {
  EXPECT_EQ(CapacityEditorCaption(0, {0.5, 10.0}, "ln/min", "Air"),
            "Edit fluidset 1 full scale capacity (0.5 - 10 ln/min Air)");
  EXPECT_EQ(CapacityEditorCaption(8, {2.0, 30.0}, "g/h", "Water"),
            "Edit fluidset 9 full scale capacity (2 - 30 g/h Water)");
}

TEST_F(CapacityEditTest, LeavingTheBoxClampsIntoTheRangeAndRestoresTheLastValueForText) {
  struct Case {
    const char* sTyped;
    double dCapacity;
    const char* sShown;
  };
  const CapacityRange range{0.5, 10.0};
  for (const Case& c :
       {Case{"5", 5.0, "5"}, Case{"5.00", 5.0, "5.00"}, Case{"10", 10.0, "10"}, Case{"0.5", 0.5, "0.5"},
        Case{"12", 10.0, "10"}, Case{"10.001", 10.0, "10"}, Case{"0.1", 0.5, "0.5"}, Case{"-3", 0.5, "0.5"},
        Case{"abc", 4.0, "4"}, Case{"", 4.0, "4"}, Case{"1,5x", 4.0, "4"}}) {
    const LeftCapacity left = LeaveCapacityBox(c.sTyped, 4.0, range);
    EXPECT_DOUBLE_EQ(left.dCapacity, c.dCapacity) << c.sTyped;
    EXPECT_EQ(left.sText, c.sShown) << c.sTyped;
  }
}

TEST_F(CapacityEditTest, OnlyAChangeTheUserCanSeeCountsAsAChange) {
  struct Case {
    double dCapacity;
    const char* sUnit;
    bool bChanged;
  };
  for (const Case& c :
       {Case{5.0, "ln/min", false}, Case{5.0000001, "ln/min", false}, Case{5.0, "LN/MIN  ", false},
        Case{5.1, "ln/min", true}, Case{5.0, "ml/min", true}, Case{5.0, " ln/min", true}}) {
    EXPECT_EQ(CapacityChanged(c.dCapacity, c.sUnit, 5.0, "ln/min "), c.bChanged)
        << c.dCapacity << " " << c.sUnit;
  }
}

TEST_F(CapacityEditTest, TheReportShowsTheWarningElseAPlainSentenceThenTheErrorWithItsIcon) {
  struct Case {
    const char* sWarning;
    const char* sError;
    bool bFatal;
    const char* sMessage;
    std::int32_t lStyle;
  };
  using automation::msgbox::kCritical;
  using automation::msgbox::kExclamation;
  for (const Case& c :
       {Case{"", "", false, "", 0}, Case{"", "", true, "", 0},
        Case{"Invalid full scale capacity", "", false, "Invalid full scale capacity", kExclamation},
        Case{"Check it", "", true, "Check it", kCritical},
        Case{"", "Bus down", false,
             "An error occured (of course unexpectedly).\r\n\r\nTechnical error message:\r\nBus down",
             kCritical},
        Case{"Limit", "Bus down", false, "Limit\r\n\r\nTechnical error message:\r\nBus down", kCritical}}) {
    const EditorReport report = EditorReportOf(c.sWarning, c.sError, c.bFatal);
    EXPECT_EQ(report.sMessage, c.sMessage) << c.sWarning << " / " << c.sError;
    if (!report.sMessage.empty()) {
      EXPECT_EQ(report.lStyle, c.lStyle) << c.sWarning << " / " << c.sError;
    }
  }
}

}  // namespace
}  // namespace Mervane
