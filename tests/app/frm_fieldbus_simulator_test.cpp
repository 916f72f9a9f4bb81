// The fieldbus settings dialog over the real configuration engine, bus component and driver
// against the simulated Modbus instrument: the address, baud rate and parity typed and chosen in
// the dialog reach the instrument and are read back into the instrument record.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/frm_fieldbus.h"
#include "automation/regional_settings.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/config/engine_simulator_test.h"

namespace Mervane {
namespace {

using Strings = std::vector<std::string>;

// Sets an address, a baud rate and a parity in the simulator, lets a connected engine read them,
// and then changes all three through one modal run of the dialog. The outcome is compared in four
// places: the last message box, the simulator's own values, the engine's instrument record and the
// list of transfers. The fixture holds the number separators fixed while a test runs.
class FieldbusDialogSimulatorTest : public KVNFluidConfigDLL::testing::EngineSimulatorTest {
 protected:
  FieldbusDialogSimulatorTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  }
  // The override is made through a static call and so outlives the object; it has to be taken back
  // here.
  ~FieldbusDialogSimulatorTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

TEST_F(FieldbusDialogSimulatorTest, AModbusInstrumentsAddressBaudRateAndParityAreChangedAndReadBack) {
  SetValue("Fieldbus", std::string("Modbus"));
  SetValue("FieldbusAddress", std::int64_t{3});
  SetValue("FieldbusBaudrate", std::int64_t{19200});
  // Parameter 335 holds the parity: 2 here is even, and choosing index 1 below must turn it into
  // 1, odd.
  SetValue(335, std::int64_t{2});
  auto engine = Connected(1);
  std::string sReadWarning;
  ASSERT_EQ(engine->ReadInstrumentData(Conversation(), sReadWarning), "");
  ASSERT_EQ(sReadWarning, "");
  auto instrument = engine->oData()->oInstrData();
  instrument->sSerialNr = kSerialNr;
  ASSERT_EQ(instrument->sFieldbus.substr(0, 6), "Modbus");
  ASSERT_EQ(instrument->lFieldbusAddress, 3);
  // Brings the record in line with the 2 in parameter 335, so that choosing odd counts as a change
  // from even.
  instrument->aoInterface(0)->lFieldbusParity = 2;
  // Drops the transfers of connecting and reading, so the list at the end holds just what the
  // dialog caused.
  ClearTransfers();

  prompter->Queue(automation::PromptAnswer::Yes);
  frmFieldbus dialog(nullptr);
  dialog.oData(engine->oData());
  dialog.oFluidConfig(FluidConfigOf(engine));
  dialog.oConversation(Conversation());
  bool bOpenAfter = true;
  // The action has to be registered before ShowModal, which does not return until the dialog
  // closes.
  testing::WhenModalDialogOpens([&](QDialog& shown) {
    auto& fieldbus = dynamic_cast<frmFieldbus&>(shown);
    fieldbus.AddressBox()->setText("17");
    fieldbus.BaudrateBox()->setCurrentText("38400");
    fieldbus.ParityBox()->setCurrentIndex(1);
    QTest::mouseClick(fieldbus.OkButton(), Qt::LeftButton);
    bOpenAfter = shown.isVisible();
  });
  dialog.ShowModal();
  EXPECT_FALSE(bOpenAfter);
  // Two boxes: the question answered with Yes, then the confirmation.
  ASSERT_EQ(prompter->Shown().size(), 2U);
  EXPECT_EQ(prompter->Shown().back().text,
            "The instrument holds fieldbus address 17, baudrate 38400 and parity odd (read back).");
  EXPECT_EQ(Value("FieldbusAddress"), "17");
  EXPECT_EQ(Value("FieldbusBaudrate"), "38400");
  EXPECT_EQ(Value(335), "1");
  EXPECT_EQ(instrument->lFieldbusAddress, 17);
  EXPECT_EQ(instrument->lFieldbusBaudrate, 38400);
  EXPECT_EQ(instrument->aoInterface(0)->lFieldbusParity, 1);
  // The order matters: Initreset goes to 64 before the first setting and back to 0 after the last,
  // and each written setting is read back before the next one is written.
  EXPECT_EQ(Transfers(),
            (Strings{"read SerialNr", "read Initreset", "write Initreset 64", "write FieldbusAddress 17",
                     "read FieldbusAddress", "write FieldbusBaudrate 38400", "read FieldbusBaudrate",
                     "write 335 1", "read 335", "write Initreset 0"}));
}

}  // namespace
}  // namespace Mervane
