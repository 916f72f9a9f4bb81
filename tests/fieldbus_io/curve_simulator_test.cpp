// The calibration curve on the simulated instrument: written with its unit and end marker, cut
// to a smaller table with a warning, and read back.
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/fluid_set.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/curve_transfer.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"

namespace KVNMultiFluidWriteFB::testing {
namespace {

using instrument_sim::FaultKind;
using instrument_sim::TelegramKind;
using Strings = std::vector<std::string>;
using W = CapabilityWord;

constexpr std::int32_t kOrdinary = W::kPolynomial | W::kCurveTable | W::kCurveUnitName | W::kPropertiesWord;
constexpr std::int32_t kLutOnly = W::kCurveTable;
constexpr std::int32_t kLookI = 226;

struct Point {
  double dX, dY;
  friend bool operator==(const Point&, const Point&) = default;
};

// Points exact in single precision: i + 0.5 against 10 i + 1.25.
std::vector<Point> Rising(int iCount) {
  std::vector<Point> points;
  for (int i = 0; i < iCount; ++i) points.push_back({i + 0.5, 10.0 * i + 1.25});
  return points;
}

KVNDataClassic::FluidSet FluidSetWith(const std::vector<Point>& points, const std::string& sUnit) {
  KVNDataClassic::FluidSet oFluidSet;
  std::string sWarning;
  for (const Point& point : points) oFluidSet.AddLUTElement(point.dX, point.dY, sWarning);
  oFluidSet.sLUTUnit = sUnit;
  return oFluidSet;
}

std::vector<Point> PointsOf(const KVNDataClassic::FluidSet& oFluidSet) {
  std::vector<Point> points;
  for (std::int32_t i = 0; i < oFluidSet.lLUTElementCount(); ++i) {
    Point point{};
    std::string sWarning;
    oFluidSet.GetLUTElement(i, point.dX, point.dY, sWarning);
    points.push_back(point);
  }
  return points;
}

class CurveTest : public FieldbusSimulatorTest {
 protected:
  void SetUp() override {
    FieldbusSimulatorTest::SetUp();
    SetPresent(14, true);
    SetPresent(242, true);
    SetRowCount(kLookI, 21);
    SetValue("Initreset", std::int64_t{0});
    ClearTransfers();
  }
  void PlayLutOnlyInstrument() {
    SetPresent(14, false);   // "Polycnst B"
    SetPresent(242, false);  // "LUTUnitName"
    SetRowCount(kLookI, 15);
  }

  CurveTransfer Curve() { return CurveTransfer(Debug()); }
};

TEST_F(CurveTest, ACurveIsWrittenWithItsUnitAndEndMarkerThenReadBack) {
  const auto oFluidSet = FluidSetWith(Rising(3), "mln/min");
  EXPECT_EQ(Curve().WriteLUT(Conversation(), kOrdinary, oFluidSet, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Transfers(), (Strings{"read Initreset",    "write Initreset 73", "write LUTUnitName mln/min",
                                  "write LookTempI 0", "write LookI 0",      "read LookI",
                                  "write LookX 0.5",   "write LookY 1.25",   "write LookI 1",
                                  "read LookI",        "write LookX 1.5",    "write LookY 11.25",
                                  "write LookI 2",     "read LookI",         "write LookX 2.5",
                                  "write LookY 21.25", "write LookI 3",      "read LookI",
                                  "write LookX 0",     "write LookY 0",      "write Initreset 82",
                                  "write Initreset 0"}));
  EXPECT_EQ(Value("Initreset"), "0");

  KVNDataClassic::FluidSet oRead;
  EXPECT_EQ(Curve().ReadLUT(Conversation(), kOrdinary, oRead, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(PointsOf(oRead), Rising(3));
  EXPECT_EQ(oRead.sLUTUnit, "mln/min");
}

TEST_F(CurveTest, AFullTableHasNoEndMarkerAndReadsBackWhole) {
  for (const auto& [lInstrProp, iRows] : {std::pair{kOrdinary, 21}, std::pair{kLutOnly, 15}}) {
    if (lInstrProp == kLutOnly) PlayLutOnlyInstrument();
    const auto oFluidSet = FluidSetWith(Rising(iRows), "ln/min");
    EXPECT_EQ(Curve().WriteLUT(Conversation(), lInstrProp, oFluidSet, sWarning), "") << iRows;
    EXPECT_EQ(sWarning, "") << iRows;
    KVNDataClassic::FluidSet oRead;
    EXPECT_EQ(Curve().ReadLUT(Conversation(), lInstrProp, oRead, sWarning), "") << iRows;
    EXPECT_EQ(sWarning, "") << iRows;
    EXPECT_EQ(PointsOf(oRead), Rising(iRows));
    EXPECT_EQ(Value("Initreset"), "0");
  }
}

TEST_F(CurveTest, ACurveLongerThanTheTableIsCutWithAWarning) {
  PlayLutOnlyInstrument();
  EXPECT_EQ(Curve().WriteLUT(Conversation(), kLutOnly, FluidSetWith(Rising(21), "ln/min"), sWarning), "");
  EXPECT_EQ(sWarning, "Number of elements in LUT is larger than maximum. Writing first 15 elements.");
  EXPECT_EQ(Cell("LookX", 14), "14.5");
  KVNDataClassic::FluidSet oRead;
  ClearTransfers();
  EXPECT_EQ(Curve().ReadLUT(Conversation(), kLutOnly, oRead, sWarning), "");
  EXPECT_EQ(PointsOf(oRead), Rising(15));
  // Only a curve table: the read holds the instrument safe itself and reads no unit.
  const Strings transfers = Transfers();
  EXPECT_EQ(Strings(transfers.begin(), transfers.begin() + 4),
            (Strings{"read Initreset", "write Initreset 64", "write LookTempI 0", "write LookI 0"}));
  EXPECT_EQ(transfers.back(), "write Initreset 0");
}

TEST_F(CurveTest, TheFirstRowThatDoesNotRiseEndsTheCurve) {
  const auto points = Rising(5);
  for (int i = 0; i < 5; ++i) {
    SetCell("LookX", i, points[static_cast<std::size_t>(i)].dX);
    SetCell("LookY", i, i == 3 ? 5.0 : points[static_cast<std::size_t>(i)].dY);
  }
  KVNDataClassic::FluidSet oRead;
  EXPECT_EQ(Curve().ReadLUT(Conversation(), kOrdinary, oRead, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(PointsOf(oRead), Rising(3));
}

TEST_F(CurveTest, AnEmptyCurveWritesTheEndMarkerInRowZero) {
  SetCell("LookX", 0, 3.0);
  EXPECT_EQ(Curve().WriteLUT(Conversation(), kOrdinary, FluidSetWith({}, ""), sWarning), "");
  EXPECT_EQ(Cell("LookX", 0), "0");
  EXPECT_EQ(Cell("LookY", 0), "0");
}

TEST_F(CurveTest, ARowThatCannotBeReadIsAnErrorAndAddsNothing) {
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = 227,
               .bytStatus = 6,
               .telegramKind = TelegramKind::kRequest});
  KVNDataClassic::FluidSet oRead = FluidSetWith(Rising(2), "x");
  EXPECT_EQ(Curve().ReadLUT(Conversation(), kOrdinary, oRead, sWarning),
            "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 33 Parm: 27)");
  EXPECT_EQ(sWarning, "LUT element cannot be read from instrument.");
  EXPECT_EQ(oRead.lLUTElementCount(), 0);
}

TEST_F(CurveTest, ASafeStateWordThatCannotBeReadIsNeverWritten) {
  PlayLutOnlyInstrument();
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = 7,
               .bytStatus = 6,
               .telegramKind = TelegramKind::kRequest});
  KVNDataClassic::FluidSet oRead;
  EXPECT_NE(Curve().ReadLUT(Conversation(), kLutOnly, oRead, sWarning), "");
  EXPECT_EQ(Transfers(), Strings{"read Initreset"});
  ClearTransfers();
  EXPECT_NE(Curve().WriteLUT(Conversation(), kLutOnly, FluidSetWith(Rising(2), ""), sWarning), "");
  EXPECT_EQ(Transfers(), Strings{"read Initreset"});
}

TEST_F(CurveTest, AFailedRowWriteStillEndsAtTheValueFound) {
  SetValue("Initreset", std::int64_t{64});
  InjectFault({.kind = FaultKind::kErrorStatus, .iTimes = 0, .lParameter = 228, .bytStatus = 6});
  EXPECT_EQ(Curve().WriteLUT(Conversation(), kOrdinary, FluidSetWith(Rising(4), ""), sWarning),
            "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 33 Parm: 28)");
  const Strings transfers = Transfers();
  EXPECT_EQ(Strings(transfers.end() - 3, transfers.end()),
            (Strings{"write LookY 1.25", "write Initreset 82", "write Initreset 64"}));
  EXPECT_EQ(Value("Initreset"), "64");
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB::testing
