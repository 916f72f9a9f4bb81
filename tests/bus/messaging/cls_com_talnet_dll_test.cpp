#include "bus/messaging/cls_com_talnet_dll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "automation/runtime_error.h"
#include "bus/messaging/message_codes.h"
#include "bus/messaging/talnet_library.h"
#include "tests/bus/messaging/bus_test_environment.h"

namespace KVNBusComTalnetDLL::testing {
namespace {

using automation::Variant;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class clsComTalnetDLLTest : public ::testing::Test {
 protected:
  clsComTalnetDLLTest() { binding.ClassInitialize(env.oDebug); }

  BusTestEnvironment env;
  clsComTalnetDLL binding{env.talnet};
};

TEST_F(clsComTalnetDLLTest, RegistersOnCreationAndUnregistersAtTheEnd) {
  auto talnet = std::make_shared<FakeTalnet>();
  { clsComTalnetDLL other(talnet); }
  EXPECT_THAT(talnet->calls, ElementsAre("OpenDLL", "CloseDLL 1"));
}

struct BaudCase {
  std::int32_t lBaudrate;
  const char* expectedCall;
};

class BaudCodeTest : public clsComTalnetDLLTest, public ::testing::WithParamInterface<BaudCase> {};

TEST_P(BaudCodeTest, PassesTheRatesSixteenBitCode) {
  std::string sWarning = "old";
  EXPECT_EQ(binding.ConfigureCommunication("COM1", GetParam().lBaudrate, true, false, sWarning), 0);
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(env.talnet->calls.back(), GetParam().expectedCall);
}

INSTANTIATE_TEST_SUITE_P(Rates, BaudCodeTest,
                         ::testing::Values(BaudCase{9600, "ConfigureRS232 COM1 9600"},
                                           BaudCase{38400, "ConfigureRS232 COM1 -27136"},
                                           BaudCase{57600, "ConfigureRS232 COM1 -7936"},
                                           BaudCase{115200, "ConfigureRS232 COM1 1"},
                                           BaudCase{460800, "ConfigureRS232 COM1 6"}));

TEST_F(clsComTalnetDLLTest, ConfiguresChainingAndTheNetworkBeforeTheRate) {
  std::string sWarning;
  binding.ConfigureCommunication("COM1", 38400, true, false, sWarning);
  EXPECT_THAT(env.talnet->calls,
              ElementsAre("OpenDLL", "ConfigureChaining 255 0", "GetVornConfig",
                          "ConfigureVorn 1 2 3 4 7 5 6 COM1", "ConfigureRS232 COM1 -27136"));
}

TEST_F(clsComTalnetDLLTest, AnArbiterModeReplacesTheArbitrageByte) {
  std::string sWarning;
  binding.bytArbiterMode(9);
  binding.ConfigureCommunication("COM1", 38400, false, false, sWarning);
  EXPECT_EQ(env.talnet->calls[3], "ConfigureVorn 1 2 3 4 9 5 6 COM1");
}

TEST_F(clsComTalnetDLLTest, AnUnsupportedRateWarnsAndSetsNothing) {
  std::string sWarning;
  EXPECT_EQ(binding.ConfigureCommunication("COM1", 14400, false, false, sWarning), 0);
  EXPECT_EQ(sWarning, "Baudrate not supported.");
  EXPECT_EQ(env.talnet->calls.back(), "ConfigureVorn 1 2 3 4 7 5 6 COM1");
}

TEST_F(clsComTalnetDLLTest, RefusedConfigurationsWarnAndReturnTheDriversCode) {
  std::string sWarning;
  env.talnet->iRS232Result = 23;
  EXPECT_EQ(binding.ConfigureCommunication("COM1", 9600, false, false, sWarning), 23);
  EXPECT_EQ(sWarning, "Baudrate cannot be set for COM1.");

  env.talnet->iVornResult = 22;
  env.talnet->calls.clear();
  EXPECT_EQ(binding.ConfigureCommunication("COM2", 9600, false, false, sWarning), 22);
  EXPECT_EQ(sWarning, "TALNET cannot be configured for COM2.");
  EXPECT_EQ(env.talnet->calls.back(), "ConfigureVorn 1 2 3 4 7 5 6 COM2");
}

TEST_F(clsComTalnetDLLTest, StartOpensTheConfiguredInterface) {
  std::string sWarning;
  binding.ConfigureCommunication("COM4", 9600, false, false, sWarning);
  env.talnet->iOpenResult = 15;
  EXPECT_EQ(binding.StartCommunication({}), 15);
  EXPECT_EQ(env.talnet->calls.back(), "OpenCommunication COM4");
}

TEST_F(clsComTalnetDLLTest, ReadsGoToTheExportOfTheirType) {
  for (std::uint8_t type = 0; type <= 4; ++type)
    EXPECT_EQ(binding.SendMessageReadRequest(3, 1, 2, type, 8, 11), 0);
  EXPECT_EQ(binding.SendMessageReadRequest(3, 1, 2, 5, 0, 12), code::kUnknownMessageType);
  EXPECT_THAT(env.talnet->Traffic(),
              ElementsAre("ReadChar 3 1 2 id=11", "ReadInt 3 1 2 id=11", "ReadFloat 3 1 2 id=11",
                          "ReadLong 3 1 2 id=11", "ReadString 3 1 2 8 id=11"));
}

TEST_F(clsComTalnetDLLTest, WritesSendCheckedValuesAndRefuseOthersWithoutTraffic) {
  EXPECT_EQ(binding.SendMessageWriteRequest(3, 1, 0, kInt, 0, Variant(std::int32_t{40000}), 1), 0);
  EXPECT_EQ(binding.SendMessageWriteRequest(3, 1, 4, kChar, 0, Variant("12"), 2), 0);
  EXPECT_EQ(binding.SendMessageWriteRequest(3, 1, 13, kFloat, 0, Variant(2.5), 3), 0);
  EXPECT_EQ(binding.SendMessageWriteRequest(3, 1, 17, kString, 8, Variant(""), 4), 0);
  EXPECT_EQ(binding.SendMessageWriteRequest(3, 1, 0, kInt, 0, Variant(std::int32_t{65536}), 5),
            code::kOutOfRange);
  EXPECT_EQ(binding.SendMessageWriteRequest(3, 114, 1, kLong, 0, Variant("abc"), 6), code::kNotNumeric);
  EXPECT_EQ(binding.SendMessageWriteRequest(3, 1, 0, 9, 0, Variant(1), 7), code::kUnknownMessageType);
  EXPECT_THAT(env.talnet->Traffic(),
              ElementsAre("WriteInt 3 1 0 -25536 id=1", "WriteChar 3 1 4 12 id=2",
                          "WriteFloat 3 1 13 2.5 id=3", "WriteString 3 1 17 8 [        ] id=4"));
}

TEST_F(clsComTalnetDLLTest, AValueThatCannotBeConvertedIsNotSent) {
  EXPECT_EQ(binding.SendMessageWriteRequest(3, 1, 17, kString, 0, Variant::Null(), 1), code::kRuntimeFailure);
  EXPECT_EQ(binding.SendMessageWriteRequest(3, 1, 13, kFloat, 0, Variant(1e39), 2), code::kRuntimeFailure);
  EXPECT_THAT(env.talnet->Traffic(), IsEmpty());
}

TEST_F(clsComTalnetDLLTest, NothingWaitingGives30AndStillRemovesOnce) {
  clsMessage oAnswer;
  EXPECT_EQ(binding.CheckMessageReceived(oAnswer), code::kNoMessage);
  EXPECT_THAT(env.talnet->calls, ElementsAre("OpenDLL", "CheckReceivedMsg", "RemoveMsg 255 0 0"));
  EXPECT_EQ(oAnswer.iMsgId(), 0);
}

TEST_F(clsComTalnetDLLTest, ALineErrorComesFirstAndStopsTheCollection) {
  env.talnet->lineErrors = {33};
  binding.SendMessageReadRequest(3, 1, 4, kChar, 0, 1);
  clsMessage oAnswer;
  EXPECT_EQ(binding.CheckMessageReceived(oAnswer), 33);
  EXPECT_EQ(env.talnet->calls.back(), "ReadChar 3 1 4 id=1");
  EXPECT_EQ(oAnswer.iMsgId(), 0);
}

TEST_F(clsComTalnetDLLTest, ReadAnswersCarryTheValueInTheParametersType) {
  env.talnet->numbers[{1, 0}] = 40000;
  env.talnet->numbers[{114, 1}] = -7;
  env.talnet->floats[{1, 13}] = 1.25f;
  env.talnet->numbers[{1, 4}] = 200;
  binding.SendMessageReadRequest(3, 1, 0, kInt, 0, 1);
  binding.SendMessageReadRequest(3, 114, 1, kLong, 0, 2);
  binding.SendMessageReadRequest(3, 1, 13, kFloat, 0, 3);
  binding.SendMessageReadRequest(3, 1, 4, kChar, 0, 4);
  const Variant expected[] = {Variant(std::int16_t{-25536}), Variant(std::int32_t{-7}), Variant(1.25f),
                              Variant(std::uint8_t{200})};
  for (std::int16_t id = 1; id <= 4; ++id) {
    clsMessage oAnswer;
    EXPECT_EQ(binding.CheckMessageReceived(oAnswer), 0);
    EXPECT_EQ(oAnswer.iMsgId(), id);
    EXPECT_EQ(oAnswer.bytMsgType(), kRead);
    EXPECT_EQ(oAnswer.vntValue(), expected[id - 1]);
  }
  EXPECT_EQ(env.talnet->AnsweredCount(), 0u);
}

TEST_F(clsComTalnetDLLTest, AStringAnswerLosesItsNulExceptInTheAlarmRegisters) {
  env.talnet->strings[{1, 17}] = {std::string("ABC\0", 4), 0};
  env.talnet->strings[{114, 2}] = {std::string("ABC\0", 4), 0};
  binding.SendMessageReadRequest(3, 1, 17, kString, 0, 1);
  binding.SendMessageReadRequest(3, 114, 2, kString, 0, 2);
  clsMessage oFluidName;
  clsMessage oAlarm;
  binding.CheckMessageReceived(oFluidName);
  binding.CheckMessageReceived(oAlarm);
  EXPECT_EQ(oFluidName.vntValue(), Variant("ABC"));
  EXPECT_EQ(oAlarm.vntValue(), Variant(std::string("ABC\0", 4)));
}

TEST_F(clsComTalnetDLLTest, AnAnswerWithAStatusIsNotRead) {
  env.talnet->statusOf[{1, 4}] = 13;
  binding.SendMessageWriteRequest(3, 1, 4, kChar, 0, Variant(std::int32_t{4}), 1);
  clsMessage oAnswer;
  EXPECT_EQ(binding.CheckMessageReceived(oAnswer), 0);
  EXPECT_EQ(oAnswer.bytMsgStatus(), 13);
  EXPECT_EQ(oAnswer.bytMsgType(), kWrite);
  EXPECT_THAT(env.talnet->calls, ::testing::Not(::testing::Contains("GetChar")));
}

TEST_F(clsComTalnetDLLTest, UnknownKindsAndTypesOfAnswersAreReportedAndDropped) {
  env.talnet->InjectAnswer({3, 1, 4, 2, 0, 1});
  env.talnet->InjectAnswer({3, 1, 5, 1, 7, 2});
  clsMessage oKind;
  clsMessage oType;
  EXPECT_EQ(binding.CheckMessageReceived(oKind), code::kUnknownAnswerKind);
  EXPECT_EQ(binding.CheckMessageReceived(oType), code::kUnknownAnswerType);
  EXPECT_EQ(oType.iMsgId(), 2);
  EXPECT_EQ(env.talnet->AnsweredCount(), 0u);
}

TEST(TalnetLibraryTest, AMissingLibraryFailsWithItsPath) {
  try {
    TalnetLibrary library("/nonexistent/libtalnet32.so");
    FAIL() << "loaded";
  } catch (const automation::RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), automation::error::kFileNotFound);
    EXPECT_THAT(failure.Description(), HasSubstr("/nonexistent/libtalnet32.so"));
  }
}

TEST(TalnetLibraryTest, TheDriverIsLoadedFromBesideTheComponentsLibrary) {
  EXPECT_EQ(TalnetLibrary::DefaultPath(), std::string(KVNBUSCOMTALNETDLL_DIR) + "/libtalnet32.so");
  TalnetLibrary library;
  EXPECT_EQ(library.GetCommunication(), 0);
}

}  // namespace
}  // namespace KVNBusComTalnetDLL::testing
