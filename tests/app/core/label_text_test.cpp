// The label's text: the serial number's "SN", the model line, the capacity and fluid of the active
// fluidset, and the fieldbus line with its kilobaud rule.
#include "app/core/label_text.h"

#include <gtest/gtest.h>

#include <string>

#include "automation/regional_settings.h"

namespace Mervane {
namespace {

struct LabelCase {
  const char* sName;
  const char* sSerialNr;
  const char* sKVNModel;
  const char* sCustomerModel;
  const char* sFieldbus;
  std::int32_t lAddress;
  std::int32_t lBaudrate;
  const char* sText;
};

class LabelTextTest : public ::testing::Test {
 protected:
  LabelTextTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    auto fluidset = data_.aoFluidSets(2);
    fluidset->dCapacity = 1.5;
    fluidset->sCapUnit = " ln/min ";
    fluidset->sFluid = "N2 ";
    data_.oInstrData()->lActiveFluidNr = 2;
  }
  ~LabelTextTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  KVNDataClassic::Data data_;
};

TEST_F(LabelTextTest, LinesFollowTheInstrumentRecord) {
  for (const LabelCase& c : {
           LabelCase{"SN put in front", "M1234 ", "F201CV", "STANDARD", "", 0, 0,
                     "SNM1234\r\nF201CV\r\n1.5 ln/min\r\nN2"},
           LabelCase{"SN kept", "SN99", "F201CV", "Acme 5 ", "nobus", 3, 9600,
                     "SN99\r\nAcme 5\r\n1.5 ln/min\r\nN2"},
           LabelCase{"lower-case sn is no SN", "sn7", "F201CV", "standard ", "Modbus", 3, 187500,
                     "SNsn7\r\nF201CV\r\n1.5 ln/min\r\nN2\r\nAddr. 3, 187.5 kb"},
           LabelCase{"empty customer model", "SN1", "F201CV", "", "NOBUS", 5, 0, "SN1\r\n1.5 ln/min\r\nN2"},
           LabelCase{"empty maker's model", "SN1", " ", "Acme", "DeviceNet", 0, 125000,
                     "SN1\r\n1.5 ln/min\r\nN2\r\nAddr. 0, 125 kb"},
           LabelCase{"fieldbus without address and baud rate", "SN1", "F201CV", "Acme", "Modbus", 0, 0,
                     "SN1\r\nAcme\r\n1.5 ln/min\r\nN2"},
           LabelCase{"fieldbus with blanks only", "SN1", "", "", "   ", 3, 9600, "SN1\r\n1.5 ln/min\r\nN2"},
           LabelCase{"fractional kilobaud", "SN1", "", "", "Modbus ", 247, 9600,
                     "SN1\r\n1.5 ln/min\r\nN2\r\nAddr. 247, 9.6 kb"},
       }) {
    auto instrument = data_.oInstrData();
    instrument->sSerialNr = c.sSerialNr;
    instrument->sKVNModel = c.sKVNModel;
    instrument->sCustomerModel = c.sCustomerModel;
    instrument->sFieldbus = c.sFieldbus;
    instrument->lFieldbusAddress = c.lAddress;
    instrument->lFieldbusBaudrate = c.lBaudrate;
    EXPECT_EQ(LabelText(data_), c.sText) << c.sName;
  }
}

TEST_F(LabelTextTest, AnActiveFluidsetOutsideTheSlotsLeavesCapacityAndFluidEmpty) {
  data_.oInstrData()->sSerialNr = "SN1";
  for (std::int32_t lActive : {-1, 9, 100}) {
    data_.oInstrData()->lActiveFluidNr = lActive;
    EXPECT_EQ(LabelText(data_), "SN1\r\n\r\n") << lActive;
  }
}

TEST_F(LabelTextTest, KilobaudIsWholeWhenItShowsWholeAndOneDecimalInTheUserSeparatorOtherwise) {
  struct Case {
    std::int32_t lBaudrate;
    const char* sText;
  };
  for (const Case& c : {Case{125000, "125"}, Case{9600, "9.6"}, Case{187500, "187.5"}, Case{115200, "115.2"},
                        Case{0, "0"}, Case{19200, "19.2"}, Case{500000, "500"}}) {
    EXPECT_EQ(KilobaudText(c.lBaudrate), c.sText) << c.lBaudrate;
  }
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  EXPECT_EQ(KilobaudText(9600), "9,6");
}

}  // namespace
}  // namespace Mervane
