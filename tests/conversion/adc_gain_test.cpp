// The converter's gain from its control register, and the measure value of a signal at that gain.
#include "conversion/adc_gain.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace KVNMultiFluidDLL {
namespace {

TEST(AdcGain, EachCodeInBits18To20GivesItsPowerOfTwoWhateverTheOtherBits) {
  for (std::int32_t lCode = 0; lCode < 8; ++lCode) {
    SCOPED_TRACE(lCode);
    const double dGain = static_cast<double>(1 << lCode);
    EXPECT_EQ(AdcGain(lCode << 18), dGain);
    // The bits around the code do not count.
    EXPECT_EQ(AdcGain((lCode << 18) | 0x3FFFF | 0x400000), dGain);
  }
}

TEST(AdcGain, TheSignalThatReadsAsOneIs1920MillivoltsOverTheGain) {
  const struct {
    std::int32_t lRegister;
    double dSignalV;
  } cases[] = {
      {0x4C0000, 0.24},  // code 3 beside bit 22
      {0, 1.92},
      {0x1C0000, 0.015},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lRegister);
    EXPECT_DOUBLE_EQ(MeasureOfSignal(c.dSignalV, AdcGain(c.lRegister)), 1);
  }
  EXPECT_EQ(AdcGain(0x4C0000), 8);
}

}  // namespace
}  // namespace KVNMultiFluidDLL
