// The program connected to the instrument simulator as it starts, through the real bus facade: the
// facade tells the instrument's type from its identity, the engine accepts the instrument and its
// source fluidset, and the list shows the fluidsets it holds, without a single box.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/app/default_simulator_fixture.h"

namespace Mervane {
namespace {

using testing::DefaultSimulatorTest;

TEST_F(DefaultSimulatorTest, TheProgramServesTheSimulatorWithoutAWord) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  EXPECT_TRUE(frmMainProbe::bMRMF(*window));
  EXPECT_EQ(BoxTextsJoined(), "");

  const struct {
    int iRow;
    const char* sCapacity;
    const char* sUnit;
    const char* sFluid;
  } rows[] = {{0, "80", "ln/h", "N2"}, {1, "1.5", "ln/min", "AiR"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.iRow);
    EXPECT_EQ(Cell(*window, row.iRow, 1), row.sCapacity);
    EXPECT_EQ(Cell(*window, row.iRow, 2), row.sUnit);
    EXPECT_EQ(Cell(*window, row.iRow, 3), row.sFluid);
  }

  std::int32_t lSource = -1;
  bool bReadSource = false;
  std::string sWarning;
  EXPECT_EQ(realEngine->DetermineSourceFluidset(1, lSource, bReadSource, sWarning), "");
  EXPECT_EQ(sWarning, "") << "a valid source fluidset";
  EXPECT_EQ(lSource, 8);
  SwitchOff(*window);
  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  EXPECT_EQ(BoxTextsJoined(), "");
}

}  // namespace
}  // namespace Mervane
