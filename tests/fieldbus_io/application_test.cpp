// The component without a bus: its creation by name, its workers in the object tree, and the
// probe and activation where the conversation is missing or answers from a table.
#include "fieldbus_io/application.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/text.h"
#include "fieldbus_io/capability_word.h"
#include "tests/bus/messaging/unwatched_conversation.h"
#include "tests/fieldbus_io/fieldbus_classes.h"
#include "tests/framework/known_folders_fixture.h"

namespace KVNMultiFluidWriteFB {
namespace {

using automation::Variant;
using Strings = std::vector<std::string>;

// Answers reads by name from a table (names matched without case); everything else fails.
class TableConversation : public bus_test::UnwatchedConversation {
 public:
  std::map<std::string, Variant, automation::LessNoCase> values;
  Strings asWritten;

  std::int32_t lAddress() const override { return 3; }
  Variant ReadDataDirect(const std::string& sParameter, std::string& sError) override {
    const auto found = values.find(sParameter);
    sError = found == values.end() ? "no " + sParameter : "";
    return found == values.end() ? Variant() : found->second;
  }
  std::vector<Variant> ReadDataDirectMultiple(const Strings&, std::string& sError) override {
    sError = "not here";
    return {};
  }
  std::string WriteDataDirect(const std::string& sParameter, const Variant&) override {
    asWritten.push_back(sParameter);
    return "not here";
  }
  Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) override {
    sError = "no " + std::to_string(lParameter);
    return {};
  }
  std::string WriteParameterDirect(std::int32_t lParameter, const Variant&) override {
    asWritten.push_back(std::to_string(lParameter));
    return "not here";
  }
  bool IsParameterAvailable(std::int32_t) override { return false; }
};

class FieldbusApplicationTest : public mervane_test::KnownFoldersTest {
 protected:
  void SetUp() override {
    debug->bLogging(true);
    debug->sLogDirectory(temp_.Path());
    application = automation::CreateObject<Application>("KVNMultiFluidWriteFB.Application");
  }

  // The object-tree lines of the log, without their time stamps.
  Strings ObjectTree() const {
    Strings lines;
    const std::string sLog = temp_.Read("KVNDebug.txt");
    std::size_t start = 0;
    for (std::size_t at = sLog.find("\r\n"); at != std::string::npos; at = sLog.find("\r\n", start)) {
      const std::string line = sLog.substr(start, at - start);
      if (const auto tree = line.find("ObjTree : "); tree != std::string::npos)
        lines.push_back(line.substr(tree + 10));
      start = at + 2;
    }
    return lines;
  }

  std::shared_ptr<KVNDebugDLL::Application> debug = std::make_shared<KVNDebugDLL::Application>();
  std::shared_ptr<Application> application;
  std::string sWarning = "left over";
};

TEST_F(FieldbusApplicationTest, ItsFourWorkersLiveUnderItAndEndFirstToLast) {
  ASSERT_EQ(application->ClassInitialize(debug), "");
  application.reset();
  EXPECT_EQ(ObjectTree(), (Strings{"1 Init App0001", "2 Init App0001.clsFBFluidSet0002",
                                   "3 Init App0001.clsFBInstrData0003", "4 Init App0001.clsFBCori0004",
                                   "5 Init App0001.clsFBIO0005", "5 Term App0001.clsFBIO0005",
                                   "4 Term App0001.clsFBCori0004", "3 Term App0001.clsFBInstrData0003",
                                   "2 Term App0001.clsFBFluidSet0002", "1 Term App0001"}));
}

TEST_F(FieldbusApplicationTest, AMissingConversationIsTheActivationsErrorAndNoProbeFinds) {
  ASSERT_EQ(application->ClassInitialize(debug), "");
  const std::string sResult = automation::CStr(application->ActivateFluidset(nullptr, 2, sWarning));
  EXPECT_EQ(sResult, "clsFBFluidSet.ActivateFluidset:\r\nObject variable or With block variable not set");
  EXPECT_EQ(sWarning, "Fluidset 3 cannot be activated.");

  std::int32_t lInstrProp = 0x7FF;
  sWarning = "left over";
  EXPECT_EQ(application->DetermineInstrumentProperties(nullptr, lInstrProp, sWarning), "");
  EXPECT_EQ(lInstrProp, 0);
  EXPECT_EQ(sWarning, "");
}

TEST_F(FieldbusApplicationTest, WithoutClassInitializeTheActivationIsRefusedWithAText) {
  const std::string sResult = automation::CStr(application->ActivateFluidset(nullptr, 0, sWarning));
  EXPECT_EQ(sResult,
            "Application.ActivateFluidset(Error 91): \r\nObject variable or With block variable not set");
  EXPECT_EQ(sWarning, "");
}

TEST_F(FieldbusApplicationTest, AnAnswerThatIsTheMarkerTextMeansAbsent) {
  ASSERT_EQ(application->ClassInitialize(debug), "");
  TableConversation conversation;
  conversation.values = {
      {"Polycnst B", Variant("polycnst b")},         {"LookI", Variant("LOOKI   ")},
      {"LUTUnitName", Variant("LUnitName ")},        {"InstrumentProperties", Variant("INSTRPROP")},
      {"MeasuredRestriction", Variant("RESTRMEAS")}, {"TemperaturePotmeter", Variant("TEMPPOTM")}};
  std::int32_t lInstrProp = 0x7FF;
  EXPECT_EQ(application->DetermineInstrumentProperties(&conversation, lInstrProp, sWarning), "");
  EXPECT_EQ(lInstrProp, 0);
  conversation.values["LookI"] = Variant("LOOKI 2");
  conversation.values["TemperaturePotmeter"] = Variant(std::uint8_t{0});
  EXPECT_EQ(application->DetermineInstrumentProperties(&conversation, lInstrProp, sWarning), "");
  EXPECT_EQ(lInstrProp, CapabilityWord::kCurveTable | CapabilityWord::kTemperaturePotmeter);
  EXPECT_TRUE(conversation.asWritten.empty());
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB
