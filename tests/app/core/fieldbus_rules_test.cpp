// The fieldbus rules: the kinds' table, the menu command's refusals, the dialog's change test and
// request, and the production test address.
#include "app/core/fieldbus_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/prompter.h"
#include "automation/regional_settings.h"

namespace Mervane {
namespace {

// The point is the decimal separator throughout these tests, so "2.5" and "17.0" are well-formed
// numbers here and are still refused as addresses.
class FieldbusRulesTest : public ::testing::Test {
 protected:
  FieldbusRulesTest() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  // Ends the static override, so that tests running later do not inherit these separators.
  ~FieldbusRulesTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

// The lookup ignores case and trailing blanks but not leading ones: "TALNET " is found, " modbus"
// is not. A name without a match still yields a usable kind, with label "Address", range 0 to 0,
// no baud rates and both boxes disabled.
TEST_F(FieldbusRulesTest, EachKindHasItsLabelRangeBaudRatesAndBoxes) {
  using enum BoxState;
  struct Case {
    const char* sFieldbus;
    const char* sLabel;
    std::int32_t lMin;
    std::int32_t lMax;
    // These are texts to show, not numbers: "187500 (fixed)" and "Automatic" stand among them,
    // both with a disabled box.
    std::vector<std::string> asBaudrates;
    BoxState baudrate;
    BoxState parity;
    // The flag is all that tells "nobus" from an unknown name here, as their other values are the
    // same.
    bool bKnown;
  };
  for (const Case& c : {
           Case{"TALNET ", "Address", 1, 123, {"187500 (fixed)"}, kDisabled, kDisabled, true},
           Case{"Modbus",
                "Address",
                1,
                247,
                {"9600", "19200", "38400", "57600", "115200"},
                kEnabled,
                kEnabled,
                true},
           Case{"DeviceNet", "MAC-ID", 0, 63, {"125000", "250000", "500000"}, kEnabled, kHidden, true},
           Case{"EtherCAT  ", "Station alias", 0, 4095, {}, kHidden, kHidden, true},
           Case{"PROFIBUS-DP", "Address", 1, 126, {"Automatic"}, kDisabled, kDisabled, true},
           Case{"nobus", "Address", 0, 0, {}, kDisabled, kDisabled, true},
           Case{"", "Address", 0, 0, {}, kDisabled, kDisabled, false},
           Case{"CANopen", "Address", 0, 0, {}, kDisabled, kDisabled, false},
           Case{" modbus", "Address", 0, 0, {}, kDisabled, kDisabled, false},
       }) {
    const FieldbusKind& kind = FieldbusKindOf(c.sFieldbus);
    // Both sides are C strings, so EXPECT_STREQ compares the characters where EXPECT_EQ would
    // compare pointers.
    EXPECT_STREQ(kind.sAddressLabel, c.sLabel) << c.sFieldbus;
    EXPECT_EQ(kind.lMinAddress, c.lMin) << c.sFieldbus;
    EXPECT_EQ(kind.lMaxAddress, c.lMax) << c.sFieldbus;
    // Copying into a vector of strings makes the comparison cover text, number and order of the
    // rates.
    EXPECT_EQ(std::vector<std::string>(kind.asBaudrates.begin(), kind.asBaudrates.end()), c.asBaudrates)
        << c.sFieldbus;
    EXPECT_EQ(kind.baudrateBox, c.baudrate) << c.sFieldbus;
    EXPECT_EQ(kind.parityBox, c.parity) << c.sFieldbus;
    EXPECT_EQ(IsKnownFieldbus(kind), c.bKnown) << c.sFieldbus;
  }
}

// The checks have an order. The "_DEMO" serial number is answered first, since its device type is
// empty and it would otherwise be told to read data. Then come missing data, a blank fieldbus, no
// fieldbus and TALNET.
TEST_F(FieldbusRulesTest, TheMenuCommandRefusesUnreadDataAndFieldbusesItCannotChange) {
  struct Case {
    const char* sSerialNr;
    const char* sDeviceType;
    const char* sFieldbus;
    // An empty text lets the command go on. That holds for "CANopen" too, although the kinds'
    // table does not know it.
    const char* sRefusal;
  };
  for (const Case& c : {
           Case{"", "DMFC", "Modbus", "Please read instrument data first."},
           Case{"SN1", "", "Modbus", "Please read instrument data first."},
           Case{
               "SN1", "DMFC", "  ",
               "Fieldbus could not be determined for the connected instrument. The instrument may not have a "
               "fieldbus connection or it is older TALNET instrument.\r\nThe fieldbus address cannot be "
               "changed "
               "for the connected instrument."},
           Case{"SN1", "DMFC", "NoBus ", "There is no fieldbus present on the connected instrument."},
           Case{"SN1", "DMFC", "TALNET",
                "The fieldbus address of TALNET devices cannot be changed by Mervane.\r\n"
                "Please use Dexlink to change the TALNET address of this instrument."},
           Case{"SN1", "DMFC", "Modbus", ""},
           Case{"SN1", "DMFC", "CANopen", ""},
           Case{"_DEMO", "", "",
                "The demonstration instrument has no fieldbus connection: there are no fieldbus settings to "
                "change."},
       }) {
    // The program's name is passed in because the TALNET refusal contains it.
    EXPECT_EQ(FieldbusRefusal(c.sSerialNr, c.sDeviceType, c.sFieldbus, "Mervane"), c.sRefusal) << c.sFieldbus;
  }
}

TEST_F(FieldbusRulesTest, AChangeIsAskedWhenTheRequestDiffersFromTheInstrument) {
  // Address 3, baud rate 19200 and parity 2 are what the instrument holds; each row below alters
  // at most one of them.
  const FieldbusSettings present{3, 19200, 2};
  struct Case {
    const char* sName;
    FieldbusRequest request;
    bool bChanged;
  };
  // In a request, -1 stands for a setting whose box is disabled, so it is skipped and not
  // compared: -1 against 19200 asks for no change, 9600 against 19200 does.
  for (const Case& c : {
           Case{"all as held", {"", 3, 19200, 2}, false},
           Case{"address", {"", 4, 19200, 2}, true},
           Case{"baud rate", {"", 3, 9600, 2}, true},
           Case{"disabled baud rate", {"", 3, -1, 2}, false},
           Case{"parity", {"", 3, 19200, 0}, true},
           Case{"disabled parity", {"", 3, 19200, -1}, false},
       }) {
    EXPECT_EQ(FieldbusChangeAsked(present, c.request), c.bChanged) << c.sName;
  }
}

// The note after a declined change names what the question asked to change: every setting the
// boxes of the instrument's fieldbus can change, the address by the word its window labels it with.
TEST_F(FieldbusRulesTest, TheNoteOfADeclinedChangeNamesWhatTheQuestionAskedToChange) {
  // The boxes hold the address text, then the baud rate's enabled flag and text, then the parity's
  // enabled flag and selected index.
  struct Case {
    const char* sFieldbus;
    FieldbusBoxes boxes;
    const char* sNote;
  };
  // The enabled flags decide what is named, not the contents: the PROFIBUS-DP row holds
  // "Automatic" and parity 2 in disabled boxes, and its note names the address alone. Inside the
  // sentence "Station alias" becomes "station alias", while "MAC-ID" keeps its capitals.
  for (const Case& c : {
           Case{"Modbus",
                {"4", true, "19200", true, 2},
                "The fieldbus address, baudrate and/or parity is not changed."},
           Case{"Modbus",
                {"4", true, "19200", false, -1},
                "The fieldbus address and/or baudrate is not changed."},
           Case{"DeviceNet",
                {"4", true, "125000", false, -1},
                "The fieldbus MAC-ID and/or baudrate is not changed."},
           Case{"EtherCAT", {"4", false, "", false, -1}, "The fieldbus station alias is not changed."},
           Case{"PROFIBUS-DP", {"4", false, "Automatic", false, 2}, "The fieldbus address is not changed."},
       }) {
    // The trace adds the expected note to a failure, since two rows share the name "Modbus".
    SCOPED_TRACE(c.sNote);
    EXPECT_EQ(FieldbusNotChangedNote(FieldbusKindOf(c.sFieldbus), c.boxes), c.sNote);
  }
}

// The address box takes a whole number in digits: nothing is rounded, no exponent is worked out,
// and an empty box asks for no address the user did not give; every refusal names the range.
TEST_F(FieldbusRulesTest, TheRequestChecksAddressBaudRateAndParity) {
  // Modbus has both boxes enabled and a range that starts at 1, so the rows can test 0 and 248 as
  // the first addresses outside either end.
  const FieldbusKind& modbus = FieldbusKindOf("Modbus");
  const std::string sRange = "Address must be a whole number from 1 to 247.";
  const std::string sBadBaudrate =
      "Invalid fieldbus baudrate entered. The fieldbus settings will not be changed.";
  // The request's members are the message, address, baud rate and parity; an empty message marks
  // an accepted request.
  struct Case {
    const char* sName;
    FieldbusBoxes boxes;
    FieldbusRequest request;
  };
  // "1e1" would be 10 and "17.0" would be 17, both inside the range, so these rows fail on form
  // alone, whereas "007" is plain digits and gives 7. A missing selection is treated differently
  // in the two other boxes: an enabled baud rate box without one refuses the whole request, while
  // parity without one becomes -1 and leaves the parity out of the change.
  for (const Case& c : {
           Case{"all boxes", {"5", true, "38400", true, 1}, {"", 5, 38400, 1}},
           Case{"blanks around the address", {" 3 ", true, "19200", true, 2}, {"", 3, 19200, 2}},
           Case{"address 1", {"1", true, "38400", true, 1}, {"", 1, 38400, 1}},
           Case{"address 247", {"247", true, "38400", true, 1}, {"", 247, 38400, 1}},
           Case{"address 17.0", {"17.0", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address 1e1", {"1e1", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address 1d1", {"1d1", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address .5e1", {".5e1", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address +5", {"+5", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address 007", {"007", true, "38400", true, 1}, {"", 7, 38400, 1}},
           Case{"address 0", {"0", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address 248", {"248", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address 2.5", {"2.5", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address 246.5", {"246.5", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address 1 7", {"1 7", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"address abc", {"abc", true, "38400", true, 1}, {sRange, 0, -1, -1}},
           Case{"empty address", {"", true, "9600", true, 0}, {sRange, 0, -1, -1}},
           Case{"baud rate without selection", {"5", true, "", true, 1}, {sBadBaudrate, 5, -1, -1}},
           Case{"parity not read", {"5", true, "38400", false, -1}, {"", 5, 38400, -1}},
           Case{"parity without selection", {"5", true, "38400", true, -1}, {"", 5, 38400, -1}},
       }) {
    const FieldbusRequest request = FieldbusRequestOf(modbus, c.boxes);
    EXPECT_EQ(request.sMessage, c.request.sMessage) << c.sName;
    // For a refused request only the message counts, so the numbers in those rows are not
    // compared.
    if (!c.request.sMessage.empty()) continue;
    EXPECT_EQ(request.lAddress, c.request.lAddress) << c.sName;
    EXPECT_EQ(request.lBaudrate, c.request.lBaudrate) << c.sName;
    EXPECT_EQ(request.lParity, c.request.lParity) << c.sName;
  }
  // The empty baud rate text is accepted here because its box is not enabled; the same text in an
  // enabled box was refused above. 4095 is the last address of the range.
  const FieldbusRequest etherCat =
      FieldbusRequestOf(FieldbusKindOf("EtherCAT"), {"4095", false, "", false, -1});
  EXPECT_EQ(etherCat.sMessage, "");
  EXPECT_EQ(etherCat.lAddress, 4095);
  EXPECT_EQ(etherCat.lBaudrate, -1);
  // 64 is one above the range, and the message takes its label and limits from the kind it was
  // given.
  EXPECT_EQ(FieldbusRequestOf(FieldbusKindOf("DeviceNet"), {"64", true, "125000", false, -1}).sMessage,
            "MAC-ID must be a whole number from 0 to 63.");
}

// The question before a change names only the settings whose boxes are enabled.
TEST_F(FieldbusRulesTest, TheChangeNamesOnlyWhatTheBoxesCanChange) {
  struct Case {
    bool bBaudrate;
    bool bParity;
    const char* sWords;
  };
  // All four combinations are covered. The address is in each of them, and a comma appears only
  // when three settings are listed.
  for (const Case& c :
       {Case{true, true, "address, baudrate and/or parity"}, Case{true, false, "address and/or baudrate"},
        Case{false, true, "address and/or parity"}, Case{false, false, "address"}}) {
    // The kind stays Modbus in every row, which shows that the words follow the boxes' flags and
    // not the kind's own table entry.
    EXPECT_EQ(FieldbusChangeWords(FieldbusKindOf("Modbus"), {"5", c.bBaudrate, "9600", c.bParity, 0}),
              c.sWords)
        << c.bBaudrate << c.bParity;
  }
}

// The message and the technical text are independent. With neither, the status is "Ready" and
// there is nothing to show. A message alone is an exclamation. Technical text makes the report
// critical and follows the message, or a general sentence when there is no message.
TEST_F(FieldbusRulesTest, TheDialogReportsItsMessageOrAnUnexpectedErrorWithTheTechnicalText) {
  struct Case {
    const char* sMessage;
    const char* sError;
    // The status keeps the short form: with both texts given it is "Unable." alone, and the
    // technical part goes only into the message.
    Report report;
  };
  for (const Case& c : {
           Case{"", "", {"Ready", "", 0}},
           Case{"Out of range.", "", {"Out of range.", "Out of range.", automation::msgbox::kExclamation}},
           Case{"",
                "Err: 5",
                {"Error",
                 "An error occured (of course unexpectedly).\r\n\r\nTechnical error message:\r\nErr: 5",
                 automation::msgbox::kCritical}},
           Case{"Unable.",
                "Err: 5",
                {"Unable.", "Unable.\r\n\r\nTechnical error message:\r\nErr: 5",
                 automation::msgbox::kCritical}},
       }) {
    const Report report = FieldbusDialogReport(c.sMessage, c.sError);
    EXPECT_EQ(report.sStatus, c.report.sStatus) << c.sMessage << c.sError;
    EXPECT_EQ(report.sMessage, c.report.sMessage) << c.sMessage << c.sError;
    EXPECT_EQ(report.lStyle, c.report.lStyle) << c.sMessage << c.sError;
  }
}

// A whole-number box takes digits and nothing else, however a number reader would read the rest.
TEST_F(FieldbusRulesTest, AWholeNumberIsWrittenInDigitsOnly) {
  // An empty optional means that the text is refused, which keeps a refusal apart from a typed 0.
  struct Case {
    const char* sText;
    std::optional<std::int32_t> lNumber;
  };
  // 2147483647 is the largest 32-bit value; one more is refused instead of wrapping round, and so
  // is a text of twenty digits. Spaces at either end are dropped, but a tab is not, so "3\t" is
  // refused. Leading zeros do not make a number octal.
  for (const Case& c : {Case{"4", 4},
                        Case{"0", 0},
                        Case{" 17 ", 17},
                        Case{"4095", 4095},
                        Case{"007", 7},
                        Case{"2147483647", 2147483647},
                        Case{"2147483648", std::nullopt},
                        Case{"99999999999999999999", std::nullopt},
                        Case{"", std::nullopt},
                        Case{"  ", std::nullopt},
                        Case{"abc", std::nullopt},
                        Case{"2.5", std::nullopt},
                        Case{"17.0", std::nullopt},
                        Case{"1 7", std::nullopt},
                        Case{"-3", std::nullopt},
                        Case{"+3", std::nullopt},
                        Case{"1e1", std::nullopt},
                        Case{"1d1", std::nullopt},
                        Case{".5e1", std::nullopt},
                        Case{"1e3", std::nullopt},
                        Case{"&H10", std::nullopt},
                        Case{"3\t", std::nullopt}}) {
    EXPECT_EQ(TypedWholeNumber(c.sText), c.lNumber) << c.sText;
  }
}

// The fieldbus is judged before the address: a blank fieldbus gets its own refusal with or without
// an address, and "NoBus" is refused for address 0 although its table range is 0 to 0.
TEST_F(FieldbusRulesTest, AProductionTestNeedsAFieldbusAndAnAddressInItsRange) {
  const std::string sNone =
      "Fieldbus could not be determined for the connected instrument. The instrument may not have a "
      "fieldbus connection or it is older TALNET instrument.\r\nThe fieldbus address cannot be changed for "
      "the connected instrument.";
  struct Case {
    const char* sFieldbus;
    // Empty stands for a box without a whole number, and it gets the same message as an address
    // out of range.
    std::optional<std::int32_t> lAddress;
    std::string sRefusal;
  };
  // Address 126 shows that the limits belong to the kind: it passes for Modbus and PROFIBUS-DP and
  // fails for DeviceNet, which ends at 63. "CANopen", unknown to the kinds' table, is held to 0 to
  // 4095 here.
  for (const Case& c : {
           Case{"Modbus", std::nullopt, "Address must be a whole number from 1 to 247."},
           Case{"DeviceNet", std::nullopt, "MAC-ID must be a whole number from 0 to 63."},
           Case{"CANopen", std::nullopt, "Address must be a whole number from 0 to 4095."},
           Case{"CANopen", 4096, "Address must be a whole number from 0 to 4095."},
           Case{"", std::nullopt, sNone},
           Case{"Modbus", 300, "Address must be a whole number from 1 to 247."},
           Case{"Modbus", 0, "Address must be a whole number from 1 to 247."},
           Case{"Modbus", 126, ""},
           Case{"PROFIBUS-DP", 126, ""},
           Case{"DeviceNet", 126, "MAC-ID must be a whole number from 0 to 63."},
           Case{"EtherCAT", 4095, ""},
           Case{"CANopen", 4095, ""},
           Case{"", 3, sNone},
           Case{"  ", 3, sNone},
           Case{"NoBus", 0, "There is no fieldbus present on the connected instrument."},
       }) {
    // An optional cannot be streamed, so an empty one is printed as -1, a value that no row uses
    // as an address.
    EXPECT_EQ(ProductionTestRefusal(c.sFieldbus, c.lAddress), c.sRefusal)
        << c.sFieldbus << " " << c.lAddress.value_or(-1);
  }
}

// The line of a refused "Write" stands until the box holds an address in the range it named; a
// warning that is not such a refusal (no fieldbus, the engine's own) names no range.
TEST_F(FieldbusRulesTest, AProductionTestRefusalNamesTheRangeItsAddressMustLieIn) {
  struct Case {
    const char* sWarning;
    const char* sFieldbus;
    std::optional<std::pair<std::int32_t, std::int32_t>> range;
  };
  // The warning must be the one this very fieldbus would give. The text with 0 to 4095 yields a
  // range for CANopen but none for Modbus, whose limits are 1 and 247. "nobus" yields none even
  // for a text that fits its 0 to 0.
  for (const Case& c : {
           Case{"Address must be a whole number from 1 to 247.", "Modbus", std::pair{1, 247}},
           Case{"MAC-ID must be a whole number from 0 to 63.", "DeviceNet", std::pair{0, 63}},
           Case{"Address must be a whole number from 0 to 4095.", "CANopen", std::pair{0, 4095}},
           Case{"Address must be a whole number from 0 to 4095.", "Modbus", std::nullopt},
           Case{"", "Modbus", std::nullopt},
           Case{"Unable to change instrument fieldbus address.", "Modbus", std::nullopt},
           Case{"There is no fieldbus present on the connected instrument.", "nobus", std::nullopt},
           Case{"Address must be a whole number from 0 to 0.", "nobus", std::nullopt},
       }) {
    const std::optional<AddressRange> range = ProductionTestRefusedRange(c.sWarning, c.sFieldbus);
    // A mismatch ends the test here, because the comparison below reads both optionals and needs
    // them to agree.
    ASSERT_EQ(range.has_value(), c.range.has_value()) << c.sWarning << " " << c.sFieldbus;
    if (range) {
      EXPECT_EQ(std::pair(range->lMin, range->lMax), *c.range) << c.sWarning << " " << c.sFieldbus;
    }
  }
}

}  // namespace
}  // namespace Mervane
