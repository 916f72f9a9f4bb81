#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "bus/instruments/instrument.h"
#include "bus/instruments/qwzk.h"
#include "bus/instruments/qwzw.h"
#include "bus/instruments/zhh.h"
#include "diagnostics/object_tree.h"
#include "tests/bus/instruments/conversation_double.h"

namespace {

using bus_test::Answer;
using bus_test::ConversationDouble;
using bus_test::ParameterConversationDouble;
using KVNBusComTalnetDLL::IConversation;

class InstrumentClassesTest : public ::testing::Test {
 protected:
  template <typename T>
  std::shared_ptr<T> Make() {
    auto object = std::make_shared<T>();
    object->ClassInitialize(oDebug);
    return object;
  }

  std::shared_ptr<KVNDebugDLL::Application> oDebug = std::make_shared<KVNDebugDLL::Application>();
  std::shared_ptr<ParameterConversationDouble> conversation =
      std::make_shared<ParameterConversationDouble>(3);
  std::string sWarning = "kept";
};

TEST_F(InstrumentClassesTest, InstrumentAnswersItsConversationsAddressAndHandsItBack) {
  auto instrument = Make<KVNBusInstruments::Instrument>();
  std::shared_ptr<IConversation> handedOut = conversation;
  EXPECT_EQ(instrument->lAddress(), -1);
  EXPECT_EQ(instrument->GetConversation(handedOut), "");
  EXPECT_EQ(handedOut, nullptr);

  EXPECT_EQ(instrument->SetConversation(conversation, sWarning), "");
  EXPECT_EQ(sWarning, "kept");
  EXPECT_EQ(instrument->lAddress(), 3);
  EXPECT_EQ(instrument->GetConversation(handedOut), "");
  EXPECT_EQ(handedOut, conversation);

  auto other = std::make_shared<ConversationDouble>(9);
  instrument->SetConversation(other, sWarning);
  EXPECT_EQ(instrument->lAddress(), 9);
}

TEST_F(InstrumentClassesTest, TypedClassesKeepAndHandBackTheirConversation) {
  auto check = [&](KVNBusInstruments::IInstrument& typed) {
    std::shared_ptr<IConversation> handedOut = conversation;
    EXPECT_EQ(typed.GetConversation(handedOut), "");
    EXPECT_EQ(handedOut, nullptr);
    EXPECT_EQ(typed.SetConversation(conversation, sWarning), "");
    EXPECT_EQ(typed.GetConversation(handedOut), "");
    EXPECT_EQ(handedOut, conversation);
  };
  check(*Make<KVNBusInstruments::QWZW>());
  check(*Make<KVNBusInstruments::QWZK>());
  check(*Make<KVNBusInstruments::ZHH>());
  EXPECT_EQ(sWarning, "kept");

  KVNBusInstruments::IInstrument plain;
  std::shared_ptr<IConversation> handedOut;
  EXPECT_EQ(plain.SetConversation(conversation, sWarning), "");
  EXPECT_EQ(plain.GetConversation(handedOut), "");
  EXPECT_EQ(handedOut, nullptr);
}

TEST_F(InstrumentClassesTest, ClassesNeedTheirDiagnosticsObject) {
  KVNBusInstruments::Instrument instrument;
  try {
    instrument.ClassInitialize(nullptr);
    FAIL() << "no error raised";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), automation::error::kObjectNotSet);
  }
  EXPECT_THROW(instrument.SetConversation(conversation, sWarning), automation::RuntimeError);
  EXPECT_EQ(instrument.lAddress(), -1);
}

TEST_F(InstrumentClassesTest, ControllerHangsItsMeterUnderItselfInTheObjectTree) {
  const auto tree = KVNDebugDLL::ObjectTree::OfThisThread();
  const std::int32_t lProbe = oDebug->LogClassInit("Probe");
  const int before = tree->Count();
  {
    auto controller = Make<KVNBusInstruments::QWZK>();
    ASSERT_EQ(tree->Count(), before + 2);
    const auto& controllerNode = tree->Node(KVNDebugDLL::ClassKey(lProbe + 1));
    const auto& meterNode = tree->Node(KVNDebugDLL::ClassKey(lProbe + 2));
    EXPECT_NE(controllerNode->sPrefix().find("QWZK"), std::string::npos);
    EXPECT_EQ(meterNode->sParent(), controllerNode->sPrefix());
  }
  EXPECT_EQ(tree->Count(), before);
  oDebug->LogClassTerm(lProbe);
}

struct MeterRead {
  std::int16_t iParameter;
  std::string sFailure;
  std::string (*read)(KVNBusInstruments::QWZW&, Answer&);
};

std::string ReadText(KVNBusInstruments::QWZW& meter,
                     std::string (KVNBusInstruments::QWZW::*member)(std::string&), Answer& result) {
  std::string sValue = "before";
  const std::string sText = (meter.*member)(sValue);
  result.value = sValue;
  return sText;
}

std::string ReadNumber(KVNBusInstruments::QWZW& meter,
                       std::string (KVNBusInstruments::QWZW::*member)(double&), Answer& result) {
  double dValue = -7.0;
  const std::string sText = (meter.*member)(dValue);
  result.value = dValue;
  return sText;
}

const MeterRead kMeterReads[] = {
    {129, "Cannot read CapacityUnitName",
     [](auto& m, auto& r) { return ReadText(m, &KVNBusInstruments::QWZW::GetCapacityUnitName, r); }},
    {248, "Cannot read CapacityMax",
     [](auto& m, auto& r) { return ReadNumber(m, &KVNBusInstruments::QWZW::GetCapacityMax, r); }},
    {21, "Cannot read Capacity",
     [](auto& m, auto& r) { return ReadNumber(m, &KVNBusInstruments::QWZW::GetCapacity, r); }},
    {25, "Cannot read FluidName",
     [](auto& m, auto& r) { return ReadText(m, &KVNBusInstruments::QWZW::GetFluidName, r); }},
};

TEST_F(InstrumentClassesTest, MeterReadsByNumberAndCutsTrailingBlanksOfTexts) {
  conversation->Requests(129, {std::string("ln/min  "), ""});
  conversation->Requests(248, {12.5, ""});
  conversation->Requests(21, {10.0, ""});
  conversation->Requests(25, {std::string("Air     "), ""});
  auto meter = Make<KVNBusInstruments::QWZW>();
  meter->SetConversation(conversation, sWarning);

  const automation::Variant expected[] = {std::string("ln/min"), 12.5, 10.0, std::string("Air")};
  for (std::size_t i = 0; i < std::size(kMeterReads); ++i) {
    Answer result;
    EXPECT_EQ(kMeterReads[i].read(*meter, result), "") << kMeterReads[i].iParameter;
    EXPECT_EQ(result.value, expected[i]) << kMeterReads[i].iParameter;
  }
}

TEST_F(InstrumentClassesTest, AFailedMeterReadNamesTheItemAndKeepsWhatTheConversationLeft) {
  for (const auto& read : kMeterReads) {
    const bool bText = read.iParameter == 25 || read.iParameter == 129;
    conversation->Requests(read.iParameter,
                           {bText ? automation::Variant(std::string("half ")) : automation::Variant(4.25),
                            "Err: 0  MsgStatus: 13 (read only)"});
  }
  auto meter = Make<KVNBusInstruments::QWZW>();
  meter->SetConversation(conversation, sWarning);

  for (const auto& read : kMeterReads) {
    Answer result;
    EXPECT_EQ(read.read(*meter, result), read.sFailure);
    const bool bText = read.iParameter == 25 || read.iParameter == 129;
    EXPECT_EQ(result.value, bText ? automation::Variant(std::string("half ")) : automation::Variant(4.25));
  }
}

TEST_F(InstrumentClassesTest, ControllerWritesThePercentageOfFullScaleAsGiven) {
  auto controller = Make<KVNBusInstruments::QWZK>();
  controller->SetConversation(conversation, sWarning);

  for (const double dPercentage : {0.0, 50.0, 100.0, 150.0, 12.345}) {
    EXPECT_EQ(controller->WriteSetpoint(dPercentage), "");
  }
  const std::vector<std::pair<std::int16_t, double>> expected{
      {9, 0.0}, {9, 16000.0}, {9, 32000.0}, {9, 48000.0}, {9, 12.345 / 100 * 32000}};
  EXPECT_EQ(conversation->Pokes(), expected);
}

TEST_F(InstrumentClassesTest, ControllerRefusesANegativeSetpointWithoutWriting) {
  auto controller = Make<KVNBusInstruments::QWZK>();
  controller->SetConversation(conversation, sWarning);
  EXPECT_EQ(controller->WriteSetpoint(-0.5), "Negative setpoint send!");
  EXPECT_EQ(controller->WriteSetpoint(std::nan("")), "Negative setpoint send!");
  EXPECT_TRUE(conversation->Pokes().empty());
}

TEST_F(InstrumentClassesTest, AConversationWithoutReadsByNumberGivesTheMemberNotFoundText) {
  auto plain = std::make_shared<ConversationDouble>(5);
  auto meter = Make<KVNBusInstruments::QWZW>();
  auto controller = Make<KVNBusInstruments::QWZK>();
  meter->SetConversation(plain, sWarning);
  controller->SetConversation(plain, sWarning);

  double dValue = 1.5;
  const std::string sRead = meter->GetCapacity(dValue);
  const std::string sWrite = controller->WriteSetpoint(10);
  EXPECT_EQ(sRead, "QWZW.GetCapacity:\r\nObject doesn't support this property or method");
  EXPECT_EQ(sWrite, "QWZK.WriteSetpoint:\r\nObject doesn't support this property or method");
  EXPECT_EQ(dValue, 1.5);
}

TEST_F(InstrumentClassesTest, ReadsWithoutAConversationFailAsText) {
  auto meter = Make<KVNBusInstruments::QWZW>();
  std::string sName = "x";
  EXPECT_EQ(meter->GetFluidName(sName),
            "QWZW.GetFluidName:\r\nObject variable or With block variable not set");
}

}  // namespace
