// Linearisation dispatch: which method object or table each calibration-method code gives, and
// what always goes over to the destination calibration record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "conversion/cls_linearisation.h"
#include "tests/conversion/conversion_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

using KVNDataClassic::Data;

constexpr const char* kCoriolisMessage =
    "Linearization method other than LUT not supported for QUENTAR instruments. Please check linearization "
    "method in Pruvex.";

class Dispatch : public testing::ConversionTest {
 protected:
  Dispatch() {
    EXPECT_EQ(orchestrator_->ClassInitialize(debug_), "");
    auto& source = *data_->aoFluidSets(kSource);
    source.sLUTUnit = "ln/min";
    source.dCapacity = 10;
    auto& destination = *data_->aoFluidSets(kDestination);
    destination.dCapacity = 10;
    auto& from = *data_->aoCalData(kSource);
    from.sReferenceFlowUnit = "l/min";
    from.sPressureUnit = "bar";
    from.sTemperatureUnit = "K";
    from.sAtmPressureUnit = "mbar";
    from.aoMeasurePoint(from.AddMeasurePointElement())->sDutOutputUnit = "%";
    auto& to = *data_->aoCalData(kDestination);
    to.AddMeasurePointElement();
  }
  ~Dispatch() override { orchestrator_->TerminateObjects(); }

  struct Outcome {
    std::string sResult;
    std::vector<std::string> methodCalls;
    std::vector<std::pair<double, double>> table;
    std::string sLUTUnit;
  };

  Outcome Run(bool bDefault, std::int32_t lCode, bool bCoriolis, std::string sWarning = "") {
    data_->oInstrData()->lIdentNr = bCoriolis ? 27 : 7;
    auto& destination = *data_->aoFluidSets(kDestination);
    destination.lCalibrationMethod = lCode;
    destination.sLUTUnit = "mln/min";
    destination.ClearLUTElements();
    std::string sPointWarning;
    for (int i = 0; i < 21; ++i) destination.AddLUTElement(0.05 * (i + 1), 2.0 * (i + 1), sPointWarning);
    std::string sBindWarning;
    EXPECT_EQ(orchestrator_->SetData(kSource, kDestination, data_, sBindWarning, false, false), "");
    journal_->calls.clear();
    std::string sIgnorableWarning;
    Outcome outcome;
    outcome.sResult = bDefault ? orchestrator_->DefaultLinearisation(sWarning, sIgnorableWarning)
                               : orchestrator_->PerformLinearisation(sWarning, sIgnorableWarning);
    for (const auto& call : journal_->calls) {
      if (call.ends_with(".PerformLinearisation"))
        outcome.methodCalls.push_back(call.substr(0, call.find('.')));
    }
    for (std::int32_t i = 0; i < destination.lLUTElementCount(); ++i) {
      double dX = 0;
      double dY = 0;
      destination.GetLUTElement(i, dX, dY, sPointWarning);
      outcome.table.emplace_back(dX, dY);
    }
    outcome.sLUTUnit = destination.sLUTUnit;
    return outcome;
  }

  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 3;
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();
  std::shared_ptr<Data> data_ = std::make_shared<Data>();
};

const std::vector<std::pair<double, double>> kIdentity{{0, 0}, {1.3, 1.3}};

// The destination's table afterwards: its 21 points kept, emptied, or the identity table.
enum class TableAfter { kKept, kEmptied, kIdentity };

TEST_F(Dispatch, EachCodeChoosesItsMethodObjectOrTheIdentityTable) {
  const std::string sUnknown500 =
      "Unknown linearization method: code 500. Please check linearization method in Pruvex.";
  const std::string sUnknownMinus1 =
      "Unknown linearization method: code -1. Please check linearization method in Pruvex.";
  const struct {
    bool bDefault;
    std::int32_t lCode;
    bool bCoriolis;
    std::string sResult;
    std::vector<std::string> methodCalls;
    TableAfter table;
    std::string sLUTUnit;
  } cases[] = {
      {false, 0, false, "", {"clsLinPoly"}, TableAfter::kKept, "mln/min"},
      {false, 2, false, "", {"clsLinPoly"}, TableAfter::kKept, "mln/min"},
      {false, 128, false, "", {"clsLinPoly"}, TableAfter::kKept, "mln/min"},
      {false, 130, false, "", {"clsLinPoly"}, TableAfter::kKept, "mln/min"},
      {false, 997, false, "", {"clsLinLut"}, TableAfter::kKept, "mln/min"},
      {false, 998, false, "", {"clsLinLut"}, TableAfter::kKept, "mln/min"},
      {false, 999, false, "", {"clsLinLut"}, TableAfter::kKept, "mln/min"},
      {false, 3, false, "", {}, TableAfter::kIdentity, "*"},
      {false, 131, false, "", {}, TableAfter::kIdentity, "*"},
      {false, 500, false, sUnknown500, {}, TableAfter::kKept, "mln/min"},
      {false, -1, false, sUnknownMinus1, {}, TableAfter::kKept, "mln/min"},
      {false, 999, true, "", {"clsLinFreq"}, TableAfter::kKept, "mln/min"},
      {false, 997, true, kCoriolisMessage, {}, TableAfter::kKept, "mln/min"},
      {true, 1, false, "", {}, TableAfter::kIdentity, "*"},
      {true, 131, false, "", {}, TableAfter::kIdentity, "*"},
      {true, 997, false, "", {"clsLinLut"}, TableAfter::kEmptied, "mln/min"},
      {true, 998, false, "", {}, TableAfter::kIdentity, "ln/min"},
      {true, 999, false, "", {}, TableAfter::kIdentity, "ln/min"},
      {true, 500, false, sUnknown500, {}, TableAfter::kEmptied, "mln/min"},
      {true, 999, true, "", {}, TableAfter::kIdentity, "kg/s"},
      {true, 997, true, kCoriolisMessage, {}, TableAfter::kEmptied, "mln/min"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.bDefault ? "default " : "perform ") + std::to_string(c.lCode) +
                 (c.bCoriolis ? " Coriolis" : ""));
    const Outcome outcome = Run(c.bDefault, c.lCode, c.bCoriolis);
    EXPECT_EQ(outcome.sResult, c.sResult);
    EXPECT_EQ(outcome.methodCalls, c.methodCalls);
    switch (c.table) {
      case TableAfter::kKept:
        EXPECT_EQ(outcome.table.size(), 21U);
        break;
      case TableAfter::kEmptied:
        EXPECT_TRUE(outcome.table.empty());
        break;
      case TableAfter::kIdentity:
        EXPECT_EQ(outcome.table, kIdentity);
        break;
    }
    EXPECT_EQ(outcome.sLUTUnit, c.sLUTUnit);
    // The measure-point units follow only a curve made without error.
    EXPECT_EQ(data_->aoCalData(kDestination)->aoMeasurePoint(0)->sDutOutputUnit,
              c.sResult.empty() ? "%" : "");
    data_->aoCalData(kDestination)->aoMeasurePoint(0)->sDutOutputUnit.clear();
  }
}

TEST_F(Dispatch, AWarningOnEntryCopiesTheUnitsButLeavesTheCurve) {
  for (const bool bDefault : {false, true}) {
    const Outcome outcome = Run(bDefault, 131, false, "earlier warning");
    EXPECT_EQ(outcome.sResult, "");
    EXPECT_TRUE(outcome.methodCalls.empty());
    EXPECT_EQ(outcome.table.size(), 21U);
    const auto& to = *data_->aoCalData(kDestination);
    EXPECT_EQ(to.sReferenceFlowUnit, "l/min");
    EXPECT_EQ(to.sPressureUnit, "bar");
    EXPECT_EQ(to.sTemperatureUnit, "K");
    EXPECT_EQ(to.sAtmPressureUnit, "mbar");
    EXPECT_EQ(to.aoMeasurePoint(0)->sDutOutputUnit, "%");
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
