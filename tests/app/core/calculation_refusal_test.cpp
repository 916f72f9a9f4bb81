// Which conversion errors are the engine's messages about the user's choice and which report a
// procedure that failed.
#include "app/core/calculation_refusal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Mervane {
namespace {

TEST(CalculationRefusalTest, OnlyTextsWithoutAProcedureSourceAreMessagesToTheUser) {
  struct Case {
    const char* sError;
    bool bToTheUser;
  };
  for (const Case& c : {
           Case{"The heatcapacity, viscosity and thermal conductivity is needed (Ar).", true},
           Case{"Temperature (<value>293.15</value> <unit>K</unit>) must be less than <value>280</value> "
                "<unit>K</unit> for fluid property calculation.",
                true},
           Case{"Fluid 'MYGAS' is not in local database.", true},
           Case{"N2: no record.", true},
           Case{"KVNFluidConfigDLL_Application.ConvertFluidset:\r\nSubscript out of range", false},
           Case{"frmEditFluidset.ConvertFluidset:\r\nObject variable or With block variable not set", false},
           Case{"CompFluid.CalcProp: Division by zero", false},
           Case{"Application.CreateName:Oxal3::Fluid.sFluid: Overflow", false},
           Case{"clsCalculations.Conversion:", false},
           Case{"", false},
       }) {
    EXPECT_EQ(IsMessageToTheUser(c.sError), c.bToTheUser) << c.sError;
  }
}

// The fluid temperature a refusal at the sensor names is one the temperature box takes, or the
// refusal says that the box takes none that calculates.
TEST(CalculationRefusalTest, TheTemperatureToTypeIsOneTheBoxTakesOrNoneIsNamed) {
  const std::string sHead =
      "Temperature at the sensor (<value>313.15</value> <unit>K</unit>) must be less than <value>280</value> "
      "<unit>K</unit> for fluid property calculation. The sensor heats the fluid by 20 K: ";
  const std::string sNone = "no temperature the box takes (0 - 70 °C) can be calculated.";
  struct Case {
    std::string sRefusal;
    std::string sSaid;
  };
  for (const Case& c : {
           Case{sHead + "type a fluid temperature below <value>333.15</value> <unit>K</unit>.",
                sHead + "type a fluid temperature below <value>333.15</value> <unit>K</unit>."},
           Case{sHead + "type a fluid temperature below <value>260</value> <unit>K</unit>.\r\nN2: no record.",
                sHead + sNone + "\r\nN2: no record."},
           Case{sHead + "type a fluid temperature below <value>273.15</value> <unit>K</unit>.",
                sHead + sNone},
           Case{sHead + "type a fluid temperature above <value>283.15</value> <unit>K</unit>.",
                sHead + "type a fluid temperature above <value>283.15</value> <unit>K</unit>."},
           Case{sHead + "type a fluid temperature above <value>343.15</value> <unit>K</unit>.",
                sHead + sNone},
           Case{"N2: no record.", "N2: no record."},
       }) {
    EXPECT_EQ(WithTypableTemperature(c.sRefusal, 0, 70), c.sSaid) << c.sRefusal;
  }
}

// What a refusal at the sensor tells of the fluid, in °C and K; nothing from any other text.
TEST(CalculationRefusalTest, ARefusalAtTheSensorTellsTheFluidsLimitItsHeatingAndTheTemperatureToType) {
  const std::string sHead =
      "Temperature at the sensor (<value>355.4956</value> <unit>K</unit>) must be less than "
      "<value>353.15</value> "
      "<unit>K</unit> for fluid property calculation. The sensor heats the fluid by 20 K: ";
  const std::optional<SensorTemperatureLimit> limit = SensorTemperatureLimitOf(
      sHead + "type a fluid temperature below <value>333.15</value> <unit>K</unit>.");
  ASSERT_TRUE(limit);
  EXPECT_TRUE(limit->bBelow);
  EXPECT_NEAR(limit->dSensorLimitC, 80, 1e-9);
  EXPECT_EQ(limit->dHeatingK, 20);
  EXPECT_NEAR(limit->dTypableC, 60, 1e-9);
  for (const std::string& sOther :
       {std::string(
            "Temperature (<value>355.4956</value> <unit>K</unit>) must be less than <value>353.15</value> "
            "<unit>K</unit> for fluid property calculation."),
        sHead + "no temperature the box takes (0 - 70 °C) can be calculated.",
        std::string("N2: no record.")}) {
    EXPECT_FALSE(SensorTemperatureLimitOf(sOther)) << sOther;
  }
}

}  // namespace
}  // namespace Mervane
