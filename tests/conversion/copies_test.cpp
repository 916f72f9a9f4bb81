// Copies between the records of the working set: fluidsets, calibration records, measure-point
// units and values, and the physical properties of a fluid object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/regional_settings.h"
#include "conversion/cls_linearisation.h"
#include "tests/conversion/conversion_test_environment.h"

namespace KVNMultiFluidDLL {
namespace {

using KVNDataClassic::CalData;
using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;

class Copies : public testing::ConversionTest {
 protected:
  Copies() {
    EXPECT_EQ(orchestrator_->ClassInitialize(debug_), "");
    Bind(kSource, kDestination);
  }
  ~Copies() override { orchestrator_->TerminateObjects(); }

  void Bind(std::int32_t lSource, std::int32_t lDestination) {
    std::string sWarning;
    ASSERT_EQ(orchestrator_->SetData(lSource, lDestination, data_, sWarning, false, false), "");
  }

  FluidSet& Source() const { return *data_->aoFluidSets(kSource); }
  FluidSet& Destination() const { return *data_->aoFluidSets(kDestination); }

  // A source with a full table, three capacity-unit types, two constants and three components.
  void FillSource() const {
    auto& source = Source();
    source.sFluid = "N2";
    source.sLUTUnit = "ln/min";
    source.dCapMaxValve = 7.5;
    source.lFluidNrPrimary = 4;
    source.dTemperatureHi = 70;
    source.lFluidPhase = 1;
    source.sCustCapUnit = "mln/min";
    source.bDiagnosticBitPresent = true;
    std::string sWarning;
    for (int i = 0; i < 21; ++i) {
      source.AddLUTElement(0.05 * (i + 1), 2.0 * (i + 1), sWarning);
      ASSERT_EQ(sWarning, "");
    }
    source.SetCapUnitType("Normal", 1.25, 0, 1.01325);
    source.SetCapUnitType("Standard", 1.16, 20, 1.01325);
    source.SetCapUnitType("Actual", 2.3, 25, 2);
    source.SetPolUs(0, 0.5);
    source.SetPolUs(1, -0.25);
    auto& mix = *source.oMix();
    mix.lMixFractionType = 2;
    mix.dMixVolumeTemperature = 15;
    for (const char* name : {"N2", "O2", "Ar"}) {
      auto& component = *mix.aoMixComponent(mix.AddMixComponent());
      component.sMixComponentFluidName = name;
      component.dMixComponentFraction = name[0] == 'A' ? 0.01 : 0.495;
      component.lMixComponentIndex = name[0];
    }
  }

  static std::vector<std::pair<double, double>> Table(const FluidSet& fluidSet) {
    std::vector<std::pair<double, double>> points;
    for (std::int32_t i = 0; i < fluidSet.lLUTElementCount(); ++i) {
      double dX = 0;
      double dY = 0;
      std::string sWarning;
      fluidSet.GetLUTElement(i, dX, dY, sWarning);
      points.emplace_back(dX, dY);
    }
    return points;
  }

  static std::vector<std::string> Mixture(const FluidSet& fluidSet) {
    std::vector<std::string> components;
    const auto& mix = *fluidSet.oMix();
    for (std::int32_t i = 0; i < mix.lMixComponentCount(); ++i) {
      const auto& component = *mix.aoMixComponent(i);
      components.push_back(component.sMixComponentFluidName + " " +
                           std::to_string(component.dMixComponentFraction) + " " +
                           std::to_string(component.lMixComponentIndex));
    }
    return components;
  }

  static std::vector<double> Constants(const FluidSet& fluidSet) {
    std::vector<double> constants;
    for (std::int32_t i = 0; i < fluidSet.lPolUsCount(); ++i) {
      double dPolConst = 0;
      fluidSet.GetPolUs(i, dPolConst);
      constants.push_back(dPolConst);
    }
    return constants;
  }

  static void AddPoints(CalData& calData, int count, const std::string& sUnit) {
    for (int i = 0; i < count; ++i) {
      auto& point = *calData.aoMeasurePoint(calData.AddMeasurePointElement());
      point.sAtmPressUnit = sUnit;
      point.sPressureUnit = sUnit;
      point.sRefOutputUnit = sUnit;
    }
  }

  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 5;
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();
  std::shared_ptr<Data> data_ = std::make_shared<Data>();
};

TEST_F(Copies, AFluidsetArrivesWholeInTheClearedDestination) {
  FillSource();
  Destination().dVisco = 3;
  std::string sWarning = "old";
  orchestrator_->CopyFluidSetData(kSource, kDestination, sWarning);

  FluidSet cleared;
  cleared.Clear();
  const auto& source = Source();
  const auto& destination = Destination();
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(destination.lFluidNr, kDestination);
  EXPECT_EQ(Table(destination), Table(source));
  EXPECT_EQ(destination.GetListCapUnitType(), source.GetListCapUnitType());
  double dDensity = 0;
  double dTemperature = 0;
  double dPressure = 0;
  destination.GetCapUnitType("Actual", dDensity, dTemperature, dPressure, sWarning);
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(dDensity, 2.3);
  EXPECT_EQ(dTemperature, 25);
  EXPECT_EQ(dPressure, 2);
  EXPECT_EQ(Constants(destination), Constants(source));
  EXPECT_EQ(Mixture(destination), Mixture(source));
  EXPECT_EQ(destination.oMix()->lMixFractionType, 2);
  EXPECT_EQ(destination.oMix()->dMixVolumeTemperature, 15);
  // Listed members arrive, the others keep what a cleared fluidset has.
  EXPECT_EQ(destination.sFluid, "N2");
  EXPECT_EQ(destination.sLUTUnit, "ln/min");
  EXPECT_EQ(destination.dCapMaxValve, 7.5);
  EXPECT_EQ(destination.lFluidNrPrimary, 4);
  EXPECT_EQ(destination.dTemperatureHi, 70);
  EXPECT_EQ(destination.dVisco, source.dVisco);
  EXPECT_EQ(destination.lFluidPhase, cleared.lFluidPhase);
  EXPECT_EQ(destination.sCustCapUnit, cleared.sCustCapUnit);
  EXPECT_EQ(destination.bDiagnosticBitPresent, cleared.bDiagnosticBitPresent);
  EXPECT_EQ(destination.dTempPotM, source.dTempPotM);
}

TEST_F(Copies, AMissingCapacityUnitTypeListStillCopiesTableConstantsAndMixture) {
  FillSource();
  Source().ClearCapUnitTypes();
  std::string sWarning;
  orchestrator_->CopyFluidSetData(kSource, kDestination, sWarning);
  EXPECT_EQ(sWarning, "No capacity unit types present.");
  EXPECT_EQ(Table(Destination()).size(), 21U);
  EXPECT_EQ(Constants(Destination()), Constants(Source()));
  EXPECT_EQ(Mixture(Destination()).size(), 3U);
}

TEST_F(Copies, ASlotCopiedOntoItselfStaysUnchanged) {
  FillSource();
  Bind(kSource, kSource);
  std::string sWarning = "old";
  orchestrator_->CopyFluidSetData(kSource, kSource, sWarning);
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(Table(Source()).size(), 21U);
  EXPECT_EQ(Mixture(Source()).size(), 3U);
  EXPECT_EQ(Source().sFluid, "N2");

  AddPoints(*data_->aoCalData(kSource), 2, "bar");
  orchestrator_->CopyCalData(data_, kSource, kSource, sWarning);
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(data_->aoCalData(kSource)->lMeasurePointElementCount(), 2);
}

TEST_F(Copies, ACalibrationCopyTakesTheTwelveValuesIntoFreshPoints) {
  auto& from = *data_->aoCalData(kSource);
  AddPoints(from, 4, "bar");
  for (std::int32_t i = 0; i < 4; ++i) {
    auto& point = *from.aoMeasurePoint(i);
    point.dTemp = 20 + i;
    point.dDeviationFS = 0.1 * i;
    point.dDutTemperature = 30;
    point.lRefDataIndex = 2;
    point.AddMeasurePointSampleElement();
  }
  auto& to = *data_->aoCalData(kDestination);
  AddPoints(to, 6, "mbar");
  to.sCalCertNr = "C1";
  std::string sWarning = "old";
  orchestrator_->CopyCalData(data_, kSource, kDestination, sWarning);

  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(to.sCalCertNr, "");
  ASSERT_EQ(to.lMeasurePointElementCount(), 4);
  for (std::int32_t i = 0; i < 4; ++i) {
    const auto& point = *to.aoMeasurePoint(i);
    EXPECT_EQ(point.dTemp, 20 + i);
    EXPECT_EQ(point.dDeviationFS, 0.1 * i);
    EXPECT_EQ(point.dDutTemperature, 0);
    EXPECT_EQ(point.lRefDataIndex, 0);
    EXPECT_EQ(point.sPressureUnit, "");
    EXPECT_EQ(point.lMeasurePointSampleElementCount(), 0);
  }
}

TEST_F(Copies, UnitTextsGoOnlyToPointsBothRecordsHold) {
  const struct {
    int lSourcePoints;
    int lDestinationPoints;
    std::vector<std::string> expected;
  } cases[] = {
      {5, 3, {"bar", "bar", "bar"}},
      {3, 5, {"bar", "bar", "bar", "mbar", "mbar"}},
  };
  for (const auto& c : cases) {
    auto from = std::make_shared<CalData>();
    auto to = std::make_shared<CalData>();
    AddPoints(*from, c.lSourcePoints, "bar");
    AddPoints(*to, c.lDestinationPoints, "mbar");
    EXPECT_EQ(orchestrator_->CopyMeasurePointUnitData(from, to), "");
    std::vector<std::string> units;
    for (std::int32_t i = 0; i < to->lMeasurePointElementCount(); ++i) {
      units.push_back(to->aoMeasurePoint(i)->sRefOutputUnit);
      EXPECT_EQ(to->aoMeasurePoint(i)->sAtmPressUnit, units.back());
    }
    EXPECT_EQ(units, c.expected) << c.lSourcePoints << " onto " << c.lDestinationPoints;
  }
}

TEST_F(Copies, CalculatedValuesAreTheFourOnly) {
  auto source = std::make_shared<KVNDataClassic::MeasurePoint>();
  auto target = std::make_shared<KVNDataClassic::MeasurePoint>();
  source->dOutputPercent = 50;
  source->dTemp = 21;
  source->dAtmPressure = 1.013;
  source->dReferenceFlow = 2;
  source->dMassFactor = 3;
  EXPECT_EQ(orchestrator_->CopyMeasurePointCalculatedData(source, target), "");
  EXPECT_EQ(target->dOutputPercent, 50);
  EXPECT_EQ(target->dTemp, 21);
  EXPECT_EQ(target->dAtmPressure, 1.013);
  EXPECT_EQ(target->dReferenceFlow, 2);
  EXPECT_EQ(target->dMassFactor, 0);
  EXPECT_NE(orchestrator_->CopyMeasurePointCalculatedData(source, nullptr), "");
}

TEST_F(Copies, ARecalculatedPointIsComparedInItsFourCalculatedValues) {
  auto stored = std::make_shared<KVNDataClassic::MeasurePoint>();
  auto calculated = std::make_shared<KVNDataClassic::MeasurePoint>();
  stored->dOutputPercent = 0.1 + 0.2;
  calculated->dOutputPercent = 0.3;
  stored->dTemp = 1.0000000000001;
  calculated->dTemp = 1.0000000000002;
  stored->dReferenceFlow = 2;
  calculated->dReferenceFlow = 3;
  stored->dMassFactor = 5;
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  EXPECT_EQ(orchestrator_->CompareMeasurePointCalculatedData(stored, calculated),
            "Temperature, source: 1.0000000000001, calculated: 1.0000000000002\r\n"
            "Reference flow, source: 2, calculated: 3\r\n");
  EXPECT_EQ(orchestrator_->CompareMeasurePointCalculatedData(stored, stored), "");
  automation::RegionalSettings::OverrideUser(std::nullopt);
}

TEST_F(Copies, PhysicalPropertiesGoOnlyForExactFromOrTo) {
  const struct {
    const char* sFluidSet;
    bool bCopied;
  } cases[] = {{"TO", true}, {"FROM", true}, {"to", false}, {"From", false}, {"", false}};
  for (const auto& c : cases) {
    journal_->calls.clear();
    std::string sWarning = "old";
    EXPECT_EQ(orchestrator_->CopyPhysicalPropertiesFluid2Fluidset(c.sFluidSet, sWarning), "");
    EXPECT_EQ(sWarning, "");
    const bool bCopied = !journal_->calls.empty() &&
                         journal_->calls.back() == "clsCalc.CopyPhysicalFluidPropertiesFluid2Fluidset";
    EXPECT_EQ(bCopied, c.bCopied) << c.sFluidSet;
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
