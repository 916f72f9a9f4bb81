// The record-style facade over the real engine: the sixteen header items, the fluid members that
// hand their questions to the wrapped fluid component, and the records' life.
#include <gtest/gtest.h>

#include <string>

#include "fluid/facade/application.h"
#include "fluid/facade/register_classes.h"
#include "tests/fluid/engine/fluid_test_environment.h"

namespace KVNFluid {
namespace {

const automation::LinkedLibrary kFluidClasses(&KVNFluid::RegisterClasses);

class FacadeTest : public KVNFluid2::testing::FluidTestEnvironment {
 protected:
  std::shared_ptr<Application> NewFacade() {
    auto facade = automation::CreateObject<Application>("KVNFluid.Application");
    EXPECT_EQ(facade->sPelorixVersion(), "");
    EXPECT_EQ(facade->ClassInitialize(oDebug), "");
    return facade;
  }
};

TEST_F(FacadeTest, ARecordCarriesTheSixteenHeaderItems) {
  const auto facade = NewFacade();
  EXPECT_EQ(facade->sPelorixVersion(), "V6.00");
  std::shared_ptr<Component> record;
  ASSERT_EQ(facade->Create("n2", record), "");
  struct Item {
    const char* sKey;
    automation::Variant value;
    std::int32_t lStringLength;
    const char* sDescription;
    std::int32_t lDataTypeCode;
    bool bComp;
    const char* sDataType;
  };
  const Item expected[] = {
      {"sFluid", "n2", 50, "Structure formula (deprecated)", 3, false, "s"},
      {"sPhase", "#N/A", 50, "Phase of Fluid (deprecated)", 3, false, "s"},
      {"CompCode", "#N/A", 0, "Deprecated", 2, true, ""},
      {"CompName", "n2", 50, "Deprecated", 2, true, ""},
      {"CompActual", true, 0, "Deprecated", 4, true, ""},
      {"CompHistIndex", std::int32_t{0}, 0, "Deprecated", 2, true, ""},
      {"CompHistEditedBy", "#N/A", 50, "Deprecated", 2, true, ""},
      {"CompHistEditedOn", std::int32_t{0}, 0, "Deprecated", 5, true, ""},
      {"CompHistIndexLast", std::int32_t{0}, 0, "Deprecated", 2, true, ""},
      {"lCompTypeCode", std::int32_t{100}, 0, "Deprecated", 2, true, "l"},
      {"lCompTypeDIV", std::int32_t{60}, 0, "Deprecated", 2, true, "l"},
      {"sCompTypeName", "Fluid", 50, "Deprecated", 3, true, "s"},
      {"sCompTypeVersion", "#N/A", 50, "Deprecated", 3, true, "s"},
      {"sCompTypeDate", "#N/A", 50, "Deprecated", 3, true, "s"},
      {"sDBVersion", "#N/A", 50, "Deprecated", 3, true, "s"},
      {"sDBDate", "#N/A", 50, "Deprecated", 3, true, "s"},
  };
  const auto items = record->NewEnum();
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].sKey);
    EXPECT_EQ(items[i]->sKey(), expected[i].sKey);
    EXPECT_EQ(items[i]->vntValue(), expected[i].value);
    EXPECT_EQ(items[i]->lStringLength(), expected[i].lStringLength);
    EXPECT_EQ(items[i]->sDescription(), expected[i].sDescription);
    EXPECT_EQ(items[i]->lDataTypeCode(), expected[i].lDataTypeCode);
    EXPECT_EQ(items[i]->bComp(), expected[i].bComp);
    EXPECT_EQ(items[i]->bReadOnly(), expected[i].bComp);
    EXPECT_EQ(items[i]->sDataType(), expected[i].sDataType);
  }
  EXPECT_EQ(record->sKey(), "n2");
  EXPECT_EQ(record->oData("COMPNAME"), items[3]);
  EXPECT_EQ(record->oData(std::int32_t{4}), items[3]);
  EXPECT_EQ(record->oData("sNothing"), nullptr);
  // The engine's list holds the name in another case: its fluid, the items keep the key.
  EXPECT_FALSE(record->oKVNFluid2()->bCustom());
  EXPECT_EQ(record->oKVNFluid2()->sName(), "N2");
  // A name the list does not hold makes a custom fluid named by the key.
  ASSERT_EQ(facade->Create("Process gas", record), "");
  EXPECT_TRUE(record->oKVNFluid2()->bCustom());
  EXPECT_EQ(record->oKVNFluid2()->asLongName(0), automation::Variant("Process gas"));
  EXPECT_EQ(record->oData("CompName")->vntValue(), automation::Variant("Process gas"));
}

TEST_F(FacadeTest, FluidMembersPassMethodAndPhaseThrough) {
  const auto facade = NewFacade();
  std::shared_ptr<Component> record;
  ASSERT_EQ(facade->Create("N2", record), "");
  std::string sMethod = "Q";
  std::string sPhase;
  double dDensity = 0;
  EXPECT_EQ(record->CalculateDensity(300, 100000, sMethod, sPhase, dDensity), "");
  EXPECT_NEAR(dDensity, 1.1233, 0.005);
  EXPECT_EQ(sMethod, "F");
  // Nitrogen at 300 K is above its critical temperature.
  EXPECT_EQ(sPhase, "sg");
  sPhase.clear();
  EXPECT_EQ(record->SetSpecifiedViscosity(300, 100000, "g", 2e-5, "X"), "");
  sMethod = "Q";
  double dViscosity = 0;
  EXPECT_EQ(record->CalculateViscosity(300, 100000, sMethod, sPhase, dViscosity), "");
  EXPECT_EQ(dViscosity, 2e-5);
  EXPECT_EQ(sMethod, "S");
  EXPECT_EQ(record->ResetSpecifiedViscosities(), "");
  std::string sPhaseOut;
  EXPECT_EQ(record->CalculatePhase(300, 100000, sPhaseOut), "");
  EXPECT_EQ(sPhaseOut, "sg");
  // Flow unit types.
  std::string sCalcInfo = "QQQQQQQQ";
  double dConvVal = 7;
  EXPECT_EQ(record->GetUnitTypeConvValue(710, 300, 200000, sCalcInfo, dConvVal), "");
  EXPECT_NEAR(dConvVal, 1.2505, 0.005);
  EXPECT_EQ(sCalcInfo, "QQQQQQFQ");
  std::string sShort = "QQQQQ";
  EXPECT_EQ(record->GetUnitTypeConvValue(730, 300, 200000, sShort, dConvVal), "");
  EXPECT_EQ(dConvVal, -1);
  EXPECT_EQ(sShort, "QQQQQ");
  dConvVal = 7;
  EXPECT_EQ(record->GetUnitTypeConvValue(700, 300, 200000, sCalcInfo, dConvVal), "");
  EXPECT_EQ(dConvVal, 7);
  // A custom fluid without user values has no value, and no error.
  std::string sVapor = "F";
  std::string sFluidPhase;
  double dHeat = 0;
  std::shared_ptr<Component> custom;
  ASSERT_EQ(facade->Create("Process gas", custom), "");
  sVapor = "Q";
  EXPECT_EQ(custom->CalculateHeatCap(300, 100000, sVapor, sFluidPhase, dHeat), "");
  EXPECT_EQ(dHeat, -1);
  EXPECT_EQ(sVapor, "N");
}

TEST_F(FacadeTest, TerminateEmptiesTheRecordTheCallerKeeps) {
  const auto facade = NewFacade();
  std::shared_ptr<Component> record;
  ASSERT_EQ(facade->Create("N2", record), "");
  const auto kept = record;
  facade->Terminate(record);
  EXPECT_EQ(record, kept);
  EXPECT_EQ(record->lCount(), 0);
  EXPECT_EQ(record->oKVNFluid2(), nullptr);
  std::string sMethod = "Q";
  std::string sPhase;
  double dDensity = 0;
  EXPECT_NE(record->CalculateDensity(300, 100000, sMethod, sPhase, dDensity), "");
  std::vector<std::string> asFluids;
  EXPECT_EQ(facade->GetListFluid(asFluids), "");
  EXPECT_GT(asFluids.size(), 100u);
}

}  // namespace
}  // namespace KVNFluid
