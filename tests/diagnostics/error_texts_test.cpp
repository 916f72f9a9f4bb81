#include <gtest/gtest.h>

#include "diagnostics/application.h"
#include "diagnostics/error_type.h"
#include "log_test_support.h"

namespace KVNDebugDLL {
namespace {

using diagnostics_test::kFixedStamp;
using diagnostics_test::ReadLines;

class ErrorTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    debug.sLogDirectory(folder.Path());
    debug.sLogFileName("Mervane.log");
    debug.SetLogClock(diagnostics_test::FixedTime);
  }
  std::vector<std::string> Log() const { return ReadLines(folder.File("Mervane.log")); }

  // A raising chain: the failure arises in `origin` and each procedure raises it on.
  automation::RuntimeError RaisedThrough(const Error& failure, const std::vector<std::string>& procedures) {
    debug.IsErrorNow(failure);
    for (const auto& procedure : procedures) {
      try {
        debug.RaiseError(procedure);
      } catch (const automation::RuntimeError& raised) {
        if (&procedure == &procedures.back()) return raised;
        debug.IsErrorNow(raised);
      }
    }
    throw std::logic_error("no procedure given");
  }

  diagnostics_test::TempFolder folder;
  Application debug;
};

TEST_F(ErrorTexts, RuntimeFailureGivesModuleProcedureAndDescription) {
  const std::int32_t id = debug.Push("M", "P");
  EXPECT_EQ(debug.Error(id, automation::RuntimeError(11, "S")), "M.P:\r\nDivision by zero");
  EXPECT_EQ(debug.GetErrInfo(id)->sErrType(), "General run-time");
  EXPECT_EQ(debug.GetErrInfo(id)->lErrNumber(), 11);
  EXPECT_EQ(debug.GetErrInfo(id)->sSource(), "S");
}

TEST_F(ErrorTexts, FailureRaisedThroughAChainCarriesItsSource) {
  const std::int32_t id = debug.Push("M", "P");
  EXPECT_EQ(debug.Error(id, automation::RuntimeError(11, "A_c1.Find:S", "D")), "M.P(A_c1.Find:S):\r\nD");
}

TEST_F(ErrorTexts, HandlerWithoutFailureIsAUserDefinedError) {
  const std::int32_t id = debug.Push("M", "P");
  Error none;
  EXPECT_EQ(debug.Error(id, none), "M.P:\r\nUser defined error in M.P");
  EXPECT_TRUE(debug.GetErrInfo(id)->bUserDefinedError());
  EXPECT_EQ(debug.GetErrInfo(id)->sErrType(), "User defined ");
}

TEST_F(ErrorTexts, HeldUserErrorAbove512GivesTheDescriptionAlone) {
  const std::int32_t id = debug.Push("M", "P");
  const auto raised = RaisedThrough(Error(UserErrorNumber(600), "Src", "Fluid not found"), {"X_c.p"});
  EXPECT_EQ(debug.Error(id, raised), "Fluid not found");
  EXPECT_FALSE(debug.IsError());

  const std::int32_t next = debug.Push("M", "Q");
  debug.IsErrorNow(Error(UserErrorNumber(512), "Src", "Low code"));
  EXPECT_EQ(debug.Error(next, Error(UserErrorNumber(512), "Src", "Low code")), "M.Q:\r\nLow code");
}

TEST_F(ErrorTexts, SameFrameAskedAgainGetsTheFirstText) {
  const std::int32_t id = debug.Push("M", "P");
  const std::string first = debug.Error(id, automation::RuntimeError(11, "S"));
  EXPECT_EQ(debug.Error(id, automation::RuntimeError(13, "S")), first);
  EXPECT_EQ(debug.GetErrInfo(id)->lErrNumber(), 11);
  const std::int32_t next = debug.Push("M", "Q");
  EXPECT_EQ(debug.Error(next, automation::RuntimeError(13, "S")), "M.Q:\r\nType mismatch");
}

TEST_F(ErrorTexts, ErrorClearsTheFailureGiven) {
  const std::int32_t id = debug.Push("M", "P");
  Error failure(13, "S", "Type mismatch");
  debug.Error(id, failure);
  EXPECT_EQ(failure.Number(), 0);
  EXPECT_EQ(failure.Description(), "");
}

TEST_F(ErrorTexts, FrameThatDoesNotExistIsReportedWithTheFailure) {
  EXPECT_EQ(debug.Error(0, automation::RuntimeError(11, "S")),
            "Error(Error 91): \r\nNo call-trace frame 0: Object variable or With block variable not set\r\n"
            "Division by zero");
}

TEST_F(ErrorTexts, ErrorWritesTheErrorBlockWhenErrorLoggingIsOn) {
  debug.bLogging(true);
  debug.Push("modMain", "Start");
  const std::int32_t id = debug.Push("clsCalc", "Calculate");
  debug.Error(id, automation::RuntimeError(11, "S"));
  const std::string field(18, ' ');
  const std::vector<std::string> expected{
      std::string(kFixedStamp) + "Error   :",
      std::string(65, '-'),
      "Error Information:",
      "  Type            General run-time",
      "  Number          11",
      "  Description     Division by zero",
      "  Module          clsCalc",
      "  Procedure       Calculate",
      "  Source          S",
      "Trace Info:",
      std::string(8, ' ') + "Module:" + std::string(19, ' ') + "Procedure:" + std::string(16, ' '),
      "  Call  modMain" + std::string(18, ' ') + " Start" + std::string(20, ' ') + " 1 (1)",
      "  Trap  clsCalc" + std::string(18, ' ') + " Calculate" + std::string(16, ' ') + " 2 (2)",
      std::string(65, '-'),
  };
  EXPECT_EQ(Log(), expected);
}

TEST_F(ErrorTexts, UnwritableLogNeverHidesTheError) {
  debug.bLogging(true);
  debug.sLogDirectory(folder.Path() + "/missing");
  const std::int32_t id = debug.Push("M", "P");
  EXPECT_EQ(debug.Error(id, automation::RuntimeError(11, "S")),
            "M.P:\r\nDivision by zero\r\nThe error could not be logged: Pathname, " + folder.Path() +
                "/missing, is not found.");
}

TEST_F(ErrorTexts, SetErrorKeepsTheFirstErrorOfAChain) {
  EXPECT_TRUE(debug.IsErrorNow(Error(13, "a", "first")));
  EXPECT_TRUE(debug.IsErrorNow(Error(5, "b", "second")));
  EXPECT_EQ(debug.GetErrorNumber(), 13);
  EXPECT_EQ(debug.GetErrorString(), "first");
  EXPECT_FALSE(debug.IsErrorNow(Error()));
}

TEST_F(ErrorTexts, RaiseErrorLogsOnceAtTheOriginAndPrefixesTheSource) {
  debug.bLogging(true);
  debug.IsErrorNow(Error(5, "S", "Bad call"));
  try {
    debug.RaiseError("X.p");
    FAIL();
  } catch (const automation::RuntimeError& raised) {
    EXPECT_EQ(raised.Number(), 5);
    EXPECT_EQ(raised.Source(), "X.p:S");
    EXPECT_EQ(raised.Description(), "Bad call");
  }
  EXPECT_THROW(
      {
        try {
          debug.RaiseError("Y.q");
        } catch (const automation::RuntimeError& raised) {
          EXPECT_EQ(raised.Source(), "Y.q:X.p:S");
          throw;
        }
      },
      automation::RuntimeError);
  EXPECT_EQ(Log(), std::vector<std::string>{std::string(kFixedStamp) + "Error   : S.X.p(5): Bad call"});
}

TEST_F(ErrorTexts, RaiseErrorWithNothingHeldRaisesItsOwnClearError) {
  try {
    debug.RaiseError("KVNLookupDB_clsDatabase.Logon");
    FAIL();
  } catch (const automation::RuntimeError& raised) {
    EXPECT_EQ(raised.Number(), automation::error::kInvalidProcedureCall);
    EXPECT_EQ(raised.Source(), "KVNLookupDB_clsDatabase.Logon");
    EXPECT_EQ(raised.Description(), "RaiseError(KVNLookupDB_clsDatabase.Logon) found no error to raise.");
  }
}

TEST_F(ErrorTexts, RaiseUserErrorSetsTheUserErrorBits) {
  try {
    debug.RaiseUserError(600, "KVNUnit4", "Could not find Unit 'x'.");
    FAIL();
  } catch (const automation::RuntimeError& raised) {
    EXPECT_EQ(raised.Number(), -2147220904);
    EXPECT_EQ(raised.Source(), "KVNUnit4");
    EXPECT_EQ(raised.Description(), "Could not find Unit 'x'.");
  }
  EXPECT_FALSE(debug.IsError());
}

TEST_F(ErrorTexts, LogErrorWritesTheReportAndReturnsOriginAndDescription) {
  debug.bLogging(true);
  RaisedThrough(Error(5, "S", "D"), {"A_c1.Find", "B_c2.Create"});
  const std::string result = debug.LogError("C_c3.Conv");
  EXPECT_EQ(result, "S.A_c1.Find: D");
  EXPECT_FALSE(debug.IsError());

  const std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 13u);
  EXPECT_EQ(log[0], std::string(kFixedStamp) + "Error   : S.A_c1.Find(5): D");
  const std::vector<std::string> report(log.begin() + 1, log.end());
  const std::vector<std::string> expected{
      std::string(kFixedStamp) + "Error   : ",
      std::string(75, '-'),
      "Error Information:",
      "  Source            S",
      "  Number            5",
      "  Description       D",
      "Trace:",
      "       Nr   Module" + std::string(27, ' ') + "Procedure",
      "         1  C_c3" + std::string(29, ' ') + "Conv",
      "         2  B_c2" + std::string(29, ' ') + "Create",
      "         3  A_c1" + std::string(29, ' ') + "Find",
      std::string(75, '-'),
  };
  EXPECT_EQ(report, expected);
}

TEST_F(ErrorTexts, LogErrorOfAUserErrorReturnsTheDescriptionAlone) {
  RaisedThrough(Error(UserErrorNumber(1000), "KVNUnit4", "Unit unknown"), {"A_c1.Find"});
  EXPECT_EQ(debug.LogError("C_c3.Conv"), "Unit unknown");
}

TEST_F(ErrorTexts, LogErrorSplitsWarningsByLevelAndClearsThem) {
  debug.AddWarning(0, 600, "w1");
  debug.AddWarning(1, 601, "m1");
  debug.AddWarning(2, 602, "other");
  debug.AddWarning(0, 603, "w2");
  std::string warning;
  std::string message;
  EXPECT_EQ(debug.LogError("C.p", warning, message), "");
  EXPECT_EQ(warning, "w1\r\nw2");
  EXPECT_EQ(message, "m1");
  EXPECT_FALSE(debug.IsWarning());
}

TEST_F(ErrorTexts, QueriesOnTheHeldError) {
  EXPECT_FALSE(debug.IsError());
  debug.IsErrorNow(Error(UserErrorNumber(600), "s", "d"));
  EXPECT_TRUE(debug.IsError());
  EXPECT_TRUE(debug.IsUserError());
  EXPECT_TRUE(debug.IsUserError(600));
  EXPECT_FALSE(debug.IsRuntimeError());
  debug.ClearUserErrorSpecific(601);
  EXPECT_TRUE(debug.IsError());
  debug.ClearUserErrorSpecific(600);
  EXPECT_FALSE(debug.IsError());

  debug.IsErrorNow(Error(13, "s", "d"));
  EXPECT_TRUE(debug.IsRuntimeError());
  EXPECT_TRUE(debug.IsRuntimeErrorSpecific(13));
  EXPECT_FALSE(debug.IsErrorSpecific(5));
  debug.ClearErrorSpecific(5);
  EXPECT_EQ(debug.GetErrorNumber(), 13);
  debug.ClearError();
  EXPECT_EQ(debug.GetErrorNumber(), 0);
}

TEST_F(ErrorTexts, UnknownErrorsAreFlaggedOnceUnlessIgnored) {
  debug.IsErrorNow(Error(13, "s", "d"));
  EXPECT_FALSE(debug.IsKnownError(Error()));
  EXPECT_TRUE(debug.bIsUnknownError());
  EXPECT_FALSE(debug.bIsUnknownError());
  EXPECT_TRUE(debug.IsKnownError(Error()));  // the same number again
  debug.ClearError();
  debug.bIgnoreUnknownError(true);
  debug.IsErrorNow(Error(5, "s", "d"));
  EXPECT_TRUE(debug.IsKnownError(Error()));
}

TEST_F(ErrorTexts, MoveErrorCopiesAndClears) {
  Error from(13, "s", "d");
  Error to;
  debug.MoveError(from, to);
  EXPECT_EQ(to.Number(), 13);
  EXPECT_EQ(to.Source(), "s");
  EXPECT_EQ(to.Description(), "d");
  EXPECT_EQ(from.Number(), 0);
}

}  // namespace
}  // namespace KVNDebugDLL
