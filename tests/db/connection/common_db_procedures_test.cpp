// KVNCommonDB: stored procedures with packed parameter records, the parameter list and commands
// run with it. The procedures are played by the data-access layer's procedure hook.

#include <cstring>

#include "automation/conversions.h"
#include "db/connection/gen1/parm_for_cdb.h"
#include "platform/ado/stored_procedures.h"
#include "tests/db/connection/common_db_test_support.h"

namespace KVNCommonDB::testing {
namespace {

using automation::Variant;

template <typename T>
void Put(std::string& bytes, std::size_t offset, T value) {
  unsigned char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[offset + i] = static_cast<char>(raw[i]);
}

std::string Pack(const ParmForCDB& record) {
  std::string bytes(ParmForCDB::kBytes, '\0');
  Put(bytes, 0, record.lType);
  Put(bytes, 4, record.lDirection);
  for (std::size_t k = 0; k < ParmForCDB::kValueCodeUnits; ++k) {
    Put(bytes, 8 + 2 * k, static_cast<std::uint16_t>(k < record.sValue.size() ? record.sValue[k] : u' '));
  }
  Put(bytes, 520, record.bValue);
  Put(bytes, 522, record.iValue);
  Put(bytes, 524, record.lValue);
  Put(bytes, 528, record.sngValue);
  Put(bytes, 532, record.dValue);
  Put(bytes, 540, record.cValue);
  Put(bytes, 548, record.dtValue);
  return bytes;
}

// What a procedure received: each parameter's type, direction, size and value.
struct Received {
  std::int32_t lType;
  std::int32_t lDirection;
  std::int32_t lSize;
  Variant value;
  friend bool operator==(const Received&, const Received&) = default;
  friend void PrintTo(const Received& received, std::ostream* out) {
    *out << "{" << received.lType << ", " << received.lDirection << ", " << received.lSize << ", "
         << automation::TypeName(received.value) << " '"
         << (received.value.IsEmpty() || received.value.IsNull() ? "" : automation::CStr(received.value))
         << "'}";
  }
};

class ProceduresTest : public CommonDBTest {
 protected:
  // Registers `name`: it records its parameters, sets the return value, answers each output with
  // `outputs` in order and yields `rows` rows of one column.
  void Procedure(const std::string& sName, Variant returnValue, std::vector<Variant> outputs, int rows) {
    procedure_ =
        std::make_unique<ado::ScopedStoredProcedure>(sName, [=, this](const ado::Parameters& parameters) {
          received.clear();
          for (const auto& parameter : parameters) {
            received.push_back(
                {parameter->Type(), parameter->Direction(), parameter->Size(), parameter->Value()});
          }
          parameters.Item(0)->Value(returnValue);
          std::size_t next = 0;
          for (std::int32_t i = 1; i < parameters.Count(); ++i) {
            const auto direction = parameters.Item(i)->Direction();
            if ((direction == ado::adParamOutput || direction == ado::adParamInputOutput) &&
                next < outputs.size()) {
              parameters.Item(i)->Value(outputs[next++]);
            }
          }
          ado::RowSet result{{"Row"}, {}};
          for (int r = 0; r < rows; ++r) result.rows.push_back({Variant(r)});
          return std::optional<ado::RowSet>(result);
        });
  }

  std::vector<Received> received;
  const Received kReturnValue{ado::adInteger, ado::adParamReturnValue, 0, Variant()};

 private:
  std::unique_ptr<ado::ScopedStoredProcedure> procedure_;
};

TEST_F(ProceduresTest, EachRecordBecomesAParameterOfItsTypeAndTheOutputsComeBackAsTexts) {
  Procedure("spAll", Variant(5), {Variant(99), Variant("changed")}, 2);
  const auto date = automation::Date::FromParts(2024, 5, 1);
  std::vector<std::string> asParms{
      Pack({.lType = 0, .sValue = u"abc"}), Pack({.lType = 1, .bValue = -1}),
      Pack({.lType = 2, .iValue = -7}),     Pack({.lType = 3, .lValue = 8}),
      Pack({.lType = 4, .sngValue = 1.5f}), Pack({.lType = 5, .dValue = 2.25}),
      Pack({.lType = 6, .cValue = 12345}),  Pack({.lType = 7, .dtValue = date.Serial()}),
      Pack({.lType = 3, .lDirection = 1}),  Pack({.lType = 0, .lDirection = 2, .sValue = u"in"}),
  };
  auto application = LoggedOn();
  EXPECT_EQ(application->ExecuteSP(20, "spAll", rsResult, asParms), "");
  EXPECT_EQ(received, (std::vector<Received>{
                          kReturnValue,
                          {ado::adVarChar, ado::adParamInput, 3, Variant("abc")},
                          {ado::adBoolean, ado::adParamInput, 0, Variant(true)},
                          {ado::adSmallInt, ado::adParamInput, 0, Variant(std::int16_t{-7})},
                          {ado::adInteger, ado::adParamInput, 0, Variant(8)},
                          {ado::adSingle, ado::adParamInput, 0, Variant(1.5f)},
                          {ado::adDouble, ado::adParamInput, 0, Variant(2.25)},
                          {ado::adCurrency, ado::adParamInput, 0, Variant(automation::Currency{12345})},
                          {ado::adDate, ado::adParamInput, 0, Variant(date)},
                          {ado::adInteger, ado::adParamOutput, 0, Variant(0)},
                          {ado::adVarChar, ado::adParamInputOutput, 2, Variant("in")},
                      }));
  EXPECT_EQ(asParms, (std::vector<std::string>{"99", "changed"}));
  EXPECT_EQ(application->lReturn(), 5);
  EXPECT_EQ(application->lRowCount(), 2);
  ASSERT_NE(rsResult, nullptr);
  EXPECT_EQ(rsResult->RecordCount(), 2);
  // The procedure's own command no longer holds the connection.
  EXPECT_EQ(rsResult->ActiveCommand()->ActiveConnection(), nullptr);
  const auto sql = Log("SQL");
  ASSERT_EQ(sql.size(), 3u);
  EXPECT_TRUE(sql[0].starts_with("Input : abc, True, -7, 8, ")) << sql[0];
  EXPECT_TRUE(sql[0].ends_with(", 0, in, ")) << sql[0];
  EXPECT_EQ(sql[1], "spAll");
  EXPECT_EQ(sql[2], "Output: 99, changed, ");
}

TEST_F(ProceduresTest, TextRecordsFollowTheirLengthAndBlankRules) {
  Procedure("spText", Variant(0), {}, 0);
  const std::u16string full(300, u'x');
  std::vector<std::string> asParms{
      Pack({.lType = 0, .sValue = u"   "}),
      Pack({.lType = 0, .lDirection = 1, .sValue = u"   "}),
      Pack({.lType = 0, .sValue = u"abc", .lValue = 10}),
      Pack({.lType = 0, .sValue = full, .lValue = 300}),
      Pack({.lType = 0, .sValue = u"Zürich"}),
      // An unknown type code takes the type of the record before it and sends no value.
      Pack({.lType = 9, .lDirection = 5}),
  };
  // A short element is padded with blanks, its length field too: all 256 characters are sent.
  asParms.push_back(Pack({.lType = 0}).substr(0, 8));
  auto application = LoggedOn();
  EXPECT_EQ(application->ExecuteSP(20, "spText", rsResult, asParms), "");
  EXPECT_EQ(received, (std::vector<Received>{
                          kReturnValue,
                          {ado::adVarChar, ado::adParamInput, 1, Variant(" ")},
                          {ado::adVarChar, ado::adParamOutput, 0, Variant("")},
                          {ado::adVarChar, ado::adParamInput, 10, Variant("abc       ")},
                          {ado::adVarChar, ado::adParamInput, 256, Variant(std::string(256, 'x'))},
                          {ado::adVarChar, ado::adParamInput, 6, Variant("Zürich")},
                          {ado::adVarChar, ado::adParamUnknown, 0, Variant()},
                          {ado::adVarChar, ado::adParamInput, 256, Variant(std::string(256, ' '))},
                      }));
  // The empty output text comes back; a procedure without rows leaves rsResult as it was.
  EXPECT_EQ(asParms, std::vector<std::string>{""});
  EXPECT_EQ(rsResult, nullptr);
  EXPECT_EQ(application->lRowCount(), 0);
}

TEST_F(ProceduresTest, AFirstRecordOfUnknownTypeHasNoDataType) {
  Procedure("spOdd", Variant(1), {}, 0);
  std::vector<std::string> asParms{Pack({.lType = -1})};
  auto application = LoggedOn();
  EXPECT_EQ(application->ExecuteSP(20, "spOdd", rsResult, asParms), "");
  EXPECT_EQ(received, (std::vector<Received>{kReturnValue, {ado::adEmpty, ado::adParamInput, 0, Variant()}}));
}

TEST_F(ProceduresTest, ProceduresWithoutRowsOrParametersStillGiveTheirReturnValue) {
  Procedure("spPlain", Variant(17), {Variant(3)}, 0);
  auto application = LoggedOn();
  const auto earlier = std::make_shared<ado::Recordset>();
  rsResult = earlier;
  std::vector<std::string> none;
  EXPECT_EQ(application->ExecuteSP(20, "spPlain", rsResult, none), "");
  EXPECT_EQ(received, std::vector<Received>{kReturnValue});
  EXPECT_EQ(application->lReturn(), 17);
  EXPECT_EQ(rsResult, earlier);
  EXPECT_EQ(none, std::vector<std::string>{""});
}

TEST_F(ProceduresTest, ARecordThatCannotBeReadRunsNothing) {
  Procedure("spNever", Variant(1), {}, 0);
  std::vector<std::string> asParms{Pack({.lType = 3, .lValue = 1}),
                                   Pack({.lType = 0, .sValue = u"x", .lValue = -1})};
  auto application = LoggedOn();
  EXPECT_EQ(application->ExecuteSP(20, "spNever", rsResult, asParms),
            "Application.CreateParmsSP:\r\nInvalid procedure call or argument");
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(asParms.size(), 2u);
}

TEST_F(ProceduresTest, UnknownProceduresAndReturnValuesThatAreNoNumbersGiveTheirTexts) {
  auto application = LoggedOn();
  std::vector<std::string> asParms;
  EXPECT_EQ(application->ExecuteSP(20, "spMissing", rsResult, asParms),
            "Error #3604 Could not find stored procedure 'spMissing'. (Source: ado.Recordset)\r\n");
  Procedure("spNull", Variant::Null(), {}, 0);
  EXPECT_EQ(application->ExecuteSP(20, "spNull", rsResult, asParms),
            "Application.GetResultParms:\r\nInvalid use of Null");
}

TEST_F(ProceduresTest, TheParameterListTypesItsValuesAndCollectsWhatItRefuses) {
  auto application = LoggedOn();
  std::shared_ptr<clsParmsForCDB> list;
  ASSERT_EQ(application->CreateParmsForCDB(list), "");
  ASSERT_NE(list, nullptr);
  list->AddInput(Variant::Null());
  list->AddInput(Variant(5));
  list->AddInput(Variant(std::int16_t{5}));
  list->AddInput(Variant(""));
  list->AddInput(Variant(std::string(300, 'y')));
  list->AddInput(Variant(std::uint8_t{1}));
  list->AddInput(Variant(automation::Date::FromParts(2024, 1, 2)));
  std::vector<Received> contents;
  for (const auto& entry : list->colParameters()) {
    const auto& parameter = entry.item;
    contents.push_back({parameter->Type(), parameter->Direction(), parameter->Size(), parameter->Value()});
  }
  EXPECT_EQ(contents,
            (std::vector<Received>{
                {ado::adInteger, ado::adParamInput, 0, Variant(5)},
                {ado::adSmallInt, ado::adParamInput, 0, Variant(std::int16_t{5})},
                {ado::adVarChar, ado::adParamInput, 0, Variant("")},
                {ado::adVarChar, ado::adParamInput, 300, Variant(std::string(300, 'y'))},
                {ado::adDate, ado::adParamInput, 0, Variant(automation::Date::FromParts(2024, 1, 2))},
            }));
  EXPECT_EQ(list->GetAndClearErrors(),
            "Could not add input parameter with varType 'Null'. Caused by parameter 0\r\n"
            "Could not add input parameter with varType 'Byte'. Caused by parameter 4");
  EXPECT_EQ(list->GetAndClearErrors(), "");
}

TEST_F(ProceduresTest, ACommandRunsWithTheParametersOfAList) {
  auto application = LoggedOn();
  std::shared_ptr<clsParmsForCDB> list;
  application->CreateParmsForCDB(list);
  list->AddInput(Variant("SAMPLE 3"));
  list->AddInput(Variant(10));
  EXPECT_EQ(application->ExecuteCmd(20, "SELECT Code FROM tblSample WHERE Name = ? AND Code < ?", false,
                                    rsResult, list),
            "");
  EXPECT_EQ(application->lRowCount(), 1);
  EXPECT_EQ(rsResult->Fields().Item("Code").Value(), Variant(3));

  Procedure("spCmd", Variant(8), {}, 0);
  EXPECT_EQ(application->ExecuteCmd(20, "spCmd", true, rsResult), "");
  EXPECT_EQ(application->lReturn(), 8);
  // A list cannot take the output values back: the procedure has run, the call says why it failed.
  EXPECT_EQ(application->ExecuteCmd(20, "spCmd", true, rsResult, list),
            "Error #438 Object doesn't support this property or method (Source: clsParmsForCDB)\r\n");
  EXPECT_EQ(application->lReturn(), 8);
  EXPECT_EQ(received.size(), 3u);
}

}  // namespace
}  // namespace KVNCommonDB::testing
