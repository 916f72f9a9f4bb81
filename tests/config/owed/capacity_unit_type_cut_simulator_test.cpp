// The line lost inside a calculation's write of a capacity unit type, nobody else at the instrument:
// the type holds some of its values as the calculation wrote them and the rest as before. The
// program started again connects without the question "Fluidset changed", gives back what it owes
// and leaves every word of every fluidset as before the calculation.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "tests/config/owed/calculation_cut_test.h"

namespace KVNFluidConfigDLL {
namespace {

// A value of the type "Volume Flow" whose write the line is lost after: its parameter and the raw
// value the calculation writes there.
struct CutValue {
  const char* sName;
  std::int32_t lParameter;
  instrument_sim::Bytes abyWritten;
};
void PrintTo(const CutValue& value, std::ostream* os) { *os << value.sName; }

using CapacityUnitTypeCutTest = testing::CalculationCutTest<CutValue>;

TEST_P(CapacityUnitTypeCutTest, NothingIsAskedAndEveryWordComesBack) {
  const CutValue& cut = GetParam();
  ExpectTheNextConnectionToGiveEverythingBack(
      {.lParameter = cut.lParameter, .abyWrittenValue = cut.abyWritten});
}

INSTANTIATE_TEST_SUITE_P(
    VolumeFlow, CapacityUnitTypeCutTest,
    ::testing::Values(CutValue{"AfterItsDensity", 170, instrument_sim::Bytes{0x40, 0xbe, 0x79, 0x3e}},
                      CutValue{"AfterItsTemperature", 245, instrument_sim::Bytes{0x41, 0xa0, 0x00, 0x00}}),
    [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace KVNFluidConfigDLL
