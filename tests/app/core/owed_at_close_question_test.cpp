// The question at closing the program names every item of work owed to every instrument, each kind
// as the engine words it, listed so that no item reads as part of another.
#include "app/core/owed_at_close_question.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Mervane {
namespace {

// This item has a comma of its own, and that decides how a list is joined. With it in the list, a
// comma also stands before the last "and", as in "lent to a calculation, and activating fluidset 1
// again"; lists without it end in a plain "and".
constexpr const char* kGiveBack = "giving back fluidset 2, lent to a calculation";
constexpr const char* kActivate = "activating fluidset 1 again";
constexpr const char* kFinishRemoval = "finishing removing fluidset 3";
constexpr const char* kFinishWrite = "finishing writing fluidset 4";
constexpr const char* kIdleController = "returning its idle controller to the control mode it had before";

struct OwedCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // characters GoogleTest accepts there.
  const char* sName;
  // The sentence names the items in this order. An empty list still gets a sentence, with the
  // general wording of the NoWorkNamed case.
  std::vector<std::string> asWork;
  // What the question says is owed to the instrument.
  const char* sLine;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OwedCase.
void PrintTo(const OwedCase& c, std::ostream* os) { *os << c.sName; }

const OwedCase kOwedCases[] = {
    {"IdleControllerAlone", {kIdleController}, kIdleController},
    {"LendingAndActivation",
     {kGiveBack, kActivate},
     "giving back fluidset 2, lent to a calculation, and activating fluidset 1 again"},
    {"LendingActivationAndIdleController",
     {kGiveBack, kActivate, kIdleController},
     "giving back fluidset 2, lent to a calculation, activating fluidset 1 again, and returning its idle "
     "controller to the control mode it had before"},
    {"WriteAndIdleController",
     {kFinishWrite, kIdleController},
     "finishing writing fluidset 4 and returning its idle controller to the control mode it had before"},
    {"RemovalWriteAndActivation",
     {kFinishRemoval, kFinishWrite, kActivate},
     "finishing removing fluidset 3, finishing writing fluidset 4 and activating fluidset 1 again"},
    {"NoWorkNamed", {}, "putting its fluidsets right"},
};

// The plain TEST further down shares this name but not this fixture, so it has no GetParam().
class OwedAtCloseQuestionTest : public ::testing::TestWithParam<OwedCase> {};

TEST_P(OwedAtCloseQuestionTest, NamesEveryItemOwed) {
  const OwedCase& c = GetParam();
  // The whole text is compared, line breaks included, so any change of wording in the question
  // fails every case.
  EXPECT_EQ(
      OwedAtCloseQuestion({{"SIM00003", c.asWork}}),
      std::string("The program did not finish its work on the instrument with serial number SIM00003: ") +
          c.sLine +
          ". The program puts that right when it next connects to it, also after a new start.\r\n\r\n"
          "Connect now and put it right?\r\n"
          "Yes: the program stays open and connects; connect the instrument first.\r\n"
          "No: the program closes and puts it right at the next connection.");
}

// Names each test after its case instead of its index, for example
// NamesEveryItemOwed/IdleControllerAlone.
INSTANTIATE_TEST_SUITE_P(EveryKindOwed, OwedAtCloseQuestionTest, ::testing::ValuesIn(kOwedCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// Each instrument on a line of its own, with all that is owed to it.
TEST(OwedAtCloseQuestionTest, NamesTheWorkOfEachInstrument) {
  const std::string sQuestion =
      OwedAtCloseQuestion({{"SIM00003", {kGiveBack, kActivate}}, {"SIM00004", {kIdleController}}});
  // Only the opening is compared, up to "each". EXPECT_TRUE reports just a false value, so the
  // question is streamed to show what differed.
  EXPECT_TRUE(sQuestion.starts_with(
      "The program did not finish its work on the instruments:\r\n"
      "- serial number SIM00003: giving back fluidset 2, lent to a calculation, and activating fluidset 1 "
      "again.\r\n"
      "- serial number SIM00004: returning its idle controller to the control mode it had before.\r\n"
      "The program puts that right when it next connects to each"))
      << sQuestion;
}

}  // namespace
}  // namespace Mervane
