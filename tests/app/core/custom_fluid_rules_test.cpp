// The custom fluid dialog's rules: the ideal-gas densities, each box's one reason, OK's checks and
// the property letters it writes.
#include "app/core/custom_fluid_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/core/box_refusals.h"
#include "app/core/instrument_limits.h"
#include "automation/regional_settings.h"

namespace Mervane {
namespace {

// Checks which fluid conditions, properties and names are accepted and how a refusal is worded,
// mostly by spoiling one value of a valid input. CustomFluidBoxes or EditorConditionBoxes turns
// the input into boxes, from which RefusalOf gives one box's reason and RefusalLines the joined
// lines; CustomFluidErrors goes from the dialog's input to its lines directly. The fixture fixes
// the number separators, which the process shares. The limits here are, in order, the highest and
// lowest temperature (70 and -10 °C) and the highest and lowest inlet pressure (10 and 1 bar (a)).
const InstrumentLimits kLimits{70, -10, 10, 1};

// The messages contain numbers and the boxes take typed ones, so both depend on the separators.
// Setting them in the constructor and clearing them in the destructor keeps the expected texts
// independent of the machine's regional settings, and clears the override even when a test stops
// early.
class CustomFluidRulesTest : public ::testing::Test {
 protected:
  CustomFluidRulesTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  }
  ~CustomFluidRulesTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  // The starting point of most tests: inlet 4 and outlet 1 bar (a) at 20 °C, with 1.01325 bar (a)
  // and 20 °C for the custom density. It passes the checks in both forms, so an error line comes
  // from the value a test changes afterwards.
  static CustomFluidInput Valid(bool bAllSpecified) {
    CustomFluidInput in{4, 1, 20, 1.01325, 20, {}, {}};
    in.abSpecified.fill(bAllSpecified);
    // Specified properties get 1.0, which lies within each property's bounds, for viscosity
    // exactly on its upper one. Unspecified ones get -1.0, which would be refused if it were read,
    // so a test that expects no error also shows that they are ignored.
    in.adValue.fill(bAllSpecified ? 1.0 : -1.0);
    return in;
  }
};

TEST_F(CustomFluidRulesTest, IdealGasDensitiesFollowFromTheNormalDensity) {
  // The density scales with pressure over 1.01325 bar (a) and with 273.15 over the absolute
  // temperature. At normal conditions 1.25 is unchanged, at 20 °C it becomes about 1.165, and at
  // twice the pressure 2.5.
  EXPECT_DOUBLE_EQ(*IdealGasDensityKgm3(1.25, 1.01325, 0), 1.25);
  EXPECT_DOUBLE_EQ(*IdealGasDensityKgm3(1.25, 1.01325, 20), 1.25 * 273.15 / 293.15);
  EXPECT_DOUBLE_EQ(*IdealGasDensityKgm3(1.25, 2.0265, 0), 2.5);
  // At -273.15 °C the absolute temperature is zero and the formula would divide by it; below that
  // the density would turn negative. Both give no value.
  for (const double dTemperatureC : {-273.15, -300.0}) {
    EXPECT_EQ(IdealGasDensityKgm3(1.25, 1, dTemperatureC), std::nullopt) << dTemperatureC;
  }
  for (const double dPressureBara : {0.0, -1.0}) {
    EXPECT_EQ(IdealGasDensityKgm3(1.25, dPressureBara, 20), std::nullopt) << dPressureBara;
  }
  // Both inputs are finite here, but their product overflows a double, so the result has to be
  // checked as well as the inputs.
  EXPECT_EQ(IdealGasDensityKgm3(1e308, 1e308, 0), std::nullopt);
}

TEST_F(CustomFluidRulesTest, OkRefusesWithEveryErrorLineAndLimitsBindOnlyComputedFluids) {
  struct Case {
    const char* sName;
    CustomFluidInput in;
    std::string sErrors;
  };
  // An inlet of 50 bar (a) is above the instrument's 10 but passes, because a fluid with all its
  // properties given is not held to that limit.
  CustomFluidInput allAboveMax = Valid(true);
  allAboveMax.dPupBara = 50;
  CustomFluidInput noneTooHot = Valid(false);
  noneTooHot.dTemperatureC = 80;
  // One property out of seven is neither none nor all, and is refused with a single line about the
  // set, although 1e-5 is a valid viscosity by itself.
  CustomFluidInput some = Valid(false);
  some.abSpecified[kViscosity] = true;
  some.adValue[kViscosity] = 1e-5;
  // Equal pressures pass: the order check refuses an outlet only when it is above the inlet.
  CustomFluidInput equalPressures = Valid(false);
  equalPressures.dPdownBara = equalPressures.dPupBara;
  CustomFluidInput absoluteZero = Valid(true);
  absoluteZero.dTemperatureC = -273.15;
  CustomFluidInput zeroDensity = Valid(true);
  zeroDensity.adValue[kDensityNormal] = 0;
  // The dialog empties the custom and standard densities that cannot follow from the boxes beside.
  CustomFluidInput coldCustom = Valid(true);
  // The empty custom density gets no line of its own here, because it could not be derived from a
  // refused temperature. Only the temperature, which the user can correct, is named.
  coldCustom.dCustomTemperatureC = -500;
  coldCustom.adValue[kDensityCustom] = std::nullopt;
  CustomFluidInput noNormal = Valid(true);
  // Three densities are empty, but two of them follow from the normal density, so one line about
  // that box is enough.
  noNormal.adValue[kDensityNormal] = std::nullopt;
  noNormal.adValue[kDensityCustom] = std::nullopt;
  noNormal.adValue[kDensityStandard] = std::nullopt;
  // With its pressure, its temperature and the normal density all in order, no other box explains
  // the empty custom density, so it gets its own reason.
  CustomFluidInput emptyCustom = Valid(true);
  emptyCustom.adValue[kDensityCustom] = std::nullopt;
  // Five boxes are wrong at once and each gives one line, in box order. The inlet of 0.5 still
  // exceeds the outlet of 0, so no line about their order is added, and -274 °C is measured
  // against the instrument's -10 rather than absolute zero.
  CustomFluidInput broken = Valid(false);
  broken.dPupBara = 0.5;
  broken.dPdownBara = 0;
  broken.dTemperatureC = -274;
  broken.dCustomPressureBara = 0;
  broken.dCustomTemperatureC = 90;
  for (const Case& c : {
           Case{"all specified above the maximum", allAboveMax, ""},
           Case{"none specified too hot", noneTooHot, "Temperature cannot exceed 70 °C."},
           Case{"some specified", some,
                "None or all physical properties must be specified. For custom fluids, specify all "
                "properties."},
           Case{"inlet equal to outlet", equalPressures, ""},
           Case{"absolute zero", absoluteZero, ""},
           Case{"a zero density", zeroDensity, "Normal density must be above zero."},
           Case{"custom density beside a refused temperature", coldCustom,
                "Temperature for custom density must be above absolute zero (-273.15 °C)."},
           Case{"densities without a normal density", noNormal, "Normal density must be a number."},
           Case{"custom density empty beside good conditions", emptyCustom,
                "Custom density follows from the normal density as an ideal gas: type the normal density to "
                "approximate it."},
           Case{"everything wrong, one line per box", broken,
                "Pressure inlet must be 1 bar (a) or above.\r\nPressure outlet must be above zero.\r\n"
                "Temperature must be -10 °C or above.\r\nPressure for custom density must be above zero.\r\n"
                "Temperature for custom density cannot exceed 70 °C."},
       }) {
    EXPECT_EQ(CustomFluidErrors(c.in, kLimits), c.sErrors) << c.sName;
  }
}

// Every property box refuses a value no real fluid has, with its box's message.
TEST_F(CustomFluidRulesTest, OkRefusesANonPhysicalValueInEachPropertyBox) {
  // The names stand in the order of the PhysicalProperty values, because the same index picks the
  // name, the value and, through a cast, the property checked live. Reordering one without the
  // others would blame the wrong box.
  const char* asName[kPhysicalPropertyCount] = {"Actual density",      "Custom density", "Normal density",
                                                "Standard density",    "Heat capacity",  "Viscosity",
                                                "Thermal conductivity"};
  const double dInfinity = std::numeric_limits<double>::infinity();
  for (int i = 0; i < kPhysicalPropertyCount; ++i) {
    // The two positive values must hit the upper bound and the others the lower one. NaN compares
    // false with everything, so the `dValue > 0` below expects it to be refused as not above zero.
    for (const double dValue :
         {1e300, dInfinity, -1.0, -dInfinity, std::numeric_limits<double>::quiet_NaN()}) {
      CustomFluidInput in = Valid(true);
      in.adValue[i] = dValue;
      const std::string sErrors = CustomFluidErrors(in, kLimits);
      const std::string sExpected =
          std::string(asName[i]) + (dValue > 0 ? " cannot exceed " : " must be above zero.");
      // Only the start is compared, since the upper bound and its unit differ per property. For
      // the values that are not positive this start is already the whole line.
      EXPECT_EQ(sErrors.substr(0, sExpected.size()), sExpected) << asName[i] << " " << dValue;
      // A line break would mean a second error, so its absence shows that one bad property gives
      // one line.
      EXPECT_TRUE(sErrors.ends_with(".") && sErrors.find('\r') == std::string::npos) << sErrors;
      const LiveCheck live = CheckPhysicalProperty(static_cast<PhysicalProperty>(i), dValue);
      EXPECT_TRUE(live.bFails) << asName[i] << " " << dValue;
      // The check made while typing and the one made on OK must agree word for word; only the full
      // stop differs.
      EXPECT_EQ(live.sToolTip + ".", sErrors);
    }
  }
}

// The bounds are plain physical ones: the bound itself passes, a little above it is refused.
TEST_F(CustomFluidRulesTest, EachPropertyHasAPlainPhysicalBound) {
  struct Case {
    PhysicalProperty property;
    double dBound;
    std::string sRefusal;
  };
  // The refusal names the bound, not the typed value: viscosity passes at 1, and 1.001 is answered
  // with "cannot exceed 1 Pa·s".
  for (const Case& c : {Case{kDensityNormal, 30000, "Normal density cannot exceed 30000 kg/m3."},
                        Case{kHeatCapacity, 100000, "Heat capacity cannot exceed 100000 J/kg·K."},
                        Case{kViscosity, 1, "Viscosity cannot exceed 1 Pa·s."},
                        Case{kThermalConductivity, 100, "Thermal conductivity cannot exceed 100 W/m·K."}}) {
    CustomFluidInput in = Valid(true);
    in.adValue[c.property] = c.dBound;
    EXPECT_EQ(CustomFluidErrors(in, kLimits), "") << c.sRefusal;
    // A factor of 1.001 steps over each bound in proportion, for example from 30000 to 30030 and
    // from 100 to 100.1.
    in.adValue[c.property] = c.dBound * 1.001;
    EXPECT_EQ(CustomFluidErrors(in, kLimits), c.sRefusal);
  }
}

// A fluid the user gave all properties of is free of the instrument's limits, not of physics: a
// condition no instrument meets is refused in each condition box.
TEST_F(CustomFluidRulesTest, ACustomFluidsConditionsStayWithinPlainBounds) {
  struct Case {
    // Pointing at the member lets one loop spoil any condition of a fresh valid input, so a value
    // left by an earlier row cannot affect the next.
    std::optional<double> CustomFluidInput::*pdCondition;
    std::string sRefusal;
  };
  // The outlet is missing from these rows because raising it alone would put it above the inlet of
  // 4 and bring up the order reason instead of the bound.
  for (const Case& c : {Case{&CustomFluidInput::dPupBara, "Pressure inlet cannot exceed 1000 bar (a)."},
                        Case{&CustomFluidInput::dTemperatureC, "Temperature cannot exceed 1000 °C."},
                        Case{&CustomFluidInput::dCustomPressureBara,
                             "Pressure for custom density cannot exceed 1000 bar (a)."},
                        Case{&CustomFluidInput::dCustomTemperatureC,
                             "Temperature for custom density cannot exceed 1000 °C."}}) {
    for (const double dValue : {1e300, std::numeric_limits<double>::infinity()}) {
      CustomFluidInput in = Valid(true);
      in.*c.pdCondition = dValue;
      EXPECT_EQ(CustomFluidErrors(in, kLimits), c.sRefusal) << dValue;
    }
    CustomFluidInput in = Valid(true);
    // The bound belongs to the accepted range, so exactly 1000 passes for each of these
    // conditions.
    in.*c.pdCondition = 1000;
    EXPECT_EQ(CustomFluidErrors(in, kLimits), "") << c.sRefusal;
  }
  CustomFluidInput outlet = Valid(true);
  // Both pressures rise together and stay equal, which satisfies the order check and lets each box
  // show its own upper bound.
  outlet.dPupBara = outlet.dPdownBara = 1e300;
  EXPECT_EQ(CustomFluidErrors(outlet, kLimits),
            "Pressure inlet cannot exceed 1000 bar (a).\r\nPressure outlet cannot exceed 1000 bar (a).");
}

// Free of the instrument's limits, a custom fluid's temperatures are still bound by absolute zero and
// its densities by a floor no real fluid goes below.
TEST_F(CustomFluidRulesTest, ACustomFluidsTemperaturesAndDensitiesStayAbovePhysicalFloors) {
  const double dInfinity = std::numeric_limits<double>::infinity();
  // The values run from infinitely cold to a billionth of a degree below absolute zero. The last
  // one shows that the comparison is made on the unrounded number.
  for (const double dTemperature : {-1e300, -dInfinity, -500.0, -273.150000001}) {
    CustomFluidInput custom = Valid(true);
    custom.dCustomTemperatureC = dTemperature;
    EXPECT_EQ(CustomFluidErrors(custom, kLimits),
              "Temperature for custom density must be above absolute zero (-273.15 °C).")
        << dTemperature;
    CustomFluidInput actual = Valid(true);
    actual.dTemperatureC = dTemperature;
    EXPECT_EQ(CustomFluidErrors(actual, kLimits), "Temperature must be above absolute zero (-273.15 °C).")
        << dTemperature;
  }
  CustomFluidInput zero = Valid(true);
  // Exactly -273.15 is still taken in both temperature boxes; the refusal starts below it.
  zero.dCustomTemperatureC = zero.dTemperatureC = -273.15;
  EXPECT_EQ(CustomFluidErrors(zero, kLimits), "");

  const char* asDensity[] = {"Actual density", "Custom density", "Normal density", "Standard density"};
  // The name array is indexed by the enum value, which works because these four densities are the
  // first four properties.
  for (const PhysicalProperty density : {kDensityActual, kDensityCustom, kDensityNormal, kDensityStandard}) {
    // Both values are positive, the first being the smallest a double can hold, so the "above
    // zero" refusal does not apply and the floor needs its own wording.
    for (const double dValue : {4.9e-324, 9.99e-7}) {
      CustomFluidInput in = Valid(true);
      in.adValue[density] = dValue;
      const std::string sLine = std::string(asDensity[density]) + " must be 0.000001 kg/m3 or above";
      EXPECT_EQ(CustomFluidErrors(in, kLimits), sLine + ".") << dValue;
      EXPECT_EQ(CheckPhysicalProperty(density, dValue).sToolTip, sLine);
    }
    CustomFluidInput floor = Valid(true);
    // The floor itself passes. The other densities stay at 1.0 meanwhile, so the boxes are not
    // compared with each other.
    floor.adValue[density] = 1e-6;
    EXPECT_EQ(CustomFluidErrors(floor, kLimits), "") << asDensity[density];
  }
}

// Each box OK reads refuses a text that is no number with its own name, and nothing else: a check
// that needs the box's value is not made, so no other box is blamed for it.
TEST_F(CustomFluidRulesTest, EveryBoxWithoutANumberIsRefusedByItsOwnName) {
  struct Case {
    std::optional<double> CustomFluidInput::*pdCondition;
    const char* sName;
  };
  for (const Case& c : {Case{&CustomFluidInput::dPupBara, "Pressure inlet"},
                        Case{&CustomFluidInput::dPdownBara, "Pressure outlet"},
                        Case{&CustomFluidInput::dTemperatureC, "Temperature"},
                        Case{&CustomFluidInput::dCustomPressureBara, "Pressure for custom density"},
                        Case{&CustomFluidInput::dCustomTemperatureC, "Temperature for custom density"}}) {
    // Both forms are tried because an empty condition must be refused whether or not the
    // instrument's limits bind. With the inlet empty, the comparison with the outlet has to be
    // left out, or a second line would appear.
    for (const bool bAll : {true, false}) {
      CustomFluidInput in = Valid(bAll);
      in.*c.pdCondition = std::nullopt;
      EXPECT_EQ(CustomFluidErrors(in, kLimits), std::string(c.sName) + " must be a number.") << bAll;
    }
  }
  const char* asName[kPhysicalPropertyCount] = {"Actual density",      "Custom density", "Normal density",
                                                "Standard density",    "Heat capacity",  "Viscosity",
                                                "Thermal conductivity"};
  // The user cannot type a density approximated from the normal density: its reason says what to do.
  const auto approximated = [](int i) {
    return i == kDensityActual || i == kDensityCustom || i == kDensityStandard;
  };
  for (int i = 0; i < kPhysicalPropertyCount; ++i) {
    CustomFluidInput in = Valid(true);
    in.adValue[i] = std::nullopt;
    EXPECT_EQ(
        CustomFluidErrors(in, kLimits),
        std::string(asName[i]) + (approximated(i) ? " follows from the normal density as an ideal gas: type "
                                                    "the normal density to approximate it."
                                                  : " must be a number."));
  }
  // A property not specified is not read.
  CustomFluidInput unread = Valid(false);
  // Empty values are harmless as long as the properties are not marked as specified, just like the
  // -1.0 that Valid puts there.
  unread.adValue.fill(std::nullopt);
  EXPECT_EQ(CustomFluidErrors(unread, kLimits), "");
  // A name made only of spaces counts as empty, so testing the length alone would not be enough.
  for (const char* sName : {"", "   "}) {
    CustomFluidInput unnamed = Valid(true);
    unnamed.sFluid = sName;
    EXPECT_EQ(CustomFluidErrors(unnamed, kLimits), "Fluid name must not be empty.") << '"' << sName << '"';
  }
}

TEST_F(CustomFluidRulesTest, LettersMarkWhatIsSpecifiedAndKeepOldLettersOfMovedRecords) {
  std::array<bool, kPhysicalPropertyCount> none{};
  std::array<bool, kPhysicalPropertyCount> all{};
  all.fill(true);
  struct Case {
    const std::array<bool, kPhysicalPropertyCount>* abSpecified;
    bool bConditions;
    bool bCustom;
    const char* sOld;
    const char* sLetters;
  };
  // The leading N stays, a specified property becomes S and an unspecified one I. With just one of
  // the two flags set, an old letter other than C survives: the S in fifth place and the X in
  // sixth. An old text of a single N is filled up to all eight letters.
  for (const Case& c :
       {Case{&none, false, false, "NCCCCCCC", "NIIIIIII"}, Case{&all, true, true, "NCCCCCCC", "NSSSSSSS"},
        Case{&none, true, false, "NCCCSCCC", "NIIISIII"}, Case{&none, false, true, "NCCCCXCC", "NIIIIXII"},
        Case{&none, true, true, "N", "NIIIIIII"}}) {
    EXPECT_EQ(CustomFluidLetters(*c.abSpecified, c.bConditions, c.bCustom, c.sOld), c.sLetters) << c.sOld;
  }
}

TEST_F(CustomFluidRulesTest, ConditionsCompareAtFiveDecimals) {
  // A difference in the sixth decimal disappears: 0.000001 becomes 0, and 1.013254 equals 1.01325.
  // In the fourth decimal it still counts.
  EXPECT_EQ(RoundTo5Decimals(0.000001), 0);
  EXPECT_NE(RoundTo5Decimals(0.0001), 0);
  EXPECT_EQ(RoundTo5Decimals(1.013254), RoundTo5Decimals(1.01325));
  std::string sMessage;
  // Empty lines are skipped and the break is put only between two texts, so the result neither
  // starts nor ends with one, whatever order the empty calls come in.
  AppendLine(sMessage, "");
  AppendLine(sMessage, "a");
  AppendLine(sMessage, "");
  AppendLine(sMessage, "b");
  EXPECT_EQ(sMessage, "a\r\nb");
}

// The one reason of each box of the fluidset editor's conditions and of the custom fluid dialog
// (box_refusals.h): a value beyond two bounds is refused by the binding one alone, with the same
// words as a line and (without its full stop, or in the box's own words) as the box's tool tip; a
// density approximated from a refused box is refused only through it.
TEST_F(CustomFluidRulesTest, EachBoxRefusesWithOneReasonTheBindingBound) {
  enum class Specified { kNone, kAll };
  struct Case {
    const char* sWhat;
    BoxWindow window;
    Specified specified;
    FluidBox box;
    const char* sTyped;
    const char* sLine;  // "" when the box takes the value
    // Kept apart from the line because some boxes word it differently: the editor's inlet says
    // "1.0 bar (a)" in the tool tip and "1 bar (a)" in the line.
    const char* sToolTip;
  };
  constexpr auto kEditor = BoxWindow::kEditor;
  constexpr auto kDialog = BoxWindow::kCustomFluid;
  constexpr auto kNone = Specified::kNone;
  constexpr auto kAll = Specified::kAll;
  const FluidBox normal = PropertyBox(kDensityNormal);
  // The rows fix which reason wins when several apply. Too many digits comes before the range:
  // -300.0000001 has ten significant digits and is refused for that. An outlet of 1001 is refused
  // for exceeding the inlet, not for passing 1000. The windows also differ, as an outlet of 0 is
  // fine in the editor but refused in the dialog.
  const Case cases[] = {
      {"editor, inlet within", kEditor, kNone, kPupBox, "10", "", ""},
      {"editor, inlet above", kEditor, kNone, kPupBox, "11", "Pressure inlet cannot exceed 10 bar (a).",
       "Pressure inlet cannot exceed 10 bar (a)"},
      {"editor, inlet below", kEditor, kNone, kPupBox, "0.5", "Pressure inlet must be 1 bar (a) or above.",
       "Pressure inlet must be 1.0 bar (a) or above"},
      {"editor, inlet no number", kEditor, kNone, kPupBox, "abc", "Pressure inlet must be a number.",
       "Pressure inlet must be a number"},
      {"editor, outlet zero", kEditor, kNone, kPdownBox, "0", "", ""},
      {"editor, outlet below zero", kEditor, kNone, kPdownBox, "-1", "Pressure outlet must be above zero.",
       "Pressure outlet must be above zero"},
      {"editor, outlet above the inlet", kEditor, kNone, kPdownBox, "5",
       "Pressure inlet must be larger than pressure outlet.", "Pressure outlet cannot exceed pressure inlet"},
      {"editor, temperature below absolute zero", kEditor, kNone, kTemperatureBox, "-300",
       "Temperature must be -10 °C or above.", "Minimum temperature must be -10 °C"},
      {"editor, temperature above", kEditor, kNone, kTemperatureBox, "71", "Temperature cannot exceed 70 °C.",
       "Temperature cannot exceed 70 °C"},
      {"editor, too many digits", kEditor, kNone, kTemperatureBox, "-300.0000001",
       "Temperature -300.0000001 has more digits than the fluidset keeps: at most 6 significant digits.",
       "Temperature -300.0000001 has more digits than the fluidset keeps: at most 6 significant digits"},
      {"dialog, inlet below", kDialog, kNone, kPupBox, "0.5", "Pressure inlet must be 1 bar (a) or above.",
       "Pressure inlet must 1 bar (a) or above"},
      {"dialog, inlet above, computed", kDialog, kNone, kPupBox, "11",
       "Pressure inlet cannot exceed 10 bar (a).", "Pressure inlet cannot exceed 10 bar (a)"},
      {"dialog, inlet above, all specified", kDialog, kAll, kPupBox, "11", "", ""},
      {"dialog, inlet absurd", kDialog, kAll, kPupBox, "1001", "Pressure inlet cannot exceed 1000 bar (a).",
       "Pressure inlet cannot exceed 1000 bar (a)"},
      {"dialog, outlet zero", kDialog, kNone, kPdownBox, "0", "Pressure outlet must be above zero.",
       "Pressure outlet must be above zero"},
      {"dialog, outlet absurd", kDialog, kAll, kPdownBox, "1001",
       "Pressure inlet must be larger than pressure outlet.", "Pressure outlet cannot exceed pressure inlet"},
      {"dialog, temperature -300, computed", kDialog, kNone, kTemperatureBox, "-300",
       "Temperature must be -10 °C or above.", "Temperature must be -10 °C or above"},
      {"dialog, temperature -300, all specified", kDialog, kAll, kTemperatureBox, "-300",
       "Temperature must be above absolute zero (-273.15 °C).",
       "Temperature must be above absolute zero (-273.15 °C)"},
      {"dialog, temperature absurd", kDialog, kAll, kTemperatureBox, "1001",
       "Temperature cannot exceed 1000 °C.", "Temperature cannot exceed 1000 °C"},
      {"dialog, custom pressure zero", kDialog, kNone, kCustomPressureBox, "0",
       "Pressure for custom density must be above zero.", "Pressure for custom density must be above zero"},
      {"dialog, custom pressure above", kDialog, kNone, kCustomPressureBox, "11",
       "Pressure for custom density cannot exceed 10 bar (a).",
       "Pressure for custom density cannot exceed 10 bar (a)"},
      {"dialog, custom temperature above", kDialog, kNone, kCustomTemperatureBox, "71",
       "Temperature for custom density cannot exceed 70 °C.",
       "Temperature for custom density cannot exceed 70 °C"},
      {"dialog, custom temperature -300, computed", kDialog, kNone, kCustomTemperatureBox, "-300",
       "Temperature for custom density must be -10 °C or above.",
       "Minimum temperature for custom density must be -10 °C"},
      {"dialog, custom temperature -300, all specified", kDialog, kAll, kCustomTemperatureBox, "-300",
       "Temperature for custom density must be above absolute zero (-273.15 °C).",
       "Temperature for custom density must be above absolute zero (-273.15 °C)"},
      {"dialog, normal density zero", kDialog, kAll, normal, "0", "Normal density must be above zero.",
       "Normal density must be above zero"},
      {"dialog, heat capacity absurd", kDialog, kAll, PropertyBox(kHeatCapacity), "200000",
       "Heat capacity cannot exceed 100000 J/kg·K.", "Heat capacity cannot exceed 100000 J/kg·K"},
      {"dialog, viscosity not specified", kDialog, kNone, PropertyBox(kViscosity), "abc", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    CustomFluidInput in = Valid(c.specified == Specified::kAll);
    // The typed text takes the place of the number Valid gave this box, so the reason comes from
    // what was typed, including texts such as "abc" that are no number.
    in.asTyped[c.box] = c.sTyped;
    FluidBoxes boxes = CustomFluidBoxes(in, kLimits);
    // The boxes are built for the dialog and then switched to the row's window, which lets both
    // windows share the same input. The window and the limits flag must both be set before a
    // reason is asked for.
    boxes.window = c.window;
    // The editor is always held to the instrument's limits, the dialog only while the properties
    // are to be computed. An inlet of 11 is therefore refused in one dialog row and taken in the
    // other.
    boxes.bLimitsBind = c.window == BoxWindow::kEditor || c.specified == Specified::kNone;
    const std::optional<BoxReason> reason = RefusalOf(c.box, boxes);
    EXPECT_EQ(reason ? reason->sLine : "", c.sLine);
    EXPECT_EQ(reason ? reason->sToolTip : "", c.sToolTip);
    // No other box has a reason: the one typed value gives the one line.
    EXPECT_EQ(RefusalLines(boxes), c.sLine);
  }
}

// The editor's temperature box with the limit air's calculation named (the sensor heats it by 20 K,
// its properties are calculated up to 80 °C, so up to 60 °C at 9.87654 bar (a)): the tighter of that
// and the instrument's binds, as the one reason, while the inlet box holds the pressure it was named
// at; elsewhere the instrument's limits alone.
TEST_F(CustomFluidRulesTest, TheEditorsTemperatureBoxTakesTheFluidsOwnLimitWhereItIsKnownAndTighter) {
  const std::string sFluidLine =
      "Temperature cannot exceed 60 °C for AiR at 9.87654 bar (a): the sensor heats the fluid by 20 K, and "
      "its properties are calculated up to 80 °C.";
  struct Case {
    const char* sWhat;
    const char* sPup;
    const char* sTemperature;
    double dTypableC;
    std::string sLine;  // "" when the box takes the value
  };
  // The limit holds only at the pressure it was named for: 65 °C is refused at 9.87654 bar (a) but
  // taken at 5. An inlet of 11 is refused in its own box, and the temperature box then applies no
  // fluid limit.
  for (const Case& c : {
           Case{"just below", "9.87654", "59.99", 60, ""},
           Case{"the limit named, which the calculation takes", "9.87654", "60", 60, ""},
           Case{"just beyond the limit named", "9.87654", "60.0001", 60, sFluidLine},
           Case{"beyond both limits: the tighter binds", "9.87654", "75", 60, sFluidLine},
           Case{"below the instrument's lowest: that one binds", "9.87654", "-20", 60,
                "Temperature must be -10 °C or above."},
           Case{"another inlet pressure: not known there", "5", "65", 60, ""},
           Case{"another inlet pressure, beyond the instrument's", "5", "75", 60,
                "Temperature cannot exceed 70 °C."},
           Case{"an inlet refused: not known", "11", "65", 60, ""},
           Case{"a looser limit than the instrument's", "9.87654", "71", 75,
                "Temperature cannot exceed 70 °C."},
       }) {
    SCOPED_TRACE(c.sWhat);
    // The inner values are whether it is a ceiling, the calculated limit, the heating by the
    // sensor and the limit for the typed temperature, here 80 - 20 = 60. The last one is compared;
    // the row with 75 leaves the other two as they are and the instrument's 70 binds.
    const FluidTemperatureLimit fluid{"AiR", 9.87654, {true, 80, 20, c.dTypableC}};
    const FluidBoxes boxes = EditorConditionBoxes({c.sPup, "1.23457", c.sTemperature}, kLimits, {}, {fluid});
    const std::optional<BoxReason> reason = RefusalOf(kTemperatureBox, boxes);
    EXPECT_EQ(reason ? reason->sLine : "", c.sLine);
    if (c.sLine == sFluidLine) {
      EXPECT_EQ(reason->sToolTip + ".", sFluidLine);
    }
  }
  // Where the records start, known ahead for propane at 5 bar (a), its actual density unheated: the
  // temperature named is taken, one below refused; the tightest of several limits binds.
  const std::string sFloorLine =
      "Temperature must be 20 °C or above for C3H8 at 5 bar (a): its properties are calculated from 20 °C.";
  // The second floor allows for heating: -5 - 20 gives -25 for the typed temperature. Of two
  // floors the higher one is tighter, so 20 °C binds and the order of the list does not matter.
  const std::vector<FluidTemperatureLimit> propane{{"C3H8", 5, {false, 20, 0, 20}},
                                                   {"C3H8", 5, {false, -5, 20, -25}}};
  for (const auto& [sTemperature, sLine] :
       {std::pair<const char*, std::string>{"20", ""}, {"19.99", sFloorLine}}) {
    SCOPED_TRACE(sTemperature);
    const std::optional<BoxReason> reason =
        RefusalOf(kTemperatureBox, EditorConditionBoxes({"5", "1", sTemperature}, kLimits, {}, propane));
    EXPECT_EQ(reason ? reason->sLine : "", sLine);
  }
}

// A limit between two of the box's digits is taken on its own side: the box takes the last
// temperature the calculation takes and refuses the next, however the limit rounds.
TEST_F(CustomFluidRulesTest, ALimitBetweenTwoDigitsIsTakenOnItsOwnSide) {
  struct Case {
    const char* sWhat;
    FluidTemperatureLimit limit;
    const char* sTaken;
    const char* sRefused;
  };
  // The box keeps six significant digits, so a limit of 58.7654567 falls between 58.7654 and
  // 58.7655. Rounding it to the nearest would take 58.7655, which is above the ceiling. Likewise
  // 9.9999996 would round to 10, so the last value taken is 9.99999, and a floor just above 20
  // must refuse 20 itself.
  const Case cases[] = {
      {"a ceiling rounding up", {"AiR", 5, {true, 78.7654567, 20, 58.7654567}}, "58.7654", "58.7655"},
      {"a ceiling rounding down", {"AiR", 5, {true, 78.7654321, 20, 58.7654321}}, "58.7654", "58.7655"},
      {"a ceiling just below a power of ten", {"AiR", 5, {true, 29.9999996, 20, 9.9999996}}, "9.99999", "10"},
      {"a floor rounding down", {"C3H8", 5, {false, 20.0000049, 0, 20.0000049}}, "20.0001", "20"},
      {"a floor rounding up", {"C3H8", 5, {false, 20.0000051, 0, 20.0000051}}, "20.0001", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // The two temperatures are neighbours at six digits, so together they pin the limit to a
    // single step.
    for (const auto& [sTemperature, bTaken] : {std::pair{c.sTaken, true}, std::pair{c.sRefused, false}}) {
      const FluidBoxes boxes = EditorConditionBoxes({"5", "1", sTemperature}, kLimits, {}, {c.limit});
      EXPECT_EQ(!RefusalOf(kTemperatureBox, boxes), bTaken) << sTemperature;
    }
  }
}

// Limits that leave the box no temperature the calculation takes: every value typed, also one each
// limit alone would take, is refused with the one reason naming what binds.
TEST_F(CustomFluidRulesTest, LimitsThatLeaveNoTemperatureRefuseEveryValueWithOneReason) {
  // The heating is 0, so the calculated limit and the one for the typed temperature are the same
  // number. The name after the bound is the substance the reason speaks of.
  const auto gas = [](const char* sFluid, double dFromC) {
    return FluidTemperatureLimit{sFluid, 5, {false, dFromC, 0, dFromC}, FluidLimitBound::kGas, sFluid};
  };
  const auto seals = [](const char* sFluid, double dUpToC, FluidLimitBound bound) {
    return FluidTemperatureLimit{sFluid, 5, {true, dUpToC, 0, dUpToC}, bound, sFluid};
  };
  // Minus infinity as a ceiling lies below any temperature, so nothing passes it, and the separate
  // bound kind gives it a wording without a number.
  const FluidTemperatureLimit atNone =
      seals("NH3", -std::numeric_limits<double>::infinity(), FluidLimitBound::kSealsAtNoTemperature);
  const std::string sHead = "No temperature the box takes (-10 - 70 °C) can be calculated for ";
  struct Case {
    const char* sWhat;
    std::vector<FluidTemperatureLimit> limits;
    std::string sLine;
  };
  // The reason names only what closes the range. For CO2 the floor of 55 and the ceiling of 50
  // exclude each other, so both appear. For NH3 the seals already rule out everything, so the gas
  // floor of 5 is not mentioned.
  const Case cases[] = {
      {"a gas floor above the instrument's highest",
       {gas("C2H3Br", 73.857)},
       sHead + "C2H3Br at 5 bar (a): below 73.857 °C, C2H3Br is too close to where it condenses."},
      {"a gas floor above the seals' ceiling",
       {gas("CO2", 55), seals("CO2", 50, FluidLimitBound::kSeals)},
       sHead +
           "CO2 at 5 bar (a): below 55 °C, CO2 is too close to where it condenses; the instrument's sealing "
           "materials withstand CO2 up to 50 °C."},
      {"a ceiling below the instrument's lowest",
       {seals("CO2", -20, FluidLimitBound::kSeals)},
       sHead + "CO2 at 5 bar (a): the instrument's sealing materials withstand CO2 up to -20 °C."},
      {"seals that withstand the fluid at no temperature",
       {atNone, gas("NH3", 5)},
       sHead + "NH3 at 5 bar (a): the instrument's sealing materials withstand NH3 at no temperature at this "
               "pressure."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // The values include both ends of the instrument's range. In the CO2 row with two limits, 50
    // would satisfy the seals and 60 the gas floor, yet both get the same reason as the rest.
    for (const char* sTemperature : {"-10", "20", "50", "60", "70"}) {
      SCOPED_TRACE(sTemperature);
      const FluidBoxes boxes = EditorConditionBoxes({"5", "1", sTemperature}, kLimits, {}, c.limits);
      const std::optional<BoxReason> reason = RefusalOf(kTemperatureBox, boxes);
      EXPECT_EQ(reason ? reason->sLine : "", c.sLine);
      EXPECT_EQ(RefusalLines(boxes), c.sLine);
    }
    // At another inlet pressure nothing of them is known.
    EXPECT_FALSE(RefusalOf(kTemperatureBox, EditorConditionBoxes({"6", "1", "20"}, kLimits, {}, c.limits)));
  }
  // A mixture's floor says what binds it.
  const FluidTemperatureLimit dewPoint{
      "Mix", 8, {false, 11.2345, 0, 11.2345}, FluidLimitBound::kDewPoint, ""};
  // 11.2344 is one step of the sixth digit below the floor. The limit carries no substance name,
  // and the reason speaks of the mixture instead.
  const std::optional<BoxReason> reason =
      RefusalOf(kTemperatureBox, EditorConditionBoxes({"8", "1", "11.2344"}, kLimits, {}, {dewPoint}));
  EXPECT_EQ(
      reason ? reason->sLine : "",
      "Temperature must be 11.2345 °C or above for Mix at 8 bar (a): below it, the mixture is too close to "
      "its dew point.");
  // The floor itself is taken, so together with the check above it the limit is exact to the last
  // digit kept.
  EXPECT_FALSE(
      RefusalOf(kTemperatureBox, EditorConditionBoxes({"8", "1", "11.2345"}, kLimits, {}, {dewPoint})));
}

// The custom fluid dialog's temperature box takes the limits the editor knows of its fluid at its
// inlet pressure: the seals' whatever properties are given, the others only where none is; another
// fluid named, or another inlet pressure, takes none of them.
TEST_F(CustomFluidRulesTest, TheCustomFluidDialogTakesTheLimitsOfTheFluidItNames) {
  // Both limits are for 4 bar (a), the inlet Valid uses, and leave 30 to 50 °C open when no
  // property is given.
  const std::vector<FluidTemperatureLimit> known = {
      {"CO2", 4, {true, 50, 0, 50}, FluidLimitBound::kSeals, "CO2"},
      {"CO2", 4, {false, 30, 0, 30}, FluidLimitBound::kGas, "CO2"},
  };
  const std::string sSeals =
      "Temperature cannot exceed 50 °C for CO2 at 4 bar (a): the instrument's sealing materials withstand "
      "CO2 "
      "up to 50 °C.";
  const std::string sGas =
      "Temperature must be 30 °C or above for CO2 at 4 bar (a): below it, CO2 is too close to where it "
      "condenses.";
  struct Case {
    const char* sWhat;
    const char* sFluid;
    bool bAllSpecified;
    double dPupBara;
    double dTemperatureC;
    std::string sErrors;
  };
  // Names are matched without regard to case or surrounding spaces, so " co2 " finds the same
  // limits. Giving all properties frees the fluid from the gas floor at 20 °C but not from the
  // seals' ceiling at 60, because the seals do not depend on how the properties were obtained.
  const Case cases[] = {
      {"above the seals' ceiling", "CO2", false, 4, 60, sSeals},
      {"named in other letters", " co2 ", false, 4, 60, sSeals},
      {"below the gas floor", "CO2", false, 4, 20, sGas},
      {"between", "CO2", false, 4, 40, ""},
      {"its properties given, above the seals' ceiling", "CO2", true, 4, 60, sSeals},
      {"its properties given, below the gas floor", "CO2", true, 4, 20, ""},
      {"another fluid", "N2", false, 4, 60, ""},
      {"another inlet pressure", "CO2", false, 3, 60, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    CustomFluidInput in = Valid(c.bAllSpecified);
    in.sFluid = c.sFluid;
    in.dPupBara = c.dPupBara;
    in.dTemperatureC = c.dTemperatureC;
    EXPECT_EQ(CustomFluidErrors(in, kLimits, known), c.sErrors);
  }
}

// A normal density of 0 makes the approximated actual, custom and standard densities 0: the one
// value typed is refused once, by its own box.
TEST_F(CustomFluidRulesTest, DensitiesApproximatedFromARefusedBoxAreRefusedOnlyThroughIt) {
  CustomFluidInput in = Valid(true);
  for (const PhysicalProperty density : {kDensityActual, kDensityCustom, kDensityNormal, kDensityStandard})
    in.adValue[density] = 0;
  EXPECT_EQ(CustomFluidErrors(in, kLimits), "Normal density must be above zero.");
  // The normal density is now good while the other three are still 0. The actual and standard
  // densities have no refused box behind them and are blamed themselves; the custom density stays
  // silent, because the custom pressure of 0 is refused and explains it.
  in.adValue[kDensityNormal] = 1.25;
  in.asTyped[kCustomPressureBox] = "0";
  EXPECT_EQ(CustomFluidErrors(in, kLimits),
            "Actual density must be above zero.\r\nStandard density must be above zero.\r\n"
            "Pressure for custom density must be above zero.");
}

}  // namespace
}  // namespace Mervane

namespace Mervane {
namespace {

// One edit of the name box: the text before it, the text and cursor after it, and what the limit
// should leave of both. The texts are UTF-16, so an umlaut counts as one character, where UTF-8
// would take two bytes.
struct FluidNameEditCase {
  const char* sName;
  std::u16string sBefore;
  std::u16string sAfter;
  // The cursor marks where the inserted part ends. In a run of equal letters the two texts alone
  // cannot tell where the user typed.
  std::size_t iCursorAfter;
  std::u16string sExpected;
  std::size_t iCursor;
};

TEST(FluidNameEditTest, TheUsersInsertionIsCutToTheRoomTheLimitLeaves) {
  // Only the insertion is shortened. "AB1234567CD" keeps AB and CD, which leaves room for four of
  // the seven pasted characters, and the cursor ends after them at 6. A stored name longer than
  // the limit is not cut: deleting from its 13 characters leaves 12, while typing into it is
  // undone and the cursor moves back from 5 to 4.
  const FluidNameEditCase cases[] = {
      {"typing within the limit", u"AB", u"ABC", 3, u"ABC", 3},
      {"a ninth typed character", u"ABCDEFGH", u"ABCDEFGHI", 9, u"ABCDEFGH", 8},
      {"a long paste into an empty box", u"", u"LONGFLUIDNAME", 13, u"LONGFLUI", 8},
      {"a paste between kept characters", u"ABCD", u"AB1234567CD", 9, u"AB1234CD", 6},
      {"a paste over the whole text, ending as it did", u"OLDNAME", u"NEWFLUIDNAME", 12, u"NEWFLUID", 8},
      {"a paste over the start, beginning as it did", u"NAMEXY", u"NAMELESSGASXY", 11, u"NAMELEXY", 6},
      {"deleting from a longer stored name", u"LONGFLUIDNAME", u"LONGFLUIDNAM", 12, u"LONGFLUIDNAM", 12},
      {"deleting inside a name", u"ABCD", u"ACD", 1, u"ACD", 1},
      {"typing into a longer stored name", u"LONGFLUIDNAME", u"LONGXFLUIDNAME", 5, u"LONGFLUIDNAME", 4},
      {"a repeated letter typed in the middle", u"AAAAAAAA", u"AAAAAAAAA", 4, u"AAAAAAAA", 3},
      {"characters beyond Latin count one each", u"ÄÖÜ", u"ÄÖÜßéèàçñ", 9, u"ÄÖÜßéèàç", 8},
  };
  for (const FluidNameEditCase& c : cases) {
    // The limit is passed in, and the rows assume it is 8; changing the constant means working out
    // the shortened texts and cursors again.
    const FluidNameEdit edit = LimitFluidNameEdit(c.sBefore, c.sAfter, c.iCursorAfter, kFluidNameInputLimit);
    EXPECT_TRUE(edit.sText == c.sExpected) << c.sName;
    EXPECT_EQ(edit.iCursor, c.iCursor) << c.sName;
  }
}

}  // namespace
}  // namespace Mervane
