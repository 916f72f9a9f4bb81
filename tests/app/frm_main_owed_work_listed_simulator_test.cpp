// What an earlier run left owed to the simulated gas controller, and the fluidset it measures with
// when the user connects again and declines the safe state: the list of work that waits names only
// what is still owed. An activation of the fluidset the
// instrument measures with, as the connection read it, is not owed; one where it measures with
// another fluidset is; a write left for the next connection, a lending and the controller's mode are.
// Judged by the boxes shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/owed_record_fixture.h"

namespace Mervane {
namespace {

using testing::kCustomerSlot;

// What the earlier run left owed.
enum class Owed { kActivation, kWriteLeftForLater, kLending, kControlMode };

struct ListedCase {
  const char* sName;
  Owed owed;
  // The fluidset the instrument measures with at the connection, counted from 0.
  std::int64_t lMeasuresWith;
  // The items the lists name, and those they do not.
  std::vector<std::string> asNamed;
  std::vector<std::string> asNotNamed;
};

void PrintTo(const ListedCase& c, std::ostream* os) { *os << c.sName; }

const std::string kAskedAgain =
    ", if you choose so when it asks you again (fluidset 2 was changed by other means)";

const ListedCase kListedCases[] = {
    {"ActivationOfTheActive", Owed::kActivation, 0, {}, {"activating fluidset 1 again"}},
    {"ActivationOfAnother", Owed::kActivation, kCustomerSlot, {"activating fluidset 1 again"}, {}},
    {"WriteLeftForLater",
     Owed::kWriteLeftForLater,
     0,
     {"finishing writing fluidset 2" + kAskedAgain},
     {"activating fluidset 1 again"}},
    {"WriteLeftForLaterOnAnother",
     Owed::kWriteLeftForLater,
     kCustomerSlot,
     {"finishing writing fluidset 2" + kAskedAgain, "activating fluidset 1 again" + kAskedAgain},
     {}},
    {"LendingMeasuredWith",
     Owed::kLending,
     kCustomerSlot,
     {"giving back fluidset 2, lent to a calculation", "activating fluidset 1 again"},
     {}},
    {"LendingBeforeItsActivation",
     Owed::kLending,
     0,
     {"giving back fluidset 2, lent to a calculation"},
     {"activating fluidset 1 again"}},
    {"ControlMode",
     Owed::kControlMode,
     0,
     {"returning its controller, which may still be idle, to control mode 1 (analog operated), the mode it "
      "had before the program held it in its safe state"},
     {"activating fluidset 1 again"}},
};

class OwedWorkListedTest : public testing::OwedRecordFixture,
                           public ::testing::WithParamInterface<ListedCase> {
 protected:
  KVNFluidConfigDLL::OwedRecords Records(Owed owed) {
    KVNFluidConfigDLL::OwedRecords records;
    switch (owed) {
      case Owed::kActivation:
        records.writes.push_back({kSerialNr, "ActivateFluidset", kCustomerSlot, kActiveBefore, nullptr});
        break;
      case Owed::kWriteLeftForLater: {
        auto oWritten = Copy(kCustomerSlot);
        oWritten->dCapacity = 0.7;
        records.writes.push_back(
            {kSerialNr, "WriteFluidset", kCustomerSlot, kActiveBefore, oWritten, HeldBefore(kCustomerSlot)});
        records.writes.back().bLeftForTheNextConnection = true;
        break;
      }
      case Owed::kLending:
        records.lent.push_back(Lending(kCustomerSlot));
        break;
      case Owed::kControlMode:
        records.lControlMode = std::int32_t{1};
        break;
    }
    return records;
  }
};

TEST_P(OwedWorkListedTest, TheListOfWorkThatWaitsNamesOnlyWhatIsStillOwed) {
  const ListedCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StageTheRecord([&] { return Records(c.owed); }));
  simulator.SetValue(kNode, "FluidNr", c.lMeasuresWith);
  auto window = Start();
  ASSERT_NE(window, nullptr);
  const std::size_t uAtConnection = BoxTexts().size();
  advPrompter->Queue({kResultNo, false});
  Switch(*window).setChecked(true);
  std::string sAtConnection;
  for (const std::string& sShown : BoxTextsSince(uAtConnection)) sAtConnection += sShown + "\n";
  if (c.asNamed.empty()) {
    EXPECT_EQ(sAtConnection.find("work that was cut short earlier"), std::string::npos) << sAtConnection;
  } else {
    // One item a line.
    for (const std::string& sNamed : c.asNamed)
      EXPECT_NE(sAtConnection.find("\r\n- " + sNamed + "\r\n"), std::string::npos) << sNamed << "\n"
                                                                                   << sAtConnection;
  }
  for (const std::string& sNotNamed : c.asNotNamed)
    EXPECT_EQ(sAtConnection.find(sNotNamed), std::string::npos) << sNotNamed << "\n" << sAtConnection;
  window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfWork, OwedWorkListedTest, ::testing::ValuesIn(kListedCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace Mervane
