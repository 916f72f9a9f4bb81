// What a live simulator cannot play, on a scripted conversation: the host's port not open (driver
// error 22), and diagnostic words that stay busy for fifty reads, paced on a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/bindings.h"
#include "automation/manual_clock.h"
#include "automation/scripted_prompter.h"
#include "automation/text.h"
#include "config/application.h"
#include "tests/config/config_classes.h"
#include "tests/config/scripted_conversation.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNFluidConfigDLL {
namespace {

using automation::Variant;
using testing::Reply;
using Strings = std::vector<std::string>;

// Each test plays one conversation against an Application: Connected scripts the connect replies,
// brings the engine up and empties the transfer log, then the test scripts the replies it is about
// and calls one or more engine methods. Results are judged by the returned text, the out
// parameters, the logged transfers and the time passed on the manual clock. Scripts for the calls
// under test must come after Connected, which scripts the serial number itself.
constexpr const char* kScriptedSerialNr = "SN 1";
// The two numbers also stand as text in "read 61" and "read 62" below, so a change here needs the
// same change there.
constexpr std::int32_t kWarningWordNr = 61;
constexpr std::int32_t kErrorWordNr = 62;

// A word as the conversation hands it over: its bytes as Latin-1 characters.
Reply Word(std::initializer_list<int> aiBytes) {
  // The lowest byte comes first: {0, 0, 0x10, 0x80} has bit 4 of byte 2 set, which is bit 20, and
  // bit 7 of byte 3, which is bit 31. Appending char by char keeps the zero bytes, which a C
  // string would end at.
  std::string sBytes;
  for (const int iByte : aiBytes) sBytes += static_cast<char>(iByte);
  return {Variant(automation::Latin1ToUtf8(sBytes)), ""};
}

class ScriptedInstrumentTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  // A running instrument of the given capability; bit 9 comes from parameter 345.
  std::shared_ptr<Application> Connected(bool bDiagnosticWords) {
    conversation.Script("InitReset", {{Variant(std::int32_t{0}), ""}});
    conversation.Script("SerialNr", {{Variant(std::string(kScriptedSerialNr) + "  "), ""}});
    if (bDiagnosticWords) conversation.Script(345, {{Variant(std::string("1")), ""}});
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(3);
    EXPECT_EQ(engine->ClassInitialize(oDebug), "");
    std::string sConnectWarning;
    EXPECT_EQ(engine->DetermineInstrumentProperties(&conversation, sConnectWarning), "");
    // Set after the connect, so that the messages name a known serial number. The diagnostic mark
    // starts out true, which lets a test tell a cleared mark from an untouched one.
    engine->oData()->oInstrData()->sSerialNr = kScriptedSerialNr;
    engine->oData()->oInstrData()->lActiveFluidNr = 0;
    engine->oData()->aoFluidSets(0)->bDiagnosticBitPresent = true;
    // Drops the transfers of the connect, so a test counts just those of its own calls.
    conversation.ClearTransfers();
    return engine;
  }
  long Count(const std::string& sTransfer) const {
    return std::count(conversation.Transfers().begin(), conversation.Transfers().end(), sTransfer);
  }

  testing::ScriptedConversation conversation;
  // Declared before its binding, which is built from it; members go in reverse order, so the
  // binding ends first. The clock below follows the same order.
  std::shared_ptr<automation::ScriptedPrompter> prompter = std::make_shared<automation::ScriptedPrompter>();
  automation::ScopedBinding<automation::Prompter> promptBinding_{prompter};
  std::shared_ptr<automation::ManualClock> clock = std::make_shared<automation::ManualClock>();
  automation::ScopedBinding<automation::Clock> clockBinding_{clock};
  std::string sWarning;
};

TEST_F(ScriptedInstrumentTest, APortThatIsNotOpenEndsTheCheckWithoutABox) {
  auto engine = Connected(false);
  conversation.Script("SerialNr", {{Variant(), "Err: 22"}});
  for (const bool bCancelledBefore : {false, true}) {
    SCOPED_TRACE(bCancelledBefore);
    // Starts true, so the false expected below must have been written by the call. The cancel flag
    // is tried with both values and has to come back as it went in.
    bool bRetried = true;
    bool bCancelled = bCancelledBefore;
    EXPECT_EQ(engine->VerifyConnectionBySerialNr(&conversation, bRetried, bCancelled, sWarning),
              "No communication with instrument with serial number SN 1.");
    EXPECT_EQ(sWarning, "");
    EXPECT_FALSE(bRetried);
    EXPECT_EQ(bCancelled, bCancelledBefore);
  }
  // The two checks above have logged their own reads of the serial number; without this the list
  // below would hold more than the one read.
  conversation.ClearTransfers();
  EXPECT_EQ(engine->ReadFluidset(&conversation, 2, sWarning),
            "No communication with instrument with serial number SN 1.");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(conversation.Transfers(), Strings{"read SerialNr"}) << "the action did not run";
  EXPECT_TRUE(prompter->Shown().empty());
}

// Bit 20 of the warning word means busy and causes another read after 100 ms. Pauses lie between
// reads, so two reads take 100 ms and fifty take 49 * 100 = 4900 ms.
TEST_F(ScriptedInstrumentTest, TheBusyWordIsReadAgainAfterAPauseAtMostFiftyTimes) {
  const Reply busy = Word({0, 0, 0x10});
  const Reply liquid = Word({0, 0, 0x20});
  struct Case {
    const char* sWhat;
    bool bDiagnosticWords;
    std::vector<Reply> warningWords;
    Reply errorWord;
    long lWarningReads;
    std::string sLines;
  };
  // A single busy reply serves all fifty reads. In 0x30 the busy and liquid bits stand together,
  // and the liquid line is taken from the second read, 0x20. Bit 20 in the error word causes no
  // further read.
  const Case cases[] = {
      {"no diagnostic words", false, {busy}, Word({}), 0, ""},
      {"busy, then liquid",
       true,
       {Word({0, 0, 0x30}), liquid},
       Word({}),
       2,
       "The fluid at actual conditions is in liquid state."},
      {"busy throughout", true, {busy}, Word({}), 50, "Instrument is busy"},
      {"error word with bits 31 and 20",
       true,
       {Word({})},
       Word({0, 0, 0x10, 0x80}),
       1,
       "The fluidset data configured in the instrument is invalid."},
      {"warning word 1, 0, 0, 0", true, {Word({1, 0, 0, 0})}, Word({0, 0, 0, 0}), 1, ""},
  };
  // The conversation and clock are shared by the cases, hence the start time taken per case.
  // Connected(false) does not withdraw an earlier script of parameter 345, so the case without
  // diagnostic words has to stay first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Connected(c.bDiagnosticWords);
    conversation.Script(kWarningWordNr, c.warningWords);
    conversation.Script(kErrorWordNr, {c.errorWord});
    const auto start = clock->Now();
    std::string sDiagnostic = "left over";
    EXPECT_EQ(engine->ReadDiagnostic(&conversation, 0, sWarning, sDiagnostic), "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(sDiagnostic, c.sLines);
    EXPECT_EQ(Count("read 61"), c.lWarningReads);
    // The error word is read once, however often the warning word was repeated, and not at all
    // without the capability.
    EXPECT_EQ(Count("read 62"), c.lWarningReads == 0 ? 0 : 1);
    const auto pauses = c.lWarningReads == 0 ? 0 : c.lWarningReads - 1;
    EXPECT_EQ(clock->Now() - start, pauses * std::chrono::milliseconds(100));
    // The mark follows the text: no line clears it, any line, "Instrument is busy" included,
    // leaves it set.
    EXPECT_EQ(engine->oData()->aoFluidSets(0)->bDiagnosticBitPresent, !c.sLines.empty());
  }
}

TEST_F(ScriptedInstrumentTest, AFailedWordReadLeavesTheMarkAlone) {
  auto engine = Connected(true);
  conversation.Script(kWarningWordNr, {Word({})});
  // The first word reads well and the second fails. Had both been empty words, the mark would have
  // been cleared; the failure returns its text before that happens.
  conversation.Script(kErrorWordNr, {{Variant(), "Timeout receiving the answer to the message."}});
  std::string sDiagnostic;
  EXPECT_EQ(engine->ReadDiagnostic(&conversation, 0, sWarning, sDiagnostic),
            "Timeout receiving the answer to the message.");
  EXPECT_EQ(sDiagnostic, "");
  EXPECT_TRUE(engine->oData()->aoFluidSets(0)->bDiagnosticBitPresent);
}

}  // namespace
}  // namespace KVNFluidConfigDLL
