// Which conversion errors are the engine's messages about the user's choice and which report a
// procedure that failed.
#include "app/core/calculation_refusal.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Mervane
