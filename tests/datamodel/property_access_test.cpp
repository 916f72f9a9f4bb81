// Properties read and set by name, as the fieldbus transfer and the validation report do.

#include "datamodel/property_access.h"

#include <gtest/gtest.h>

#include "automation/regional_settings.h"
#include "automation/runtime_error.h"
#include "datamodel/cori.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/interface.h"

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

}  // namespace
}  // namespace KVNDataClassic
