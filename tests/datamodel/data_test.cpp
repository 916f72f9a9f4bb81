// The data root: the tree its constructor builds, the slot arrays as shared references, and
// Clear in place.

#include "datamodel/data.h"

#include <gtest/gtest.h>

#include <set>

#include "automation/runtime_error.h"

namespace KVNDataClassic {
namespace {

TEST(Data, NewTreeHasTenDistinctFluidsetsAndTwoCoriolisRecordsPerArray) {
  Data data;
  EXPECT_EQ(data.lFluidsetIndexMax(), 8);
  EXPECT_EQ(data.lFluidsetIndexTmp(), 9);
  std::set<const void*> objects;
  for (int slot = 0; slot <= 9; ++slot) {
    ASSERT_NE(data.aoFluidSets(slot), nullptr);
    EXPECT_EQ(data.aoFluidSets(slot)->lFluidNr, 0);
    objects.insert(data.aoFluidSets(slot).get());
    objects.insert(data.aoCalData(slot).get());
    objects.insert(data.aoCalDataCal(slot).get());
    objects.insert(data.aoEndTestData(slot).get());
  }
  for (int slot = 0; slot <= 1; ++slot) {
    objects.insert(data.aoCori(slot).get());
    objects.insert(data.aoCoriCal(slot).get());
  }
  objects.insert(nullptr);
  EXPECT_EQ(objects.size(), 40u + 4u + 1u);
  EXPECT_NE(data.oInstrData(), nullptr);
  EXPECT_EQ(data.oInstrData()->lActiveFluidNr, -1);
  EXPECT_NE(data.oOrderDetails(), nullptr);
  EXPECT_NE(data.oFlowBaseData(), nullptr);
  EXPECT_NE(data.oReport(), nullptr);
  EXPECT_NE(data.oSensorData(), nullptr);
  EXPECT_FALSE(data.bCalibration);
  EXPECT_FALSE(data.bRvAvalidation);
}

TEST(Data, SlotIndexesOutsideTheRangeGiveNullAndSetNothing) {
  Data data;
  EXPECT_EQ(data.aoFluidSets(-1), nullptr);
  EXPECT_EQ(data.aoFluidSets(10), nullptr);
  EXPECT_EQ(data.aoCori(2), nullptr);
  EXPECT_EQ(data.aoCoriCal(-1), nullptr);
  EXPECT_EQ(data.aoEndTestData(10), nullptr);
  EXPECT_EQ(data.aoCalDataCal(10), nullptr);
  data.aoCalData(10, std::make_shared<CalData>());
  EXPECT_EQ(data.aoCalData(10), nullptr);
}

TEST(Data, SlotsShareTheirObjects) {
  Data data;
  data.aoFluidSets(4, data.aoFluidSets(2));
  data.aoFluidSets(4)->dCapacity = 100;
  EXPECT_EQ(data.aoFluidSets(2)->dCapacity, 100);
  data.Clear();
  EXPECT_EQ(data.aoFluidSets(2)->dCapacity, 0);
}

TEST(Data, ClearKeepsObjectsAndTheUnclearedParts) {
  Data data;
  const auto fluidSet = data.aoFluidSets(3);
  const auto instrData = data.oInstrData();
  const auto io = instrData->aoIO(1);
  const auto capacitySet = io->aoConfiguration(4)->aoCapacitySet(1);
  fluidSet->dCapacity = 5;
  capacitySet->dHardwareCapacity = 50;
  data.sUser = "engineer";
  data.sUserFunction = "tester";
  data.oReport()->sUser = "report user";
  data.oSensorData()->adTemperature(std::vector<double>{1, 2, 3});
  data.bCalibration = true;
  data.bRvAvalidation = true;
  data.aoCori(1)->dDensity = 998;
  data.aoEndTestData(9)->sMemo = "memo";
  data.aoCalData(9)->sFluid = "Water";

  data.Clear();
  EXPECT_EQ(data.aoFluidSets(3), fluidSet);
  EXPECT_EQ(fluidSet->dCapacity, 0);
  EXPECT_EQ(fluidSet->dTempPotM, -1);
  EXPECT_EQ(data.oInstrData(), instrData);
  EXPECT_EQ(instrData->lActiveFluidNr, 0);
  EXPECT_EQ(capacitySet->dHardwareCapacity, 0);
  EXPECT_EQ(instrData->aoInterface(0)->lFieldbusParity, -1);
  EXPECT_EQ(data.sUser, "engineer");
  EXPECT_EQ(data.sUserFunction, "tester");
  EXPECT_EQ(data.oReport()->sUser, "report user");
  EXPECT_EQ(data.oSensorData()->adTemperature(), (std::vector<double>{1, 2, 3}));
  EXPECT_FALSE(data.bCalibration);
  EXPECT_FALSE(data.bRvAvalidation);
  EXPECT_EQ(data.aoCori(1)->dDensity, 0);
  EXPECT_EQ(data.aoEndTestData(9)->sMemo, "");
  EXPECT_EQ(data.aoCalData(9)->sFluid, "");
}

TEST(Data, ChildHeldAfterTheTreeEndsStaysValid) {
  std::shared_ptr<FluidSet> fluidSet;
  std::weak_ptr<Data> watch;
  {
    auto data = std::make_shared<Data>();
    watch = data;
    fluidSet = data->aoFluidSets(5);
    fluidSet->sFluid = "Argon";
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(fluidSet->sFluid, "Argon");
}

TEST(Data, ClearSkipsEmptyScratchSlot) {
  Data data;
  data.aoFluidSets(9, nullptr);
  data.aoCalDataCal(9, nullptr);
  EXPECT_NO_THROW(data.Clear());
  EXPECT_EQ(data.aoFluidSets(9), nullptr);
}

TEST(Data, ClearStopsAtEmptyInstrumentSlotWithMissingObjectError) {
  Data data;
  for (int slot = 0; slot <= 3; ++slot) {
    data.aoCalData(slot)->sFluid = "x";
    data.aoCalDataCal(slot)->sFluid = "x";
    data.aoEndTestData(slot)->sMemo = "x";
  }
  data.aoFluidSets(4)->dCapacity = 1;
  data.aoFluidSets(3, nullptr);
  try {
    data.Clear();
    FAIL() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), automation::error::kObjectNotSet);
  }
  EXPECT_EQ(data.aoCalData(2)->sFluid, "");
  EXPECT_EQ(data.aoEndTestData(2)->sMemo, "");
  EXPECT_EQ(data.aoCalData(3)->sFluid, "");
  EXPECT_EQ(data.aoCalDataCal(3)->sFluid, "");
  EXPECT_EQ(data.aoEndTestData(3)->sMemo, "x");
  EXPECT_EQ(data.aoFluidSets(4)->dCapacity, 1);
}

TEST(Data, EmptyCoriolisSlotStopsClear) {
  Data data;
  data.aoCoriCal(0, nullptr);
  EXPECT_THROW(data.Clear(), automation::RuntimeError);
}

TEST(SensorData, ArraysPassByCopyAndClearStopsAtAnUnsetArray) {
  SensorData sensor;
  EXPECT_FALSE(sensor.adTemperature().has_value());
  EXPECT_FALSE(sensor.adPress().has_value());

  sensor.adRheater(std::vector<double>{1, 2});
  auto copy = sensor.adRheater();
  (*copy)[0] = 9;
  EXPECT_EQ(sensor.adRheater(), (std::vector<double>{1, 2}));

  // adTemperature never set: Clear changes nothing.
  sensor.Clear();
  EXPECT_EQ(sensor.adRheater(), (std::vector<double>{1, 2}));

  sensor.adTemperature(std::vector<double>{20, 30, 40});
  sensor.Clear();
  EXPECT_EQ(sensor.adTemperature(), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(sensor.adRheater(), (std::vector<double>{0, 0}));
  EXPECT_FALSE(sensor.adRsensor().has_value());

  // An array set empty is passed over.
  sensor.adRsensor(std::vector<double>{});
  sensor.adPress(std::vector<double>{5});
  sensor.Clear();
  EXPECT_EQ(sensor.adPress(), (std::vector<double>{0}));
}

TEST(InstrData, IndexedObjectsAreSharedAndBounded) {
  InstrData record;
  EXPECT_EQ(record.aoIO(3), nullptr);
  EXPECT_EQ(record.aoIO(-1), nullptr);
  EXPECT_EQ(record.aoInterface(5), nullptr);
  EXPECT_NE(record.aoIO(2), nullptr);
  EXPECT_NE(record.aoInterface(4), nullptr);
  EXPECT_EQ(record.aoIO(0), record.aoIO(0));
  EXPECT_EQ(record.aoInterface(0)->lFieldbusParity, 0);

  const auto io = record.aoIO(1);
  EXPECT_EQ(io->aoConfiguration(9), nullptr);
  EXPECT_EQ(io->aoConfiguration(-1), nullptr);
  EXPECT_EQ(io->aoConfiguration(8)->aoCapacitySet(2), nullptr);
  EXPECT_NE(io->aoConfiguration(8)->aoCapacitySet(1), nullptr);
  io->aoConfiguration(4)->dZeroAdjust = 0.5;
  EXPECT_EQ(record.aoIO(1)->aoConfiguration(4)->dZeroAdjust, 0.5);
  EXPECT_EQ(record.aoIO(0)->aoConfiguration(4)->dZeroAdjust, 0);
}

TEST(InstrData, ClearOfAChannelReachesAllItsCapacitySets) {
  IO io;
  for (int configuration = 0; configuration <= 8; ++configuration) {
    for (int set = 0; set <= 1; ++set) {
      io.aoConfiguration(configuration)->aoCapacitySet(set)->dHardwareCapacity0 = 1;
      io.aoConfiguration(configuration)->aoCapacitySet(set)->dHardwareCapacity = 2;
    }
  }
  io.Clear();
  for (int configuration = 0; configuration <= 8; ++configuration) {
    EXPECT_EQ(io.aoConfiguration(configuration)->lSelectedCapacitySet, -1);
    for (int set = 0; set <= 1; ++set) {
      EXPECT_EQ(io.aoConfiguration(configuration)->aoCapacitySet(set)->dHardwareCapacity0, 0);
      EXPECT_EQ(io.aoConfiguration(configuration)->aoCapacitySet(set)->dHardwareCapacity, 0);
    }
  }
}

}  // namespace
}  // namespace KVNDataClassic
