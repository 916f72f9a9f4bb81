// Properties read and set by name, as the fieldbus transfer and the validation report do.

#include "datamodel/property_access.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "automation/regional_settings.h"
#include "automation/runtime_error.h"
#include "datamodel/cal_data.h"
#include "datamodel/cori.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/interface.h"
#include "datamodel/measure_point.h"
#include "datamodel/measure_point_sample.h"

namespace KVNDataClassic {
namespace {

TEST(PropertyAccess, NamesMatchWithoutCase) {
  InstrData record;
  LetProperty(record, "sUserTag", automation::Variant("FIC-101"));
  EXPECT_EQ(record.sUsertag, "FIC-101");
  EXPECT_EQ(GetProperty(record, "SUSERTAG"), automation::Variant("FIC-101"));
}

TEST(PropertyAccess, ValuesConvertToThePropertyType) {
  FluidSet fluidSet;
  LetProperty(fluidSet, "dCapacity", automation::Variant(std::int32_t{100}));
  LetProperty(fluidSet, "lFluidNr", automation::Variant(2.5));
  LetProperty(fluidSet, "bUseZeroPoint", automation::Variant(std::int16_t{-1}));
  LetProperty(fluidSet, "sCapUnit", automation::Variant(1.5));
  EXPECT_EQ(GetProperty(fluidSet, "dCapacity"), automation::Variant(100.0));
  EXPECT_EQ(GetProperty(fluidSet, "lFluidNr"), automation::Variant(std::int32_t{2}));
  EXPECT_EQ(GetProperty(fluidSet, "bUseZeroPoint"), automation::Variant(true));
  EXPECT_EQ(fluidSet.sCapUnit, automation::CStr(automation::Variant(1.5)));

  InstrData record;
  LetProperty(record, "bytOpenFromZero", automation::Variant(std::int32_t{200}));
  EXPECT_EQ(GetProperty(record, "bytOpenFromZero"), automation::Variant(std::uint8_t{200}));
}

TEST(PropertyAccess, NumericTextFollowsTheUserDecimalSeparator) {
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  Cori cori;
  LetProperty(cori, "dDensity", automation::Variant("998,2"));
  automation::RegionalSettings::OverrideUser(std::nullopt);
  EXPECT_EQ(cori.dDensity, 998.2);
}

TEST(PropertyAccess, UnknownNameOrUnconvertibleValueRaises) {
  Interface interface;
  const struct {
    const char* name;
    automation::Variant value;
    std::int32_t error;
  } cases[] = {
      {"lFieldbusSpeed", automation::Variant(std::int32_t{1}), automation::error::kMemberNotFound},
      {"lFieldbusParity", automation::Variant("even"), automation::error::kTypeMismatch},
      {"lFieldbusParity", automation::Variant(1e12), automation::error::kOverflow},
  };
  for (const auto& c : cases) {
    try {
      LetProperty(interface, c.name, c.value);
      ADD_FAILURE() << c.name;
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), c.error) << c.name;
    }
  }
  EXPECT_EQ(interface.lFieldbusParity, 0);
  EXPECT_THROW(GetProperty(interface, "lParity"), automation::RuntimeError);
}

std::int32_t ErrorOf(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const automation::RuntimeError& error) {
    return error.Number();
  }
  return 0;
}

// The element counts the validation report reads by name follow the lists, and a setting by name
// neither changes them nor reaches a stored field.
TEST(PropertyAccess, ElementCountsAreReadOnlyProperties) {
  FluidSet fluidSet;
  fluidSet.SetPolUs(5, 1.5);
  CalData calData;
  calData.AddRefDataElement();
  calData.AddMeasurePointElement();
  calData.AddMeasurePointElement();
  MeasurePoint point;
  for (int sample = 0; sample < 3; ++sample) point.AddMeasurePointSampleElement();

  const struct {
    const char* name;
    std::function<automation::Variant()> get;
    std::function<void()> let;
    std::int32_t expected;
  } cases[] = {
      {"LPOLUSCOUNT", [&] { return GetProperty(fluidSet, "LPOLUSCOUNT"); },
       [&] { LetProperty(fluidSet, "lPolUsCount", automation::Variant(std::int32_t{1})); },
       fluidSet.lPolUsCount()},
      {"lRefDataElementCount", [&] { return GetProperty(calData, "lRefDataElementCount"); },
       [&] { LetProperty(calData, "lRefDataElementCount", automation::Variant(std::int32_t{0})); }, 1},
      {"lMeasurePointElementCount", [&] { return GetProperty(calData, "lmeasurepointelementcount"); },
       [&] { LetProperty(calData, "lMeasurePointElementCount", automation::Variant(std::int32_t{0})); }, 2},
      {"lMeasurePointSampleElementCount",
       [&] { return GetProperty(point, "lMeasurePointSampleElementCount"); },
       [&] { LetProperty(point, "lMeasurePointSampleElementCount", automation::Variant(std::int32_t{0})); },
       3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.get(), automation::Variant(c.expected)) << c.name;
    EXPECT_EQ(ErrorOf(c.let), automation::error::kMemberNotFound) << c.name;
    EXPECT_EQ(c.get(), automation::Variant(c.expected)) << c.name;
  }
  EXPECT_GT(fluidSet.lPolUsCount(), 5);
}

// A data-model sample answers its seven members by name and nothing of a reference measurement.
TEST(PropertyAccess, SampleMembersByName) {
  MeasurePointSample sample;
  std::vector<std::string_view> names;
  for (const auto& property : MeasurePointSample::Properties().Properties()) names.push_back(property.name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"dTemperature", "dPressure", "dMeasureTime", "dFrequency",
                                                  "dAtmPress", "nSensorStart", "nSensorStop"}));

  sample.LetByName("DATMPRESS", automation::Variant(1013.25));
  sample.LetByName("nSensorStop", automation::Variant(std::int32_t{7}));
  EXPECT_EQ(sample.dAtmPress, 1013.25);
  EXPECT_EQ(sample.GetByName("nsensorstop"), automation::Variant(std::int16_t{7}));
  for (const char* missing : {"dOutput", "lInstrumentType"}) {
    EXPECT_EQ(ErrorOf([&] { sample.GetByName(missing); }), automation::error::kMemberNotFound) << missing;
    EXPECT_EQ(ErrorOf([&] { sample.LetByName(missing, automation::Variant(std::int32_t{1})); }),
              automation::error::kMemberNotFound)
        << missing;
  }

  sample.Clear();
  EXPECT_EQ(sample.GetByName("dAtmPress"), automation::Variant(0.0));
}

}  // namespace
}  // namespace KVNDataClassic
