// The unit lists passed on to the unit catalogue over the sample standards data: the sensor
// type's low bits, the unit type without trailing blanks, the unit type's name written back, and
// the failures outside the conversion variant, which has no catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "config/application.h"
#include "tests/automation/error_number.h"
#include "tests/catalogues/units3/units3_test_environment.h"
#include "tests/config/config_classes.h"
#include "tests/config/config_test_environment.h"

namespace KVNFluidConfigDLL {
namespace {

using List = std::vector<std::string>;

// Asks the engine and the fixture's own catalogue the same question and compares the answers, so
// most expectations follow the sample data instead of being written out here. Engine builds the
// Application for a given variant: 1 reaches the catalogue, 3 has none. The warning starts as
// "kept" to show that the list calls leave the caller's text alone.
class UnitListsTest : public KVNUnit3::testing::Unit3Test {
 protected:
  std::shared_ptr<Application> Engine(std::int32_t lApp) {
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(lApp);
    // Succeeds for variant 3 too: the absent catalogue shows when a unit method is called, not at
    // initialization.
    EXPECT_EQ(engine->ClassInitialize(oDebug), "");
    return engine;
  }

  testing::ConversionDoubles conversion_;
  std::string sWarning = "kept";
};

TEST_F(UnitListsTest, TheSensorTypeIsPassedOnWithItsLowSevenBits) {
  auto engine = Engine(1);
  List asFromCatalogue;
  ASSERT_EQ(app->GetListUnitType(1, asFromCatalogue), "");
  // Guards the comparison below, which would prove little if the catalogue's first entry were
  // blank.
  ASSERT_FALSE(asFromCatalogue.front().empty());
  // 129 is 128 + 1; its low seven bits are 1, so both values must give the list of sensor type 1.
  for (const std::int32_t lSensorType : {1, 129}) {
    SCOPED_TRACE(lSensorType);
    List asUnitTypes;
    EXPECT_EQ(engine->GetListUnitType(lSensorType, asUnitTypes, sWarning), "");
    EXPECT_EQ(asUnitTypes, asFromCatalogue);
  }
  EXPECT_EQ(sWarning, "kept");
}

TEST_F(UnitListsTest, TrailingBlanksOfTheUnitTypeGoLeadingOnesStay) {
  auto engine = Engine(1);
  List asMassFlow;
  ASSERT_EQ(app->GetListFBUnit("Mass Flow", asMassFlow), "");
  ASSERT_FALSE(asMassFlow.empty());
  List asFBUnits;
  EXPECT_EQ(engine->GetListFBUnit("Mass Flow   ", asFBUnits, sWarning), "");
  EXPECT_EQ(asFBUnits, asMassFlow);

  List asFromCatalogue;
  // Whatever the catalogue answers to the leading blanks, text and list, the engine must answer
  // the same; just the two trailing blanks are gone by then.
  const std::string sCatalogueText = app->GetListFBUnit("  Mass Flow", asFromCatalogue);
  List asLeading;
  EXPECT_EQ(engine->GetListFBUnit("  Mass Flow  ", asLeading, sWarning), sCatalogueText);
  EXPECT_EQ(asLeading, asFromCatalogue);
  EXPECT_EQ(sWarning, "kept");
}

TEST_F(UnitListsTest, TheUnitTypeOfAUnitIsWrittenBackAndAnUnknownUnitGivesTheCataloguesText) {
  auto engine = Engine(1);
  std::string sUnitType;
  EXPECT_EQ(engine->GetUnitType(automation::Variant("ln/min"), sUnitType), "");
  EXPECT_EQ(sUnitType, "Normal Volume Flow");
  std::string sExpected;
  const std::string sCatalogueText = app->GetUnitType(automation::Variant("furlong"), sExpected);
  ASSERT_NE(sCatalogueText, "");
  // The type found for "ln/min" is still in the variable here; what an unknown unit does to it is
  // left unchecked, and the returned text alone is compared.
  EXPECT_EQ(engine->GetUnitType(automation::Variant("furlong"), sUnitType), sCatalogueText);
}

TEST_F(UnitListsTest, WithoutTheCatalogueTheFieldbusUnitsGiveTheErrorTextAndTheOthersRaise) {
  auto engine = Engine(3);
  List asList;
  // This method turns the error into its returned text, searched for the standard description
  // because more may stand around it. The two calls below let the error through, so a caller has
  // to catch it.
  const std::string sText = engine->GetListFBUnit("Mass Flow", asList, sWarning);
  EXPECT_NE(sText.find(automation::StandardDescription(automation::error::kObjectNotSet)), std::string::npos)
      << sText;
  EXPECT_EQ(automation::ErrorNumberOf([&] { engine->GetListUnitType(1, asList, sWarning); }),
            automation::error::kObjectNotSet);
  std::string sUnitType;
  EXPECT_EQ(automation::ErrorNumberOf([&] { engine->GetUnitType(automation::Variant("ln/min"), sUnitType); }),
            automation::error::kObjectNotSet);
}

}  // namespace
}  // namespace KVNFluidConfigDLL
