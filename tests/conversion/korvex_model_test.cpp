// The KORVEX conversion model over a recording classic sensor model: the 21 generated points, what
// reaches the sensor model (pressures in Pa, temperatures in K, the restriction length), the
// model released on every path, and the failures that leave the destination as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/number_text.h"
#include "automation/runtime_error.h"
#include "catalogues/units3/application.h"
#include "conversion/cls_linearisation_korvex.h"
#include "conversion/korvex_sensor_model.h"
#include "fluid/facade/application.h"
#include "tests/catalogues/units3/units3_classes.h"
#include "tests/conversion/method_test_environment.h"
#include "tests/fluid/facade/fluid_classes.h"

namespace KVNMultiFluidDLL {
namespace {

// Checks the table that clsLinearisationKorvex generates against a fake sensor model with fixed
// answers and a log of its calls. The fixture fills the model creator, so each model the
// conversion asks for is a new RecordingSensorModel, and all of them write to one shared
// SensorModelJournal. A test sets the journal's answers and the fluid data first, then calls
// Convert, which empties the log, and then reads the table, the measure points and the log. Logged
// numbers pass through Text, so the expected strings depend on its 12 digits and invariant
// separators.
std::string Text(double dValue) {
  return automation::FormatGeneralNumber(dValue, 12, automation::InvariantSeparators());
}

// Holds both the answers the fake gives and the calls it received. It is shared by pointer because
// the models are destroyed during a conversion while the test still needs the log.
struct SensorModelJournal {
  std::vector<std::string> calls;
  // Open returns this text as its result: empty means success, anything else is the error the
  // conversion has to pass on.
  std::string sOpenText;
  double dMaxFlow = 0.002;
  std::string sMaxFlowUnit = "kg/s";
  // The signal (V) at a flow (kg/s).
  std::function<double(double)> signalOf = [](double dFlowKgs) { return 0.1 + 1000 * dFlowKgs; };
};

class RecordingSensorModel : public KorvexSensorModel {
 public:
  explicit RecordingSensorModel(std::shared_ptr<SensorModelJournal> journal) : journal_(std::move(journal)) {}
  // The release of a model shows up in the log as "Close". The journal pointer is still valid
  // here, since members are destroyed after the destructor body.
  ~RecordingSensorModel() override { Note("Close"); }
  // A copy would log a second "Close" when destroyed and spoil the comparison of the call list.
  RecordingSensorModel(const RecordingSensorModel&) = delete;
  RecordingSensorModel& operator=(const RecordingSensorModel&) = delete;

  std::string Open(const std::shared_ptr<KVNDebugDLL::Application>&, const std::string& sSensorKey) override {
    // The call is logged before the result is returned, so a refused Open also leaves an entry.
    Note("Open(" + sSensorKey + ")");
    return journal_->sOpenText;
  }
  std::string CalculateDeltaTh(std::vector<double>& adTemperature, std::vector<double>&, std::vector<double>&,
                               double dDigPotValue, double dTempK, double& dDeltaTh) override {
    Note("CalculateDeltaTh(" + std::to_string(adTemperature.size()) + " temperatures, " + Text(dDigPotValue) +
         ", " + Text(dTempK) + " K)");
    // A fixed value that is easy to trace: it must come back as the 40 in the
    // CalculateSpanAndFactor entry.
    dDeltaTh = 40;
    return {};
  }
  std::string CalculateSpanAndFactor(std::int32_t lRestrictionCode, const std::vector<double>& adLutX,
                                     const std::vector<double>& adLutY, double dDeltaTh,
                                     const clsCalculations::KVNFluidRef&, double dPressPa, double dTempK,
                                     double dRestrictionLength, double& dSpanF, double& dFactorA) override {
    // Only the point at index 11 is written out, along with the sizes of both columns. The at()
    // call throws when fewer than 12 flows arrive, so a short table cannot pass unnoticed.
    Note("CalculateSpanAndFactor(" + std::to_string(lRestrictionCode) + ", " + std::to_string(adLutX.size()) +
         " x, " + std::to_string(adLutY.size()) + " y, y11 " + Text(adLutY.at(11)) + ", " + Text(dDeltaTh) +
         ", " + Text(dPressPa) + " Pa, " + Text(dTempK) + " K, " + Text(dRestrictionLength) + " m)");
    // These two values must reappear as 1.5 and 0.5 in the CalculateSignal entry, which shows that
    // they outlive the model that computed them.
    dSpanF = 1.5;
    dFactorA = 0.5;
    return {};
  }
  std::string CalculateSignal(std::int32_t, const clsCalculations::KVNFluidRef&, double dPressPa,
                              double dTempK, double, double dSpanF, double dFactorA, double,
                              double& dDesiredFlow, double& dSignalValue) override {
    // A run of signal calls is logged once, by its first call, so 21 points give one entry.
    // Looking at the last entry needs a log that is not empty, which holds because Open has logged
    // before.
    if (journal_->calls.back().rfind("CalculateSignal", 0) != 0) {
      Note("CalculateSignal(" + Text(dPressPa) + " Pa, " + Text(dTempK) + " K, " + Text(dSpanF) + ", " +
           Text(dFactorA) + ")");
    }
    // With the default function a flow of 0.002 kg/s gives 0.1 + 1000 * 0.002 = 2.1 V.
    dSignalValue = journal_->signalOf(dDesiredFlow);
    return {};
  }
  std::string GetMaxFlow(std::int32_t lRestrictionCode, const std::string& sFluidName, double& dMaxFlow,
                         std::string& sFlowUnit) override {
    Note("GetMaxFlow(" + std::to_string(lRestrictionCode) + ", " + sFluidName + ")");
    dMaxFlow = journal_->dMaxFlow;
    sFlowUnit = journal_->sMaxFlowUnit;
    return {};
  }

 private:
  // It can be const because only the pointer belongs to the model; the journal it points to may
  // still change.
  void Note(const std::string& sCall) const { journal_->calls.push_back(sCall); }
  std::shared_ptr<SensorModelJournal> journal_;
};

class KorvexModel : public testing::MethodTest {
 protected:
  KorvexModel() {
    auto units = automation::CreateObject<KVNUnit3::Application>("KVNUnit3.Application");
    EXPECT_EQ(units->ClassInitialize(oDebug), "");
    journal_->oKVNUnit3App = units;
    facade_ = automation::CreateObject<KVNFluid::Application>("KVNFluid.Application");
    EXPECT_EQ(facade_->ClassInitialize(oDebug), "");
    EXPECT_EQ(facade_->Create("AiR", journal_->oKVNFluidFrom), "");
    EXPECT_EQ(facade_->Create("Ar", journal_->oKVNFluidTo), "");

    auto& instrument = *data_->oInstrData();
    instrument.lSensorCode = 451;
    instrument.lSensorRev = 1;
    instrument.lRestrictionCode = 181;
    data_->oSensorData()->adTemperature(std::vector<double>{0, 50, 100});
    auto& source = Source();
    source.sCapUnit = "kg/s";
    // Source and destination have different pressures and temperatures so that a mix-up shows in
    // the log: 1.5 and 20 become 150000 Pa and 293.15 K, 2 and 30 become 200000 Pa and 303.15 K.
    source.dPup = 1.5;
    source.dFluidTemp = 20;
    source.dTempPotM = 128;
    auto& destination = Destination();
    destination.sCapUnit = "kg/s";
    destination.dPup = 2;
    destination.dFluidTemp = 30;
    // 21 calibration points on air, the one at index 11 near 50 ln/min.
    for (int i = 0; i < 21; ++i) {
      auto& point = *CalFrom().aoMeasurePoint(CalFrom().AddMeasurePointElement());
      point.dOutputPercent = 0.05 * i;
      // Index 11 gives 0.0011 kg/s, the y11 value expected in the log.
      point.dCustFlow = 0.0001 * i;
    }
    Bind();
    EXPECT_EQ(model_.ClassInitialize(oDebug), "");
    model_.oParent(orchestrator_);
  }
  ~KorvexModel() override {
    // The model is unloaded before the two fluids it worked with are terminated.
    model_.UnloadMe();
    facade_->Terminate(journal_->oKVNFluidFrom);
    facade_->Terminate(journal_->oKVNFluidTo);
  }

  std::string Convert() {
    // Some tests convert several times; clearing here makes the log describe the latest conversion
    // only.
    sensorJournal_->calls.clear();
    return model_.ConvertLUT(data_, data_->aoFluidSets(kSource), data_->aoFluidSets(kDestination),
                             journal_->oFluidTo, journal_->oKVNFluidFrom, journal_->oKVNFluidTo,
                             data_->aoCalData(kDestination), restrictionLength_);
  }

  // Pairs are signal first and flow second, in index order.
  std::vector<std::pair<double, double>> Table() const {
    std::vector<std::pair<double, double>> table;
    for (std::int32_t i = 0; i < Destination().lLUTElementCount(); ++i) {
      double dX = 0, dY = 0;
      std::string sWarning;
      Destination().GetLUTElement(i, dX, dY, sWarning);
      table.emplace_back(dX, dY);
    }
    return table;
  }

  // A destination holding a table point and one measure point that a failure must leave alone.
  void GivenEarlierDestination() {
    std::string sWarning;
    Destination().AddLUTElement(3, 4, sWarning);
    CalTo().aoMeasurePoint(CalTo().AddMeasurePointElement())->dCustFlow = 9;
  }
  // A failed ASSERT leaves only this helper, not the calling test; it guards the access to point 0
  // below.
  void ExpectEarlierDestination() const {
    EXPECT_EQ(Table(), (std::vector<std::pair<double, double>>{{3, 4}}));
    ASSERT_EQ(CalTo().lMeasurePointElementCount(), 1);
    EXPECT_EQ(CalTo().aoMeasurePoint(0)->dCustFlow, 9);
  }

  // Declared before sensorModel_, whose function reads it, so it is built earlier and destroyed
  // later.
  std::shared_ptr<SensorModelJournal> sensorJournal_ = std::make_shared<SensorModelJournal>();
  ScopedFill<KorvexSensorModel> sensorModel_{
      KorvexSensorModelCreator(), [this] { return std::make_shared<RecordingSensorModel>(sensorJournal_); }};
  std::shared_ptr<KVNFluid::Application> facade_;
  // The length is handed over as a function, not a number, so a test can put in one that throws
  // when the conversion asks for it.
  clsLinearisationKorvex::RestrictionLength restrictionLength_ = [] { return 0.003; };
  clsLinearisationKorvex model_;
};

TEST_F(KorvexModel, The21PointsLieAtTheFixedFractionsOfTheMaximumFlow) {
  const auto fractions = clsLinearisationKorvex::GetFlowFractions();
  EXPECT_EQ(fractions[0], 0);
  EXPECT_EQ(fractions[7], 0.1);
  EXPECT_EQ(fractions[10], 0.2);
  EXPECT_EQ(fractions[20], 1);
  // A generated point carries its four values only, whether a calibration runs or not.
  for (const bool bCalibration : {false, true}) {
    SCOPED_TRACE(bCalibration);
    data_->bCalibration = bCalibration;
    // Earlier points of the destination do not stay beside the new ones.
    for (int i = 0; i < 5; ++i) CalTo().AddMeasurePointElement();
    // In the second pass the destination starts with the 21 points of the first plus 5 empty ones,
    // 26 in all, and must end with exactly 21.
    ASSERT_EQ(Convert(), "");
    const auto table = Table();
    ASSERT_EQ(table.size(), 21u);
    ASSERT_EQ(CalTo().lMeasurePointElementCount(), 21);
    EXPECT_EQ(Destination().sLUTUnit, "kg/s");
    for (std::size_t v = 0; v < 21; ++v) {
      SCOPED_TRACE(v);
      // With a maximum of 0.002 kg/s, index 7 (fraction 0.1) lies at 0.0002 kg/s with a signal of
      // 0.3 V, and index 20 at 0.002 kg/s with 2.1 V.
      const double dFlowKgs = 0.002 * fractions[v];
      EXPECT_DOUBLE_EQ(table[v].second, dFlowKgs);
      EXPECT_DOUBLE_EQ(table[v].first, 0.1 + 1000 * dFlowKgs);
      const auto& point = *CalTo().aoMeasurePoint(static_cast<std::int32_t>(v));
      EXPECT_DOUBLE_EQ(point.dCustFlow, dFlowKgs);
      EXPECT_DOUBLE_EQ(point.dLutFlowCustFlowCond, dFlowKgs);
      EXPECT_DOUBLE_EQ(point.dOutputPercent, table[v].first);
      EXPECT_EQ(point.dMassFactor, 1);
      EXPECT_EQ(point.dReferenceFlow, 0);
      EXPECT_EQ(point.dSetPoint, 0);
      EXPECT_EQ(point.dNominalPoint, 0);
    }
  }
}

TEST_F(KorvexModel, TheSensorModelGetsPascalKelvinAndTheRestrictionLengthAndIsReleasedAfterEachStep) {
  ASSERT_EQ(Convert(), "");
  // Two models are opened in turn. The first works out span and factor at the source's conditions
  // and is closed before the second opens; the second repeats the temperature step at the
  // destination's 303.15 K, still with the source's setting 128, and then gives the maximum flow
  // and the signals.
  EXPECT_EQ(sensorJournal_->calls,
            (std::vector<std::string>{
                "Open(451;1)", "CalculateDeltaTh(3 temperatures, 128, 293.15 K)",
                "CalculateSpanAndFactor(181, 21 x, 21 y, y11 0.0011, 40, 150000 Pa, 293.15 K, 0.003 m)",
                "Close", "Open(451;1)", "CalculateDeltaTh(3 temperatures, 128, 303.15 K)",
                "GetMaxFlow(181, Ar)", "CalculateSignal(200000 Pa, 303.15 K, 1.5, 0.5)", "Close"}));
}

TEST_F(KorvexModel, AValidationRunOverwritesThe21PointsInPlace) {
  data_->bRvAvalidation = true;
  // The 7 marks points that existed before. The conversion does not write dTemp, so finding it
  // afterwards proves the points were reused and not replaced.
  for (int i = 0; i < 21; ++i) CalTo().aoMeasurePoint(CalTo().AddMeasurePointElement())->dTemp = 7;
  ASSERT_EQ(Convert(), "");
  ASSERT_EQ(CalTo().lMeasurePointElementCount(), 21);
  EXPECT_DOUBLE_EQ(CalTo().aoMeasurePoint(20)->dCustFlow, 0.002);
  EXPECT_EQ(CalTo().aoMeasurePoint(20)->dTemp, 7);
}

TEST_F(KorvexModel, AFailureBeforeTheTableLeavesTheDestinationAndReleasesTheModel) {
  const struct {
    const char* sCase;
    std::function<void()> arrange;
    std::string sExpected;
  } cases[] = {
      {"no sensor", [this] { sensorJournal_->sOpenText = "Sensor 451 not found."; }, "Sensor 451 not found."},
      {"no restriction type",
       [this] {
         // The return type is spelled out because a body that only throws would otherwise make the
         // lambda return void.
         restrictionLength_ = []() -> double {
           throw automation::RuntimeError(automation::error::kMemberNotFound, "Oxal3.Restriction");
         };
       },
       "Object doesn't support this property or method"},
      {"no maximum flow for the destination fluid", [this] { sensorJournal_->dMaxFlow = -1; },
       "No maximum flow of sensor 451;1 with restriction 181 is known for fluid 'Ar'."},
      // Last, as it takes the source points away.
      {"no source points", [this] { CalFrom().ClearMeasurePointElements(); }, "Subscript out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    // The previous case leaves its marker points behind, and ExpectEarlierDestination wants
    // exactly one of each. Everything is therefore reset first, then the case's fault is arranged,
    // then the markers are added.
    Destination().ClearLUTElements();
    CalTo().ClearMeasurePointElements();
    sensorJournal_->sOpenText.clear();
    sensorJournal_->dMaxFlow = 0.002;
    restrictionLength_ = [] { return 0.003; };
    c.arrange();
    GivenEarlierDestination();
    const std::string sResult = Convert();
    // Searching for the text allows for a prefix naming the method that failed.
    EXPECT_NE(sResult.find(c.sExpected), std::string::npos) << sResult;
    ExpectEarlierDestination();
    // This holds even when Open itself is refused: that log still ends with the destructor's
    // entry.
    EXPECT_EQ(sensorJournal_->calls.back(), "Close");
  }
}

TEST_F(KorvexModel, ASignalThatStopsRisingEndsTheTableWithTheRefusalAndKeepsThePointsBefore) {
  // The signal falls from the sixth fraction on.
  sensorJournal_->signalOf = [](double dFlowKgs) { return dFlowKgs < 0.00011 ? 1 + 1000 * dFlowKgs : 0.5; };
  // The first five flows lie below 0.00011 kg/s and give rising signals from 1 V up. The sixth
  // gives 0.5 V, below its predecessor, and is refused.
  const std::string sResult = Convert();
  EXPECT_EQ(sResult.rfind("Sensor signal and/or reference output are not higher than highest element", 0), 0u)
      << sResult;
  // Unlike the failures before the table is begun, this one does not keep the earlier destination:
  // the five accepted points stay, and the measure points stay in step with them.
  EXPECT_EQ(Table().size(), 5u);
  EXPECT_EQ(CalTo().lMeasurePointElementCount(), 5);
  EXPECT_EQ(sensorJournal_->calls.back(), "Close");
}

}  // namespace
}  // namespace KVNMultiFluidDLL
