// The custom fluid dialog in a real display server: the load with its warnings, the fluid-name
// handling, the live checks, the ideal-gas densities, OK's checks and write, the paste from the
// clipboard, the link, the keyboard and a screenshot after a paste.
#include "app/frm_advanced.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/number_texts.h"
#include "automation/bindings.h"
#include "automation/regional_settings.h"
#include "automation/scripted_prompter.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "tests/app/owner_at_screen_top.h"
#include "tests/app/recording_fluid_list.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

constexpr std::int32_t kScratchSlot = 9;
const InstrumentLimits kLimits{70, -10, 10, 1};
constexpr const char* kPasted =
    "Fluid=MYGAS;Pup=4;T=20;Cp=1040;VisD=1.8E-05;ThermCond=0.026;RhoA=5.8;RhoC=1.2;RhoC_T=21;"
    "RhoC_P=1.01325;RhoN=1.25;RhoS=1.16";

struct Record {
  double dDensity;
  double dTemperature;
  double dPressure;
};

// One instrument's data, the fake engine and the answered message boxes; a table's case makes a
// scene of its own.
struct Scene {
  Scene() {
    const auto instrument = data->oInstrData();
    instrument->bGasInstrument = true;
    instrument->lIdentNr = 8;
    instrument->lSensorType = 1 | 128;
    fs = data->aoFluidSets(kScratchSlot);
    fs->sFluid = std::string("N2");
    fs->dPup = 4;
    fs->dPdown = 1;
    fs->dFluidTemp = 20;
    fs->dHeatCap = 1040;
    fs->dVisco = 1.8e-5;
    fs->dThermCond = 0.026;
    fs->sInfo = std::string("NCCCCCCC");
    fs->SetCapUnitType("Mass Flow", 4.6, 20, 4);
    fs->SetCapUnitType("Custom Volume Flow", 1.16, 20, 1.01325);
    fs->SetCapUnitType("Normal Volume Flow", 1.25, 0, 1.01325);
    fs->SetCapUnitType("Standard Volume Flow", 1.16, 20, 1.01325);
  }
  std::unique_ptr<frmAdvanced> Open(bool bShowQuibro = true) {
    auto dialog = std::make_unique<frmAdvanced>();
    dialog->ClassInitialize(nullptr);
    dialog->oData(data);
    dialog->oFluidConfig(fluids);
    dialog->sInfoOld(fs->sInfo);
    dialog->lFluidsetIndex(kScratchSlot);
    dialog->Limits(kLimits);
    dialog->bShowQuibro(bShowQuibro);
    dialog->SetUrlOpener([this](const QUrl& url) {
      opened.push_back(url.toString().toStdString());
      return true;
    });
    dialog->show();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return dialog;
  }

  static std::string Text(const frmAdvanced& dialog, const char* sBox) {
    return dialog.Box(sBox)->text().toStdString();
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& prompt : prompter->Shown()) texts.push_back(prompt.text);
    return texts;
  }

  // What refuses OK as the dialog says it: the reasons below the boxes, one line a box, while OK is
  // closed and no box is shown; nothing when OK is open. A box shown instead is given back as is.
  std::vector<std::string> Reasons(const frmAdvanced& dialog) const {
    if (!Shown().empty()) return Shown();
    const QLabel* reasons = dialog.Label("lblReason");
    if (reasons == nullptr || dialog.OkButton()->isEnabled() || !reasons->isVisible()) return {};
    return {reasons->text().replace("\n", "\r\n").toStdString()};
  }

  Record Read(const char* sName) const {
    Record r{-9, -9, -9};
    std::string sWarning;
    fs->GetCapUnitType(sName, r.dDensity, r.dTemperature, r.dPressure, sWarning);
    return r;
  }
  // Every capacity-unit-type record as name, density, temperature and pressure.
  std::vector<std::tuple<std::string, double, double, double>> Records() const {
    std::vector<std::tuple<std::string, double, double, double>> records;
    for (const std::string& sName : fs->GetListCapUnitType()) {
      const Record r = Read(sName.c_str());
      records.emplace_back(sName, r.dDensity, r.dTemperature, r.dPressure);
    }
    return records;
  }

  std::shared_ptr<KVNDataClassic::Data> data = std::make_shared<KVNDataClassic::Data>();
  std::shared_ptr<KVNDataClassic::FluidSet> fs;
  std::shared_ptr<testing::RecordingFluidList> fluids = std::make_shared<testing::RecordingFluidList>();
  std::shared_ptr<automation::ScriptedPrompter> prompter = std::make_shared<automation::ScriptedPrompter>();
  automation::ScopedBinding<automation::Prompter> promptBinding{prompter};
  std::vector<std::string> opened;
};

class AdvancedTest : public ::testing::Test, public Scene {
 protected:
  AdvancedTest() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  ~AdvancedTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

TEST_F(AdvancedTest, TheFluidNameDecidesWhatTheUserSpecifies) {
  // The fluid handling enables the boxes; the stored letters then decide the check boxes.
  struct Case {
    const char* sFluid;
    const char* sInfo;
    bool bListed;
    bool bSpecified;
  };
  for (const Case& c : {Case{"n2", "NIIIIIII", true, false}, Case{"N2", "NSSSSSSS", true, true},
                        Case{"N2 ", "NSSSSSSS", false, true}, Case{"MYGAS", "NSSSSSSS", false, true},
                        Case{"MYGAS", "NIIISIII", false, true}, Case{"MYGAS", "NSSSISSS", false, false},
                        Case{"MYGAS", "NSS", false, true}}) {
    fs->sFluid = std::string(c.sFluid);
    fs->sInfo = std::string(c.sInfo);
    const auto dialog = Open();
    for (int i = 0; i < kPhysicalPropertyCount; ++i) {
      EXPECT_EQ(dialog->Check(static_cast<PhysicalProperty>(i))->isChecked(), c.bSpecified)
          << c.sFluid << " " << c.sInfo << " " << i;
    }
    EXPECT_EQ(dialog->Box("txtDensityNormal")->isEnabled(), !c.bListed) << c.sFluid;
    EXPECT_EQ(dialog->Box("txtViscosity")->isEnabled(), !c.bListed) << c.sFluid;
    EXPECT_EQ(dialog->Label("lblFluidsetInfoCalculatedOnOK")->isVisible(), c.bListed) << c.sFluid;
    EXPECT_EQ(dialog->Label("lblIdealGasInfo")->isVisible(), !c.bListed) << c.sFluid;
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AdvancedTest, AnEmptyStoredNameLeavesTheFluidHandlingUnrun) {
  fs->sFluid = std::string();
  const auto dialog = Open();
  EXPECT_TRUE(dialog->Label("lblFluidsetInfoCalculatedOnOK")->isVisible());
  EXPECT_TRUE(dialog->Label("lblIdealGasInfo")->isVisible());
  for (const char* sBox : {"txtDensityNormal", "txtHeatCapacity", "txtViscosity", "txtThermalConductivity"}) {
    EXPECT_TRUE(dialog->Box(sBox)->isEnabled()) << sBox;
  }
}

TEST_F(AdvancedTest, TheLoadReportsMissingAndMisplacedDensityRecords) {
  struct Case {
    const char* sName;
    std::function<void(KVNDataClassic::FluidSet&)> arrange;
    std::string sMessage;
  };
  for (const Case& c : {
           Case{"no records", [](KVNDataClassic::FluidSet& f) { f.ClearCapUnitTypes(); },
                "No capacity unit types present.\r\nNo capacity unit types present."},
           Case{"normal at 0.000001 °C",
                [](KVNDataClassic::FluidSet& f) {
                  f.SetCapUnitType("Normal Volume Flow", 1.25, 0.000001, 1.01325);
                },
                ""},
           Case{"normal at 0.0001 °C",
                [](KVNDataClassic::FluidSet& f) {
                  f.SetCapUnitType("Normal Volume Flow", 1.25, 0.0001, 1.01325);
                },
                "Temperature for normal volume flow is not 0 °C."},
           // Its label names the actual density's own conditions.
           Case{"actual elsewhere",
                [](KVNDataClassic::FluidSet& f) { f.SetCapUnitType("Mass Flow", 4.6, 25, 4); }, ""},
       }) {
    Scene fresh;
    c.arrange(*fresh.fs);
    const auto dialog = fresh.Open();
    EXPECT_EQ(fresh.Shown(),
              c.sMessage.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sMessage})
        << c.sName;
  }
}

// A density record shows its density at the conditions its label names; a record without a density
// shows none, at the fluidset's own conditions.
TEST_F(AdvancedTest, EachDensityShowsAtItsOwnConditionsAndNoneShowsAsZero) {
  struct Case {
    const char* sName;
    Record actual;
    Record normal;
    const char* sActual;
    const char* sActualLabel;
    const char* sNormal;
  };
  for (const Case& c :
       {Case{"at the fluid's conditions",
             {4.6, 20, 4},
             {1.25, 0, 1.01325},
             "4.6",
             "kg/m3 @ 20 °C, 4 bar (a)",
             "1.25"},
        Case{"at others", {5.9, 25, 5}, {1.25, 0, 1.01325}, "5.9", "kg/m3 @ 25 °C, 5 bar (a)", "1.25"},
        Case{"none", {0, 25, 5}, {0, 0, 1.01325}, "", "kg/m3 @ 20 °C, 4 bar (a)", ""}}) {
    SCOPED_TRACE(c.sName);
    Scene fresh;
    fresh.fs->SetCapUnitType("Mass Flow", c.actual.dDensity, c.actual.dTemperature, c.actual.dPressure);
    fresh.fs->SetCapUnitType("Normal Volume Flow", c.normal.dDensity, c.normal.dTemperature,
                             c.normal.dPressure);
    const auto dialog = fresh.Open();
    EXPECT_EQ(Text(*dialog, "txtDensityActual"), c.sActual);
    EXPECT_EQ(dialog->Label("lblDensAct")->text().toStdString(), c.sActualLabel);
    EXPECT_EQ(Text(*dialog, "txtDensityNormal"), c.sNormal);
    EXPECT_TRUE(fresh.Shown().empty());
  }
}

TEST_F(AdvancedTest, ALiquidInstrumentsVolumeFlowFillsTheCustomBoxes) {
  data->oInstrData()->bGasInstrument = false;
  fs->ClearCapUnitTypes();
  fs->SetCapUnitType("Mass Flow", 998, 20, 4);
  fs->SetCapUnitType("Volume Flow", 999, 15, 2);
  const auto dialog = Open();
  EXPECT_EQ(Text(*dialog, "txtDensityCustom"), "999");
  EXPECT_EQ(Text(*dialog, "txtDensityCustomTemp"), "15");
  EXPECT_EQ(Text(*dialog, "txtDensityCustomPress"), "2");
  EXPECT_EQ(Text(*dialog, "txtDensityNormal"), "");
  EXPECT_EQ(Text(*dialog, "txtDensityStandard"), "");
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AdvancedTest, OkChecksAndWritesTheLetters) {
  struct Case {
    const char* sName;
    const char* sFluid;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* sRefusal;  // nullptr: accepted
    const char* sInfo;
    bool bRecordsKept = false;
  };
  for (const Case& c : {
           Case{"all specified above the maximum",
                "MYGAS",
                {{"txtDensityNormal", "1.3"}, {"txtPup", "50"}},
                nullptr,
                "NSSSSSSS"},
           Case{"none specified too hot",
                "N2",
                {{"txtTemperature", "80"}},
                "Temperature cannot exceed 70 °C.",
                ""},
           Case{"unchanged", "N2", {}, nullptr, "NIIIIIII", true},
           Case{"inlet equal to outlet", "N2", {{"txtPdown", "4"}}, nullptr, "NIIIIIII"},
           Case{"absolute zero with all specified",
                "MYGAS",
                {{"txtTemperature", "-273.15"}},
                nullptr,
                "NSSSSSSS"},
       }) {
    Scene fresh;
    fresh.fs->sFluid = std::string(c.sFluid);
    // A fluid outside the list was stored with all its properties specified.
    if (std::string(c.sFluid) == "MYGAS") fresh.fs->sInfo = std::string("NSSSSSSS");
    const std::string sInfoBefore = fresh.fs->sInfo;
    const auto recordsBefore = fresh.Records();
    const auto dialog = fresh.Open();
    for (const auto& [sBox, sText] : c.typed) dialog->Box(sBox)->setText(sText);
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    if (c.sRefusal) {
      EXPECT_EQ(fresh.Reasons(*dialog), std::vector<std::string>{c.sRefusal}) << c.sName;
      EXPECT_TRUE(dialog->isVisible()) << c.sName;
      EXPECT_EQ(dialog->lFluidsetIndex(), kScratchSlot) << c.sName;
      EXPECT_EQ(fresh.fs->dFluidTemp, 20) << c.sName;
      EXPECT_EQ(fresh.fs->sInfo, sInfoBefore) << c.sName;
      continue;
    }
    EXPECT_EQ(fresh.Shown(), std::vector<std::string>{}) << c.sName;
    EXPECT_EQ(dialog->lFluidsetIndex(), -1) << c.sName;
    EXPECT_EQ(fresh.fs->sInfo, c.sInfo) << c.sName;
    if (c.bRecordsKept) {
      EXPECT_EQ(fresh.Records(), recordsBefore) << c.sName;
    }
  }
}

TEST_F(AdvancedTest, OkOnUntouchedBoxesWritesTheStoredValuesUnrounded) {
  fs->sFluid = std::string("MYGAS");
  fs->sInfo = std::string("NSSSSSSS");
  fs->dVisco = 1.823456e-5;
  fs->dHeatCap = 1040.123456;
  fs->SetCapUnitType("Custom Volume Flow", 1.1612345, 20.123456, 1.01325);
  fs->SetCapUnitType("Normal Volume Flow", 1.2512345, 0, 1.01325);
  const auto dialog = Open();
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  ASSERT_EQ(dialog->lFluidsetIndex(), -1);
  EXPECT_EQ(fs->dVisco, 1.823456e-5);
  EXPECT_EQ(fs->dHeatCap, 1040.123456);
  // The custom density of a fluid outside the list follows from the normal density; its conditions
  // stay exact.
  const Record custom = Read("Custom Volume Flow");
  EXPECT_EQ(custom.dTemperature, 20.123456);
  EXPECT_EQ(custom.dPressure, 1.01325);
  EXPECT_EQ(Read("Normal Volume Flow").dDensity, 1.2512345);
  EXPECT_EQ(fs->sInfo, "NSSSSSSS");
}

// A refused OK stores nothing, the name typed neither: the fluidset holds what it held, and the
// dialog opened on it again shows that.
TEST_F(AdvancedTest, SomeSpecifiedIsRefusedAndNothingIsStored) {
  const auto dialog = Open();
  dialog->Box("txtFluid")->setText("MYGAS");
  dialog->Check(kViscosity)->setChecked(false);
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  EXPECT_EQ(
      Reasons(*dialog),
      std::vector<std::string>{
          "None or all physical properties must be specified. For custom fluids, specify all properties."});
  EXPECT_EQ(fs->sFluid, "N2");
  EXPECT_EQ(fs->sInfo, "NCCCCCCC");
  EXPECT_EQ(Read("Mass Flow").dDensity, 4.6);
  dialog->reject();
  EXPECT_EQ(Text(*Open(), "txtFluid"), "N2");
}

// A value no real fluid has turns its box red while typed and closes OK with the box's own line; nothing of
// it reaches the fluidset, so neither the editor nor a later dialog sees it.
TEST_F(AdvancedTest, ANonPhysicalPropertyIsRefusedInEachBoxTheUserTypesIn) {
  struct Box {
    const char* sName;
    const char* sLine;
  };
  for (const Box& box :
       {Box{"txtDensityNormal", "Normal density"}, Box{"txtHeatCapacity", "Heat capacity"},
        Box{"txtViscosity", "Viscosity"}, Box{"txtThermalConductivity", "Thermal conductivity"}}) {
    for (const auto& [sTyped, sRefusal] :
         {std::pair<const char*, const char*>{"1e300", " cannot exceed "},
          std::pair<const char*, const char*>{"-1", " must be above zero."}}) {
      Scene scene;
      scene.fs->sFluid = std::string("MYGAS");
      scene.fs->sInfo = std::string("NSSSSSSS");
      const auto records = scene.Records();
      const auto dialog = scene.Open();
      dialog->Box(box.sName)->setText(sTyped);
      EXPECT_EQ(dialog->Box(box.sName)->palette().color(QPalette::Base), QColor(255, 0, 0))
          << box.sName << " " << sTyped;
      EXPECT_EQ(dialog->Box(box.sName)->toolTip().toStdString().rfind(box.sLine, 0), 0U)
          << dialog->Box(box.sName)->toolTip().toStdString();
      QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
      const auto shown = scene.Reasons(*dialog);
      ASSERT_EQ(shown.size(), 1U) << box.sName << " " << sTyped;
      EXPECT_NE(shown.front().find(std::string(box.sLine) + sRefusal), std::string::npos) << shown.front();
      EXPECT_NE(dialog->lFluidsetIndex(), -1);
      EXPECT_EQ(scene.fs->dHeatCap, 1040);
      EXPECT_EQ(scene.fs->dVisco, 1.8e-5);
      EXPECT_EQ(scene.fs->dThermCond, 0.026);
      EXPECT_EQ(scene.Records(), records);
      EXPECT_EQ(scene.fs->sInfo, "NSSSSSSS");
    }
  }
}

// A custom fluid's custom-density temperature below absolute zero, or a density no real fluid has,
// typed or pasted, closes OK with its line and never reaches the custom volume flow record
// written with the fluidset.
TEST_F(AdvancedTest, ATemperatureBelowAbsoluteZeroOrADensityBelowTheFloorIsRefusedTypedOrPasted) {
  struct Case {
    const char* sWhat;
    const char* sBox;  // nullptr: pasted
    std::string sText;
    const char* sLine;
  };
  const std::string sPasted = kPasted;
  const std::string sTemperature = "RhoC_T=21";
  const auto pasted = [&](const std::string& sItem) {
    std::string sText = sPasted;
    return sText.replace(sText.find(sTemperature), sTemperature.size(), sItem);
  };
  for (const Case& c : {Case{"typed -500 °C", "txtDensityCustomTemp", "-500",
                             "Temperature for custom density must be above absolute zero (-273.15 °C)."},
                        Case{"typed -1e300 °C", "txtDensityCustomTemp", "-1e300",
                             "Temperature for custom density must be above absolute zero (-273.15 °C)."},
                        Case{"typed a density of 4.9e-324", "txtDensityNormal", "4.9e-324",
                             "Normal density must be 0.000001 kg/m3 or above."},
                        Case{"pasted -273.150000001 °C", nullptr, pasted("RhoC_T=-273.150000001"),
                             "Temperature for custom density must be above absolute zero (-273.15 °C)."},
                        Case{"pasted -500 °C", nullptr, pasted("RhoC_T=-500"),
                             "Temperature for custom density must be above absolute zero (-273.15 °C)."}}) {
    SCOPED_TRACE(c.sWhat);
    Scene scene;
    scene.fs->sFluid = std::string("MYGAS");
    scene.fs->sInfo = std::string("NSSSSSSS");
    const auto records = scene.Records();
    const auto dialog = scene.Open();
    if (c.sBox != nullptr) {
      dialog->Box(c.sBox)->setText(QString::fromStdString(c.sText));
    } else {
      QGuiApplication::clipboard()->setText(QString::fromStdString(c.sText));
      QTest::mouseClick(dialog->PasteButton(), Qt::LeftButton);
      ASSERT_EQ(scene.Shown(), std::vector<std::string>{});
    }
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    const auto shown = scene.Reasons(*dialog);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_NE(shown.front().find(c.sLine), std::string::npos) << shown.front();
    EXPECT_NE(dialog->lFluidsetIndex(), -1);
    EXPECT_EQ(scene.Records(), records);
  }
}

// Every box OK reads, left empty or holding a text that is no number, closes OK with its own name
// and no other line, turns red with the reason as it is typed, and nothing reaches the
// fluidset; read as 0 it would be written.
TEST_F(AdvancedTest, EveryBoxWithoutANumberIsRefusedByItsOwnNameAndNothingIsWritten) {
  struct Box {
    const char* sBox;
    const char* sName;
    const char* sFluid;  // a fluid in the list reads no property box
  };
  for (const Box& box :
       {Box{"txtPup", "Pressure inlet", "N2"}, Box{"txtPdown", "Pressure outlet", "N2"},
        Box{"txtTemperature", "Temperature", "N2"},
        Box{"txtDensityCustomPress", "Pressure for custom density", "N2"},
        Box{"txtDensityCustomTemp", "Temperature for custom density", "N2"},
        Box{"txtPup", "Pressure inlet", "MYGAS"}, Box{"txtPdown", "Pressure outlet", "MYGAS"},
        Box{"txtTemperature", "Temperature", "MYGAS"},
        Box{"txtDensityCustomPress", "Pressure for custom density", "MYGAS"},
        Box{"txtDensityCustomTemp", "Temperature for custom density", "MYGAS"},
        Box{"txtDensityNormal", "Normal density", "MYGAS"}, Box{"txtHeatCapacity", "Heat capacity", "MYGAS"},
        Box{"txtViscosity", "Viscosity", "MYGAS"},
        Box{"txtThermalConductivity", "Thermal conductivity", "MYGAS"}}) {
    for (const char* sTyped : {"abc", "", "1e999", "nan", "inf"}) {
      SCOPED_TRACE(std::string(box.sBox) + " " + box.sFluid + " \"" + sTyped + "\"");
      Scene scene;
      scene.fs->sFluid = std::string(box.sFluid);
      if (std::string(box.sFluid) == "MYGAS") scene.fs->sInfo = std::string("NSSSSSSS");
      const std::string sInfoBefore = scene.fs->sInfo;
      const auto records = scene.Records();
      const auto dialog = scene.Open();
      dialog->Box(box.sBox)->setText(sTyped);
      EXPECT_EQ(dialog->Box(box.sBox)->palette().color(QPalette::Base), QColor(255, 0, 0));
      // A number too large for the program is one all the same, and is refused as such.
      const std::string sReason =
          std::string(box.sName) +
          (std::string(sTyped) == "1e999" ? " 1e999 is a number beyond range" : " must be a number");
      EXPECT_EQ(dialog->Box(box.sBox)->toolTip().toStdString(), sReason);
      QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
      EXPECT_EQ(scene.Reasons(*dialog), std::vector<std::string>{sReason + "."});
      EXPECT_NE(dialog->lFluidsetIndex(), -1);
      EXPECT_EQ(scene.Records(), records);
      EXPECT_EQ(scene.fs->sInfo, sInfoBefore);
      EXPECT_EQ(scene.fs->dPup, 4);
      EXPECT_EQ(scene.fs->dFluidTemp, 20);
      EXPECT_EQ(scene.fs->dVisco, 1.8e-5);
    }
  }
}

// A custom fluid on a fluidset the instrument converts itself: its conversion takes the densities and
// the heat capacity, so the dialog shows no viscosity and thermal conductivity of the fluid's own and
// needs none. Left empty they keep what the fluidset holds, unspecified; typed they are checked and
// written as given. Where the program converts, it needs them both.
TEST_F(AdvancedTest, WhereTheInstrumentConvertsViscosityAndConductivityAreNotNeeded) {
  struct Case {
    bool bInstrumentConverts;
    const char* sViscosity;
    std::string sReason;  // "" accepts
    const char* sInfo;
    double dVisco;
  };
  for (const Case& c :
       {Case{true, "", "", "NSIISSSS", 1.8e-5}, Case{true, "2E-5", "", "NSSISSSS", 2e-5},
        Case{true, "abc", "Viscosity must be a number.", "", 0},
        Case{false, "", "Viscosity must be a number.\r\nThermal conductivity must be a number.", "", 0}}) {
    SCOPED_TRACE(std::string(c.bInstrumentConverts ? "instrument" : "program") + " \"" + c.sViscosity + "\"");
    Scene scene;
    scene.fs->sFluid = std::string("MYGAS");
    // Written where the instrument converted it: the viscosity and conductivity are not the fluid's.
    scene.fs->sInfo = std::string(c.bInstrumentConverts ? "NSIISSSS" : "NSSSSSSS");
    const std::string sInfoBefore = scene.fs->sInfo;
    if (c.bInstrumentConverts) scene.fs->lFormulaType = 0x8000;
    const auto dialog = scene.Open();
    for (const char* sBox : {"txtViscosity", "txtThermalConductivity"}) {
      if (c.bInstrumentConverts) {
        EXPECT_EQ(Text(*dialog, sBox), "") << sBox;
      }
      dialog->Box(sBox)->clear();
    }
    dialog->Box("txtViscosity")->setText(c.sViscosity);
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    if (!c.sReason.empty()) {
      EXPECT_EQ(scene.Reasons(*dialog), std::vector<std::string>{c.sReason});
      EXPECT_NE(dialog->lFluidsetIndex(), -1);
      EXPECT_EQ(scene.fs->sInfo, sInfoBefore);
      continue;
    }
    EXPECT_EQ(scene.Shown(), std::vector<std::string>{});
    ASSERT_EQ(dialog->lFluidsetIndex(), -1);
    EXPECT_EQ(scene.fs->sInfo, c.sInfo);
    EXPECT_EQ(scene.fs->dVisco, c.dVisco);
    EXPECT_EQ(scene.fs->dThermCond, 0.026);
  }
}

// Over an owner at the top of the screen the dialog opens wholly on the screen, with room for the
// title bar the window manager puts above it.
TEST_F(AdvancedTest, TheDialogOpensWhollyOnTheScreenOverAnOwnerAtItsTop) {
  testing::ExpectWhollyOnScreenOverAnOwnerAtTheTop<frmAdvanced>([&](frmAdvanced& dialog) {
    dialog.ClassInitialize(nullptr);
    dialog.oData(data);
    dialog.oFluidConfig(fluids);
    dialog.lFluidsetIndex(kScratchSlot);
    dialog.Limits(kLimits);
  });
}

TEST_F(AdvancedTest, AnEmptyFluidNameIsRefusedWithItsOwnMessage) {
  for (const char* sName : {"", "  "}) {
    Scene scene;
    const auto dialog = scene.Open();
    dialog->Box("txtFluid")->setText(sName);
    const auto records = scene.Records();
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    const auto shown = scene.Reasons(*dialog);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown.front().substr(0, shown.front().find('\r')), "Fluid name must not be empty.");
    EXPECT_NE(dialog->lFluidsetIndex(), -1);
    EXPECT_EQ(scene.fs->sFluid, "N2");
    EXPECT_EQ(scene.Records(), records);
  }
}

TEST_F(AdvancedTest, AChangedTemperatureMovesTheActualDensityAndKeepsItsOldLetter) {
  fs->sInfo = std::string("NCCCXCCC");
  const auto dialog = Open();
  dialog->Box("txtTemperature")->setText("30");
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  ASSERT_EQ(dialog->lFluidsetIndex(), -1);
  const Record massFlow = Read("Mass Flow");
  EXPECT_EQ(massFlow.dDensity, 4.6);
  EXPECT_EQ(massFlow.dTemperature, 30);
  EXPECT_EQ(massFlow.dPressure, 4);
  EXPECT_EQ(fs->sInfo, "NIIIXIII");
}

TEST_F(AdvancedTest, TheNormalDensityGivesTheOtherDensitiesOfAnIdealGas) {
  fs->sFluid = std::string("MYGAS");
  fs->sInfo = std::string("NSSSSSSS");
  const auto dialog = Open();
  dialog->Box("txtPup")->setText("1.01325");
  dialog->Box("txtTemperature")->setText("0");
  dialog->Box("txtDensityNormal")->setText("1.25");
  EXPECT_EQ(Text(*dialog, "txtDensityActual"), "1.25");
  EXPECT_EQ(Text(*dialog, "txtDensityStandard"), KeptNumberText(1.25 * 273.15 / 293.15));
  // At or below absolute zero, or without a number, there is no ideal-gas density: the box keeps its
  // density and the label the conditions that density belongs to, not the refused ones.
  for (const char* sRefused : {"-273.15", "-500", "abc"}) {
    dialog->Box("txtTemperature")->setText(sRefused);
    EXPECT_EQ(Text(*dialog, "txtDensityActual"), "1.25") << sRefused;
    EXPECT_EQ(dialog->Label("lblDensAct")->text().toStdString(), "kg/m3 @ 0 °C, 1.013 bar (a)") << sRefused;
  }
  dialog->Box("txtTemperature")->setText("20");
  EXPECT_EQ(dialog->Label("lblDensAct")->text().toStdString(), "kg/m3 @ 20 °C, 1.013 bar (a)");
  // The custom and standard densities have no label naming their conditions: beside a box refused
  // so that no density follows they show none, not the last one approximated.
  struct Refused {
    const char* sBox;
    const char* sTyped;
    const char* sDensity;
  };
  dialog->Box("txtDensityCustomTemp")->setText("0");
  dialog->Box("txtDensityCustomPress")->setText("1.01325");
  for (const Refused& c : {Refused{"txtDensityCustomTemp", "-273.15", "txtDensityCustom"},
                           Refused{"txtDensityCustomTemp", "-500", "txtDensityCustom"},
                           Refused{"txtDensityCustomTemp", "abc", "txtDensityCustom"},
                           Refused{"txtDensityCustomPress", "0", "txtDensityCustom"},
                           Refused{"txtDensityCustomPress", "-1", "txtDensityCustom"},
                           Refused{"txtDensityCustomPress", "", "txtDensityCustom"},
                           Refused{"txtDensityNormal", "abc", "txtDensityStandard"}}) {
    QLineEdit* box = dialog->Box(c.sBox);
    const QString sBefore = box->text();
    EXPECT_NE(Text(*dialog, c.sDensity), "") << c.sBox << " before";
    box->setText(c.sTyped);
    EXPECT_EQ(Text(*dialog, c.sDensity), "") << c.sBox << " " << c.sTyped;
    box->setText(sBefore);
  }
  // Every density follows from the normal one: where its box holds none the dialog takes, none
  // shows, the actual one neither, and its label names the conditions of the boxes.
  // Typed after a density that showed them, and after one refused.
  for (const char* sBefore : {"1.25", "-1"}) {
    for (const char* sTyped : {"-1", "", "0", "abc", "1e999"}) {
      dialog->Box("txtDensityNormal")->setText(sBefore);
      if (std::string(sBefore) == "1.25") {
        ASSERT_NE(Text(*dialog, "txtDensityActual"), "");
      }
      dialog->Box("txtDensityNormal")->setText(sTyped);
      for (const char* sDensity : {"txtDensityActual", "txtDensityCustom", "txtDensityStandard"}) {
        EXPECT_EQ(Text(*dialog, sDensity), "")
            << sDensity << " after a normal density of \"" << sTyped << "\" typed over " << sBefore;
      }
      EXPECT_EQ(dialog->Label("lblDensAct")->text().toStdString(), "kg/m3 @ 20 °C, 1.013 bar (a)") << sTyped;
    }
  }
  dialog->Box("txtDensityNormal")->setText("1.25");
  EXPECT_EQ(Text(*dialog, "txtDensityActual"), KeptNumberText(1.25 * 273.15 / 293.15));
}

TEST_F(AdvancedTest, LiveChecksMarkRefusedConditions) {
  const auto dialog = Open();
  dialog->Box("txtPup")->setText("11");
  EXPECT_EQ(dialog->Box("txtPup")->toolTip().toStdString(), "Pressure inlet cannot exceed 10 bar (a)");
  EXPECT_EQ(dialog->Box("txtPup")->palette().color(QPalette::Base), QColor(255, 0, 0));
  dialog->Box("txtPup")->setText("0.5");
  EXPECT_EQ(dialog->Box("txtPup")->toolTip().toStdString(), "Pressure inlet must 1 bar (a) or above");
  // The outlet above that inlet is the inlet's fault, said once, by the inlet's box.
  EXPECT_NE(dialog->Box("txtPdown")->palette().color(QPalette::Base), QColor(255, 0, 0));
  dialog->Box("txtPup")->setText("1");
  dialog->Box("txtPdown")->setText("2");
  EXPECT_EQ(dialog->Box("txtPdown")->toolTip().toStdString(), "Pressure outlet cannot exceed pressure inlet");
  EXPECT_EQ(dialog->Box("txtPdown")->palette().color(QPalette::Base), QColor(255, 0, 0));
  dialog->Box("txtPdown")->setText("1");
  dialog->Box("txtPup")->setText("5");
  EXPECT_NE(dialog->Box("txtPup")->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_NE(dialog->Box("txtPdown")->palette().color(QPalette::Base), QColor(255, 0, 0));
}

// One value typed is refused with one reason, said below the boxes as it is typed while OK is
// closed: the binding limit alone for a temperature beyond two, and a normal density of 0 alone,
// not again through the densities approximated from it. The value put right opens OK again.
TEST_F(AdvancedTest, OneTypedValueGivesOneReasonSaidAsItIsTyped) {
  struct Case {
    const char* sFluid;
    const char* sBox;
    const char* sTyped;
    const char* sReason;
    const char* sRightAgain;
  };
  for (const Case& c : {
           Case{"N2", "txtTemperature", "-300", "Temperature must be -10 °C or above.", "20"},
           Case{"MYGAS", "txtTemperature", "-300", "Temperature must be above absolute zero (-273.15 °C).",
                "20"},
           Case{"MYGAS", "txtDensityNormal", "0", "Normal density must be above zero.", "1.25"},
           Case{"MYGAS", "txtDensityCustomTemp", "-300",
                "Temperature for custom density must be above absolute zero (-273.15 °C).", "20"},
           Case{"N2", "txtDensityCustomTemp", "-300",
                "Temperature for custom density must be -10 °C or above.", "20"},
       }) {
    SCOPED_TRACE(std::string(c.sFluid) + " " + c.sBox + " " + c.sTyped);
    Scene scene;
    scene.fs->sFluid = std::string(c.sFluid);
    if (std::string(c.sFluid) == "MYGAS") scene.fs->sInfo = std::string("NSSSSSSS");
    const auto dialog = scene.Open();
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    dialog->Box(c.sBox)->setText(c.sTyped);
    EXPECT_EQ(scene.Reasons(*dialog), std::vector<std::string>{c.sReason});
    EXPECT_EQ(dialog->Box(c.sBox)->palette().color(QPalette::Base), QColor(255, 0, 0));
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(scene.Shown(), std::vector<std::string>{});
    EXPECT_EQ(dialog->lFluidsetIndex(), kScratchSlot);
    dialog->Box(c.sBox)->setText(c.sRightAgain);
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    EXPECT_FALSE(dialog->Label("lblReason")->isVisible());
  }
}

TEST_F(AdvancedTest, APasteFillsTheBoxesOrNamesWhatIsWrong) {
  struct Case {
    const char* sName;
    std::string sClipboard;
    std::int32_t lIdentNr;
    const char* sMessage;  // nullptr: filled
    const char* sOutlet;
  };
  const std::string sPasted = kPasted;
  for (const Case& c : {
           Case{"meter", sPasted, 8, nullptr, "4"},
           Case{"controller", sPasted, 7, nullptr, "1"},
           Case{"empty outlet", sPasted + ";Pdn=", 1, nullptr, "4"},
           Case{"outlet given", sPasted + ";Pdn=2", 7, nullptr, "2"},
           Case{"empty clipboard", "", 8, "No clipboard data available.", "1"},
           Case{"blanks after the separators", "Fluid=A; Pup=4", 8, kMissingFluidDataText, "1"},
           Case{"trailing separator", sPasted + ";", 8, "Invalid item/value format: ", "1"},
       }) {
    Scene fresh;
    fresh.data->oInstrData()->lIdentNr = c.lIdentNr;
    const auto dialog = fresh.Open();
    QGuiApplication::clipboard()->setText(QString::fromStdString(c.sClipboard));
    QTest::mouseClick(dialog->PasteButton(), Qt::LeftButton);
    EXPECT_EQ(Text(*dialog, "txtPdown"), c.sOutlet) << c.sName;
    if (c.sMessage) {
      EXPECT_EQ(fresh.Shown(), std::vector<std::string>{c.sMessage}) << c.sName;
      EXPECT_EQ(Text(*dialog, "txtFluid"), "N2") << c.sName;
      continue;
    }
    EXPECT_EQ(fresh.Shown(), std::vector<std::string>{}) << c.sName;
    EXPECT_EQ(Text(*dialog, "txtFluid"), "MYGAS") << c.sName;
    // Outside the list the actual and custom densities become the ideal gas's from the normal
    // density; the standard density, filled last, keeps the pasted value.
    EXPECT_EQ(Text(*dialog, "txtDensityActual"), KeptNumberText(1.25 * 273.15 / 101325 * 400000 / 293.15))
        << c.sName;
    EXPECT_EQ(Text(*dialog, "txtDensityStandard"), "1.16") << c.sName;
    EXPECT_EQ(Text(*dialog, "txtViscosity"), Var2Str4GUI(automation::Variant(1.8e-5))) << c.sName;
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(fresh.fs->sInfo, "NSSSSSSS") << c.sName;
  }
}

TEST_F(AdvancedTest, APasteOfAListedFluidKeepsThePastedDensities) {
  const auto dialog = Open();
  std::string sText = kPasted;
  sText.replace(sText.find("MYGAS"), 5, "co2");
  QGuiApplication::clipboard()->setText(QString::fromStdString(sText));
  QTest::mouseClick(dialog->PasteButton(), Qt::LeftButton);
  EXPECT_EQ(Text(*dialog, "txtDensityActual"), "5.8");
  EXPECT_EQ(Text(*dialog, "txtDensityCustom"), "1.2");
  EXPECT_TRUE(dialog->Check(kDensityNormal)->isChecked());
  const QImage shot = dialog->grab().toImage();
  EXPECT_TRUE(shot.save(
      QString::fromStdString((testing::ScreenshotFolder() / "custom-fluid-after-paste.png").string())));
}

TEST_F(AdvancedTest, TheLinkOpensOnlyWebAddresses) {
  const auto dialog = Open();
  EXPECT_EQ(dialog->Label("lblOpenQuibro")->text().toStdString(), kDefaultFluidDataAddress);
  EXPECT_TRUE(dialog->Label("lblOpenQuibro")->isVisible());
  dialog->OpenLink();
  for (const char* sAddress :
       {"/usr/bin/xterm", "file:///etc/passwd", "javascript:alert(1)", "HTTPS://a.example/x"}) {
    dialog->Label("lblOpenQuibro")->setText(sAddress);
    QTest::mouseClick(dialog->Label("lblOpenQuibro"), Qt::LeftButton);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{kDefaultFluidDataAddress, "https://a.example/x"}));
  const auto hidden = Open(false);
  EXPECT_FALSE(hidden->Label("lblOpenQuibro")->isVisible());
  EXPECT_FALSE(hidden->PasteButton()->isVisible());
}

TEST_F(AdvancedTest, TabSkipsDisabledBoxesAndEscapeCancels) {
  const auto dialog = Open(false);
  dialog->Box("txtFluid")->setFocus();
  std::vector<std::string> order;
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  for (const char* sDisabled : {"txtDensityActual", "txtDensityCustom", "txtDensityStandard",
                                "txtDensityNormal", "txtHeatCapacity"}) {
    EXPECT_EQ(std::count(order.begin(), order.end(), sDisabled), 0) << sDisabled;
  }
  EXPECT_EQ(order.front(), "txtPup");
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(dialog->lFluidsetIndex(), kScratchSlot);
  EXPECT_EQ(fs->sInfo, "NCCCCCCC");
}

// Enter in a box presses OK, which checks and writes what the dialog shows; on a focused Cancel,
// Enter cancels.
TEST_F(AdvancedTest, EnterPressesOkAndOnAFocusedCancelCancels) {
  for (const bool bOnCancel : {false, true}) {
    SCOPED_TRACE(bOnCancel ? "on Cancel" : "in a box");
    Scene fresh;
    const auto dialog = fresh.Open(false);
    QLineEdit* temperature = dialog->Box("txtTemperature");
    temperature->setFocus();
    temperature->selectAll();
    QTest::keyClicks(temperature, "25");
    QWidget* focused = temperature;
    if (bOnCancel) {
      focused = dialog->CancelButton();
      focused->setFocus();
    }
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->lFluidsetIndex(), bOnCancel ? kScratchSlot : -1);
    EXPECT_EQ(fresh.fs->dFluidTemp, bOnCancel ? 20 : 25);
    EXPECT_TRUE(fresh.Shown().empty());
  }
}

// The user's input into the fluid name stops at 8 characters, whether typed or pasted with the
// keyboard; a longer name stored in the fluidset or given by the fluid data paste stays whole.
TEST_F(AdvancedTest, TheUsersInputStopsAtEightCharactersButLongerStoredOrPastedNamesStay) {
  fs->sFluid = std::string("LONGFLUIDNAME");
  const auto dialog = Open();
  QLineEdit* box = dialog->Box("txtFluid");
  EXPECT_EQ(Text(*dialog, "txtFluid"), "LONGFLUIDNAME");
  box->setFocus();
  box->end(false);
  QTest::keyClick(box, Qt::Key_X);
  EXPECT_EQ(Text(*dialog, "txtFluid"), "LONGFLUIDNAME");
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(Text(*dialog, "txtFluid"), "LONGFLUIDNAM");

  box->clear();
  QTest::keyClicks(box, "ABCDEFGHIJ");
  EXPECT_EQ(Text(*dialog, "txtFluid"), "ABCDEFGH");

  box->setText("AB");
  box->end(false);
  QGuiApplication::clipboard()->setText("CDEFGHIJKL");
  QTest::keySequence(box, QKeySequence::Paste);
  EXPECT_EQ(Text(*dialog, "txtFluid"), "ABCDEFGH");
  EXPECT_EQ(box->cursorPosition(), 8);

  std::string sText = kPasted;
  sText.replace(sText.find("MYGAS"), 5, "VERYLONGGASNAME");
  QGuiApplication::clipboard()->setText(QString::fromStdString(sText));
  QTest::mouseClick(dialog->PasteButton(), Qt::LeftButton);
  EXPECT_EQ(Text(*dialog, "txtFluid"), "VERYLONGGASNAME");
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  EXPECT_EQ(fs->sFluid, "VERYLONGGASNAME");
}

}  // namespace
}  // namespace Mervane
