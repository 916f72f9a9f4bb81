// Formula type 15: the heater power of the sensor tube found again for another medium by a
// secant search, with the lines it logs and the ends it can come to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "sensor/sensor2/cls_flow_conversion_model.h"
#include "tests/sensor/sensor2/model_fixture.h"
#include "tests/sensor/sensor2/record_double.h"

namespace KVNSensor2::testing {
namespace {

const std::string kProcedure = " - Procedurename: FormulaType15";
// The formula-15 combination: a tube of 0.4 mm inside, 0.6 mm outside, heated over 10 mm by 20 K.
constexpr std::int32_t kTube = 512;
constexpr std::int32_t kDinner = 2538;
constexpr std::int32_t kDouter = 2539;
constexpr std::int32_t kLheater = 2540;

class Formula15Test : public ModelTest {
 protected:
  double Convert(const clsMedium& from, double dFlowKgs, const clsMedium& to,
                 std::shared_ptr<const SensorRecord> record = nullptr) {
    auto model = std::make_unique<clsFlowConversionModel>();
    model->ClassInitialize(oDebug, lClient, record ? std::move(record) : Pair(kTube));
    return model->Convert(from, dFlowKgs, to, "g", 0, 15, 0);
  }
  // The text of a line between sFrom and the next sTo.
  static std::string Field(const std::string& sLine, const std::string& sFrom, const std::string& sTo) {
    const auto start = sLine.find(sFrom) + sFrom.size();
    return sLine.substr(start, sLine.find(sTo, start) - start);
  }
  // The text of the log lines of a category (after the time stamp and the category).
  std::vector<std::string> Lines(const std::string& sCategory) const {
    std::vector<std::string> lines;
    for (const auto& line : Log(sCategory)) {
      const auto at = line.find(kProcedure);
      if (at == std::string::npos) continue;
      const auto start = line.rfind("Seeking: ", at) != std::string::npos ? line.rfind("Seeking: ", at)
                         : line.find("Value found!") != std::string::npos ? line.find("Value found!")
                         : line.find("OK, Finished") != std::string::npos
                             ? line.find("OK, Finished")
                             : line.find("Flow conversion error");
      lines.push_back(line.substr(start));
    }
    return lines;
  }

  std::unique_ptr<clsMedium> nitrogen = MediumOf(kNitrogen);
  std::unique_ptr<clsMedium> argon = MediumOf(kArgon);
};

TEST_F(Formula15Test, AMediumIntoItselfEndsAtOnce) {
  EXPECT_EQ(Convert(*nitrogen, 1e-5, *nitrogen), 1e-5);
  EXPECT_EQ(Lines("Info"), (std::vector<std::string>{"OK, Finished succesfully" + kProcedure}));
}

TEST_F(Formula15Test, TwoGasesAboveTheConductionPlateauConverge) {
  const double dArgon = Convert(*nitrogen, 1e-5, *argon);
  const auto lines = Lines("Info");
  ASSERT_GE(lines.size(), 2u);
  ASSERT_LT(lines.size(), 202u);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].starts_with("Seeking: ")) << lines[i];
    EXPECT_NE(lines[i].find(", Iteration: " + std::to_string(i + 1) + ", Value: "), std::string::npos)
        << lines[i];
  }
  EXPECT_EQ(lines.back(), "Value found! Result = " +
                              automation::CStr(automation::Variant(std::floor(dArgon / 1e-7) * 1e-7)) +
                              kProcedure);
  EXPECT_TRUE(Lines("Error").empty());
  // Argon carries less heat per kilogram: more of it for the same power.
  EXPECT_GT(dArgon, 1e-5);
  EXPECT_NEAR(Convert(*argon, dArgon, *nitrogen), 1e-5, 1e-5 * 1e-4);
}

TEST_F(Formula15Test, AStepThatWouldGoBelowZeroHalvesTheFlow) {
  // A fluid of a fifth of nitrogen's heat capacity needs far less power at the same flow: from 1.02
  // times the flow the first secant step of nitrogen's search lands below 0.
  const auto light = MediumOf(FixedFluid{"Light", 200, 1.76e-5, 0.0259, 1.2505});
  const double dFlow = 1e-4;
  const double dNitrogen = Convert(*light, dFlow, *nitrogen);
  const auto search = Lines("Info");
  ASSERT_GE(search.size(), 3u);
  EXPECT_GT(dNitrogen, 0.0);
  EXPECT_LT(dNitrogen, dFlow);
  // Nitrogen's power at half the first step's flow, as a search from nitrogen seeks it.
  Convert(*nitrogen, dFlow * 1.02 / 2, *argon);
  const std::string sHalfPower = Field(Lines("Info").at(search.size()), "Seeking: ", ",");
  EXPECT_EQ(Field(search[1], "Value: ", " - "), sHalfPower);
}

TEST_F(Formula15Test, TwoHundredStepsEndTheSearchBySideOfTheLastStep) {
  // Nitrogen into itself on a sensor whose over-temperature changes from one evaluation of the
  // heat model to the next: 20 K for the target, then 30 K and 10 K in turn, so the powers fall on
  // either side of the target while the flow settles between them.
  const struct {
    const char* what;
    double dLastDeltaT;  // of step 200, after step 199 at 10 K
    std::int32_t error;
    const char* text;
  } cases[] = {
      {"across the target", 30, 766,
       "Flow conversion error 32: Iteration: maximum number of iterations reached"},
      {"further away on the same side", 1, 765,
       "Flow conversion error 31: Iteration: discontinuity encountered"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> adDeltaT{20};
    for (int lRead = 1; lRead <= 201; ++lRead) adDeltaT.push_back(lRead % 2 == 1 ? 30 : 10);
    adDeltaT.back() = c.dLastDeltaT;
    auto record = std::make_shared<RecordDouble>(Pair(kTube));
    record->Script("dSensorDeltaT", adDeltaT);
    const std::size_t lBefore = Lines("Info").size();
    const auto failure = Failure([&] { Convert(*nitrogen, 1e-5, *nitrogen, record); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.error));
    EXPECT_EQ(failure->Description(), c.text);
    EXPECT_EQ(Lines("Error").back(), std::string(c.text) + kProcedure);
    EXPECT_EQ(record->Reads("dSensorDeltaT"), 202);
    const auto lines = Lines("Info");
    ASSERT_EQ(lines.size() - lBefore, 200u);
    EXPECT_NE(lines.back().find(", Iteration: 200, Value: "), std::string::npos) << lines.back();
  }
}

TEST_F(Formula15Test, ALowFlowOnTheConductionPlateauFindsNoChange) {
  const auto failure = Failure([&] { Convert(*nitrogen, 1e-7, *argon); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(764));
  EXPECT_EQ(failure->Description(), "Flow conversion error 30: Iteration: no changes on values detected");
  EXPECT_EQ(Lines("Error"), (std::vector<std::string>{failure->Description() + kProcedure}));
  EXPECT_EQ(Lines("Info").size(), 1u);
}

TEST_F(Formula15Test, TheTubeAndTheFlowMustBePositive) {
  const struct {
    const char* what;
    std::vector<std::int32_t> zeroItems;
    double flow;
    std::int32_t error;
    const char* text;
  } cases[] = {
      {"flow", {}, 0, 736, "Flow conversion error 2: dFlowKgs <= 0"},
      {"inner diameter", {kDinner}, 1e-5, 754, "Flow conversion error 20: dS0"},
      {"outer diameter", {kDouter}, 1e-5, 755, "Flow conversion error 21: dS1"},
      {"heater", {kLheater}, 1e-5, 757, "Flow conversion error 23: dS3"},
      {"the later check counts", {kDinner, kLheater}, 1e-5, 757, "Flow conversion error 23: dS3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::int32_t item : {kDinner, kDouter, kLheater}) {
      const bool bZero = std::find(c.zeroItems.begin(), c.zeroItems.end(), item) != c.zeroItems.end();
      const char* sValue = item == kDinner ? "0.0004" : item == kDouter ? "0.0006" : "0.01";
      SetItem(kTube, item, bZero ? "0" : sValue);
    }
    KVNLookupDB::State().cache.Clear();
    const auto failure = Failure([&] { Convert(*nitrogen, c.flow, *argon); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.error));
    EXPECT_EQ(failure->Description(), c.text);
    EXPECT_EQ(Lines("Error").back(), std::string(c.text) + kProcedure);
  }
  // A wall without area fails inside the heat model.
  SetItem(kTube, kDouter, "0.0004");
  SetItem(kTube, kDinner, "0.0004");
  SetItem(kTube, kLheater, "0.01");
  KVNLookupDB::State().cache.Clear();
  const auto failure = Failure([&] { Convert(*nitrogen, 1e-5, *argon); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(744));
  EXPECT_TRUE(failure->Description().starts_with(
      "Flow conversion error 10: unexpected (runtime) error: FormulaType 15: "))
      << failure->Description();
}

}  // namespace
}  // namespace KVNSensor2::testing
