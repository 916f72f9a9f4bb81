// Scaling of value arrays, plain and bent, created by name.

#include "math/cls_alg_scale_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "math/register_classes.h"
#include "tests/automation/error_number.h"
#include "tests/math/math_test_environment.h"

namespace KVNMath {
namespace {

const automation::LinkedLibrary kMathClasses(&RegisterClasses);

automation::VariantArray Doubles(std::vector<double> values, std::int32_t lowerBound = 0) {
  automation::VariantArray array{automation::VbVarType::Double, lowerBound, {}};
  for (const double value : values) array.elements.emplace_back(value);
  return array;
}

std::vector<double> ValuesOf(const automation::VariantArray& array) {
  std::vector<double> values;
  for (const auto& element : array.elements) values.push_back(automation::CDbl(element));
  return values;
}

class AlgScaleArray : public testing::MathTest {
 protected:
  AlgScaleArray() { EXPECT_EQ(scale_->ClassInitialize(debug_), ""); }

  std::shared_ptr<clsAlgScaleArray> scale_ =
      automation::CreateObject<clsAlgScaleArray>("kvnmath.CLSALGSCALEARRAY");
};

TEST_F(AlgScaleArray, ScalesPlainlyOrBendsTheWholeSeriesOntoTheMinimum) {
  const struct {
    const char* name;
    double dFraction;
    double dLowestMinimum;
    std::int32_t lowerBound;
    std::vector<double> expected;
  } cases[] = {
      {"no minimum", 0.5, 0.0, 0, {5, 25, 50}},
      {"first value scaled below the minimum", 0.5, 10.0, 0, {10, 50.0 / 2 + 25.0 / 9, 50}},
      {"first value scaled onto the minimum", 0.5, 5.0, 0, {5, 25, 50}},
      {"array from index 1", 0.5, 10.0, 1, {10, 50.0 / 2 + 25.0 / 9, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto values = Doubles({10, 50, 100}, c.lowerBound);
    scale_->dLowestMinimum(c.dLowestMinimum);
    EXPECT_EQ(scale_->Calculate(values, c.dFraction), "");
    EXPECT_EQ(values.lowerBound, c.lowerBound);
    const auto scaled = ValuesOf(values);
    ASSERT_EQ(scaled.size(), c.expected.size());
    for (std::size_t i = 0; i < scaled.size(); ++i) EXPECT_DOUBLE_EQ(scaled[i], c.expected[i]) << i;
    for (const auto& element : values.elements) EXPECT_EQ(element.Type(), automation::VbVarType::Double);
  }
}

TEST_F(AlgScaleArray, ClassInitializeResetsAMinimumSetBeforeIt) {
  clsAlgScaleArray scale;
  scale.dLowestMinimum(10.0);
  EXPECT_EQ(scale.ClassInitialize(debug_), "");
  auto values = Doubles({10, 50, 100});
  EXPECT_EQ(scale.Calculate(values, 0.5), "");
  EXPECT_EQ(ValuesOf(values), (std::vector<double>{5, 25, 50}));
}

// The first value, 100 itself, divides 0 by 0: VB's Overflow.
TEST_F(AlgScaleArray, ASeriesThatCannotBeBentKeepsItsValuesAndReturnsTheOverflowOfZeroByZero) {
  scale_->dLowestMinimum(60.0);
  for (const auto& series : {std::vector<double>{100}, std::vector<double>{100, 50, 100, 0}}) {
    auto values = Doubles(series);
    EXPECT_EQ(scale_->Calculate(values, 0.5), "clsAlgScaleArray.Calculate:\r\nOverflow");
    EXPECT_EQ(ValuesOf(values), series);
  }
}

TEST_F(AlgScaleArray, AFailingElementKeepsItsValueAndTheOthersAreStillScaled) {
  automation::VariantArray values = Doubles({10, 0, 100});
  values.elements[1] = automation::Variant("ten");
  EXPECT_EQ(scale_->Calculate(values, 0.5), "clsAlgScaleArray.Calculate:\r\nType mismatch");
  EXPECT_EQ(values.elements[0], automation::Variant(5.0));
  EXPECT_EQ(values.elements[1], automation::Variant("ten"));
  EXPECT_EQ(values.elements[2], automation::Variant(50.0));
}

TEST_F(AlgScaleArray, AnArrayWithoutElementsReturnsTheTextOfTheMissingFirstValue) {
  auto values = Doubles({}, 1);
  EXPECT_EQ(scale_->Calculate(values, 0.5), "clsAlgScaleArray.Calculate:\r\nSubscript out of range");
  EXPECT_TRUE(values.elements.empty());
}

TEST_F(AlgScaleArray, CalculateNeedsTheDiagnosticsObject) {
  clsAlgScaleArray scale;
  auto values = Doubles({10});
  EXPECT_EQ(automation::ErrorNumberOf([&] { scale.Calculate(values, 0.5); }),
            automation::error::kObjectNotSet);
  EXPECT_EQ(ValuesOf(values), std::vector<double>{10});
}

TEST_F(AlgScaleArray, ClassInitializeWithoutADiagnosticsObjectWritesItsOwnText) {
  clsAlgScaleArray scale;
  EXPECT_EQ(scale.ClassInitialize(nullptr),
            "clsAlgScaleArray.ClassInitialize(Error 91): \r\nObject variable or With block variable not set");
}

TEST_F(AlgScaleArray, LivesInTheObjectTreeAndLeavesNoCallTraceFrameOpen) {
  auto values = Doubles({10, 50});
  scale_->Calculate(values, 0.5);
  std::vector<std::string> trace;
  debug_->GetErrInfoTrace(trace);
  EXPECT_TRUE(trace.empty());
  scale_.reset();
  ExpectObjectTreeLifeOf("clsAlgScaArr");
}

}  // namespace
}  // namespace KVNMath
