// The instrument record and the Coriolis frequency rows on the simulated instrument.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "datamodel/cori.h"
#include "datamodel/instr_data.h"
#include "datamodel/io.h"
#include "fieldbus_io/capability_word.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"

namespace KVNMultiFluidWriteFB::testing {
namespace {

using instrument_sim::FaultKind;
using instrument_sim::TelegramKind;
using KVNDataClassic::InstrData;
using Strings = std::vector<std::string>;
using W = CapabilityWord;

// The tests seed a simulated instrument, call the application's read and write functions on it,
// and compare the record, the returned error and the transfer log. A field preset to an odd value
// shows whether a read left it alone. This mask lacks kHardwareId, so a test that wants that group
// has to add the bit itself.
constexpr std::int32_t kEveryCapability = W::kPolynomial | W::kCurveTable | W::kCurveUnitName |
                                          W::kPropertiesWord | W::kMeasuredRestriction |
                                          W::kTemperaturePotmeter | W::kParameter345;

class InstrDataTest : public FieldbusSimulatorTest {
 protected:
  // The base fixture has to be set up first, since the values are stored in its simulator. The
  // closing ClearTransfers lets a test compare the log from its first entry.
  void SetUp() override {
    FieldbusSimulatorTest::SetUp();
    SetValue("Initreset", std::int64_t{5});
    SetValue("IdentNr", std::int64_t{7});
    SetValue("KVNModel", std::string("F-201CV-10K-AAD-22-V   "));
    SetValue("UserTag", std::string("line 2 "));
    SetValue("FieldbusAddress", std::int64_t{12});
    SetValue("FieldbusBaudrate", std::int64_t{38400});
    SetValue("Fieldbus", std::string("FLOW-BUS"));
    // Set by number rather than by name; the 2 comes back as the parity of interface 0.
    SetValue(335, std::int64_t{2});
    SetValue("Orifice", 0.5);
    SetValue("ValveCode", std::int64_t{11});
    SetValue("SensorCode", std::int64_t{4});
    SetValue("Seals", std::string("Viton  "));
    SetValue("InstrumentProperties", std::int64_t{9});
    SetValue("MeasuredRestriction", 2.5);
    ClearTransfers();
  }
};

TEST_F(InstrDataTest, TheRecordIsReadWithItsOptionalGroups) {
  InstrData d;
  d.lHardwareId = 17;
  EXPECT_EQ(application->ReadInstrData(Conversation(), kEveryCapability | W::kHardwareId, &d, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(d.lIdentNr, 7);
  EXPECT_EQ(d.sSerialNr, "SIM00003");
  EXPECT_EQ(d.sKVNModel, "F-201CV-10K-AAD-22-V");
  EXPECT_EQ(d.sUsertag, "line 2 ") << "not trimmed";
  EXPECT_EQ(d.lFieldbusAddress, 12);
  EXPECT_EQ(d.lFieldbusBaudrate, 38400);
  EXPECT_EQ(d.sFieldbus, "FLOW-BUS");
  EXPECT_EQ(d.aoInterface(0)->lFieldbusParity, 2);
  EXPECT_EQ(d.dOrifice, 0.5);
  EXPECT_EQ(d.lValveCode, 11);
  EXPECT_EQ(d.lSensorCode, 4);
  EXPECT_EQ(d.sSeals, "Viton");
  EXPECT_EQ(d.lInstrProp, 9);
  EXPECT_EQ(d.dMeasuredRestriction, 2.5);
  EXPECT_EQ(d.lHardwareId, 17) << "the parameter table has no hardware identity: skipped";
}

TEST_F(InstrDataTest, OlderAndProfibusInstrumentsReadTheirOwnWay) {
  // This number alone switches the read to the other path. The seeded model is cut to its first 14
  // characters, and the seeded "FLOW-BUS" and 38400 give way to "Profibus-DP" and 0.
  SetValue("IdentNr", std::int64_t{24});
  InstrData d;
  d.lSensorCode = 99;
  EXPECT_EQ(application->ReadInstrData(Conversation(), W::kPolynomial, &d, sWarning), "");
  EXPECT_EQ(d.sKVNModel, "F-201CV-10K-AA") << "short model of an older instrument";
  EXPECT_EQ(d.sFieldbus, "Profibus-DP");
  EXPECT_EQ(d.lFieldbusBaudrate, 0);
  EXPECT_EQ(d.aoInterface(0)->lFieldbusParity, -1);
  EXPECT_EQ(d.lSensorCode, 99) << "no sensor group without the curve unit";
  // The log shows that the baud rate of 0 is not an answer from the instrument: the parameter is
  // never asked for.
  const Strings transfers = Transfers();
  EXPECT_EQ(std::count(transfers.begin(), transfers.end(), "read FieldbusBaudrate"), 0);
}

TEST_F(InstrDataTest, OptionalGroupsFallBackAndRequiredOnesFail) {
  // IOStatus is optional, so its error does not fail the read. The preset 3 becomes 0, which tells
  // a fallback value from a field that was merely skipped.
  InjectFault(
      {.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = 86, .bytStatus = 6});  // "IOStatus"
  InstrData d;
  d.lIOStatus = 3;
  EXPECT_EQ(application->ReadInstrData(Conversation(), kEveryCapability, &d, sWarning), "");
  EXPECT_EQ(d.lIOStatus, 0);
  // The first fault is still in place, but only this one reaches the result, because the sensor
  // code is required once its capability bit is set.
  InjectFault(
      {.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = 255, .bytStatus = 6});  // "SensorCode"
  d.lSensorCode = 99;
  // The error text names the parameter by process and parameter number, so number 255 appears here
  // as 113 and 23.
  EXPECT_EQ(application->ReadInstrData(Conversation(), kEveryCapability, &d, sWarning),
            "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 113 Parm: 23)");
  EXPECT_EQ(d.lSensorCode, 99);
}

TEST_F(InstrDataTest, TheRecordIsWrittenUnderTheSafeStateWithTheShippedTable) {
  InstrData d;
  // Reading first fills the record with the seeded values, which the write then sends back, such
  // as 7 for IdentNr and 2.5 for MeasuredRestriction. ASSERT stops the test here, as the later
  // expectations depend on that data.
  ASSERT_EQ(application->ReadInstrData(Conversation(), kEveryCapability, &d, sWarning), "");
  d.sSerialNr = "SN-42";
  d.dSetpointExponentialSmoothing = 0.5;  // a parameter the table does not hold
  d.dOrifice = 1.7;
  d.lSensorCode = 2;
  // Without this the log would begin with the reads above, and the check of its first three
  // entries would fail.
  ClearTransfers();
  EXPECT_EQ(application->WriteInstrData(Conversation(), kEveryCapability, &d, sWarning), "");
  EXPECT_EQ(Value("SerialNr"), "SN-42");
  EXPECT_EQ(Value("Orifice"), "1.7");
  const Strings transfers = Transfers();
  // Initreset is read before it is overwritten, because the value found, 5, is needed for the last
  // write. The 73 must precede the first field.
  EXPECT_EQ(Strings(transfers.begin(), transfers.begin() + 3),
            (Strings{"read Initreset", "write Initreset 73", "write IdentNr 7"}));
  // The word goes back in two steps after the last field: first 82, then the 5 read at the start.
  EXPECT_EQ(Strings(transfers.end() - 3, transfers.end()),
            (Strings{"write MeasuredRestriction 2.5", "write Initreset 82", "write Initreset 5"}));
  EXPECT_EQ(Value("Initreset"), "5");
}

TEST_F(InstrDataTest, AFailedWriteStopsTheRestAndTheWordGoesBack) {
  // Limiting the fault to kSend makes only the write of the serial number fail. The zero in iTimes
  // does not switch the fault off, as the expected error shows.
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = 92,
               .bytStatus = 6,
               .telegramKind = TelegramKind::kSend});
  InstrData d;
  d.lIdentNr = 7;
  d.sSerialNr = "SN-42";
  EXPECT_EQ(application->WriteInstrData(Conversation(), kEveryCapability, &d, sWarning),
            "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 113 Parm: 3)");
  // The refused write is logged too, and no field after SerialNr is tried. The two closing
  // Initreset writes still run, and their success does not replace the error that is returned.
  EXPECT_EQ(Transfers(), (Strings{"read Initreset", "write Initreset 73", "write IdentNr 7",
                                  "write SerialNr SN-42", "write Initreset 82", "write Initreset 5"}));
}

// Both calls report success without a transfer, so a caller can't tell from the result that the
// channel was skipped. The preset 9 shows that the record is untouched as well.
TEST_F(InstrDataTest, IOChannelsNeedParametersTheTableDoesNotHold) {
  KVNDataClassic::IO io;
  io.lParameter = 9;
  EXPECT_EQ(application->ReadIOChannelPars(Conversation(), 2, &io, sWarning), "");
  EXPECT_EQ(application->WriteIOChannelPars(Conversation(), 2, &io, sWarning), "");
  EXPECT_EQ(io.lParameter, 9);
  EXPECT_EQ(Transfers(), Strings{}) << "nothing reaches the instrument";
}

// Adds no seed values of its own, so each test sets the Initreset value it expects to find again
// at the end.
class CoriTest : public FieldbusSimulatorTest {};

TEST_F(CoriTest, ARowIsWrittenAndReadBackIntoItsOwnRecord) {
  SetValue("Initreset", std::int64_t{0});
  KVNDataClassic::Cori written;
  written.dFrequency = 150.5;
  written.dTemperature = 20.25;
  written.dDensity = 998.2;
  written.dSpanAdjust = 1.5;
  EXPECT_EQ(application->WriteCoriFreqPars(Conversation(), 0, 3, &written, sWarning), "");
  EXPECT_EQ(Cell("LookFreqDensity", 3), "998.2");
  // A fresh record, so the values checked below can only come from the instrument. The 7.0 must
  // survive because reading a row does not fill dDensityIndicated.
  KVNDataClassic::Cori read;
  read.dDensityIndicated = 7.0;
  EXPECT_EQ(application->ReadCoriFreqPars(Conversation(), 0, 3, &read, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(read.dFrequency, 150.5);
  // 998.2 has no exact single-precision form and comes back as 998.2000122, whereas 150.5 is exact
  // in binary and returns unchanged.
  EXPECT_EQ(read.dDensity, 998.2000122) << "ten digits of the single-precision value";
  EXPECT_EQ(read.dDensityIndicated, 7.0);
  EXPECT_EQ(Value("Initreset"), "0");
}

TEST_F(CoriTest, ARowTheInstrumentDoesNotSelectIsAWarning) {
  SetValue("Initreset", std::int64_t{0});
  // The write that selects the row has no effect, so row 3 never becomes active. Reading on would
  // fill the record from some other row, hence the preset 1.0 has to stay.
  InjectFault({.kind = FaultKind::kIgnoredWrite, .iTimes = 0, .lParameter = 264});  // "LookFreqI"
  KVNDataClassic::Cori read;
  read.dFrequency = 1.0;
  EXPECT_EQ(application->ReadCoriFreqPars(Conversation(), 0, 3, &read, sWarning), "");
  EXPECT_EQ(sWarning, "CORI Frequency index 3 cannot be activated.");
  EXPECT_EQ(read.dFrequency, 1.0);
  // Initreset has to hold its old value on this early way out too, not just after a completed
  // read.
  EXPECT_EQ(Value("Initreset"), "0");
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB::testing
