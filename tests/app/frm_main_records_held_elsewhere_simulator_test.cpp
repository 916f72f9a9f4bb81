// Another copy of the program, connected to the simulated gas controller, holds what is owed to it:
// the window's connection is told so before it writes anything into the instrument, and goes no
// further; once that copy has let go, the window connects. Judged by the box shown, the switch and
// the telegrams the instrument received.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/owed/owed_fluidsets_file.h"
#include "tests/app/owed_record_fixture.h"
#include "tests/app/received_telegrams.h"

namespace Mervane {
namespace {

using RecordsHeldElsewhereTest = testing::OwedRecordFixture;

TEST_F(RecordsHeldElsewhereTest, TheConnectionIsToldBeforeAnyWriteAndGoesNoFurther) {
  std::optional<KVNFluidConfigDLL::InstrumentHold> otherCopy =
      KVNFluidConfigDLL::OwedFluidsetsFile(OwedFolder()).HoldInstrument(kSerialNr);
  ASSERT_TRUE(otherCopy.has_value());
  auto window = Start();
  ASSERT_NE(window, nullptr);
  const std::size_t uAtConnection = BoxTexts().size();
  simulator.WithSimulator([](instrument_sim::Simulator& s) { s.ClearReceivedFrames(); });
  Switch(*window).setChecked(true);

  EXPECT_FALSE(frmMainProbe::bConnected(*window));
  EXPECT_FALSE(Switch(*window).isChecked());
  std::string sShown;
  for (const std::string& sBox : BoxTextsSince(uAtConnection)) sShown += sBox + "\n";
  EXPECT_NE(sShown.find("Another copy of the program is connected to the instrument with serial number "
                        "SIM00003 and holds what is owed to it, so this one does not connect to it."),
            std::string::npos)
      << sShown;
  for (const testing::Telegram& telegram : testing::ReceivedTelegrams(simulator))
    EXPECT_NE(telegram.kind, instrument_sim::TelegramKind::kSend) << "parameter " << telegram.lNr;

  otherCopy.reset();
  const std::string sConnected = Connect(*window);
  EXPECT_EQ(sConnected.find("Another copy of the program"), std::string::npos) << sConnected;
  SwitchOff(*window);
  window->close();
}

}  // namespace
}  // namespace Mervane
