// The orchestrator's life: the method objects and the physics layer it makes, in which order and
// where in the object tree, its failures, and its release.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "conversion/cls_linearisation.h"
#include "tests/automation/error_number.h"
#include "tests/conversion/conversion_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

using testing::CalculationsDouble;

class LifeCycle : public testing::ConversionTest {
 protected:
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();
};

TEST_F(LifeCycle, MakesTheMethodObjectsInKeyOrderAndThenThePhysicsLayerAllUnderItself) {
  ASSERT_EQ(orchestrator_->ClassInitialize(debug_), "");
  const auto* methods = orchestrator_->colLinearisationTypes();
  ASSERT_NE(methods, nullptr);
  ASSERT_EQ(methods->Count(), 3);
  for (int position = 1; position <= 3; ++position) {
    EXPECT_EQ(methods->Key(position), std::to_string(position));
    EXPECT_EQ(methods->Item(position)->oParent(), orchestrator_);
  }
  const auto calculations = std::dynamic_pointer_cast<CalculationsDouble>(orchestrator_->oCalculations());
  ASSERT_NE(calculations, nullptr);
  EXPECT_EQ(calculations->oParent(), orchestrator_);
  EXPECT_EQ(TreePaths(true), (std::vector<std::string>{"clsLin", "clsLin.clsLinPoly", "clsLin.clsLinLut",
                                                       "clsLin.clsLinFreq", "clsLin.clsCalc"}));
  orchestrator_->TerminateObjects();
}

TEST_F(LifeCycle, ReleasedTwiceTheSecondReleaseFindsNothingAndEveryObjectEnds) {
  ASSERT_EQ(orchestrator_->ClassInitialize(debug_), "");
  EXPECT_EQ(orchestrator_->TerminateObjects(), "");
  EXPECT_EQ(orchestrator_->TerminateObjects(), "");
  EXPECT_EQ(orchestrator_->colLinearisationTypes(), nullptr);
  EXPECT_EQ(orchestrator_->oCalculations(), nullptr);
  EXPECT_EQ(journal_->calls,
            (std::vector<std::string>{"clsLinPoly.ClassInitialize", "clsLinLut.ClassInitialize",
                                      "clsLinFreq.ClassInitialize", "clsCalc.ClassInitialize",
                                      "clsLinPoly.UnloadMe", "clsLinLut.UnloadMe", "clsLinFreq.UnloadMe",
                                      "clsCalc.UnloadMe"}));
  EXPECT_TRUE(AllDoublesEnded());
  const std::weak_ptr<clsLinearisation> released = orchestrator_;
  orchestrator_.reset();
  EXPECT_TRUE(released.expired());
  EXPECT_EQ(TreePaths(false).back(), "clsLin");
}

TEST_F(LifeCycle, ASecondCollectionFailsAtItsFirstKeyAndKeepsTheFirst) {
  ASSERT_EQ(orchestrator_->ClassInitialize(debug_), "");
  EXPECT_EQ(orchestrator_->CreateLinearisationTypes(),
            "clsLinearisation.CreateLinearisationTypes:\r\n" +
                automation::StandardDescription(automation::error::kDuplicateKey));
  EXPECT_EQ(orchestrator_->colLinearisationTypes()->Count(), 3);
  orchestrator_->TerminateObjects();
  EXPECT_TRUE(AllDoublesEnded());
}

TEST_F(LifeCycle, AFailingStartOfAMadeObjectIsTheResultAndSkipsTheLaterCreations) {
  const struct {
    const char* sFailing;
    std::vector<std::string> made;
  } rows[] = {
      {"clsLinPoly", {"clsLinPoly.ClassInitialize"}},
      {"clsLinLut", {"clsLinPoly.ClassInitialize", "clsLinLut.ClassInitialize"}},
      {"clsCalc",
       {"clsLinPoly.ClassInitialize", "clsLinLut.ClassInitialize", "clsLinFreq.ClassInitialize",
        "clsCalc.ClassInitialize"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.sFailing);
    journal_->calls.clear();
    journal_->initTexts = {{row.sFailing, "cannot start"}};
    auto orchestrator = std::make_shared<clsLinearisation>();
    EXPECT_EQ(orchestrator->ClassInitialize(debug_), "cannot start");
    EXPECT_EQ(journal_->calls, row.made);
    orchestrator->TerminateObjects();
  }
  EXPECT_TRUE(AllDoublesEnded());
}

TEST_F(LifeCycle, AClassNobodyFilledFailsAsAnUnregisteredClass) {
  const std::string s429 = automation::StandardDescription(automation::error::kCannotCreateObject);
  {
    const ScopedFill<LinearisationMethod> unfilled(MethodClasses()[2].creator, {});
    EXPECT_EQ(orchestrator_->ClassInitialize(debug_),
              "clsLinearisation.CreateLinearisationTypes:\r\n" + s429);
    EXPECT_EQ(orchestrator_->oCalculations(), nullptr);
    orchestrator_->TerminateObjects();
  }
  {
    const ScopedFill<clsCalculations> unfilled(CalculationsCreator(), {});
    auto orchestrator = std::make_shared<clsLinearisation>();
    EXPECT_EQ(orchestrator->ClassInitialize(debug_), "clsLinearisation.CreateObjects:\r\n" + s429);
    orchestrator->TerminateObjects();
  }
  EXPECT_TRUE(AllDoublesEnded());
}

TEST_F(LifeCycle, WithoutADiagnosticsObjectTheStartTextIsBuiltHere) {
  EXPECT_EQ(orchestrator_->ClassInitialize(nullptr),
            "clsLinearisation.ClassInitialize(Error 91): \r\n" +
                automation::StandardDescription(automation::error::kObjectNotSet));
}

TEST_F(LifeCycle, TheForwardingPropertiesAskThePhysicsLayerAndFailWithoutOne) {
  EXPECT_EQ(automation::ErrorNumberOf([&] { orchestrator_->oUnit(); }), automation::error::kObjectNotSet);
  ASSERT_EQ(orchestrator_->ClassInitialize(debug_), "");
  EXPECT_EQ(orchestrator_->oUnit(), nullptr);
  EXPECT_EQ(orchestrator_->SetCalculationType("D"), "");
  EXPECT_EQ(journal_->calls.back(), "clsCalc.CreateOxalObjects(D)");
  orchestrator_->TerminateObjects();
}

}  // namespace
}  // namespace KVNMultiFluidDLL
