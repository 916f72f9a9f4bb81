/*
 * Drives one simulated instrument through its two sides and checks that they agree. The bus side
 * sends Read and Write telegram items addressed by process, parameter and wire class, and gets
 * status codes back. The test side uses SetValue and GetValue by name or number, and throws on bad
 * input. Bus writes can be refused by the safe-state word in "Initreset", so tests that write
 * guarded parameters over the bus write that word first. Time passes only through LetTimePass,
 * which keeps the boot tests free of real waiting.
 */
#include "tools/instrument-sim/instrument.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/instrument-sim/instrument_layout.h"
#include "tools/instrument-sim/node_status.h"

namespace instrument_sim {
namespace {

// Builds one bus item; reads leave the value empty, writes pass the raw bytes with the high byte
// first.
TelegramItem Item(std::uint8_t bytProc, std::uint8_t bytParm, WireClass wireClass, Bytes value = {}) {
  TelegramItem item;
  item.bytProc = bytProc;
  item.bytParm = bytParm;
  item.wireClass = wireClass;
  item.abyValue = std::move(value);
  return item;
}

TEST(Instrument, NamesAndNumbersReachOneValueWithoutCase) {
  Instrument node(3, false);
  node.SetValue("initreset", std::int64_t{64});
  EXPECT_EQ(node.GetValue("InitReset"), ParameterValue{std::int64_t{64}});
  // 7 is the parameter number of "Initreset", so name and number must reach the same stored value.
  EXPECT_EQ(node.GetValue(7), ParameterValue{std::int64_t{64}});
  node.SetValue("SensorName", std::string("Sensor X"));
  // "SensorName" and "FluidName" are two names for one value, so a write through one shows up in
  // the other.
  EXPECT_EQ(node.GetValue("FluidName"), ParameterValue{std::string("Sensor X")});
  EXPECT_THROW(node.SetValue("NoSuchName", std::int64_t{1}), std::invalid_argument);
  EXPECT_THROW(node.GetValue(26), std::invalid_argument);
  // A char parameter holds one byte, so 255 is the largest value; 256 is refused and not cut down
  // to 0.
  EXPECT_THROW(node.SetValue("ControlMode", std::int64_t{256}), std::invalid_argument);
  EXPECT_THROW(node.SetValue("Capacity", std::string("text")), std::invalid_argument);
}

TEST(Instrument, IntValuesReadBackSigned) {
  Instrument node(3, false);
  node.SetValue("Setpoint", std::int64_t{40000});
  // An int is 16 bits on the wire and reads back in two's complement: 40000 - 65536 = -25536.
  EXPECT_EQ(node.GetValue("Setpoint"), ParameterValue{std::int64_t{-25536}});
}

TEST(Instrument, AliasesOfOtherTypeKeepTheirOwnValue) {
  // "AnalogOut1ZS" (int) and "CapUnitType" (char) share process 1 parameter 29 but not its type bits.
  Instrument node(3, false);
  node.SetValue("AnalogOut1ZS", std::int64_t{-5});
  node.SetValue("CapUnitType", std::int64_t{2});
  EXPECT_EQ(node.GetValue("AnalogOut1ZS"), ParameterValue{std::int64_t{-5}});
  EXPECT_EQ(node.GetValue("CapUnitType"), ParameterValue{std::int64_t{2}});
}

// The safe-state word written over the bus.
TelegramItem InitReset(std::uint8_t bytWord) { return Item(0, 10, WireClass::kChar, {bytWord}); }

TEST(Instrument, NineFluidsetsOneActive) {
  Instrument node(3, false);
  // The braces name a fluidset and a table row; -1 stands for an index that is not given.
  node.SetValue("Capacity", 100.0, {0, -1});
  // Without this word the write to "FluidNr" below could be answered with kStatusLocked.
  ASSERT_EQ(node.Write(InitReset(kSafeState)), kStatusOk);
  EXPECT_EQ(node.Write(Item(1, 16, WireClass::kChar, {2})), kStatusOk);  // "FluidNr"
  EXPECT_EQ(node.ActiveFluidset(), 2);
  // With no fluidset given, the value goes to the active one, here 2; the 100.0 in fluidset 0 must
  // survive.
  node.SetValue("Capacity", 50.0);
  EXPECT_EQ(node.GetValue("Capacity", {2, -1}), ParameterValue{50.0});
  EXPECT_EQ(node.GetValue("Capacity", {0, -1}), ParameterValue{100.0});
  EXPECT_EQ(node.GetValue("FluidName", {0, -1}), ParameterValue{std::string("N2")});
  EXPECT_EQ(node.GetValue("FluidName"), ParameterValue{std::string()});
  // Values outside the fluidsets stay one per node.
  node.SetValue("UserTag", std::string("tag"));
  EXPECT_EQ(node.Write(Item(1, 16, WireClass::kChar, {0})), kStatusOk);
  EXPECT_EQ(node.GetValue("UserTag"), ParameterValue{std::string("tag")});
  // Nine fluidsets are numbered 0 to 8, so 9 is the first number out of range. The refused write
  // must leave both the active fluidset and "FluidNr" at 0.
  EXPECT_EQ(node.Write(Item(1, 16, WireClass::kChar, {9})), kStatusInvalidValue);
  EXPECT_EQ(node.ActiveFluidset(), 0);
  EXPECT_EQ(node.GetValue("FluidNr"), ParameterValue{std::int64_t{0}});
}

TEST(Instrument, IndexParametersSelectTableRows) {
  Instrument node(3, false);
  // Row 2 gets its own value first, so that the bus write to row 3 can be seen not to touch it.
  node.SetValue("LookX", 0.25, {-1, 2});
  EXPECT_EQ(node.Write(Item(33, 26, WireClass::kChar, {3})), kStatusOk);  // "LookI" := 3
  EXPECT_EQ(node.Write(Item(33, 27, WireClass::kFourByte, {0x3F, 0xC0, 0x00, 0x00})),
            kStatusOk);  // "LookX" := 1.5
  EXPECT_EQ(node.GetValue("LookX", {-1, 3}), ParameterValue{1.5});
  EXPECT_EQ(node.GetValue("LookX", {-1, 2}), ParameterValue{0.25});
  // The read carries no row of its own: it answers for the row that "LookI" selected, and 1.5
  // comes back as the IEEE 754 bytes 3F C0 00 00.
  EXPECT_EQ(node.Read(Item(33, 27, WireClass::kFourByte)).value.abyValue, (Bytes{0x3F, 0xC0, 0x00, 0x00}));
  // Row 21 would follow a full curve of 21 points; the node has no such row.
  EXPECT_EQ(node.Write(Item(33, 26, WireClass::kChar, {21})), kStatusInvalidValue);
  // The refused 21 must not move the selection, or the next access to "LookX" would hit another
  // row.
  EXPECT_EQ(node.GetValue("LookI"), ParameterValue{std::int64_t{3}});
}

TEST(Instrument, CapacityUnitTypeNameSelectsByName) {
  Instrument node(3, false);
  Bytes name{'N', 'o', 'r', 'm', 'a', 'l', ' ', 'V', 'o', 'l',
             'u', 'm', 'e', ' ', 'F', 'l', 'o', 'w', ' ', ' '};
  // The name is padded with blanks to 20 characters, and the node must still match it to type 2.
  EXPECT_EQ(node.Write(Item(1, 30, WireClass::kString, name)), kStatusOk);
  EXPECT_EQ(node.GetValue("CapUnitType"), ParameterValue{std::int64_t{2}});
  // The expected value passes through float because the node holds it in single precision; the
  // double 1.01325 would not compare equal.
  EXPECT_EQ(node.GetValue("CapUnitTypePressure"), ParameterValue{static_cast<double>(1.01325f)});
  // "None" matches no type, yet the write is answered with OK and the selection stays at 2.
  EXPECT_EQ(node.Write(Item(1, 30, WireClass::kString, {'N', 'o', 'n', 'e'})), kStatusOk);
  EXPECT_EQ(node.GetValue("CapUnitType"), ParameterValue{std::int64_t{2}});
  EXPECT_EQ(node.Write(Item(1, 29, WireClass::kChar, {7})), kStatusInvalidValue);  // the list has 7 types
}

// Its capacities stand for the same flows in a new capacity unit: nitrogen at 80 ln/h with its
// range 20.33 to 83.94 ln/h, through the densities the node holds for its capacity unit types
// (normal 1.2505, standard 1.1649 kg/m3). A unit the node cannot convert leaves the numbers.
TEST(Instrument, ANewCapacityUnitExpressesTheCapacitiesInIt) {
  // Cubic metres per second for one ln/h: a litre is 1e-3 m3 and an hour 3600 s. The sccm factor
  // builds on it: times 1.2505 gives mass flow, divided by 1.1649 gives standard volume, and
  // divided by 1e-6 / 60 gives cm3 per minute. That is about 17.89, so 80 ln/h becomes about 1431
  // sccm.
  constexpr double kNormalM3PerUnit = 1e-3 / 3600;  // ln/h
  const struct {
    const char* sUnit;
    double dFactor;
  } cases[] = {
      {"ln/min", 1 / 60.0},
      {"LN/MIN", 1 / 60.0},
      {"m3n/h", 1e-3},
      {"kg/h", 1e-3 * 1.2505},
      {"sccm", kNormalM3PerUnit * 1.2505 / 1.1649 / (1e-6 / 60)},
      {"bar(a)", 1},
      {"furlong/s", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sUnit);
    Instrument node(3, false);
    const std::string sUnit(c.sUnit);
    ASSERT_EQ(node.Write(Item(1, 31, WireClass::kString, Bytes(sUnit.begin(), sUnit.end()))), kStatusOk);
    // The unit name is stored as written even when no conversion exists, as for "furlong/s", where
    // the factor is 1.
    EXPECT_EQ(node.GetValue("CapUnitName"), ParameterValue{sUnit});
    const std::pair<const char*, double> capacities[] = {
        {"Capacity", 80}, {"CapacityMinimum", 20.32939}, {"CapacityMaximum", 83.94125}};
    for (const auto& [sName, dBefore] : capacities) {
      const double dAfter = std::get<double>(node.GetValue(sName));
      // The tolerance scales with the expected value, because the results range from about 0.02 in
      // kg/h to about 1500 in sccm.
      EXPECT_NEAR(dAfter, dBefore * c.dFactor, dBefore * c.dFactor * 1e-6) << sName;
    }
  }
}

TEST(Instrument, TheSafeStateWordGuardsActivationAndTheCertificateGroup) {
  const TelegramItem activate = Item(1, 16, WireClass::kChar, {4});                           // "FluidNr"
  const TelegramItem capacity = Item(1, 13, WireClass::kFourByte, {0x42, 0x48, 0x00, 0x00});  // 50.0
  const TelegramItem formula = Item(113, 17, WireClass::kInt, {0x80, 0x00});  // "FormulaType", protected
  const TelegramItem controlMode = Item(1, 4, WireClass::kChar, {4});         // "ControlMode"
  struct Case {
    int iWord;
    std::uint8_t bytActivate, bytFormula;
  };
  const Case cases[] = {
      {0, kStatusLocked, kStatusLocked},
      {kSafeState, kStatusOk, kStatusLocked},
      {kProtectedGroupOpen, kStatusOk, kStatusOk},
      {kProtectedGroupClosed, kStatusLocked, kStatusLocked},
  };
  // Each word starts from a fresh node, so an activation or formula type accepted under one word
  // cannot leak into the next case.
  for (const Case& c : cases) {
    Instrument node(3, false);
    ASSERT_EQ(node.Write(InitReset(static_cast<std::uint8_t>(c.iWord))), kStatusOk);
    EXPECT_EQ(node.Write(activate), c.bytActivate) << c.iWord;
    // A locked activation must leave fluidset 0 active, not merely answer with an error.
    EXPECT_EQ(node.ActiveFluidset(), c.bytActivate == kStatusOk ? 4 : 0) << c.iWord;
    EXPECT_EQ(node.Write(formula), c.bytFormula) << c.iWord;
    // Capacity and control mode are not guarded: they are accepted under each of the four words,
    // including those that lock the other two writes.
    EXPECT_EQ(node.Write(capacity), kStatusOk) << c.iWord;
    EXPECT_EQ(node.Write(controlMode), kStatusOk) << c.iWord;
    EXPECT_EQ(node.GetValue("Initreset"), ParameterValue{std::int64_t{c.iWord}}) << "kept as written";
  }
  // The test side sets values whatever the word holds.
  Instrument node(3, false);
  node.SetValue("FluidNr", std::int64_t{5});
  node.SetValue("FormulaType", std::int64_t{3});
  // Activating fluidset 5 first makes the unindexed "FormulaType" land there, which the explicit
  // index confirms.
  EXPECT_EQ(node.GetValue("FormulaType", {5, -1}), ParameterValue{std::int64_t{3}});
}

// Powered up again, a node answers 73 on the bus while it boots, and once its boot time has passed,
// in one step or several, its normal operating state, whatever was written meanwhile.
TEST(Instrument, PoweredUpAgainItAnswers73UntilItHasBooted) {
  using std::chrono::seconds;
  struct Case {
    const char* sWhat;
    std::vector<seconds> passed;
    std::optional<std::uint8_t> bytWrittenMeanwhile;
    std::int64_t lAnswered;
  };
  const Case cases[] = {
      {"no time passed", {}, std::nullopt, kProtectedGroupOpen},
      {"less than its boot time", {seconds(4)}, std::nullopt, kProtectedGroupOpen},
      {"its boot time in one step", {seconds(5)}, std::nullopt, kNormalOperation},
      {"its boot time in two steps", {seconds(3), seconds(3)}, std::nullopt, kNormalOperation},
      {"82 written while it boots", {seconds(1)}, kProtectedGroupClosed, kProtectedGroupClosed},
      {"82 written, then booted", {seconds(1), seconds(4)}, kProtectedGroupClosed, kNormalOperation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    Instrument node(3, false);
    node.PowerUpAgain(seconds(5));
    if (c.bytWrittenMeanwhile) {
      // The write has to come before the time passes: 82 then shows while the node boots, and the
      // end of the boot replaces it with the normal state.
      ASSERT_EQ(node.Write(InitReset(*c.bytWrittenMeanwhile)), kStatusOk);
    }
    // The steps add up: 3 s and 3 s pass the 5 s boot time just as a single 5 s step does.
    for (const seconds passed : c.passed) node.LetTimePass(passed);
    EXPECT_EQ(node.Read(Item(0, 10, WireClass::kChar)).value.abyValue,
              Bytes{static_cast<std::uint8_t>(c.lAnswered)});
  }
}

// Powered up again, a node's controller runs as the instrument powers it up: in the mode it was set
// to before the host wrote another, its valve output no longer held at 0.
TEST(Instrument, PoweredUpAgainItsControllerRunsInTheModeItPowersUpIn) {
  struct Case {
    const char* sWhat;
    std::optional<std::int64_t> lModeSet;
    std::int64_t lModeAfter;
  };
  const Case cases[] = {
      {"a fresh node", std::nullopt, 0},
      {"set to analog input", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    Instrument node(3, false);
    // SetValue also sets the mode the node powers up in, while the bus write below changes only
    // the current mode. So a node set to 1 and then switched to 4 by the host comes back in 1, and
    // a fresh node in 0.
    if (c.lModeSet) node.SetValue("ControlMode", *c.lModeSet);
    ASSERT_EQ(node.Write(Item(1, 4, WireClass::kChar, {4})), kStatusOk);                 // "ControlMode" 4
    ASSERT_EQ(node.Write(Item(114, 1, WireClass::kFourByte, {0, 0, 0, 0})), kStatusOk);  // "ValveOut" 0
    node.PowerUpAgain(std::chrono::seconds(5));
    // No time has passed since the power-up: mode and valve output are back at once and do not
    // wait for the boot to end.
    EXPECT_EQ(node.GetValue("ControlMode"), ParameterValue{c.lModeAfter});
    EXPECT_EQ(node.GetValue("ValveOut"), ParameterValue{kValveOutReleased});
  }
}

TEST(Instrument, QueuedValuesAnswerOneReadEachAndTheLastStays) {
  Instrument node(3, false);
  const TelegramItem controlMode = Item(1, 4, WireClass::kChar);
  // 12 is the number of "ControlMode". Only bus reads use up the queue: the reads give 9, 4 and 4
  // again, while GetValue shows the last value read and takes nothing.
  node.QueueReadValues(12, {std::int64_t{9}, std::int64_t{4}});
  EXPECT_EQ(node.GetValue("ControlMode"), ParameterValue{std::int64_t{0}}) << "nothing read yet";
  for (const std::uint8_t bytExpected : {9, 4, 4}) {
    EXPECT_EQ(node.Read(controlMode).value.abyValue, Bytes{bytExpected});
  }
  EXPECT_EQ(node.GetValue("ControlMode"), ParameterValue{std::int64_t{4}});
  // Queued values are checked against the parameter's type when they are queued, not when they are
  // read.
  EXPECT_THROW(node.QueueReadValues(12, {std::string("busy")}), std::invalid_argument);
}

// The valve maximum the instrument calculates for a fluidset (unnamed in the parameter table).
constexpr std::int32_t kValveMaxNr = 358;

// The formula type written over the bus between the safe-state words that open and close the
// certificate group; the answers of the three writes.
std::array<std::uint8_t, 3> WriteFormulaType(Instrument& node, std::uint16_t uFormulaType,
                                             std::uint8_t bytWord = kProtectedGroupOpen) {
  // High byte first: 0x800B goes out as 80 0B.
  const Bytes value{static_cast<std::uint8_t>(uFormulaType >> 8),
                    static_cast<std::uint8_t>(uFormulaType & 0xFF)};
  // The elements of a braced list are evaluated from left to right, so the group is opened,
  // written and closed in this order. The same calls as arguments of an ordinary function would
  // have no fixed order.
  return {node.Write(InitReset(bytWord)), node.Write(Item(113, 17, WireClass::kInt, value)),
          node.Write(InitReset(kProtectedGroupClosed))};
}

// The flag is the top bit of the formula type, and the conversion runs only when a bus write
// changes it from clear to set. 11 to 0x800B converts; 0x800B written over itself does not, nor
// does 0x000B, which clears the bit. Before values with the flag are given as signed 16-bit
// numbers: 0x800B - 0x10000 = -32757.
TEST(Instrument, SwitchingAFluidsetsOwnConversionOnAgainPlaysTheConversionInThatFluidset) {
  struct Case {
    const char* sWhat;
    std::int64_t lFormulaTypeBefore;
    std::uint16_t uWritten;
    std::uint8_t bytWord;
    bool bConverts;
  };
  const Case cases[] = {
      {"flag set again", 11, 0x800B, kProtectedGroupOpen, true},
      {"flag set on another formula type", 3, 0x8013, kProtectedGroupOpen, true},
      {"flag already set", 0x800B - 0x10000, 0x800B, kProtectedGroupOpen, false},
      {"flag written clear", 0x800B - 0x10000, 0x000B, kProtectedGroupOpen, false},
      {"write refused by the safe-state word", 11, 0x800B, kSafeState, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    Instrument node(3, false);
    // Makes fluidset 3 the active one, so that the conversion has to land there and not in
    // fluidset 0.
    node.SetValue("FluidNr", std::int64_t{3});
    node.SetValue("FormulaType", c.lFormulaTypeBefore);
    // A value in a fluidset that is not active, to show at the end that the conversion left it
    // alone.
    node.SetValue("Capacity", 50.0, {5, -1});
    // Pairs of parameter number and value to be stored when the conversion runs; 248 is
    // "CapacityMaximum", 21 "Capacity" and 61 "AlarmReg1".
    node.SetOwnConversion(
        {{{247, 0.25}, {248, 80.0}, {21, 40.0}, {kValveMaxNr, 70.0}, {61, std::string("A1")}}});
    WriteFormulaType(node, c.uWritten, c.bytWord);
    // The setup through SetValue must not be recorded as a conversion, even where it stores a
    // formula type with the flag set.
    EXPECT_EQ(node.ConvertedFluidsets(), c.bConverts ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_EQ(node.GetValue("CapacityMaximum", {3, -1}), ParameterValue{c.bConverts ? 80.0 : 100.0});
    EXPECT_EQ(node.GetValue(kValveMaxNr, {3, -1}), ParameterValue{c.bConverts ? 70.0 : 0.0});
    EXPECT_EQ(node.GetValue(kValveMaxNr, {5, -1}), ParameterValue{0.0}) << "a limit of that fluidset alone";
    EXPECT_EQ(node.GetValue("Capacity", {3, -1}), ParameterValue{c.bConverts ? 40.0 : 100.0});
    // Read without a fluidset index. Eight zero bytes differ from an empty string, so the expected
    // value needs the constructor with a count.
    EXPECT_EQ(node.GetValue("AlarmReg1"),
              ParameterValue{c.bConverts ? std::string("A1") : std::string(8, '\0')});
    EXPECT_EQ(node.GetValue("Capacity", {5, -1}), ParameterValue{50.0}) << "other fluidsets stay";
  }
}

TEST(Instrument, ItsAlarmWordsHoldZeroBytesUntilGivenOthers) {
  Instrument node(3, false);
  for (const char* sWord : {"AlarmReg1", "AlarmReg2"})
    EXPECT_EQ(node.GetValue(sWord), ParameterValue{std::string(8, '\0')}) << sWord;
}

TEST(Instrument, WithoutAConversionToPlayTheSwitchChangesOnlyTheFormulaType) {
  Instrument node(3, false);
  node.SetValue("FormulaType", std::int64_t{11});
  const ParameterValue capacity = node.GetValue("Capacity");
  EXPECT_EQ(WriteFormulaType(node, 0x800B), (std::array<std::uint8_t, 3>{kStatusOk, kStatusOk, kStatusOk}));
  // The switch is recorded for fluidset 0 even though there are no values to play.
  EXPECT_EQ(node.ConvertedFluidsets(), std::vector<int>{0});
  EXPECT_EQ(node.GetValue("FormulaType"), ParameterValue{std::int64_t{0x800B - 0x10000}});
  EXPECT_EQ(node.GetValue("Capacity"), capacity);
}

TEST(Instrument, RefusesReadOnlyAbsentAndUnknownParameters) {
  Instrument node(3, false);
  EXPECT_EQ(node.Write(Item(1, 0, WireClass::kInt, {0, 1})), kStatusReadOnly);  // "Measure"
  EXPECT_EQ(node.Read(Item(1, 0, WireClass::kInt)).bytStatus, kStatusOk);
  node.SetPresent(14, false);  // "Polycnst B"
  // A parameter marked as absent answers like one the node has never known, not like a locked or
  // read-only one.
  EXPECT_EQ(node.Read(Item(1, 6, WireClass::kFourByte)).bytStatus, kStatusUnknownParameter);
  node.SetReadOnly(12, true);
  EXPECT_EQ(node.Write(Item(1, 4, WireClass::kChar, {4})), kStatusReadOnly);
  EXPECT_EQ(node.Read(Item(99, 1, WireClass::kChar)).bytStatus, kStatusUnknownParameter);
  // The wire class is part of the address: process 1 parameter 4 exists as a char, so asking for
  // it as an int finds nothing.
  EXPECT_EQ(node.Read(Item(1, 4, WireClass::kInt)).bytStatus, kStatusUnknownParameter);  // wrong type bits
}

TEST(Instrument, ConverterHoldsTheHostParameters) {
  Instrument converter(3, true);
  // The buffer count is set from the test side and read over the bus as process 0 parameter 26.
  converter.SetHostBuffers(8);
  EXPECT_EQ(converter.Read(Item(0, 26, WireClass::kChar)).value.abyValue, Bytes{8});
  EXPECT_EQ(converter.Write(Item(0, 17, WireClass::kChar, {1})), kStatusOk);
  // Writing 1 to process 0 parameter 17 is counted as a close, which only the converter accepts;
  // the plain node below does not know the parameter.
  EXPECT_EQ(converter.CloseCount(), 1);
  Instrument plain(4, false);
  EXPECT_EQ(plain.Read(Item(0, 26, WireClass::kChar)).bytStatus, kStatusUnknownParameter);
  EXPECT_EQ(plain.Write(Item(0, 17, WireClass::kChar, {1})), kStatusUnknownParameter);
  // Every node tells a bus scan its channel count.
  EXPECT_EQ(plain.Read(Item(0, 18, WireClass::kChar)).value.abyValue, Bytes{1});
  EXPECT_EQ(plain.Write(Item(0, 18, WireClass::kChar, {2})), kStatusReadOnly);
}

TEST(Instrument, WritingThePrimaryAddressAsksToMove) {
  Instrument node(3, false);
  EXPECT_EQ(node.Write(Item(0, 1, WireClass::kChar, {7})), kStatusOk);
  // The request is handed out once and then cleared, so a caller that asks again does not move the
  // node twice.
  EXPECT_EQ(node.TakeAddressChange(), std::optional<std::uint8_t>{7});
  EXPECT_EQ(node.TakeAddressChange(), std::nullopt);
  EXPECT_EQ(node.Write(Item(0, 1, WireClass::kChar, {126})), kStatusInvalidValue);
  // The accepted write to 7 only leaves a request: the node itself still reports address 3, and
  // the next address and the serial number still match 3.
  EXPECT_EQ(node.GetValue("PrimaryNodeAddress"), ParameterValue{std::int64_t{3}});
  EXPECT_EQ(node.GetValue("NextNodeAddress"), ParameterValue{std::int64_t{4}});
  EXPECT_EQ(node.GetValue("SerialNr"), ParameterValue{std::string("SIM00003")});
}

}  // namespace
}  // namespace instrument_sim
