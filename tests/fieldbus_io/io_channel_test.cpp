// IO channels: with the conversation's parameter table nothing is transferred; with a
// conversation that has the selection parameters, the channel, its configurations and their
// capacity sets in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/text.h"
#include "datamodel/io.h"
#include "fieldbus_io/application.h"
#include "tests/bus/messaging/unwatched_conversation.h"
#include "tests/fieldbus_io/fieldbus_classes.h"
#include "tests/framework/known_folders_fixture.h"

namespace KVNMultiFluidWriteFB {
namespace {

using automation::Variant;
using Strings = std::vector<std::string>;

// Holds what is written, answers it back and records every transfer.
class RecordingConversation : public bus_test::UnwatchedConversation {
 public:
  // Keys compare without regard to case. Parameters addressed by number share this map under their
  // decimal text, so number 12 is the key "12" and is separate from any entry under a name.
  std::map<std::string, Variant, automation::LessNoCase> values;
  Strings transfers;

  std::int32_t lAddress() const override { return 3; }
  // The transfer is logged before the lookup, so a read of an absent name is recorded too. Such a
  // read returns an empty Variant and an error text; a successful one clears sError.
  Variant ReadDataDirect(const std::string& sName, std::string& sError) override {
    transfers.push_back("read " + sName);
    const auto found = values.find(sName);
    sError = found == values.end() ? "no " + sName : "";
    return found == values.end() ? Variant() : found->second;
  }
  // Goes through the single read, so a group of names shows up in the log as separate entries in
  // the order asked, and the answers keep that order.
  std::vector<Variant> ReadDataDirectMultiple(const Strings& asNames, std::string& sError) override {
    std::vector<Variant> answers;
    for (const std::string& sName : asNames) answers.push_back(ReadDataDirect(sName, sError));
    return answers;
  }
  // Each write succeeds and replaces the stored value, so a selection written here is what the
  // next read of it returns. The log holds the value as text, whatever its numeric type.
  std::string WriteDataDirect(const std::string& sName, const Variant& value) override {
    transfers.push_back("write " + sName + " " + automation::CStr(value));
    values[sName] = value;
    return {};
  }
  Variant ReadParameterDirect(std::int32_t lNumber, std::string& sError) override {
    return ReadDataDirect(std::to_string(lNumber), sError);
  }
  std::string WriteParameterDirect(std::int32_t lNumber, const Variant& value) override {
    return WriteDataDirect(std::to_string(lNumber), value);
  }
  bool IsParameterAvailable(std::int32_t) override { return false; }
};

class IOChannelTest : public mervane_test::KnownFoldersTest {
 protected:
  // If creating the application fails, ASSERT ends the setup and googletest does not run the test
  // body. The map holds one value per name, not one per channel or configuration.
  void SetUp() override {
    application = automation::CreateObject<Application>("KVNMultiFluidWriteFB.Application");
    ASSERT_EQ(application->CreateDebugObject("", ""), "");
    conversation.values = {{"PIOChSel", Variant(std::uint8_t{1})},
                           {"PIOCfgSel", Variant(std::uint8_t{7})},
                           {"PIOCapSel", Variant(std::uint8_t{1})},
                           {"Initreset", Variant(std::uint8_t{73})},
                           {"PIOParm", Variant(std::int32_t{5})},
                           {"PIOFilter", Variant(0.5)},
                           {"PIOPrmCap0", Variant(0.0)},
                           {"PIOPrmCap", Variant(100.0)},
                           {"PIOAnZA", Variant(0.25)},
                           {"PIOAnSA", Variant(1.5)},
                           {"PIOHwCapMx", Variant(20.0)},
                           {"PIOHwCap0", Variant(4.0)},
                           {"PIOHwCap", Variant(20.0)}};
  }
  std::shared_ptr<Application> application;
  // Googletest builds a new fixture for each test, so the log starts empty and values written by
  // one test don't reach the next.
  RecordingConversation conversation;
  KVNDataClassic::IO io;
  std::string sWarning;
};

TEST_F(IOChannelTest, ChannelZeroIsReadWithConfigurationsSixAndSevenAndItsSelectionsPutBack) {
  EXPECT_EQ(application->ReadIOChannelPars(&conversation, 0, &io, sWarning), "");
  EXPECT_EQ(io.lParameter, 5);
  EXPECT_EQ(io.dParameterCapacity, 100.0);
  EXPECT_EQ(io.lSelectedConfiguration, 7);
  // Configurations 6 and 7 both get 1.5, since the conversation answers PIOAnSA alike whichever
  // configuration is selected. The log below, not the values, proves that each was selected.
  EXPECT_EQ(io.aoConfiguration(6)->dSpanAdjust, 1.5);
  EXPECT_EQ(io.aoConfiguration(7)->lSelectedCapacitySet, 1);
  EXPECT_EQ(io.aoConfiguration(7)->aoCapacitySet(1)->dHardwareCapacity0, 4.0);
  EXPECT_EQ(io.aoConfiguration(0)->dSpanAdjust, 0.0) << "not a configuration of channel 0";
  // The part repeated for each configuration: set 0 and set 1 are selected and read in turn, then
  // the selection found is written back. That last write repeats 1 only because 1 was the value
  // found.
  const Strings configuration{"write PIOCapSel 0", "read PIOHwCap0", "read PIOHwCap",    "write PIOCapSel 1",
                              "read PIOHwCap0",    "read PIOHwCap",  "write PIOCapSel 1"};
  // PIOCfgSel is read before the loop changes it; that answer, 7, is what the final write
  // restores.
  Strings expected{"read PIOChSel",   "write PIOChSel 0", "read PIOParm",  "read PIOFilter",
                   "read PIOPrmCap0", "read PIOPrmCap",   "read PIOCfgSel"};
  // Each pass adds five entries plus the seven above, so the whole log is 7 + 2 * 12 + 1 = 32
  // transfers. PIOCapSel is read only after its configuration has been selected.
  for (const char* sConfiguration : {"6", "7"}) {
    for (const std::string& s :
         {std::string("write PIOCfgSel ") + sConfiguration, std::string("read PIOAnZA"),
          std::string("read PIOAnSA"), std::string("read PIOHwCapMx"), std::string("read PIOCapSel")}) {
      expected.push_back(s);
    }
    expected.insert(expected.end(), configuration.begin(), configuration.end());
  }
  // Not a leftover of the loop, although 7 was also the last configuration visited: this is a
  // separate write that restores the selection.
  expected.push_back("write PIOCfgSel 7");
  EXPECT_EQ(conversation.transfers, expected);
}

TEST_F(IOChannelTest, AWriteLeavesTheRecordsSelectionsAndTheWordFound) {
  // A value that no configuration has makes the closing write recognisable. With 0 here, that
  // write would also read "write PIOCfgSel 0" and the count of one below would become two.
  io.lSelectedConfiguration = -1;
  EXPECT_EQ(application->WriteIOChannelPars(&conversation, 1, &io, sWarning), "");
  const Strings& transfers = conversation.transfers;
  // PIOChSel is read first to find out whether the selection exists. Only then is Initreset read,
  // giving the 73 to restore, and overwritten with 64.
  EXPECT_EQ(Strings(transfers.begin(), transfers.begin() + 3),
            (Strings{"read PIOChSel", "read Initreset", "write Initreset 64"}));
  // The record's own selection is written as it stands, even -1, and before Initreset returns to
  // 73.
  EXPECT_EQ(Strings(transfers.end() - 2, transfers.end()),
            (Strings{"write PIOCfgSel -1", "write Initreset 73"}));
  // Channel 1 goes through configuration 0 once and leaves out 6, which belongs to channel 0 in
  // the read test above.
  EXPECT_EQ(std::count(transfers.begin(), transfers.end(), "write PIOCfgSel 0"), 1);
  EXPECT_EQ(std::count(transfers.begin(), transfers.end(), "write PIOCfgSel 6"), 0);
}

TEST_F(IOChannelTest, ASelectionThatAnswersItsOwnNameIsAbsent) {
  // The answer differs from the name in case and has two trailing blanks, so the comparison has to
  // ignore both to recognise it.
  conversation.values["PIOChSel"] = Variant("piochsel  ");
  io.lParameter = 9;
  EXPECT_EQ(application->ReadIOChannelPars(&conversation, 0, &io, sWarning), "");
  EXPECT_EQ(application->WriteIOChannelPars(&conversation, 0, &io, sWarning), "");
  // One read per call and nothing more: the write gives up before it touches Initreset, and the
  // read leaves the preset 9 in place.
  EXPECT_EQ(conversation.transfers, (Strings{"read PIOChSel", "read PIOChSel"}));
  EXPECT_EQ(io.lParameter, 9);
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB
