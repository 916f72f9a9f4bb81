// The fluidset editor's range display and OK against the recording engine: the limit lines at the
// gauge positions of the limits with the slider's pointer on them at its ends, the valve gauge of
// a controller and the hidden one of a meter, the advice when no range is possible, the writes
// that OK makes on each path, and the main window's Add on an instrument and on the demonstration
// data through the real editor, with screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/adv_msg_box_layout.h"
#include "app/frm_edit_capacity.h"
#include "app/frm_fluidset_editor.h"
#include "app/linear_gauge.h"
#include "app/switch_led.h"
#include "automation/regional_settings.h"
#include "tests/app/fluidset_editor_fixture.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/modal_dialog_driver.h"
#include "tests/app/range_line_pixels.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

constexpr const char* kNoOverlap =
    "The actual conditions cause no overlap in the capacity ranges of the sensor and the valve.";

// Whether a label's whole text, wrapped at its width, fits in its height.
bool TextFits(const QLabel& label) {
  const QRect needed =
      label.fontMetrics().boundingRect(QRect(0, 0, label.width(), 10000), Qt::TextWordWrap, label.text());
  return needed.width() <= label.width() && needed.height() <= label.height();
}

QString Shot(const char* sName) {
  return QString::fromStdString((testing::ScreenshotFolder() / sName).string());
}

// The editor with a decimal point and the instrument limits that let the fixture's conditions pass.
class EditorOutputTest : public FluidsetEditorTest {
 protected:
  EditorOutputTest() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  ~EditorOutputTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  void Controller(double dValveMin, double dValveMax) {
    data->oInstrData()->lIdentNr = 7;
    fluidConfig->dValveMin = dValveMin;
    fluidConfig->dValveMax = dValveMax;
  }
  static LinearGauge* Gauge(frmEditFluidset& form, const char* sName) {
    return form.findChild<LinearGauge*>(sName);
  }
};

// The middle of the slider's pointer, in the form's pixels, from the columns on the row y that
// differ from the form's background left of the slider.
double PointerMiddle(const QImage& shot, const QRect& slider, int y) {
  const QRgb background = shot.pixel(slider.left() - 2, y);
  int first = -1;
  int last = -1;
  for (int x = slider.left(); x <= slider.right(); ++x) {
    if (shot.pixel(x, y) == background) continue;
    if (first < 0) first = x;
    last = x;
  }
  return first < 0 ? -100 : (first + last) / 2.0;
}

TEST_F(EditorOutputTest, TheLinesStandAtTheLimitsOnTheGaugesAndTheSliderPointsAtThemAtItsEnds) {
  Controller(5, 60);
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    LinearGauge* sensor = Gauge(form, "iGaugeSensor");
    LinearGauge* valve = Gauge(form, "iGaugeValve");
    DoubleSlider* slider = probe.Slider("isldCapacity");
    QWidget* lines = form.findChild<QWidget*>("lineMinMax");
    ASSERT_TRUE(sensor->isVisible() && valve->isVisible() && slider->isVisible() && lines->isVisible());
    EXPECT_EQ(probe.Label("lblCapRange")->text().toStdString(),
              "Full scale capacity range: 5 - 50 ln/min Air");
    // The sensor's 1 to 50 on a scale from 0 to 55: red, dark blue, red; the valve's 5 to 60.
    EXPECT_DOUBLE_EQ(sensor->dScaleMin(), 0);
    EXPECT_DOUBLE_EQ(sensor->dScaleMax(), 55);
    QApplication::processEvents();
    const QImage shot = form.grab().toImage();
    EXPECT_TRUE(shot.save(Shot("fluidset_editor_controller_ranges.png")));
    const auto at = [&](LinearGauge* gauge, double dValue) {
      return gauge->mapTo(&form, QPoint(static_cast<int>(std::lround(gauge->ScaleX(dValue))), 1));
    };
    EXPECT_EQ(shot.pixel(at(sensor, 0.5)), LinearGauge::kOutsideRange);
    EXPECT_EQ(shot.pixel(at(sensor, 25)), LinearGauge::kRange);
    EXPECT_EQ(shot.pixel(at(sensor, 53)), LinearGauge::kOutsideRange);
    EXPECT_EQ(shot.pixel(at(valve, 3)), LinearGauge::kOutsideRange);
    EXPECT_EQ(shot.pixel(at(valve, 54)), LinearGauge::kRange);

    // Between the gauges only the lines are drawn, at the gauge positions of the limits; the
    // slider's pointer stands on them at its minimum and its maximum.
    const QRgb shadow = form.palette().color(QPalette::Dark).rgb();
    const int yBetween = (sensor->mapTo(&form, QPoint(0, sensor->height())).y() + at(valve, 0).y()) / 2;
    const QRect sliderRect(slider->mapTo(&form, QPoint(0, 0)), slider->size());
    const int yPointer = lines->mapTo(&form, QPoint(0, lines->height())).y() + 2;
    ASSERT_LT(yPointer, sliderRect.center().y() - 2) << "a row of the pointer above the track";
    for (const double dLimit : {5.0, 50.0}) {
      SCOPED_TRACE(dLimit);
      const int xOnGauge = at(sensor, dLimit).x();
      const int xLine = testing::LineNear(shot, xOnGauge, yBetween, shadow);
      ASSERT_NE(xLine, -1);
      EXPECT_LE(std::abs(xLine - xOnGauge), 1);
      slider->SetPosition(dLimit);
      QApplication::processEvents();
      const QImage atEnd = form.grab().toImage();
      EXPECT_LE(std::abs(PointerMiddle(atEnd, sliderRect, yPointer) - xLine), 1.0);
    }
  });
}

TEST_F(EditorOutputTest, TheArrowAndPageKeysMoveTheCapacityByATwentiethAndAFifthOfTheRange) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    DoubleSlider* slider = probe.Slider("isldCapacity");
    slider->setEnabled(true);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(slider->Position(), 10 + 49.0 / 20);
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(slider->Position(), 10 + 49.0 / 20 + 49.0 / 5);
    EXPECT_EQ(probe.Box("txtCapacity")->text().toStdString(), "22.25");
  });
}

struct ValveGaugeCase {
  const char* name;
  std::int32_t lIdentNr;
  std::int32_t lSensorType;
  bool bValveShown;
};

void PrintTo(const ValveGaugeCase& c, std::ostream* out) { *out << c.name; }

class ValveGaugeTest : public EditorOutputTest, public ::testing::WithParamInterface<ValveGaugeCase> {};

TEST_P(ValveGaugeTest, OnlyAControllerShowsTheValveGaugeAndItsLabel) {
  data->oInstrData()->lIdentNr = GetParam().lIdentNr;
  data->oInstrData()->lSensorType = GetParam().lSensorType;
  // The engine gives a meter no valve range.
  const bool bController = GetParam().bValveShown;
  fluidConfig->dValveMin = bController ? 2 : 0;
  fluidConfig->dValveMax = bController ? 40 : 0;
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    EXPECT_EQ(probe.bMarksShown("iGaugeValve"), bController);
    EXPECT_EQ(probe.bMarksShown("lblValve"), bController);
    EXPECT_TRUE(probe.bMarksShown("iGaugeSensor"));
    // A meter's range is its sensor's, a controller's the overlap with its valve.
    EXPECT_EQ(probe.Label("lblCapMax")->text().toStdString(), bController ? "40" : "50");
    EXPECT_EQ(Gauge(form, "iGaugeValve")->toolTip().toStdString(),
              bController ? "Valve: 2 - 40 ln/min" : "Valve: 0 - 0 ln/min");
  });
}

INSTANTIATE_TEST_SUITE_P(Instruments, ValveGaugeTest,
                         ::testing::Values(ValveGaugeCase{"controller", 7, 3, true},
                                           ValveGaugeCase{"controller of a meter's family", 8, 3, true},
                                           ValveGaugeCase{"meter of a controller's family", 8, 131, false},
                                           ValveGaugeCase{"meter", 3, 3, false}));

struct AdviceCase {
  const char* name;
  std::int32_t lIdentNr;
  double dSensorMin, dSensorMax, dValveMin, dValveMax;
  const char* sDiagnostic;
  const char* sShown;
  double dScaleMin, dScaleMax;
  const char* sScreenshot;  // nullptr: none
};

void PrintTo(const AdviceCase& c, std::ostream* out) { *out << c.name; }

class NoRangeAdviceTest : public EditorOutputTest, public ::testing::WithParamInterface<AdviceCase> {};

TEST_P(NoRangeAdviceTest, TheDiagnosticBoxSaysWhatToChangeAndTheMarksHide) {
  const AdviceCase& c = GetParam();
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    data->oInstrData()->lIdentNr = c.lIdentNr;
    fluidConfig->dSensorMin = c.dSensorMin;
    fluidConfig->dSensorMax = c.dSensorMax;
    fluidConfig->dValveMin = c.dValveMin;
    fluidConfig->dValveMax = c.dValveMax;
    fluidConfig->sDiagnostic = c.sDiagnostic;
    probe.CalculateRange();
    EXPECT_TRUE(probe.bMarksShown("lblDiagnostic"));
    EXPECT_EQ(probe.Label("lblDiagnostic")->text().toStdString(), c.sShown);
    EXPECT_TRUE(TextFits(*probe.Label("lblDiagnostic")));
    for (const char* sMark : {"lineMinMax", "isldCapacity", "lblCapMin", "lblCapMax"}) {
      EXPECT_FALSE(probe.bMarksShown(sMark)) << sMark;
    }
    EXPECT_DOUBLE_EQ(Gauge(form, "iGaugeSensor")->dScaleMin(), c.dScaleMin);
    EXPECT_DOUBLE_EQ(Gauge(form, "iGaugeSensor")->dScaleMax(), c.dScaleMax);
    if (c.sScreenshot) {
      EXPECT_TRUE(form.grab().save(Shot(c.sScreenshot)));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoRangeAdviceTest,
    ::testing::Values(
        AdviceCase{"controller, valve above the sensor", 7, 1, 50, 60, 80, kNoOverlap,
                   "The actual conditions cause no overlap in the capacity ranges of the sensor and the "
                   "valve.\r\nPlease decrease the pressure difference to resolve this situation.",
                   0, 66, "fluidset_editor_no_range.png"},
        AdviceCase{"controller, valve below the sensor", 7, 20, 50, 1, 10, kNoOverlap,
                   "The actual conditions cause no overlap in the capacity ranges of the sensor and the "
                   "valve.\r\nPlease increase the pressure difference to resolve this situation.",
                   9, 55, nullptr},
        AdviceCase{"meter without a range or a text", 3, 0, 0, 0, 0, "",
                   "For the current actual conditions there is no valid capacity range possible.\r\n"
                   "Please change the actual conditions to resolve this situation.",
                   0, 0, nullptr}));

// OK on a configured fluidset writes only what changed, in the order speed, capacity; on a new one
// it writes the whole fluidset; the editor closes in every case and hands its texts on.
struct WriteCase {
  const char* name;
  std::int32_t lSlot;
  const char* sCapacityTyped;  // "" leaves the capacity
  double dSpeedPosition;       // 1 leaves the nominal speed
  const char* sSlotUnit;       // the unit the instrument's fluidset holds
  std::map<std::string, std::string> writeErrors;
  std::vector<std::string> writes;
  const char* sError;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class OkWriteTest : public EditorOutputTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(OkWriteTest, WritesWhatChangedAndClosesWithTheTexts) {
  const WriteCase& c = GetParam();
  data->aoFluidSets(c.lSlot)->sCapUnit = c.sSlotUnit;
  fluidConfig->writeErrors = c.writeErrors;
  std::string sError = "not closed by OK";
  Open(c.lSlot, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    fluidConfig->calls.clear();
    if (*c.sCapacityTyped) {
      QLineEdit* box = probe.Box("txtCapacity");
      box->setText(c.sCapacityTyped);
      QTest::keyClick(box, Qt::Key_Return);
    }
    probe.Slider("isldKspeed")->SetPosition(c.dSpeedPosition);
    ASSERT_NO_FATAL_FAILURE(probe.PressOk());
    EXPECT_FALSE(form.isVisible());
    sError = form.sError();
  });
  std::vector<std::string> writes;
  for (const std::string& call : fluidConfig->calls)
    if (call.starts_with("Write") || call.starts_with("Copy")) writes.push_back(call);
  EXPECT_EQ(writes, c.writes);
  EXPECT_EQ(sError, c.sError);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OkWriteTest,
    ::testing::Values(
        WriteCase{"nothing changed", 5, "", 1, "ln/min", {}, {}, ""},
        WriteCase{"only the speed", 5, "", 1.5, "ln/min", {}, {"WriteControllerSpeed 5"}, ""},
        WriteCase{"a capacity changed beyond the shown digits, the unit in other letters and blanks",
                  5,
                  "10.0000001",
                  1,
                  "LN/MIN  ",
                  {},
                  {},
                  ""},
        WriteCase{"only the capacity", 5, "20", 1, "ln/min", {}, {"WriteFluidsetBasic 5"}, ""},
        WriteCase{"speed and capacity, the speed refused",
                  5,
                  "20",
                  1.5,
                  "ln/min",
                  {{"WriteControllerSpeed", "Speed refused"}},
                  {"WriteControllerSpeed 5", "WriteFluidsetBasic 5"},
                  "Speed refused"},
        WriteCase{"speed and capacity, both refused",
                  5,
                  "20",
                  1.5,
                  "ln/min",
                  {{"WriteControllerSpeed", "Speed refused"}, {"WriteFluidsetBasic", "Capacity refused"}},
                  {"WriteControllerSpeed 5", "WriteFluidsetBasic 5"},
                  "Speed refused"},
        WriteCase{"a new fluidset unchanged",
                  3,
                  "",
                  1,
                  "ln/min",
                  {},
                  {"CopyFluidSetData 9 3", "WriteFluidset 3"},
                  ""}));

TEST_F(EditorOutputTest, ACalculationOfNewConditionsMakesOkWriteTheWholeFluidset) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    probe.CalculateRange();
    fluidConfig->calls.clear();
    probe.Button("cmdOK")->click();
  });
  EXPECT_EQ(fluidConfig->calls, (std::vector<std::string>{"CopyFluidSetData 9 5", "WriteFluidset 5"}));
}

// A choice after the load runs its own calculation: another fluid converts the fluidset again and
// makes OK write it whole; another unit converts only the capacity and its range, and OK writes
// the capacity alone.
struct ChoiceCase {
  const char* name;
  const char* sCombo;
  int iChoice;
  const char* sCall;  // the engine call the choice makes
  const char* sCaption;
  std::vector<std::string> writes;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class ChoiceTest : public EditorOutputTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, RecalculatesAndOkWritesWhatTheChoiceAsks) {
  const ChoiceCase& c = GetParam();
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    fluidConfig->calls.clear();
    probe.Combo(c.sCombo)->setCurrentIndex(c.iChoice);
    EXPECT_NE(std::find(fluidConfig->calls.begin(), fluidConfig->calls.end(), c.sCall),
              fluidConfig->calls.end())
        << c.sCall;
    EXPECT_EQ(probe.Label("lblCapRange")->text().toStdString(), c.sCaption);
    EXPECT_TRUE(prompter->Shown().empty());
    fluidConfig->calls.clear();
    probe.Button("cmdOK")->click();
  });
  EXPECT_EQ(fluidConfig->calls, c.writes);
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceTest,
                         ::testing::Values(ChoiceCase{"another fluid",
                                                      "cboFluid",
                                                      1,
                                                      "ConvertFluidset 8 9 N2 ln/min",
                                                      "Full scale capacity range: 1 - 50 ln/min N2",
                                                      {"CopyFluidSetData 9 5", "WriteFluidset 5"}},
                                           ChoiceCase{"another unit",
                                                      "cboUnit",
                                                      1,
                                                      "GetSensorValveCapacities 9 ln/h",
                                                      "Full scale capacity range: 1 - 50 ln/h Air",
                                                      {"WriteFluidsetBasic 5"}}));

TEST_F(EditorOutputTest, AUnitWhoseRangeComesBackReversedWarnsAndShowsNoRange) {
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    fluidConfig->dSensorMin = 50;
    fluidConfig->dSensorMax = 1;
    probe.Combo("cboUnit")->setCurrentIndex(1);
    ASSERT_FALSE(prompter->Shown().empty());
    EXPECT_EQ(prompter->Shown().back().text, "Capacities incorrectly converted.");
    EXPECT_EQ(probe.Label("lblCapRange")->text().toStdString(), "Full scale capacity range: - - - ln/h Air");
    EXPECT_FALSE(probe.bMarksShown("isldCapacity"));
  });
}

// The hint that a capacity low in the sensor range measures less accurately, for the models whose
// accuracy depends on it, as the slider moves.
TEST_F(EditorOutputTest, TheAccuracyHintShowsJustBelowTheMiddleOfTheSensorRange) {
  struct Case {
    const char* sModel;
    double dPosition;
    bool bHint;
  };
  for (const Case& c : {Case{"ZJ-E6CV", 25, true}, Case{"ZJ-E6CV", 25.5, false}, Case{"ZJ-E6CV", 40, false},
                        Case{"ZZ-E6CV", 25, false}}) {
    SCOPED_TRACE(std::string(c.sModel) + " " + std::to_string(c.dPosition));
    data->oInstrData()->sKVNModel = c.sModel;
    Open(5, [&](frmEditFluidset& form) {
      frmEditFluidsetProbe probe(form);
      probe.Slider("isldCapacity")->SetPosition(c.dPosition);
      EXPECT_EQ(probe.bMarksShown("lblInfo"), c.bHint);
      if (c.bHint) {
        EXPECT_EQ(probe.Label("lblInfo")->text().toStdString(),
                  "A full scale capacity low in the sensor range results in a lower accuracy.");
        EXPECT_TRUE(TextFits(*probe.Label("lblInfo")));
      }
    });
  }
}

// The hint speaks of where the capacity lies in the range shown: where the conditions leave no
// range (sensor and valve ranges that do not meet, a range the engine gives back reversed) it is
// not given, for the models that give it elsewhere too.
TEST_F(EditorOutputTest, TheAccuracyHintIsNotGivenWhereNoRangeIsShown) {
  struct Case {
    const char* sWhat;
    double dSensorMin;
    double dSensorMax;
    double dValveMin;
    double dValveMax;
  };
  data->oInstrData()->sKVNModel = "ZJ-E6CV";
  const std::int32_t lMeter = data->oInstrData()->lIdentNr;
  for (const Case& c : {Case{"the valve's range above the sensor's", 1, 50, 60, 100},
                        Case{"a range given back reversed", 50, 1, 0, 0}}) {
    SCOPED_TRACE(c.sWhat);
    // Each case opens on the fixture's meter with its sensor range of 1 to 50 ln/min.
    data->oInstrData()->lIdentNr = lMeter;
    fluidConfig->dSensorMin = 1;
    fluidConfig->dSensorMax = 50;
    fluidConfig->dValveMin = 0;
    fluidConfig->dValveMax = 0;
    Open(5, [&](frmEditFluidset& form) {
      frmEditFluidsetProbe probe(form);
      ASSERT_TRUE(probe.bMarksShown("isldCapacity"));
      if (c.dValveMax > 0) Controller(c.dValveMin, c.dValveMax);
      fluidConfig->dSensorMin = c.dSensorMin;
      fluidConfig->dSensorMax = c.dSensorMax;
      probe.Combo("cboUnit")->setCurrentIndex(1);
      ASSERT_FALSE(probe.bMarksShown("isldCapacity"));
      EXPECT_FALSE(probe.bMarksShown("lblInfo"));
    });
  }
}

// While a calculation converts, the status bar says who calculates and the pointer waits: for a
// fluidset the instrument converts itself, that the instrument calculates and only OK writes.
TEST_F(EditorOutputTest, ACalculationShowsItsStatusAndTheWaitCursorWhileTheEngineConverts) {
  struct Case {
    std::int32_t lFormulaType;
    const char* sStatus;
  };
  for (const Case& c :
       {Case{0, "Converting fluidset data"},
        Case{0x8000, "Configuring instrument (calculated in the instrument; written only with OK)"}}) {
    SCOPED_TRACE(c.sStatus);
    data->aoFluidSets(5)->lFormulaType = c.lFormulaType;
    std::vector<std::string> seen;
    Open(5, [&](frmEditFluidset& form) {
      frmEditFluidsetProbe probe(form);
      fluidConfig->duringCall = [&](const std::string&) {
        const QCursor* cursor = QApplication::overrideCursor();
        seen.push_back(probe.sStatus() + (cursor && cursor->shape() == Qt::WaitCursor ? " waiting" : ""));
      };
      probe.CalculateRange();
      fluidConfig->duringCall = nullptr;
    });
    EXPECT_EQ(seen, std::vector<std::string>{std::string(c.sStatus) + " waiting"});
  }
}

TEST_F(EditorOutputTest, TheDemonstrationDataTakeTheNewValuesAndNothingIsSentOrRead) {
  data->oInstrData()->sSerialNr = "_DEMO";
  std::string sError = "not closed";
  std::string sWarning = "not closed";
  Open(5, [&](frmEditFluidset& form) {
    frmEditFluidsetProbe probe(form);
    probe.Box("txtCapacity")->setText("20");
    QTest::keyClick(probe.Box("txtCapacity"), Qt::Key_Return);
    probe.Slider("isldKspeed")->SetPosition(1.5);
    probe.Button("cmdOK")->click();
    sError = form.sError();
    sWarning = form.sWarning();
  });
  for (const std::string& call : fluidConfig->calls) {
    EXPECT_FALSE(call.starts_with("Write")) << call;
    EXPECT_FALSE(call.starts_with("ReadDiagnostic")) << call;
  }
  EXPECT_EQ(sError, "");
  EXPECT_EQ(sWarning, "");
  EXPECT_DOUBLE_EQ(data->aoFluidSets(5)->dCapacity, 20);
  EXPECT_NEAR(data->aoFluidSets(5)->dKspeed, 2.236, 0.001);
}

// The main window's Add and Edit through the real fluidset editor over the recording engines.
class EditorDialogs final : public DialogFactory {
 public:
  explicit EditorDialogs(std::shared_ptr<RecordingEditorEngine> engine) : engine_(std::move(engine)) {}
  std::unique_ptr<FluidsetEditorDialog> CreateFluidsetEditor(const EditorHandOver& handOver) override {
    return std::make_unique<frmEditFluidset>(handOver, engine_);
  }
  std::unique_ptr<CapacityEditorDialog> CreateCapacityEditor(const EditorHandOver& handOver) override {
    return std::make_unique<frmEditCapacity>(handOver);
  }
  void ShowAbout(QWidget*) override {}

 private:
  std::shared_ptr<RecordingEditorEngine> engine_;
};

class MainWindowEditorTest : public testing::MainWindowTest {
 protected:
  MainWindowEditorTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    engine->dSensorMin = 1;
    engine->dSensorMax = 50;
    engine->dValveMin = 0.5;
    engine->dValveMax = 40;
  }
  ~MainWindowEditorTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  // Answers the caution box, lets the editor load, runs `whileOpen` and presses OK.
  void WhenTheEditorOpensPressOk(const std::function<void(frmEditFluidset&)>& whileOpen = {}) {
    advPrompter->Queue({kResultYes, false});
    WhenTheEditorHasLoaded([whileOpen](frmEditFluidset& form) {
      if (whileOpen) whileOpen(form);
      frmEditFluidsetProbe(form).PressOk();
    });
  }
  // The demonstration controller's first fluidset (80 ln/h N2) inside its sensor's and valve's
  // ranges.
  void DemonstrationRanges() {
    engine->dSensorMin = 20.33;
    engine->dSensorMax = 83.94;
    engine->dValveMin = 10;
    engine->dValveMax = 100;
  }
  static QTableWidget& Grid(frmMain& window) { return *window.findChild<QTableWidget*>("grdFluidsets"); }

  std::shared_ptr<RecordingEditorEngine> editorEngine = std::make_shared<RecordingEditorEngine>(engine->data);
};

// A new fluidset whose write failed keeps its values and its row is marked as the Edit path marks
// it; editing it again with a clean write clears the mark.
TEST_F(MainWindowEditorTest, ANewFluidsetWhoseWriteFailedIsMarkedUntilACleanWrite) {
  auto& data = *engine->data;
  data.oInstrData()->sSerialNr = "M21201234A";
  data.oInstrData()->lIdentNr = 7;
  data.oInstrData()->lSensorType = 3;
  FillAirFluidset(*data.aoFluidSets(0), 3);
  FillAirFluidset(*data.aoFluidSets(8), 6);
  const auto window = Start();
  ASSERT_NE(window, nullptr);
  frmMainProbe::Connect(*window, true);
  frmMainProbe::UseDialogs(*window, std::make_shared<EditorDialogs>(editorEngine));
  QTableWidget& grid = Grid(*window);
  constexpr std::int32_t kNew = 1;

  engine->sWriteError = "No answer";
  // The whole write runs the main window's progress bar without an end.
  auto* progress = window->findChild<QProgressBar*>("prgStatus");
  ASSERT_NE(progress, nullptr);
  std::vector<std::string> progressDuringWrites;
  engine->duringCall = [&](const std::string& sCall) {
    if (sCall.starts_with("Write"))
      progressDuringWrites.push_back(sCall +
                                     (progress->isVisible() && progress->maximum() == 0 ? " running" : ""));
  };
  WhenTheEditorOpensPressOk();
  window->findChild<QPushButton*>("cmdAdd")->click();
  EXPECT_EQ(progressDuringWrites, std::vector<std::string>{"WriteFluidset 1 running"});
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(data.aoFluidSets(kNew)->sFluid, "Air") << "the slot keeps the new values";
  EXPECT_EQ(grid.item(kNew, 3)->text().toStdString(), "Air");
  EXPECT_TRUE(grid.item(kNew, 3)->font().italic());
  EXPECT_EQ(grid.item(kNew, 1)->toolTip().toStdString(), "Not written to the instrument");

  engine->sWriteError.clear();
  WhenTheEditorOpensPressOk([](frmEditFluidset& form) {
    QLineEdit* capacity = frmEditFluidsetProbe(form).Box("txtCapacity");
    capacity->setText("20");
    QTest::keyClick(capacity, Qt::Key_Return);
  });
  window->findChild<QPushButton*>("cmdEdit")->click();
  EXPECT_EQ(engine->calls.back(), "WriteFluidsetBasic 1");
  EXPECT_FALSE(grid.item(kNew, 3)->font().italic());
  EXPECT_EQ(grid.item(kNew, 1)->toolTip().toStdString(), "");
}

// The marks belong to one connection: switching the connection off and on again clears them.
TEST_F(MainWindowEditorTest, NoMarkOutlivesTheConnection) {
  engine->bFillsRecord = true;
  const auto window = Start();
  ASSERT_NE(window, nullptr);
  SwitchLed& connection = Switch(*window);
  const AdvAnswer yes{kResultYes, false};
  advPrompter->Queue(yes);
  connection.setChecked(true);
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  QTableWidget& grid = Grid(*window);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 1)).center());
  dialogs->sEditorWarning = "Too hot";
  dialogs->editorOutcome = SlotWrite::kNotWritten;
  advPrompter->Queue(yes);
  window->findChild<QPushButton*>("cmdEdit")->click();
  ASSERT_TRUE(grid.item(0, 3)->font().italic());

  advPrompter->Queue(yes);
  connection.setChecked(false);
  ASSERT_FALSE(frmMainProbe::bConnected(*window));
  advPrompter->Queue(yes);
  connection.setChecked(true);
  ASSERT_TRUE(frmMainProbe::bConnected(*window));
  EXPECT_EQ(grid.item(0, 3)->text().toStdString(), "N2");
  EXPECT_FALSE(grid.item(0, 3)->font().italic());
  EXPECT_EQ(grid.item(0, 1)->toolTip().toStdString(), "");
}

// The user's path on the demonstration data: Add, the caution box, the editor and OK; nothing is
// sent, and the list shows the new fluidset unmarked.
TEST_F(MainWindowEditorTest, AFluidsetAddedOnTheDemonstrationDataShowsInTheList) {
  const auto window = Start(true);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(frmMainProbe::bDemo(*window));
  frmMainProbe::UseDialogs(*window, std::make_shared<EditorDialogs>(editorEngine));
  auto& data = *engine->data;
  const std::int32_t lNew = 1;
  ASSERT_EQ(data.aoFluidSets(lNew)->lFluidSetProp, 0);
  DemonstrationRanges();

  WhenTheEditorOpensPressOk([](frmEditFluidset& form) {
    EXPECT_TRUE(form.grab().save(Shot("fluidset_editor_demo_new.png")));
    frmEditFluidsetProbe probe(form);
    for (const char* sMark : {"lineMinMax", "isldCapacity", "lblCapMin", "lblCapMax", "iGaugeValve"}) {
      EXPECT_TRUE(probe.bMarksShown(sMark)) << sMark;
    }
  });
  window->findChild<QPushButton*>("cmdAdd")->click();
  for (const std::string& call : engine->calls) {
    EXPECT_FALSE(call.starts_with("Write")) << call;
    EXPECT_FALSE(call.starts_with("ReadDiagnostic")) << call;
  }
  EXPECT_NE(data.aoFluidSets(lNew)->lFluidSetProp & 1, 0);
  QTableWidget& grid = Grid(*window);
  EXPECT_EQ(grid.item(lNew, 2)->text().toStdString(), data.aoFluidSets(0)->sCapUnit);
  EXPECT_FALSE(grid.item(lNew, 3)->font().italic()) << "the demonstration data are never marked";
  QApplication::processEvents();
  EXPECT_TRUE(window->grab().save(Shot("main_window_demo_added.png")));
}

// The editor on the demonstration data's own first fluidset, with its gauges, lines, slider and
// range caption.
TEST_F(MainWindowEditorTest, TheEditorOnTheDemonstrationData) {
  const auto window = Start(true);
  ASSERT_NE(window, nullptr);
  frmMainProbe::UseDialogs(*window, std::make_shared<EditorDialogs>(editorEngine));
  DemonstrationRanges();
  std::string sCaption;
  WhenTheEditorOpensPressOk([&](frmEditFluidset& form) {
    sCaption = frmEditFluidsetProbe(form).Label("lblCapRange")->text().toStdString();
    EXPECT_TRUE(form.grab().save(Shot("fluidset_editor_demo_data.png")));
  });
  window->findChild<QPushButton*>("cmdEdit")->click();
  EXPECT_EQ(sCaption, "Full scale capacity range: 20.33 - 83.94 ln/h N2");
}

}  // namespace
}  // namespace Mervane
