// Unit records of the standards unit catalogue by each kind of key, their read-only items and
// their unit type, the lists in relation order and the look-ups of a unit's type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/object_ref.h"
#include "catalogues/units3/library.h"
#include "tests/catalogues/units3/units3_test_environment.h"

namespace KVNUnit3::testing {
namespace {

std::string Text(const std::shared_ptr<catalogues::ComponentData>& item) {
  return item ? automation::CStr(item->vntValue()) : "<none>";
}

TEST_F(Unit3Test, CreatesAUnitRecordByNameCodeKeyOrFieldbusText) {
  const std::vector<automation::Variant> keys{
      automation::Variant("mbar (g)"), automation::Variant("MBAR (G)"), automation::Variant(std::int32_t{22}),
      automation::Variant("22;0"), automation::Variant("mbar(g)")};
  for (const automation::Variant& key : keys) {
    const auto unit = Unit(key);
    ASSERT_TRUE(unit) << automation::CStr(key);
    EXPECT_EQ(unit->sKey(), "22;0");
    EXPECT_EQ(Text(unit->oData(automation::Variant("sName"))), "mbar (g)");
    EXPECT_EQ(Text(unit->oData(automation::Variant("sFBUnit"))), "mbar(g)");
    EXPECT_EQ(automation::CDbl(unit->oData(automation::Variant("dDivide"))->vntValue()), 1000.0);
    EXPECT_EQ(automation::CDbl(unit->oData(automation::Variant("dOffset"))->vntValue()), 1.01325);
  }
}

TEST_F(Unit3Test, KeepsTheLoadedValuesOfARecord) {
  const auto unit = Unit(automation::Variant("bar (a)"));
  unit->oData(automation::Variant("dMultiply"))->vntValue(automation::Variant(2.0));
  EXPECT_EQ(automation::CDbl(unit->oData(automation::Variant("dMultiply"))->vntValue()), 1.0);
  EXPECT_FALSE(unit->oData(automation::Variant("dNoSuchItem")));
}

TEST_F(Unit3Test, SearchesAFieldbusTextOnceAndRefusesOneNoUnitHas) {
  EXPECT_EQ(Text(Unit(automation::Variant("psi(d)"))->oData(automation::Variant("sName"))), "psi (d)");
  ChangeStandards("DELETE FROM comp_tblString;");
  EXPECT_EQ(Unit(automation::Variant("psi(d)"))->sKey(), "43;0");

  for (const char* sText : {"furlong", "x' OR '1'='1", "x' and sName = 'K"}) {
    std::shared_ptr<Component> unit = Unit(automation::Variant("K"));
    const std::string sError = app->Create(automation::Variant(sText), unit);
    EXPECT_EQ(sError.rfind("Could not find FBUnit '" + std::string(sText) + "' - ", 0), 0u) << sError;
    EXPECT_FALSE(unit) << sText;
  }
}

TEST_F(Unit3Test, AddsTheUnitTypeAndItsSensorTypeOnFirstRequest) {
  const auto unit = Unit(automation::Variant("ln/min"));
  const auto item = unit->oData(automation::Variant("cUnitType"));
  ASSERT_TRUE(item);
  EXPECT_TRUE(unit->oData(automation::Variant("cUnitType"))->vntValue() == item->vntValue());
  const auto unitType = item->vntValue().If<automation::ObjectRef>()->As<ComponentType>();
  EXPECT_EQ(Text(unitType->oData(automation::Variant("sName"))), "Normal Volume Flow");
  const auto sensorType = unitType->oData(automation::Variant("cFBSensorType"));
  ASSERT_TRUE(sensorType);
  EXPECT_EQ(Text(sensorType->vntValue().If<automation::ObjectRef>()->As<ComponentType>()->oData(
                automation::Variant("sName"))),
            "Normal and standard volume flow");
  // A unit type no sensor type uses has none.
  const auto length = Unit(automation::Variant("mm"))->oData(automation::Variant("cUnitType"));
  const auto lengthType = length->vntValue().If<automation::ObjectRef>()->As<ComponentType>();
  EXPECT_FALSE(lengthType->oData(automation::Variant("cFBSensorType")));
}

TEST_F(Unit3Test, LooksUpTheUnitTypeOfAUnit) {
  struct Case {
    const char* sUnit;
    std::int32_t lCode;
    const char* sType;
  };
  for (const Case& c : std::vector<Case>{{"Pa (d)", 120, "Pressure difference"},
                                         {"°F", 200, "Temperature"},
                                         {"sccm", 720, "Standard Volume Flow"},
                                         {"W/m.K", 1100, "Thermal conductivity"}}) {
    std::int32_t lCode = 0;
    std::string sType;
    EXPECT_EQ(app->GetUnitTypeCode(automation::Variant(c.sUnit), lCode), "");
    EXPECT_EQ(app->GetUnitType(automation::Variant(c.sUnit), sType), "");
    EXPECT_EQ(lCode, c.lCode) << c.sUnit;
    EXPECT_EQ(sType, c.sType) << c.sUnit;
  }
  std::int32_t lCode = 0;
  EXPECT_NE(app->GetUnitTypeCode(automation::Variant("furlong"), lCode), "");
  EXPECT_EQ(lCode, -1);
}

TEST_F(Unit3Test, ListsInTheOrderOfTheRelations) {
  using List = std::vector<std::string>;
  List asUnitTypes;
  EXPECT_EQ(app->GetListUnitType(0, asUnitTypes), "");
  EXPECT_EQ(asUnitTypes, (List{"Pressure", "Pressure difference"}));
  EXPECT_EQ(app->GetListUnitType(3, asUnitTypes), "");
  EXPECT_EQ(asUnitTypes, (List{"Normal Volume Flow", "Standard Volume Flow"}));

  List asFBUnits;
  EXPECT_EQ(app->GetListFBUnit("Temperature", asFBUnits), "");
  EXPECT_EQ(asFBUnits, (List{"K", "°C", "°F"}));
  List asUnits;
  std::vector<std::int32_t> alUnits;
  EXPECT_EQ(app->GetListUnit("Frequency", asUnits, alUnits), "");
  EXPECT_EQ(asUnits, (List{"Hz", "kHz", "rpm"}));
  EXPECT_EQ(alUnits, (std::vector<std::int32_t>{181, 182, 183}));

  // An unknown unit type is an error and fills nothing.
  EXPECT_NE(app->GetListUnit("No such type", asUnits, alUnits), "");
  EXPECT_EQ(asUnits, (List{"Hz", "kHz", "rpm"}));
}

TEST_F(Unit3Test, WarnsOfAFieldbusSensorTypeItDoesNotHold) {
  std::vector<std::string> asUnitTypes{"before"};
  EXPECT_EQ(app->GetListUnitType(99, asUnitTypes), "");
  EXPECT_EQ(asUnitTypes, std::vector<std::string>{""});
  std::string sWarning;
  EXPECT_TRUE(oDebug->GetWarning(0, kWarnUnknownFBSensorType, sWarning));
  EXPECT_EQ(sWarning, "Unknown fieldbus sensor type 99.");
}

}  // namespace
}  // namespace KVNUnit3::testing
