// The main window connected to the simulated gas controller holds its records while the file whose
// lock holds them is removed, or a folder put in its place: another copy of the program may hold
// them then. The window's next check of the line, at its poll, tells why and disconnects without
// writing anything into the instrument, and the records file stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/owed_record_fixture.h"
#include "tests/app/received_telegrams.h"

namespace Mervane {
namespace {

class HoldTakenAtThePollTest : public testing::OwedRecordFixture {
 protected:
  // What an earlier run owes in the record, and a folder where the hold's file belongs beside it;
  // the hold's path.
  std::filesystem::path FolderAtTheHoldBesideTheRecord() {
    StageTheRecord([this] {
      KVNFluidConfigDLL::OwedRecords records;
      records.lent.push_back(Lending(testing::kCustomerSlot));
      return records;
    });
    const std::filesystem::path held(OwedFolder() + "/" + kSerialNr + ".held");
    std::filesystem::remove(held);
    std::filesystem::create_directory(held);
    return held;
  }
};

TEST_F(HoldTakenAtThePollTest, ThePollTellsWhyAndDisconnectsWritingNothing) {
  for (const bool bReplaced : {false, true}) {
    SCOPED_TRACE(bReplaced ? "replaced by a folder" : "removed");
    auto window = Start();
    ASSERT_NE(window, nullptr);
    Connect(*window);
    const std::filesystem::path held(OwedFolder() + "/" + kSerialNr + ".held");
    ASSERT_TRUE(std::filesystem::exists(held));
    std::filesystem::remove(held);
    if (bReplaced) std::filesystem::create_directory(held);
    const std::string sRecordBefore = Contents(OwedFile());
    const std::size_t uBoxesBefore = BoxTexts().size();
    simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });

    frmMainProbe::TimerTick(*window);

    for (const testing::Telegram& telegram : testing::ReceivedTelegrams(simulator))
      EXPECT_NE(telegram.kind, instrument_sim::TelegramKind::kSend) << "parameter " << telegram.lNr;
    EXPECT_FALSE(frmMainProbe::bConnected(*window));
    EXPECT_FALSE(Switch(*window).isChecked());
    std::string sShown;
    for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sShown += sBox + "\n";
    EXPECT_NE(
        sShown.find("This copy of the program no longer holds what is owed to the instrument with "
                    "serial number SIM00003 against other copies: " +
                    held.string() + ", the file that holds it against other copies of the program, was " +
                    (bReplaced ? "replaced by a folder" : "removed")),
        std::string::npos)
        << sShown;
    EXPECT_EQ(Contents(OwedFile()), sRecordBefore);
    window->close();
    std::filesystem::remove_all(held);
  }
}

// A folder stands where the hold's file belongs, with what an earlier run owes in the record beside
// it: the connection says once, at the safe state, why no record can be kept, what to move away and
// that another copy may be connected unseen; the user goes on. Nothing of the record is given back
// nor saved: the file stays as it was, byte for byte.
TEST_F(HoldTakenAtThePollTest, AConnectionWhoseHoldCannotBeTakenSaysSoOnceAndSavesNothing) {
  std::filesystem::path held;
  ASSERT_NO_FATAL_FAILURE(held = FolderAtTheHoldBesideTheRecord());
  const std::string sRecordBefore = Contents(OwedFile());
  auto window = Start();
  ASSERT_NE(window, nullptr);
  prompter->Queue(automation::PromptAnswer::Yes);
  const std::string sShown = Connect(*window);

  EXPECT_EQ(BoxTexts().size(), 1U) << sShown;
  for (const std::string& sSaid :
       {held.string() + ", the file that holds it against other copies of the program, is a folder",
        std::string("another copy of the program may be connected to this instrument unseen"),
        "To have the record, move away what stands at " + held.string()}) {
    EXPECT_NE(sShown.find(sSaid), std::string::npos) << sShown;
  }
  EXPECT_EQ(Contents(OwedFile()), sRecordBefore);
  SwitchOff(*window);
  EXPECT_EQ(Contents(OwedFile()), sRecordBefore);
  window->close();
}

// The same connection declined at that question: nothing at all is written into the instrument, not
// even the capability probe's test text, which waits for the consent; the window stays disconnected
// and says truly that nothing was written. The record stays as it was.
TEST_F(HoldTakenAtThePollTest, NoAtTheQuestionOfAHoldNotTakenWritesNothingIntoTheInstrument) {
  std::filesystem::path held;
  ASSERT_NO_FATAL_FAILURE(held = FolderAtTheHoldBesideTheRecord());
  const std::string sRecordBefore = Contents(OwedFile());
  auto window = Start();
  ASSERT_NE(window, nullptr);
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
  prompter->Queue(automation::PromptAnswer::No);
  const std::size_t uBoxesBefore = BoxTexts().size();
  SwitchOn(*window);
  std::string sShown;
  for (const std::string& sBox : BoxTextsSince(uBoxesBefore)) sShown += sBox + "\n";

  for (const testing::Telegram& telegram : testing::ReceivedTelegrams(simulator))
    EXPECT_NE(telegram.kind, instrument_sim::TelegramKind::kSend) << "parameter " << telegram.lNr;
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  for (const char* sSaid : {"No: nothing is written to the instrument and the connection ends.",
                            "The instrument was not put into its safe state, as you chose: nothing was "
                            "written to it and the connection ended."}) {
    EXPECT_NE(sShown.find(sSaid), std::string::npos) << sShown;
  }
  EXPECT_EQ(Contents(OwedFile()), sRecordBefore);
  window->close();
}

}  // namespace
}  // namespace Mervane
