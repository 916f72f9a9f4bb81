// The demonstration data: every member it sets, what it leaves alone, and that it loads without a
// warning as a controller.
#include "app/core/demo_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/connection_rules.h"
#include "datamodel/property_access.h"

namespace Mervane {
namespace {

using automation::Variant;

void ExpectMember(const Variant& actual, const Variant& expected, const std::string& sWhere) {
  if (expected.Type() == automation::VbVarType::String) {
    EXPECT_EQ(automation::CStr(actual), automation::CStr(expected)) << sWhere;
  } else {
    EXPECT_DOUBLE_EQ(automation::CDbl(actual), automation::CDbl(expected)) << sWhere;
  }
}

struct SlotRow {
  const char* sMember;
  Variant vntSlot8;
  Variant vntSlot0;
};

TEST(DemoDataTest, EveryMemberIsAsTheDemonstrationSetGivesIt) {
  KVNDataClassic::Data data;
  std::string sWarning;
  LoadDemoData(data, sWarning);
  EXPECT_EQ(sWarning, "");

  const std::vector<SlotRow> fluidsetRows{
      {"sCalCertNr", "KVN042/JST/198007", "KVN082/CL9/198025"},
      {"sCalDate", "20080725", "20080725"},
      {"sCapUnit", "ln/min", "ln/h"},
      {"sLUTUnit", "kg/s", "kg/s"},
      {"sFluid", "AiR", "N2"},
      {"sMixInfo", "", ""},
      {"sInfo", "NSSSSSSS", "DDDDDDDD"},
      {"dPup", 5.0, 4.01325},
      {"dPdown", 1.0, 1.01325},
      {"dKp", 10.0, 10.0},
      {"dKspeed", 1.0, 1.0},
      {"dNormMassFlow", 1.607475, 1.171198},
      {"dCapacity", 1.544195, 80.0},
      {"dCapacity0", 0.0, 0.0},
      {"dCapMin", 0.3385817, 20.32939},
      {"dCapMax", 1.544195, 83.94125},
      {"dFluidTemp", 20.0, 20.0},
      {"dHeatCap", 1012.53, 1046.224},
      {"dVisco", 0.00001815382, 0.0000174846},
      {"dThermCond", 0.02884778, 0.02876024},
      {"dSpecifiedFactor", 0.0, 0.0},
      {"lFluidNr", 8.0, 0.0},
      {"lFluidSetProp", 7.0, 3.0},
      {"lFormulaType", 11.0, 11.0},
  };
  for (const SlotRow& row : fluidsetRows) {
    ExpectMember(KVNDataClassic::GetProperty(*data.aoFluidSets(8), row.sMember), row.vntSlot8,
                 std::string("slot 8 ") + row.sMember);
    ExpectMember(KVNDataClassic::GetProperty(*data.aoFluidSets(0), row.sMember), row.vntSlot0,
                 std::string("slot 0 ") + row.sMember);
  }

  struct Point {
    double dX, dY8, dY0;
  };
  const std::vector<Point> points{
      {0, 0, 0},
      {0.04552917, 0.000001722138, 0.000001666645},
      {0.09000313, 0.000003445592, 0.000003334504},
      {0.134349, 0.000005169781, 0.000005003022},
      {0.1786625, 0.00000689272, 0.000006670283},
      {0.2228187, 0.000008616422, 0.000008338241},
      {0.2666281, 0.0000103392, 0.00001000527},
      {0.3521844, 0.00001378584, 0.0000133403},
      {0.4345688, 0.00001723235, 0.00001667516},
      {0.5126489, 0.00002067933, 0.00002001051},
      {0.5849448, 0.00002412499, 0.00002334473},
      {0.6508635, 0.00002757488, 0.00002668334},
      {0.7100813, 0.0000310272, 0.00003002484},
      {0.7617792, 0.00003448217, 0.00003336983},
  };
  for (const std::int32_t lSlot : {8, 0}) {
    const auto& fluidset = *data.aoFluidSets(lSlot);
    ASSERT_EQ(fluidset.lLUTElementCount(), 14) << lSlot;
    for (std::size_t i = 0; i < points.size(); ++i) {
      double dX = -1;
      double dY = -1;
      fluidset.GetLUTElement(static_cast<std::int32_t>(i), dX, dY, sWarning);
      EXPECT_DOUBLE_EQ(dX, points[i].dX) << lSlot << " point " << i;
      EXPECT_DOUBLE_EQ(dY, lSlot == 8 ? points[i].dY8 : points[i].dY0) << lSlot << " point " << i;
    }
  }

  struct CapUnitTypeRow {
    const char* sName;
    double adSlot8[3];
    double adSlot0[3];
  };
  const std::vector<CapUnitTypeRow> capUnitTypes{
      {"Mass Flow", {5.952309, 20, 5}, {4.6172, 20, 4.01325}},
      {"Custom Volume Flow", {1.293023, 0, 1.01325}, {1.250399, 0, 1.01325}},
      {"Normal Volume Flow", {1.293023, 0, 1.01325}, {1.250399, 0, 1.01325}},
      {"Standard Volume Flow", {0.204548, 20, 1.01325}, {1.164852, 20, 1.01325}},
  };
  for (const std::int32_t lSlot : {8, 0}) {
    const auto& fluidset = *data.aoFluidSets(lSlot);
    std::vector<std::string> asExpectedNames;
    for (const auto& row : capUnitTypes) asExpectedNames.emplace_back(row.sName);
    EXPECT_EQ(fluidset.GetListCapUnitType(), asExpectedNames) << lSlot;
    for (const auto& row : capUnitTypes) {
      double adActual[3] = {};
      std::string sTypeWarning;
      fluidset.GetCapUnitType(row.sName, adActual[0], adActual[1], adActual[2], sTypeWarning);
      const double* adExpected = lSlot == 8 ? row.adSlot8 : row.adSlot0;
      for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(adActual[i], adExpected[i]) << lSlot << " " << row.sName << i;
    }
  }

  const std::vector<std::pair<const char*, Variant>> instrumentRows{
      {"sSerialNr", "_DEMO"},
      {"sKVNModel", "Z-645KR-5X4-UJQ-66-R"},
      {"sCustomerModel", "STANDARD"},
      {"sServiceNr", "000000"},
      {"sSeals", "V,V"},
      {"sCurveCorrection", "80,60"},
      {"bytOpenFromZero", 120.0},
      {"lIdentNr", 7.0},
      {"lSensorType", 3.0},
      {"lActiveFluidNr", 0.0},
      {"lSensorCode", 461.0},
      {"lSensorRev", 3.0},
      {"lNxP", 144.0},
      {"lRestrictionCode", 150.0},
      {"lRestrictionRev", 0.0},
      {"dOrifice", 0.3},
      {"lValveCode", 8.0},
      {"lValveRev", 0.0},
      {"dMeasuredRestriction", 0.0},
      {"bGasInstrument", -1.0},
      {"bIsMeasPressP1", -1.0},
  };
  for (const auto& [sMember, vntExpected] : instrumentRows)
    ExpectMember(KVNDataClassic::GetProperty(*data.oInstrData(), sMember), vntExpected, sMember);
  EXPECT_TRUE(IsControllerInstrument(data.oInstrData()->lIdentNr, data.oInstrData()->lSensorType));
}

// Every configured fluidset of the demonstration holds a capacity within its own range: the editors
// write no capacity outside the range they show, and open on what the fluidset holds.
TEST(DemoDataTest, EveryFluidsetsCapacityLiesInItsOwnRange) {
  KVNDataClassic::Data data;
  std::string sWarning;
  LoadDemoData(data, sWarning);
  for (std::int32_t lSlot = 0; lSlot <= data.lFluidsetIndexMax(); ++lSlot) {
    const auto& fluidset = *data.aoFluidSets(lSlot);
    if ((fluidset.lFluidSetProp & 1) == 0) continue;
    EXPECT_LE(fluidset.dCapMin, fluidset.dCapacity) << "slot " << lSlot;
    EXPECT_LE(fluidset.dCapacity, fluidset.dCapMax) << "slot " << lSlot;
  }
}

// Loaded after a real instrument was disconnected, only the demonstration set's own members change.
TEST(DemoDataTest, MembersItDoesNotNameKeepTheirValuesAndTheScratchSlotIsUntouched) {
  KVNDataClassic::Data data;
  data.oInstrData()->lValveDefault = 3;
  data.oInstrData()->sFirmware = "V8.20";
  data.oInstrData()->lSensorType = 131;
  for (const std::int32_t lSlot : {0, 4, 8, 9}) {
    data.aoFluidSets(lSlot)->sFluid = "He";
    data.aoFluidSets(lSlot)->lFluidSetProp = 1;
    data.aoFluidSets(lSlot)->dTi = 0.25;
  }
  std::string sWarning;
  LoadDemoData(data, sWarning);
  EXPECT_EQ(data.oInstrData()->lValveDefault, 3);
  EXPECT_EQ(data.oInstrData()->sFirmware, "V8.20");
  EXPECT_EQ(data.oInstrData()->lSensorType, 3);
  EXPECT_DOUBLE_EQ(data.aoFluidSets(8)->dTi, 0.25);
  EXPECT_DOUBLE_EQ(data.aoFluidSets(0)->dTi, 0.25);
  EXPECT_EQ(data.aoFluidSets(4)->sFluid, "He");
  EXPECT_EQ(data.aoFluidSets(4)->lFluidSetProp, 0);
  EXPECT_EQ(data.aoFluidSets(9)->sFluid, "He");
  EXPECT_EQ(data.aoFluidSets(9)->lFluidSetProp, 1);
}

}  // namespace
}  // namespace Mervane
