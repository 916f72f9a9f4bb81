// Reading fluid data from the clipboard: the number rule, the item check and the values a paste
// puts into the custom fluid dialog.
#include "app/core/fluid_data_paste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "automation/runtime_error.h"

namespace Mervane {
namespace {

// Holds each required item once and no Pdn, which is optional; the blanks around MyGas test
// trimming.
constexpr const char* kComplete =
    "Fluid= MyGas ;Pup=4;T=20;Cp=1040;VisD=1.8E-05;ThermCond=0.026;RhoA=5.8;RhoC=1.2;RhoC_T=21;"
    "RhoC_P=1.01325;RhoN=1.25;RhoS=1.16";

// Reading stops at the first character that does not fit and keeps what came before, so "1,8E-05"
// gives 1 and a text without leading digits gives 0.
TEST(FluidDataPasteTest, NumbersReadAsValReadsThem) {
  struct Case {
    const char* sText;
    double dValue;
  };
  // Spaces, tabs and line feeds are skipped even between digits, but a carriage return ends the
  // number. D works as E, and an exponent without digits is ignored. A zero mantissa stays 0 under
  // a huge exponent, and a result too small for a double becomes 0, while 12345e-320 is still
  // representable.
  for (const Case& c : {Case{"1.8E-05", 1.8e-05},
                        Case{"1,8E-05", 1},
                        Case{" 4 ", 4},
                        Case{"1 2\t3\n4", 1234},
                        Case{"-2.5e+2x", -250},
                        Case{"+.5", 0.5},
                        Case{"5.", 5},
                        Case{"2D3", 2000},
                        Case{"1e", 1},
                        Case{"1e-", 1},
                        Case{"3.2.1", 3.2},
                        Case{"", 0},
                        Case{"abc", 0},
                        Case{"-", 0},
                        Case{".", 0},
                        Case{"e5", 0},
                        Case{"0.000e999999999999999999", 0},
                        Case{"1e-400", 0},
                        Case{"0.0001e-320", 0},
                        Case{"12345e-320", 1.2345e-316},
                        Case{"1e-99999999999999999999", 0},
                        Case{"\r5", 0}}) {
    EXPECT_EQ(ValNumber(c.sText), c.dValue) << c.sText;
  }
  // The limit applies to the value and not the exponent: 0.1e310 is 1e309, above the largest
  // double of about 1.8e308.
  for (const char* sTooLarge : {"1e400", "-1e309", "1e99999999999999999999", "0.1e310"}) {
    try {
      ValNumber(sTooLarge);
      // Reached only when ValNumber returns instead of throwing.
      ADD_FAILURE() << sTooLarge;
    } catch (const automation::RuntimeError& e) {
      EXPECT_EQ(e.Number(), automation::error::kOverflow) << sTooLarge;
    }
  }
}

TEST(FluidDataPasteTest, ACompleteTextGivesEveryValue) {
  const FluidDataPaste paste = ReadFluidDataText(kComplete);
  ASSERT_EQ(paste.sMessage, "");
  const PastedFluidData& d = paste.data;
  EXPECT_EQ(d.sFluid, "MyGas");
  EXPECT_EQ(d.dPupBara, 4);
  // A missing Pdn is an empty optional and not 0, so that a replacement can be chosen later.
  EXPECT_FALSE(d.dPdownBara.has_value());
  EXPECT_EQ(d.dTemperatureC, 20);
  EXPECT_EQ(d.dHeatCapJkgK, 1040);
  EXPECT_EQ(d.dViscoPas, 1.8e-05);
  EXPECT_EQ(d.dThermCondWmK, 0.026);
  EXPECT_EQ(d.dDensityActualKgm3, 5.8);
  EXPECT_EQ(d.dDensityCustomKgm3, 1.2);
  EXPECT_EQ(d.dCustomTemperatureC, 21);
  EXPECT_EQ(d.dCustomPressureBara, 1.01325);
  EXPECT_EQ(d.dDensityNormalKgm3, 1.25);
  EXPECT_EQ(d.dDensityStandardKgm3, 1.16);
}

// Missing items outrank malformed ones: "Pup=4;Oops" is reported as missing data. In an otherwise
// complete text a repeated item is refused, whatever its case. Blanks before a name are not
// trimmed, so "; Pup=4" does not count as Pup.
TEST(FluidDataPasteTest, RefusedTextsNameWhatIsWrong) {
  const std::string sComplete = kComplete;
  struct Case {
    std::string sText;
    std::string sMessage;
  };
  const std::string sMissing = kMissingFluidDataText;
  for (const Case& c : {
           Case{"", "No clipboard data available."},
           Case{sComplete + ";", "Invalid item/value format: "},
           Case{sComplete + ";Note;Pdn=1=2", "Invalid item/value format: Pdn=1=2"},
           Case{"Fluid=A; Pup=4; T=20; Cp=1; VisD=1; ThermCond=1; RhoA=1; RhoC=1; RhoC_T=1; RhoC_P=1; "
                "RhoN=1; RhoS=1",
                sMissing},
           Case{"Pup=4;Oops", sMissing},
           Case{sComplete + ";pup=5", "Invalid item/value format: pup=5"},
           Case{"Fluid=A;Fluid=B", sMissing},
           Case{sComplete + ";RhoN=1e400", "Invalid item/value format: RhoN=1e400"},
       }) {
    EXPECT_EQ(ReadFluidDataText(c.sText).sMessage, c.sMessage) << c.sText;
  }
  // Each required item missing on its own is refused.
  for (const char* sItem : kRequiredFluidDataItems) {
    std::string sText;
    for (const char* sOther : kRequiredFluidDataItems) {
      // The names are compared as strings, since comparing the pointers would not compare the
      // text.
      if (std::string(sOther) != sItem) sText += std::string(sOther) + "=1;";
    }
    // A closing ";" would leave an empty item, which is a fault of its own.
    sText.pop_back();
    EXPECT_EQ(ReadFluidDataText(sText).sMessage, sMissing) << sItem;
  }
}

TEST(FluidDataPasteTest, ItemNamesIgnoreCaseAndAnEmptyOutletPressureCountsAsNone) {
  std::string sLower = kComplete;
  sLower.replace(sLower.find("Pup"), 3, "pup");
  EXPECT_EQ(ReadFluidDataText(sLower).data.dPupBara, 4);

  struct Case {
    const char* sPdn;
    bool bController;
    std::optional<double> dOutlet;
  };
  // Without an outlet pressure a controller gets none, while other instruments take the inlet
  // pressure, 4 in this text. A given 1.5 is used for both.
  for (const Case& c :
       {Case{"", false, 4.0}, Case{"", true, std::nullopt}, Case{";Pdn=", false, 4.0},
        Case{";Pdn=  ", true, std::nullopt}, Case{";PDN=1.5", true, 1.5}, Case{";Pdn=1.5", false, 1.5}}) {
    const FluidDataPaste paste = ReadFluidDataText(std::string(kComplete) + c.sPdn);
    ASSERT_EQ(paste.sMessage, "") << c.sPdn;
    EXPECT_EQ(PastedOutletPressureBara(paste.data, c.bController), c.dOutlet) << c.sPdn << c.bController;
  }
}

TEST(FluidDataPasteTest, VerifyItemsAddsAnEmptyOutletPressureOnlyToACompleteSet) {
  FluidDataItems complete;
  // Add takes the value first and the key second.
  for (const char* sItem : kRequiredFluidDataItems) complete.Add("1", std::string(sItem));
  // The text must survive the call: a complete set leaves the warning as it was and does not clear
  // it.
  std::string sWarning = "kept";
  VerifyItems(complete, sWarning);
  EXPECT_EQ(sWarning, "kept");
  // Item is read only once the key is known to be there; the lookup ignores case.
  ASSERT_TRUE(complete.Contains("pdn"));
  EXPECT_EQ(complete.Item("Pdn"), "");

  FluidDataItems partial;
  partial.Add("1", std::string("Fluid"));
  VerifyItems(partial, sWarning);
  EXPECT_EQ(sWarning, kMissingFluidDataText);
  EXPECT_FALSE(partial.Contains("Pdn"));
}

TEST(FluidDataPasteTest, ControllersByIdentityAndValve) {
  struct Case {
    std::int32_t lIdentNr;
    std::int32_t lSensorType;
    bool bController;
  };
  // For identities 8 and 28 the 128 in the sensor type decides: 8 with 3 is a controller, 8 with
  // 131 = 128 + 3 is not. Identities 7 and 27 are controllers even with it, and 1 is none even
  // without it.
  for (const Case& c : {Case{7, 128, true}, Case{9, 0, true}, Case{12, 3, true}, Case{27, 131, true},
                        Case{8, 3, true}, Case{8, 131, false}, Case{10, 0, true}, Case{13, 128, false},
                        Case{28, 1, true}, Case{28, 129, false}, Case{1, 3, false}, Case{0, 0, false}}) {
    EXPECT_EQ(IsController(c.lIdentNr, c.lSensorType), c.bController) << c.lIdentNr << " " << c.lSensorType;
  }
}

}  // namespace
}  // namespace Mervane
