// The heat-transfer half of the probe model: factor B by the combination's revision, the
// convective and total heater power.

#include <gtest/gtest.h>

#include <memory>

#include "sensor/sensor2/cls_kx.h"
#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

class KxHeaterPowerTest : public CalculationTest {
 protected:
  std::unique_ptr<clsKX> Model(std::int32_t lCode, std::int32_t lRev) const {
    auto kx = std::make_unique<clsKX>();
    kx->ClassInitialize(oDebug, lClient, Pair(lCode, lRev));
    return kx;
  }
};

TEST_F(KxHeaterPowerTest, FactorBIsTheRecordsAtRevision0AndTheOverTemperatureAtRevision1) {
  EXPECT_EQ(Model(531, 0)->GetFactorB(12.5), 24.2964851009185);
  EXPECT_EQ(Model(532, 0)->GetFactorB(-1), 24.1538014);
  EXPECT_EQ(Model(535, 0)->GetFactorB(0), 22.713504215434);
  EXPECT_EQ(Model(533, 1)->GetFactorB(12.5), 12.5);
  EXPECT_EQ(Model(537, 1)->GetFactorB(-3), -3.0);
  // Factor B of factor B is factor B.
  const auto kx = Model(531, 0);
  EXPECT_EQ(kx->GetFactorB(kx->GetFactorB(40)), kx->GetFactorB(40));
}

TEST_F(KxHeaterPowerTest, FactorBOfAnyOtherRevisionRaises715NamingSensorAndRestriction) {
  const auto failure = Failure([&] { Model(539, 2)->GetFactorB(12.5); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(715));
  EXPECT_EQ(failure->Description(),
            "Factor B cannot be determined for sensor Insertion probe and restriction Probe 8 mm CTA.");
  EXPECT_EQ(failure->Source(), "clsKX.GetFactorB:KVNSensor2");
}

}  // namespace
}  // namespace KVNSensor2::testing
