// The custom fluid dialog ("Advanced") opened as a user opens it on the simulator playing a family
// instrument, as `tools/run --simulator --role family` starts it: from the fluidset editor on the
// fluidset set by the customer, as the editor read it, after the user typed other conditions and
// after the instrument calculated another fluid. It opens without a box, and each density box shows
// a density the fluidset holds, never a 0 for one it does not. It shows no property of another
// fluid as the fluid's: none of the custom fluid before a fluid the instrument refused, and none of
// the air the instrument was calibrated on where the instrument calculated a fluid without them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/custom_fluid_rules.h"
#include "app/core/number_texts.h"
#include "app/frm_advanced.h"
#include "app/frm_edit_mix.h"
#include "app/frm_fluidset_editor.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/editor_opening.h"
#include "tests/app/fluid_dialog_launch.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/instrument_words.h"
#include "tests/app/mixture_rows.h"
#include "tests/app/simulator_test_names.h"

namespace Mervane {
namespace {

// The family instrument's fluidset of air set by the customer.
using testing::kCustomerSlot;

class AdvancedOnFamilyInstrumentTest : public testing::DefaultSimulatorTest {
 protected:
  AdvancedOnFamilyInstrumentTest() : DefaultSimulatorTest(instrument_sim::Role::kFamilyController) {}
};

TEST_F(AdvancedOnFamilyInstrumentTest, ItOpensWithoutABoxAndShowsNoDensityItDoesNotHold) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  // The box given the value, left for the next box, which takes it.
  const auto type = [](frmEditFluidset& form, const char* sBox, const char* sValue, const char* sNext) {
    QLineEdit* box = frmEditFluidsetProbe(form).Box(sBox);
    box->selectAll();
    QTest::keyClicks(box, sValue);
    frmEditFluidsetProbe(form).Box(sNext)->setFocus();
  };
  const struct {
    const char* sWhat;
    const char* sButton;
    std::function<void(frmEditFluidset&)> before;
    const char* sActualConditions;
  } cases[] = {
      {"a new fluidset", "cmdAdd", [](frmEditFluidset&) {}, "kg/m3 @ 20 °C, 4.013 bar (a)"},
      {"as read", "cmdEdit", [](frmEditFluidset&) {}, "kg/m3 @ 20 °C, 5 bar (a)"},
      // The instrument's calculation leaves no density at the record's conditions.
      {"other conditions calculated", "cmdEdit",
       [&](frmEditFluidset& form) {
         type(form, "txtPup", "4", "txtTemperature");
         type(form, "txtTemperature", "30", "txtPdown");
         QTest::mouseClick(frmEditFluidsetProbe(form).Button("cmdCalculate"), Qt::LeftButton);
       },
       "kg/m3 @ 30 °C, 4 bar (a)"},
      {"another fluid calculated", "cmdEdit",
       [](frmEditFluidset& form) {
         QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
         fluids->setCurrentIndex(fluids->findText("CO2"));
       },
       "kg/m3 @ 20 °C, 5 bar (a)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sWhat);
    testing::OpenEditor(
        *window, *advPrompter, c.sButton, kCustomerSlot,
        [&](frmEditFluidset& form) {
          c.before(form);
          const std::size_t uBoxes = BoxTexts().size();
          testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
            EXPECT_EQ(::testing::PrintToString(BoxTextsSince(uBoxes)), "{}");
            for (const char* sBox :
                 {"txtDensityActual", "txtDensityCustom", "txtDensityNormal", "txtDensityStandard"}) {
              const std::string sShown = dialog.Box(sBox)->text().toStdString();
              const std::optional<double> dShown = TypedNumber(sShown);
              EXPECT_TRUE(sShown.empty() || (dShown && *dShown > 0)) << sBox << " shows " << sShown;
            }
            EXPECT_EQ(dialog.Label("lblDensAct")->text().toStdString(), c.sActualConditions);
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
          });
        },
        [this] { return BoxTextsJoined(); });
  }
}

// Every physical property box with what it shows, in the dialog's order.
std::string PropertiesShown(frmAdvanced& dialog) {
  std::string sShown;
  for (const char* sBox : {"txtDensityActual", "txtDensityCustom", "txtDensityNormal", "txtDensityStandard",
                           "txtHeatCapacity", "txtViscosity", "txtThermalConductivity"}) {
    sShown += std::string(sBox) + "=" + dialog.Box(sBox)->text().toStdString() + " ";
  }
  return sShown;
}

// A name the engine does not list makes every property one the user specifies: what the boxes show
// then is what OK would take as the fluid's.
void NameACustomFluid(frmAdvanced& dialog, const char* sName) {
  dialog.Box("txtFluid")->setText(sName);
  for (int i = 0; i < kPhysicalPropertyCount; ++i)
    EXPECT_TRUE(dialog.Check(static_cast<PhysicalProperty>(i))->isChecked()) << i;
}

constexpr const char* kNoProperties =
    "txtDensityActual= txtDensityCustom= txtDensityNormal= txtDensityStandard= txtHeatCapacity= "
    "txtViscosity= txtThermalConductivity= ";

// The custom fluid MyGas with every property given, at the conditions given besides, accepted.
void AcceptMyGas(frmAdvanced& dialog, std::initializer_list<std::pair<const char*, const char*>> conditions) {
  NameACustomFluid(dialog, "MyGas");
  for (const auto& [sBox, sValue] : conditions) dialog.Box(sBox)->setText(sValue);
  for (const auto& [sBox, sValue] :
       {std::pair{"txtDensityNormal", "1.25"}, std::pair{"txtHeatCapacity", "1040"},
        std::pair{"txtViscosity", "1.8E-05"}, std::pair{"txtThermalConductivity", "0.026"}}) {
    dialog.Box(sBox)->setText(sValue);
  }
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible()) << "accepted";
}

// The actual, custom and standard densities of a custom fluid follow from the normal density; the
// user cannot type them. Named a custom fluid where the fluidset holds no actual density (the
// instrument calculated other conditions), the dialog approximates it from the normal density shown,
// and OK takes it. Where no density follows (a custom density at absolute zero), the reason names
// what is missing and what to change, not a number the user could not type, and OK stays closed.
TEST_F(AdvancedOnFamilyInstrumentTest, ADensityTheUserCannotTypeIsNotRefusedAsTyped) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const struct {
    const char* sWhat;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* sReason;  // "" where OK takes what the dialog shows
  } cases[] = {
      {"no actual density held", {}, ""},
      {"custom density at absolute zero",
       {{"txtDensityCustomTemp", "-273.15"}},
       "Custom density follows from the normal density as an ideal gas, which has no density at absolute "
       "zero: Temperature for custom density must be above -273.15 °C."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sWhat);
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          frmEditFluidsetProbe probe(form);
          for (const auto& [sBox, sValue] : {std::pair{"txtPup", "4"}, std::pair{"txtTemperature", "30"}}) {
            QLineEdit* box = probe.Box(sBox);
            box->selectAll();
            QTest::keyClicks(box, sValue);
          }
          probe.Box("txtPdown")->setFocus();
          QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
          testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
            ASSERT_EQ(dialog.Box("txtDensityActual")->text().toStdString(), "") << "no actual density held";
            ASSERT_NE(dialog.Box("txtDensityNormal")->text().toStdString(), "");
            NameACustomFluid(dialog, "MyGas");
            for (const auto& [sBox, sValue] : c.typed) dialog.Box(sBox)->setText(sValue);
            for (const auto& [sBox, sValue] :
                 {std::pair{"txtHeatCapacity", "1040"}, std::pair{"txtViscosity", "1.8E-05"},
                  std::pair{"txtThermalConductivity", "0.026"}}) {
              dialog.Box(sBox)->setText(sValue);
            }
            EXPECT_EQ(dialog.Label("lblReason")->text().toStdString(), c.sReason);
            for (const char* sBox : {"txtDensityActual", "txtDensityCustom", "txtDensityStandard"}) {
              EXPECT_FALSE(dialog.Box(sBox)->isEnabled()) << sBox;
              EXPECT_EQ(dialog.Box(sBox)->toolTip().toStdString().find("must be a number"), std::string::npos)
                  << sBox;
            }
            EXPECT_EQ(dialog.OkButton()->isEnabled(), *c.sReason == '\0');
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            EXPECT_EQ(dialog.isVisible(), *c.sReason != '\0') << "accepted where nothing refuses";
            if (dialog.isVisible()) QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
          });
        },
        [this] { return BoxTextsJoined(); });
  }
}

// A custom fluid calculated at 40 °C and 1.5 bar (a), then a fluid the instrument cannot calculate
// chosen and refused: the dialog shows the refused fluid with no property, the actual density's
// conditions those of the fluidset, and a custom fluid named then takes none of the fluid before.
TEST_F(AdvancedOnFamilyInstrumentTest, AfterARefusedFluidItShowsNoPropertyOfTheFluidBefore) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
          AcceptMyGas(dialog, {{"txtPup", "1.5"}, {"txtTemperature", "40"}});
        });
        frmEditFluidsetProbe probe(form);
        ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
        const std::size_t uBoxes = BoxTexts().size();
        // The custom fluid's question: changing it is accepted.
        prompter->Queue(automation::PromptAnswer::Yes);
        QComboBox* fluids = probe.Combo("cboFluid");
        fluids->setCurrentIndex(fluids->findText("SiH2Cl2"));
        ASSERT_EQ(probe.Selected("cboFluid"), "SiH2Cl2");
        EXPECT_FALSE(probe.bCalcValid()) << "refused: " << ::testing::PrintToString(BoxTextsSince(uBoxes));
        testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
          EXPECT_EQ(dialog.Box("txtFluid")->text().toStdString(), "SiH2Cl2");
          EXPECT_EQ(PropertiesShown(dialog), kNoProperties);
          EXPECT_EQ(dialog.Label("lblDensAct")->text().toStdString(), "kg/m3 @ 40 °C, 1.5 bar (a)");
          NameACustomFluid(dialog, "MyGas2");
          EXPECT_EQ(PropertiesShown(dialog), kNoProperties);
          EXPECT_FALSE(dialog.OkButton()->isEnabled());
          QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        });
      },
      [this] { return BoxTextsJoined(); });
}

// The instrument calculates a fluid's densities and heat capacity, not its viscosity and thermal
// conductivity, which it keeps as they were for the air it was calibrated on: n-butane shows none,
// as calculated and as read back after OK wrote it, and a custom fluid named then takes none.
TEST_F(AdvancedOnFamilyInstrumentTest, ForAFluidTheInstrumentCalculatedItShowsNoTransportPropertyOfAir) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto transportShown = [](frmAdvanced& dialog) {
    return "txtViscosity=" + dialog.Box("txtViscosity")->text().toStdString() +
           " txtThermalConductivity=" + dialog.Box("txtThermalConductivity")->text().toStdString();
  };
  const std::string sNone = "txtViscosity= txtThermalConductivity=";
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        // n-butane is gas below 2 bar (a) at 20 °C.
        for (const auto& [sBox, sValue] : {std::pair{"txtPdown", "1"}, std::pair{"txtPup", "1.5"}}) {
          QLineEdit* box = probe.Box(sBox);
          box->selectAll();
          QTest::keyClicks(box, sValue);
          probe.Box("txtTemperature")->setFocus();
        }
        QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
        QComboBox* fluids = probe.Combo("cboFluid");
        fluids->setCurrentIndex(fluids->findText("C4H10 #1"));
        ASSERT_TRUE(probe.bCalcValid())
            << BoxTextsJoined() << probe.sStatus() << " / " << probe.sDiagnosticShown();
        testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
          EXPECT_EQ(transportShown(dialog), sNone) << "as calculated";
          EXPECT_NE(dialog.Box("txtHeatCapacity")->text().toStdString(), "")
              << "the instrument calculated it";
          QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        });
        testing::WriteWithOk(form);
      },
      [this] { return BoxTextsJoined(); });
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
          EXPECT_EQ(dialog.Box("txtFluid")->text().toStdString(), "C4H10 #1");
          EXPECT_EQ(transportShown(dialog), sNone) << "read back";
          NameACustomFluid(dialog, "MyButane");
          EXPECT_EQ(transportShown(dialog), sNone);
          // The densities follow the normal density shown; the transport properties, left empty,
          // stay the instrument's.
          EXPECT_TRUE(dialog.OkButton()->isEnabled()) << dialog.Label("lblReason")->text().toStdString();
          QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        });
      },
      [this] { return BoxTextsJoined(); });
}

// The words of the customer's fluidset that hold its fluid's properties: name, density, temperature
// and pressure of each capacity unit type, the thermal conductivity and the viscosity, and the word
// of each property that says whether the instrument calculates it.
std::vector<std::string> FluidPropertyWords(instrument_sim::PtySimulator& simulator, std::uint8_t bytNode) {
  std::vector<std::string> asWords;
  for (const std::string& sWord : testing::InstrumentWords(simulator, bytNode)) {
    for (const char* sParameter : {"/244[", "/170[", "/245[", "/246[", "/251[", "/252[", "/345["}) {
      if (sWord.starts_with(std::to_string(kCustomerSlot + 1) + sParameter)) asWords.push_back(sWord);
    }
  }
  return asWords;
}

// What the Advanced window, opened from the editor and cancelled, shows of the fluid's properties and
// the actual density's conditions.
std::string AdvancedShown(frmEditFluidset& form) {
  std::string sShown;
  testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
    sShown = PropertiesShown(dialog) + dialog.Label("lblDensAct")->text().toStdString();
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  });
  return sShown;
}

// CO2 at 40 °C, written over air, with no viscosity or thermal conductivity of air; then in the
// editor a custom fluid calculated, and CO2 chosen again, with or without a fluid the instrument
// refused in between. The Advanced window shows CO2 as it showed it before the custom fluid, and OK
// writes every property word as it was: no density, viscosity or conductivity of the custom fluid,
// nor the conditions it was calculated at, goes with CO2.
TEST_F(AdvancedOnFamilyInstrumentTest, AnotherFluidAfterACustomOneTakesNoneOfItsDensitiesOrConditions) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto choose = [](frmEditFluidset& form, const char* sFluid) {
    QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
    fluids->setCurrentIndex(fluids->findText(sFluid));
    ASSERT_EQ(frmEditFluidsetProbe(form).Selected("cboFluid"), sFluid);
  };
  // The thermal conductivity and viscosity words, without the rest.
  const auto transportWords = [](const std::vector<std::string>& asWords) {
    std::vector<std::string> asTransport;
    for (const std::string& sWord : asWords) {
      for (const char* sParameter : {"/251[", "/252["}) {
        if (sWord.find(sParameter) != std::string::npos) asTransport.push_back(sWord);
      }
    }
    return asTransport;
  };
  const std::vector<std::string> asAir = transportWords(FluidPropertyWords(simulator, kNode));
  ASSERT_EQ(asAir.size(), 2U);
  std::string sCarbonDioxideShown;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        frmEditFluidsetProbe probe(form);
        choose(form, "CO2");
        QLineEdit* temperature = probe.Box("txtTemperature");
        temperature->selectAll();
        QTest::keyClicks(temperature, "40");
        probe.Box("txtPdown")->setFocus();
        QTest::mouseClick(probe.Button("cmdCalculate"), Qt::LeftButton);
        sCarbonDioxideShown = AdvancedShown(form);
        testing::WriteWithOk(form);
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_TRUE(sCarbonDioxideShown.ends_with("kg/m3 @ 40 °C, 5 bar (a)")) << sCarbonDioxideShown;
  const std::vector<std::string> asHeld = FluidPropertyWords(simulator, kNode);
  ASSERT_FALSE(asHeld.empty());
  // The instrument calculates neither for CO2: what it held for air is not written as CO2's.
  EXPECT_EQ(testing::ChangedWords(asAir, transportWords(asHeld)).size(), asAir.size())
      << ::testing::PrintToString(transportWords(asHeld));

  for (const std::vector<const char*>& asRefusedBetween : {std::vector<const char*>{}, {"SiH2Cl2"}}) {
    SCOPED_TRACE(::testing::PrintToString(asRefusedBetween));
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced",
                                                  [&](frmAdvanced& dialog) { AcceptMyGas(dialog, {}); });
          frmEditFluidsetProbe probe(form);
          ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
          // The custom fluid's question: leaving it is accepted.
          prompter->Queue(automation::PromptAnswer::Yes);
          for (const char* sRefused : asRefusedBetween) {
            choose(form, sRefused);
            EXPECT_FALSE(probe.bCalcValid()) << "refused: " << sRefused;
          }
          choose(form, "CO2");
          ASSERT_TRUE(probe.bCalcValid()) << BoxTextsJoined();
          EXPECT_EQ(AdvancedShown(form), sCarbonDioxideShown);
          testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(FluidPropertyWords(simulator, kNode), asHeld);
  }
}

// A mixture written; then in the editor a custom fluid calculated and the same mixture given again:
// it shows and writes every property word as it did before the custom fluid.
TEST_F(AdvancedOnFamilyInstrumentTest, AMixtureAfterACustomFluidTakesNoneOfItsDensitiesOrConditions) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto giveMixture = [](frmEditFluidset& form) {
    testing::LaunchFluidDialog<frmEditMix>(form, "cmdEditMix", [](frmEditMix& dialog) {
      dialog.FractionTypeOption(MixFractionType::kMole)->setChecked(true);
      testing::FillMixtureRow(dialog, 0, "80", "Ar");
      testing::FillMixtureRow(dialog, 1, "20", "CO2");
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      EXPECT_FALSE(dialog.isVisible()) << "accepted";
    });
  };
  std::string sMixtureShown;
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        giveMixture(form);
        sMixtureShown = AdvancedShown(form);
        testing::WriteWithOk(form);
      },
      [this] { return BoxTextsJoined(); });
  const std::vector<std::string> asHeld = FluidPropertyWords(simulator, kNode);
  ASSERT_FALSE(asHeld.empty());
  testing::OpenEditor(
      *window, *advPrompter, "cmdEdit", kCustomerSlot,
      [&](frmEditFluidset& form) {
        testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced",
                                                [&](frmAdvanced& dialog) { AcceptMyGas(dialog, {}); });
        giveMixture(form);
        EXPECT_EQ(AdvancedShown(form), sMixtureShown);
        testing::WriteWithOk(form);
      },
      [this] { return BoxTextsJoined(); });
  EXPECT_EQ(FluidPropertyWords(simulator, kNode), asHeld);
}

// A custom fluid given only the normal density and heat capacity the instrument converts with, over
// air as read and over CO2 written with the viscosity and thermal conductivity the program worked
// out: the instrument holds neither as a number of the fluid before, but as not available.
TEST_F(AdvancedOnFamilyInstrumentTest, ACustomFluidWithoutTransportPropertiesLeavesNoneOfTheFluidBefore) {
  auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchOn(*window);
  ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
  const auto held = [&](const char* sProperty) {
    return std::get<double>(simulator.GetValue(kNode, sProperty, {kCustomerSlot, -1}));
  };
  for (const char* sBefore : {"", "CO2"}) {
    SCOPED_TRACE(std::string("over ") + (*sBefore == '\0' ? "air as read" : sBefore));
    if (*sBefore != '\0') {
      testing::OpenEditor(
          *window, *advPrompter, "cmdEdit", kCustomerSlot,
          [&](frmEditFluidset& form) {
            // Leaving the custom fluid before is accepted.
            prompter->Queue(automation::PromptAnswer::Yes);
            QComboBox* fluids = frmEditFluidsetProbe(form).Combo("cboFluid");
            fluids->setCurrentIndex(fluids->findText(sBefore));
            ASSERT_EQ(frmEditFluidsetProbe(form).Selected("cboFluid"), sBefore);
            ASSERT_TRUE(frmEditFluidsetProbe(form).bCalcValid()) << BoxTextsJoined();
            testing::WriteWithOk(form);
          },
          [this] { return BoxTextsJoined(); });
    }
    // The fluid before holds numbers of its own for both.
    for (const char* sProperty : {"ThermCond", "Viscosity"}) ASSERT_GT(held(sProperty), 0) << sProperty;
    testing::OpenEditor(
        *window, *advPrompter, "cmdEdit", kCustomerSlot,
        [&](frmEditFluidset& form) {
          testing::LaunchFluidDialog<frmAdvanced>(form, "cmdAdvanced", [&](frmAdvanced& dialog) {
            NameACustomFluid(dialog, "LIGHTGAS");
            for (const auto& [sBox, sValue] :
                 {std::pair{"txtDensityNormal", "0.2"}, std::pair{"txtHeatCapacity", "5000"},
                  std::pair{"txtViscosity", ""}, std::pair{"txtThermalConductivity", ""}}) {
              dialog.Box(sBox)->setText(sValue);
            }
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible()) << "accepted";
          });
          ASSERT_TRUE(frmEditFluidsetProbe(form).bCalcValid()) << BoxTextsJoined();
          testing::WriteWithOk(form);
        },
        [this] { return BoxTextsJoined(); });
    EXPECT_EQ(WithoutTrailingBlanks(
                  std::get<std::string>(simulator.GetValue(kNode, "FluidName", {kCustomerSlot, -1}))),
              "LIGHTGAS");
    for (const char* sProperty : {"ThermCond", "Viscosity"}) EXPECT_EQ(held(sProperty), -1) << sProperty;
  }
}

}  // namespace
}  // namespace Mervane
