#include "app/core/demo_data.h"

#include <array>

#include "datamodel/property_access.h"

namespace Mervane {

namespace {

using automation::Variant;

// One member of a fluidset, its value in slot 8 and in slot 0.
struct FluidsetMember {
  const char* sName;
  Variant vntSlot8;
  Variant vntSlot0;
};

// In the order they are set.
const std::array<FluidsetMember, 24>& FluidsetMembers() {
  static const std::array<FluidsetMember, 24> members{{
      {"sCalCertNr", Variant("KVN042/JST/198007"), Variant("KVN082/CL9/198025")},
      {"sCalDate", Variant("20080725"), Variant("20080725")},
      {"sCapUnit", Variant("ln/min"), Variant("ln/h")},
      {"sLUTUnit", Variant("kg/s"), Variant("kg/s")},
      {"sFluid", Variant("AiR"), Variant("N2")},
      {"sMixInfo", Variant(""), Variant("")},
      {"sInfo", Variant(""), Variant("")},
      {"dPup", Variant(5.0), Variant(4.01325)},
      {"dPdown", Variant(1.0), Variant(1.01325)},
      {"dKp", Variant(10.0), Variant(10.0)},
      {"dKspeed", Variant(1.0), Variant(1.0)},
      {"dNormMassFlow", Variant(1.607475), Variant(1.171198)},
      {"dCapacity", Variant(1.544195), Variant(80.0)},
      {"dCapacity0", Variant(0.0), Variant(0.0)},
      {"dCapMin", Variant(0.3385817), Variant(20.32939)},
      {"dCapMax", Variant(1.544195), Variant(83.94125)},
      {"dFluidTemp", Variant(20.0), Variant(20.0)},
      {"dHeatCap", Variant(1012.53), Variant(1046.224)},
      {"dVisco", Variant(0.00001815382), Variant(0.0000174846)},
      {"dThermCond", Variant(0.02884778), Variant(0.02876024)},
      {"dSpecifiedFactor", Variant(0.0), Variant(0.0)},
      {"lFluidNr", Variant(std::int32_t{8}), Variant(std::int32_t{0})},
      {"lFluidSetProp", Variant(std::int32_t{7}), Variant(std::int32_t{3})},
      {"lFormulaType", Variant(std::int32_t{11}), Variant(std::int32_t{11})},
  }};
  return members;
}

// The look-up table: the sensor signal, the same for both slots, and the flow in kg/s.
struct LutPoint {
  double dX;
  double dYSlot8;
  double dYSlot0;
};

constexpr std::array<LutPoint, 14> kLutPoints{{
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
}};

// Density in kg/m3, temperature in degrees Celsius, pressure in bar (a).
struct Conditions {
  double dDensity;
  double dTemperature;
  double dPressure;
};

struct CapUnitTypeRow {
  const char* sName;
  Conditions slot8;
  Conditions slot0;
};

constexpr std::array<CapUnitTypeRow, 4> kCapUnitTypes{{
    {"Mass Flow", {5.952309, 20, 5}, {4.6172, 20, 4.01325}},
    {"Custom Volume Flow", {1.293023, 0, 1.01325}, {1.250399, 0, 1.01325}},
    {"Normal Volume Flow", {1.293023, 0, 1.01325}, {1.250399, 0, 1.01325}},
    {"Standard Volume Flow", {0.204548, 20, 1.01325}, {1.164852, 20, 1.01325}},
}};

struct InstrumentMember {
  const char* sName;
  Variant vntValue;
};

const std::array<InstrumentMember, 21>& InstrumentMembers() {
  static const std::array<InstrumentMember, 21> members{{
      {"sSerialNr", Variant(kDemoSerialNr)},
      {"sKVNModel", Variant("Z-645KR-5X4-UJQ-66-R")},
      {"sCustomerModel", Variant("STANDARD")},
      {"sServiceNr", Variant("000000")},
      {"sSeals", Variant("V,V")},
      {"sCurveCorrection", Variant("80,60")},
      {"bytOpenFromZero", Variant(std::int32_t{120})},
      {"lIdentNr", Variant(std::int32_t{7})},
      {"lSensorType", Variant(std::int32_t{3})},
      {"lActiveFluidNr", Variant(std::int32_t{0})},
      {"lSensorCode", Variant(std::int32_t{461})},
      {"lSensorRev", Variant(std::int32_t{3})},
      {"lNxP", Variant(std::int32_t{144})},
      {"lRestrictionCode", Variant(std::int32_t{150})},
      {"lRestrictionRev", Variant(std::int32_t{0})},
      {"dOrifice", Variant(0.3)},
      {"lValveCode", Variant(std::int32_t{8})},
      {"lValveRev", Variant(std::int32_t{0})},
      {"dMeasuredRestriction", Variant(0.0)},
      {"bGasInstrument", Variant(true)},
      {"bIsMeasPressP1", Variant(true)},
  }};
  return members;
}

enum class DemoSlot { kAir, kNitrogen };

void LoadFluidset(KVNDataClassic::FluidSet& fluidset, DemoSlot slot, std::string& sWarning) {
  const bool bAir = slot == DemoSlot::kAir;
  for (const auto& member : FluidsetMembers())
    KVNDataClassic::LetProperty(fluidset, member.sName, bAir ? member.vntSlot8 : member.vntSlot0);
  fluidset.ClearLUTElements();
  fluidset.ClearCapUnitTypes();
  for (const auto& point : kLutPoints)
    fluidset.AddLUTElement(point.dX, bAir ? point.dYSlot8 : point.dYSlot0, sWarning);
  for (const auto& row : kCapUnitTypes) {
    const Conditions& conditions = bAir ? row.slot8 : row.slot0;
    fluidset.SetCapUnitType(row.sName, conditions.dDensity, conditions.dTemperature, conditions.dPressure);
  }
  fluidset.sInfo = bAir ? "NSSSSSSS" : "DDDDDDDD";
}

}  // namespace

void LoadDemoData(KVNDataClassic::Data& oData, std::string& sWarning) {
  LoadFluidset(*oData.aoFluidSets(8), DemoSlot::kAir, sWarning);
  LoadFluidset(*oData.aoFluidSets(0), DemoSlot::kNitrogen, sWarning);
  for (std::int32_t lSlot = 1; lSlot <= 7; ++lSlot) oData.aoFluidSets(lSlot)->lFluidSetProp = 0;
  auto& instrument = *oData.oInstrData();
  for (const auto& member : InstrumentMembers())
    KVNDataClassic::LetProperty(instrument, member.sName, member.vntValue);
}

}  // namespace Mervane
