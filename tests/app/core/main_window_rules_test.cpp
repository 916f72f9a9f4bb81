// The main window's window-free rules: customer word and certificate text, the status panel, the
// report of a warning and an error, the calculation-mode cycle and stored window coordinates.
#include "app/core/main_window_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/prompter.h"
#include "bus/messaging/failure_text.h"

namespace Mervane {
namespace {

TEST(MainWindowRulesTest, TheCustomerWordFollowsTheFirstBlankOfTheProductName) {
  struct Case {
    const char* sProduct;
    const char* sCustomer;
    const char* sCert;
  };
  for (const Case& c :
       {Case{"Mervane", "KVN", "VZKVN2V15"}, Case{"Mervane Acme", "Acme", "VZAcme2V15"},
        Case{"Mervane Big Corp", "Big Corp", "VZBig Corp2V15"}, Case{"Mervane ", "", "VZ2V15"}}) {
    EXPECT_EQ(CustomerWord(c.sProduct), c.sCustomer) << c.sProduct;
    EXPECT_EQ(CalCertString(CustomerWord(c.sProduct), 2, 15), c.sCert) << c.sProduct;
  }
  EXPECT_EQ(CalCertString(" KVN ", 2, 5), "VZKVN2V05");
}

// "Ready" keeps an error of the running user action in sight; a later action's success replaces it.
TEST(MainWindowRulesTest, TheStatusPanelShowsTheFirstLineAndReadyHidesOnlyAnEarlierActionsError) {
  struct Case {
    const char* sPanel;
    const char* sStatus;
    bool bErrorOfEarlierAction;
    const char* sShown;
  };
  for (const Case& c :
       {Case{"Error", "Ready", false, "Error"}, Case{"ERROR: bus", "ready", false, "ERROR: bus"},
        Case{"error", "READY", false, "error"}, Case{"Error", "Initializing", false, "Initializing"},
        Case{"Erro", "Ready", false, "Ready"}, Case{"Ready", "Line one\r\nLine two", false, "Line one"},
        Case{"Error", "", false, ""}, Case{"Busy", "Ready", false, "Ready"},
        Case{"Error", "Ready", true, "Ready"}, Case{"ERROR: bus", "Error", true, "Error"}}) {
    EXPECT_EQ(StatusPanelText(c.sPanel, c.sStatus, c.bErrorOfEarlierAction), c.sShown)
        << c.sPanel << " / " << c.sStatus << " / " << c.bErrorOfEarlierAction;
  }
}

TEST(MainWindowRulesTest, TheReportShowsTheWarningElseTheErrorWithItsTechnicalMessage) {
  using automation::msgbox::kCritical;
  using automation::msgbox::kExclamation;
  const std::string sUnexpected =
      "An error occured (of course unexpectedly).\r\nIn order to be sure your instrument functions properly, "
      "please try again. Otherwise, consider restoring to default settings.";
  struct Case {
    const char* sWarning;
    const char* sError;
    std::string sStatus;
    std::string sMessage;
    int lStyle;
  };
  for (const Case& c : {
           Case{"", "", "Ready", "", 0},
           Case{"Two\r\nlines", "", "Two\r\nlines", "Two\r\nlines", kExclamation},
           Case{"", "Bus failed", "Error", sUnexpected + "\r\n\r\nTechnical error message:\r\nBus failed",
                kCritical},
           Case{"Careful", "Bus failed", "Careful", "Careful\r\n\r\nTechnical error message:\r\nBus failed",
                kCritical},
       }) {
    const Report report = ReportOf(c.sWarning, c.sError);
    EXPECT_EQ(report.sStatus, c.sStatus) << c.sWarning << c.sError;
    EXPECT_EQ(report.sMessage, c.sMessage) << c.sWarning << c.sError;
    EXPECT_EQ(report.lStyle, c.lStyle) << c.sWarning << c.sError;
  }
}

// Every status and error value of a failed transfer, and every result of a failed driver call, is
// told in words above the technical line, with what to check, and the technical line stays under
// "Technical error message:" as it came, without empty brackets.
TEST(MainWindowRulesTest, EveryBusStatusIsToldInWordsAboveTheTechnicalMessage) {
  using KVNBusComTalnetDLL::FailureCode;
  const std::string sUnexpected =
      "An error occured (of course unexpectedly).\r\nIn order to be sure your instrument functions properly, "
      "please try again. Otherwise, consider restoring to default settings.";
  const auto technical = [](FailureCode code, std::int32_t lValue) {
    KVNBusComTalnetDLL::clsMessage oAnswer;
    oAnswer.bytNode(3);
    oAnswer.bytProc(33);
    oAnswer.bytParm(26);
    if (code == FailureCode::kStatus) oAnswer.bytMsgStatus(static_cast<std::uint8_t>(lValue));
    if (code == FailureCode::kErrorValue) oAnswer.iErrVal(static_cast<std::int16_t>(lValue));
    return KVNBusComTalnetDLL::FailureText(oAnswer);
  };
  struct Case {
    std::string sTechnical;
    std::string sMeaning;  // what failed
    std::string sCheck;    // what to check
  };
  std::vector<Case> cases;
  for (const auto& meaning : KVNBusComTalnetDLL::FailureMeanings()) {
    const std::string sText(meaning.sText);
    const std::string sCheck(meaning.sCheck);
    cases.push_back({technical(meaning.code, meaning.lValue), sText, sCheck});
    if (meaning.code == FailureCode::kErrorValue) {
      const auto iCode = static_cast<std::int16_t>(meaning.lValue);
      for (const char* sOperation : {"configuration", "start communication", "stop communication"})
        cases.push_back({KVNBusComTalnetDLL::DriverResultText(sOperation, iCode), sText, sCheck});
    }
  }
  const std::string sCheckKind =
      "Check that the instrument is of a kind this program supports and is not set up to refuse changes; "
      "if it goes on refusing, give the technical message below to service.";
  const std::string sReportIt =
      "Try again; if it happens again, close and start the program again and give the technical message "
      "below to service.";
  cases.push_back({technical(FailureCode::kStatus, 16), "The instrument refused the request (its status 16).",
                   sCheckKind});
  cases.push_back(
      {technical(FailureCode::kStatus, 1), "The instrument refused the request (its status 1).", sCheckKind});
  cases.push_back({technical(FailureCode::kErrorValue, 99), "The bus reported error 99.", sReportIt});
  cases.push_back({"TALNET start communication error: code 99.", "The bus reported error 99.", sReportIt});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sTechnical);
    EXPECT_FALSE(c.sMeaning.empty());
    EXPECT_FALSE(c.sCheck.empty());
    EXPECT_EQ(c.sTechnical.find("()"), std::string::npos);
    const std::string sMeaning = c.sMeaning + " " + c.sCheck;
    EXPECT_EQ(ReportOf("", c.sTechnical).sMessage,
              sUnexpected + "\r\n\r\n" + sMeaning + "\r\n\r\nTechnical error message:\r\n" + c.sTechnical);
    EXPECT_EQ(ReportOf("Writing failed.", "Module.Proc:\r\n" + c.sTechnical).sMessage,
              "Writing failed.\r\n\r\n" + sMeaning + "\r\n\r\nTechnical error message:\r\nModule.Proc:\r\n" +
                  c.sTechnical);
  }
  // The refused start of a production test on a paused instrument, as the user met it.
  EXPECT_EQ(
      ReportOf("Not ready to communicate.", "TALNET start communication error: code 15.").sMessage,
      "Not ready to communicate.\r\n\r\nThe serial interface did not open, or the instrument on it did "
      "not answer while the line was set up. Check that the instrument is switched on, that its cable is "
      "plugged in at both ends and that the interface chosen is the one it is connected to.\r\n\r\n"
      "Technical error message:\r\nTALNET start communication error: code 15.");
  // The bus's warnings without a code behind them, alone or over an error that names no code, as
  // the bus start, the list of interfaces and a production test button meet them.
  for (const auto& meaning : KVNBusComTalnetDLL::WarningMeanings()) {
    std::string sWarning(meaning.sWarning);
    if (!sWarning.ends_with(".")) sWarning += "COM1.";
    SCOPED_TRACE(sWarning);
    EXPECT_FALSE(meaning.sText.empty());
    EXPECT_FALSE(meaning.sCheck.empty());
    EXPECT_EQ(meaning.sCheck.find("technical message"), std::string_view::npos) << "a warning has none";
    const std::string sMeaning = std::string(meaning.sText) + " " + std::string(meaning.sCheck);
    EXPECT_EQ(ReportOf(sWarning, "").sMessage, sWarning + "\r\n\r\n" + sMeaning);
    EXPECT_EQ(ReportOf(sWarning, "").sStatus, sWarning);
    EXPECT_EQ(
        ReportOf(sWarning, "Module.Proc:\r\nBus failed").sMessage,
        sWarning + "\r\n\r\n" + sMeaning + "\r\n\r\nTechnical error message:\r\nModule.Proc:\r\nBus failed");
  }
  EXPECT_EQ(
      ReportOf("Not ready to communicate.", "").sMessage,
      "Not ready to communicate.\r\n\r\nThe bus did not start on the interface chosen: the line did not "
      "open, or no instrument answered while it was set up. Check that the instrument is switched on, that "
      "its cable is plugged in at both ends and that the interface chosen is the one it is connected to.");
  EXPECT_EQ(ReportOf("Writing failed.", "").sMessage, "Writing failed.");
  EXPECT_TRUE(technical(FailureCode::kStatus, 6).starts_with("Err: 0  MsgStatus: 6 (invalid value)\r\n"));
  // Several failures in one text: each meaning once, in the order they came; the conversation's own
  // time-out and an answer for another parameter have theirs; a text without a transfer has none.
  const std::string sSeveral =
      technical(FailureCode::kStatus, 12) + "\r\n" + technical(FailureCode::kStatus, 6) + "\r\n" +
      technical(FailureCode::kStatus, 12) + "\r\n" + std::string(KVNBusComTalnetDLL::kAnswerTimeoutText) +
      "\r\n" + KVNBusComTalnetDLL::WrongParameterText(0);
  const std::string sNoAnswer = KVNBusComTalnetDLL::MeaningOf(FailureCode::kStatus, 12);
  EXPECT_TRUE(sNoAnswer.starts_with("The instrument did not answer. Check")) << sNoAnswer;
  EXPECT_EQ(
      KVNBusComTalnetDLL::FailureMeaningsIn(sSeveral),
      sNoAnswer + "\r\n" + KVNBusComTalnetDLL::MeaningOf(FailureCode::kStatus, 6) +
          "\r\nThe instrument answered for another parameter than the one asked for. Check the cable and "
          "its plugs, and that no other program or device uses the same line.");
  EXPECT_EQ(ReportOf("", "Bus failed").sMessage,
            sUnexpected + "\r\n\r\nTechnical error message:\r\nBus failed");
  EXPECT_EQ(KVNBusComTalnetDLL::FailureMeaningsIn("Err: x  MsgStatus: 12"), "");
  EXPECT_EQ(KVNBusComTalnetDLL::FailureMeaningsIn("TALNET start communication error: code x."), "");
}

TEST(MainWindowRulesTest, ThreeClicksBringTheCalculationModeBack) {
  std::string sMode = "DDDDDDDD";
  const char* asStatus[] = {"Switched to 'best available' calculation.", "Switched to PELORIX calculation.",
                            "Switched to database calculation."};
  const char* asMode[] = {"QQQQQQQQ", "FFFFFFFF", "DDDDDDDD"};
  for (int i = 0; i < 3; ++i) {
    const CalcModeStep step = NextCalcMode(sMode);
    EXPECT_EQ(step.sCalcMode, asMode[i]);
    EXPECT_EQ(step.sStatus, asStatus[i]);
    sMode = step.sCalcMode;
  }
  const CalcModeStep other = NextCalcMode("DDDDDDDQ");
  EXPECT_EQ(other.sCalcMode, "DDDDDDDQ");
  EXPECT_EQ(other.sStatus, "");
}

TEST(MainWindowRulesTest, OnlyAWholeNumberIsAStoredCoordinate) {
  struct Case {
    const char* sStored;
    std::optional<std::int32_t> value;
  };
  for (const Case& c : {Case{"1200", 1200}, Case{" -200 ", -200}, Case{"+15", 15}, Case{"", std::nullopt},
                        Case{"12.5", std::nullopt}, Case{"abc", std::nullopt}, Case{"12abc", std::nullopt},
                        Case{"99999999999", std::nullopt}}) {
    EXPECT_EQ(WindowCoordinate(c.sStored), c.value) << '"' << c.sStored << '"';
  }
}

}  // namespace
}  // namespace Mervane
