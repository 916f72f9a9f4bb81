// A whole conversion of the sample gas controller's nitrogen fluidset to argon through the service,
// its physics layer and method objects the library's own, as the fluidset editor asks for it: the
// source in the instrument's source position (slot 8), the scratch slot a copy of it for argon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "conversion/application.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "tests/conversion/conversion_classes.h"
#include "tests/conversion/mix_components.h"
#include "tests/conversion/sample_instruments.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace KVNMultiFluidDLL::testing {
namespace {

constexpr std::int32_t kWholeSourcePosition = 8;
constexpr std::int32_t kWholeScratch = 9;
constexpr std::int32_t kEditedFluidNr = 3;

struct TablePoint {
  double x;
  double y;
  friend bool operator==(const TablePoint&, const TablePoint&) = default;
};

std::vector<TablePoint> TableOf(const KVNDataClassic::FluidSet& fluidset) {
  std::vector<TablePoint> table;
  for (std::int32_t i = 0; i < fluidset.lLUTElementCount(); ++i) {
    TablePoint point{};
    std::string sWarning;
    fluidset.GetLUTElement(i, point.x, point.y, sWarning);
    table.push_back(point);
  }
  return table;
}

class WholeConversion : public Oxal3::testing::FlowElementTest {
 protected:
  WholeConversion() {
    EXPECT_EQ(service->ClassInitialize(oDebug), "");
    EXPECT_EQ(service->CreateOxalObjects("DDDDDDDD"), "");
    std::string sWarning;
    service->CopyFluidSetData(data, GasController::kNitrogenSlot, kWholeSourcePosition, sWarning);
    EXPECT_EQ(sWarning, "");
    service->CopyCalData(data, GasController::kNitrogenSlot, kWholeSourcePosition, sWarning);
    EXPECT_EQ(sWarning, "");
    service->CopyFluidSetData(data, kWholeSourcePosition, kWholeScratch, sWarning);
    EXPECT_EQ(sWarning, "");
    auto& scratch = Scratch();
    scratch.lFluidNr = kEditedFluidNr;
    scratch.sFluid = "Ar";
    scratch.dCapacity = 0;
  }

  KVNDataClassic::FluidSet& Source() const { return *data->aoFluidSets(kWholeSourcePosition); }
  KVNDataClassic::FluidSet& Scratch() const { return *data->aoFluidSets(kWholeScratch); }

  std::shared_ptr<KVNDataClassic::Data> data = GasController::Make();
  std::shared_ptr<Application> service = automation::CreateObject<Application>(Application::kName);
};

TEST_F(WholeConversion, NitrogenBecomesArgonWithItsRangeGainAndProperties) {
  const auto sourceTable = TableOf(Source());
  const double dSourceCapMin = Source().dCapMin;
  const double dSourceCapMax = Source().dCapMax;
  const double dSourceKp = Source().dKp;
  std::string sWarning;
  std::string sIgnorableWarning;
  ASSERT_EQ(service->Conversion(kWholeSourcePosition, kWholeScratch, data, sWarning, sIgnorableWarning), "");
  ASSERT_EQ(sWarning, "");

  const auto& scratch = Scratch();
  const auto table = TableOf(scratch);
  ASSERT_GE(table.size(), 2U);
  for (std::size_t i = 1; i < table.size(); ++i) {
    EXPECT_GT(table[i].x, table[i - 1].x) << i;
    EXPECT_GT(table[i].y, table[i - 1].y) << i;
  }
  // The running range is the narrowest of the three, stored in the fluidset's own unit.
  EXPECT_EQ(service->sMinMaxFlowUnit(), "kg/s");
  for (const double dMaxKgs :
       {service->dMaxFlowFluidKgs(), service->dMaxFlowLUTKgs(), service->dMaxFlowValveKgs()}) {
    EXPECT_GT(dMaxKgs, 0);
  }
  const double dMaxKgs =
      std::min({service->dMaxFlowFluidKgs(), service->dMaxFlowLUTKgs(), service->dMaxFlowValveKgs()});
  double dMaxLnMin = 0;
  std::string sUnitWarning;
  EXPECT_EQ(service->ConvertUnit(data, dMaxKgs, "kg/s", "ln/min", dMaxLnMin, sUnitWarning, kWholeScratch),
            "");
  EXPECT_NEAR(scratch.dCapMax, dMaxLnMin, dMaxLnMin * 1e-9);
  EXPECT_GE(scratch.dCapMin, 0);
  EXPECT_LT(scratch.dCapMin, scratch.dCapMax);
  EXPECT_EQ(scratch.sCapUnit, "ln/min");
  // Valve 6 has a computed gain.
  EXPECT_GT(scratch.dKp, 0);
  EXPECT_NE(scratch.dKp, dSourceKp);
  // Argon's heat capacity is about half of nitrogen's (520 against 1040 J/kg K).
  EXPECT_NEAR(scratch.dHeatCap, 520, 15);
  EXPECT_NEAR(Source().dHeatCap, 1040, 15);
  // The source keeps its table and range.
  EXPECT_EQ(TableOf(Source()), sourceTable);
  EXPECT_EQ(Source().dCapMin, dSourceCapMin);
  EXPECT_EQ(Source().dCapMax, dSourceCapMax);
}

// A mixture that carries only its mixture record, no mixture text, as the mixture editor leaves one
// ("Mix") and an instrument gives back a blend the factory named: the conversion loads the fluid as
// that mixture. A fluid the engine knows by its name is that fluid, whatever mixture words an
// earlier mixture left beside it.
TEST_F(WholeConversion, AMixtureWithoutItsTextIsConvertedAsItsComponents) {
  // Heat capacities mix by mass: 0.3 of nitrogen's 1040 and 0.7 of argon's 520 J/kg K.
  constexpr double kMixtureHeatCap = 676;
  constexpr double kArgonHeatCap = 520;
  const struct {
    const char* sFluid;
    double dHeatCap;
  } cases[] = {{"Mix", kMixtureHeatCap}, {"N2AR 70", kMixtureHeatCap}, {"Ar", kArgonHeatCap}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sFluid);
    auto& scratch = Scratch();
    scratch.sFluid = c.sFluid;
    scratch.sMixInfo = "";
    // Mass fractions.
    SetMixComponents(*scratch.oMix(), 1, {{"N2", 0.3}, {"Ar", 0.7}});
    std::string sWarning;
    std::string sIgnorableWarning;
    ASSERT_EQ(service->Conversion(kWholeSourcePosition, kWholeScratch, data, sWarning, sIgnorableWarning),
              "");
    EXPECT_EQ(sWarning, "");
    const auto table = TableOf(scratch);
    ASSERT_GE(table.size(), 2U);
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_GT(table[i].y, table[i - 1].y) << i;
    EXPECT_NEAR(scratch.dHeatCap, c.dHeatCap, 15);
    EXPECT_EQ(scratch.sFluid, c.sFluid);
  }
}

// A fluidset that carries its own mixture text is converted as that text says, whatever its
// mixture record holds.
TEST_F(WholeConversion, AMixtureWithItsOwnTextIsConvertedAsTheTextSays) {
  auto& scratch = Scratch();
  scratch.sFluid = "Mix";
  scratch.sMixInfo = "** Mix [mass %] = 100% Ar";
  scratch.oMix()->Clear();
  std::string sWarning;
  std::string sIgnorableWarning;
  ASSERT_EQ(service->Conversion(kWholeSourcePosition, kWholeScratch, data, sWarning, sIgnorableWarning), "");
  EXPECT_NEAR(scratch.dHeatCap, 520, 15);
  EXPECT_EQ(scratch.sMixInfo, "** Mix [mass %] = 100% Ar");
}

TEST_F(WholeConversion, AMixtureWithoutAUsableComponentIsRefusedNamingTheProblem) {
  auto& scratch = Scratch();
  scratch.sFluid = "Mix";
  scratch.sMixInfo = "";
  SetMixComponents(*scratch.oMix(), 2, {{"N2", 0}});
  std::string sWarning;
  std::string sIgnorableWarning;
  const std::string sText =
      service->Conversion(kWholeSourcePosition, kWholeScratch, data, sWarning, sIgnorableWarning);
  EXPECT_NE(sText.find("The mixture has no component with a fluid name and a fraction above 0."),
            std::string::npos)
      << sText;
}

TEST_F(WholeConversion, TheBoundariesOfTheResultLeaveTheCurveRangeZero) {
  std::string sWarning;
  std::string sIgnorableWarning;
  ASSERT_EQ(service->Conversion(kWholeSourcePosition, kWholeScratch, data, sWarning, sIgnorableWarning), "");
  ASSERT_EQ(sWarning, "");
  EXPECT_EQ(service->CalculateFluidSetBoundaries(kWholeSourcePosition, kWholeScratch, data, sWarning,
                                                 sIgnorableWarning),
            "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(service->dMaxFlowLUTKgs(), 0);
  EXPECT_GT(service->dMaxFlowFluidKgs(), 0);
  EXPECT_GT(service->dMaxFlowValveKgs(), 0);
}

}  // namespace
}  // namespace KVNMultiFluidDLL::testing
