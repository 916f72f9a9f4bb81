// The fluidset editor's calculation and writing over a scripted double of the configuration
// engine: the shared tests of instrument and fluidset, the gauges' scale, the conversion's status
// text and option word, the capacity range, the active fluidset after a failed diagnostic read,
// and which writes OK makes.
#include "app/fluidset_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/capacity_edit.h"
#include "automation/regional_settings.h"

namespace Mervane {
namespace {

// The engine's answers by member name: an error and a warning; everything called is recorded.
class ScriptedEngine final : public FluidConfigPort {
 public:
  struct Answer {
    std::string sError;
    std::string sWarning;
  };

  void lApp(std::int32_t) override {}
  void sCalCertString(const std::string&) override {}
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application>) override { return ""; }
  std::shared_ptr<KVNDataClassic::Data> oData() override { return data; }
  std::shared_ptr<KVNFluid::Component> oKVNFluid() override { return nullptr; }
  std::string DetermineInstrumentProperties(KVNBusComTalnetDLL::IConversation*,
                                            std::string& sWarning) override {
    return Answered("DetermineInstrumentProperties", "DetermineInstrumentProperties", sWarning);
  }
  std::string ValidateInstrumentForApplication(KVNBusComTalnetDLL::IConversation*, bool&,
                                               std::string& sWarning) override {
    return Answered("ValidateInstrumentForApplication", "ValidateInstrumentForApplication", sWarning);
  }
  std::string ValidateFluidsetsForApplication(KVNBusComTalnetDLL::IConversation*, bool&,
                                              std::string& sWarning) override {
    return Answered("ValidateFluidsetsForApplication", "ValidateFluidsetsForApplication", sWarning);
  }
  std::string ReadFluidsetsBasic(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    return Answered("ReadFluidsetsBasic", "ReadFluidsetsBasic", sWarning);
  }
  void SetProgressObserver(KVNFluidConfigDLL::ProgressObserver*) override {}
  void SetStepObserver(KVNFluidConfigDLL::StepObserver*) override {}
  std::string OpenLine(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    return Answered("OpenLine", "OpenLine", sWarning);
  }
  std::string VerifyConnectionBySerialNr(KVNBusComTalnetDLL::IConversation*, bool&, bool&,
                                         std::string& sWarning) override {
    return Answered("VerifyConnectionBySerialNr", "VerifyConnectionBySerialNr", sWarning);
  }
  bool bInstrumentGone() override { return bGone; }
  std::string EnterInstrumentSafeState(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    std::string sError = Answered("EnterInstrumentSafeState", "EnterInstrumentSafeState", sWarning);
    bHeld = sError.empty() && sWarning.empty();
    return sError;
  }
  std::string LeaveInstrumentSafeState(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    bHeld = false;
    return Answered("LeaveInstrumentSafeState", "LeaveInstrumentSafeState", sWarning);
  }
  bool bHeldInSafeState() override { return bHeld; }
  bool bHeld = false;
  std::string ActivateFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                               std::string& sWarning) override {
    return Answered("ActivateFluidset " + std::to_string(lFluidNr), "ActivateFluidset", sWarning);
  }
  std::string ClearFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                            std::string& sWarning) override {
    return Answered("ClearFluidset " + std::to_string(lFluidNr), "ClearFluidset", sWarning);
  }
  std::string ReadDiagnostic(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr, std::string& sWarning,
                             std::string& sDiagnosticOut) override {
    sDiagnosticOut = sDiagnostic;
    return Answered("ReadDiagnostic " + std::to_string(lFluidNr), "ReadDiagnostic", sWarning);
  }
  std::string ReadFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                           std::string& sWarning) override {
    return Answered("ReadFluidset " + std::to_string(lFluidNr), "ReadFluidset", sWarning);
  }
  std::string ReadInstrumentData(KVNBusComTalnetDLL::IConversation*, std::string& sWarning) override {
    return Answered("ReadInstrumentData", "ReadInstrumentData", sWarning);
  }
  std::string ChangeFieldbusAddress(KVNBusComTalnetDLL::IConversation*, std::int32_t, std::string& sWarning,
                                    std::int32_t, std::int32_t) override {
    return Answered("ChangeFieldbusAddress", "ChangeFieldbusAddress", sWarning);
  }
  std::string WriteFluidsetBasic(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                                 std::string& sWarning) override {
    return Answered("WriteFluidsetBasic " + std::to_string(lFluidNr), "WriteFluidsetBasic", sWarning);
  }
  std::string WriteFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                            std::string& sWarning) override {
    return Answered("WriteFluidset " + std::to_string(lFluidNr), "WriteFluidset", sWarning);
  }
  std::string WriteControllerSpeed(KVNBusComTalnetDLL::IConversation*, std::int32_t lFluidNr,
                                   std::string& sWarning) override {
    return Answered("WriteControllerSpeed " + std::to_string(lFluidNr), "WriteControllerSpeed", sWarning);
  }
  std::string ConvertFluidset(KVNBusComTalnetDLL::IConversation*, std::int32_t lFrom, std::int32_t lTo,
                              const std::string& sFluid, const std::string& sUnit,
                              std::string& sWarning) override {
    const std::string sCall = "ConvertFluidset " + std::to_string(lFrom) + " " + std::to_string(lTo) + " " +
                              sFluid + " " + sUnit + " [" + sWarning + "]";
    sWarning.clear();
    data->aoFluidSets(lTo)->dCapacity = dConvertedCapacity;
    data->aoFluidSets(lTo)->lFormulaType = lConvertedFormulaType;
    return Answered(sCall, "ConvertFluidset", sWarning);
  }
  KVNFluidConfigDLL::ConversionFailure LastConversionFailure() override { return conversionFailure; }
  std::string GetSensorValveCapacities(std::int32_t lFluidNr, const std::string&, double& dSensorMin,
                                       double& dSensorMax, double& dValveMin, double& dValveMax,
                                       std::string& sWarning) override {
    dSensorMin = limits[0];
    dSensorMax = limits[1];
    dValveMin = limits[2];
    dValveMax = limits[3];
    return Answered("GetSensorValveCapacities " + std::to_string(lFluidNr), "GetSensorValveCapacities",
                    sWarning);
  }
  std::string ConvertCapacity(double dValueFrom, const std::string&, const std::string&, double& dValueTo,
                              std::string& sWarning, std::int32_t lFluidNr) override {
    dValueTo = dValueFrom * dUnitFactor;
    return Answered("ConvertCapacity " + std::to_string(lFluidNr), "ConvertCapacity", sWarning);
  }
  std::string GetListFluid(std::int32_t, std::vector<std::string>&, std::string& sWarning,
                           std::vector<std::string>&) override {
    return Answered("GetListFluid", "GetListFluid", sWarning);
  }
  std::string CheckSealingMaterialCompatibility(const std::string&, double, double, std::string& sWarning,
                                                bool&, KVNFluidConfigDLL::SealedFluid) override {
    return Answered("CheckSealingMaterialCompatibility", "CheckSealingMaterialCompatibility", sWarning);
  }
  void CopyFluidSetData(std::int32_t lFrom, std::int32_t lTo, std::string& sWarning) override {
    Answered("CopyFluidSetData " + std::to_string(lFrom) + " " + std::to_string(lTo), "CopyFluidSetData",
             sWarning);
  }

  std::shared_ptr<KVNDataClassic::Data> data = std::make_shared<KVNDataClassic::Data>();
  std::map<std::string, Answer> answers;
  std::string sDiagnostic;
  bool bGone = false;
  double dConvertedCapacity = 20;
  std::int32_t lConvertedFormulaType = 0;
  // Where an error of ConvertFluidset comes from.
  KVNFluidConfigDLL::ConversionFailure conversionFailure = KVNFluidConfigDLL::ConversionFailure::kOther;
  std::array<double, 4> limits{2, 30, 0, 0};
  double dUnitFactor = 1;
  std::vector<std::string> calls;

 private:
  std::string Answered(const std::string& sCall, const std::string& sMember, std::string& sWarning) {
    calls.push_back(sCall);
    const auto found = answers.find(sMember);
    if (found == answers.end()) return "";
    sWarning = found->second.sWarning;
    return found->second.sError;
  }
};

class RecordingSteps final : public FluidsetEditorSteps {
 public:
  void SetStatusInfo(const std::string& sStatus) override { statuses.push_back(sStatus); }
  void BeginBusy(EditorWork work) override {
    ++iBusy;
    works.push_back(work);
  }
  void EndBusy() override { --iBusy; }
  std::string CheckActualConditions(std::string& sWarning) override {
    ++iChecks;
    sWarning = sCheckWarning;
    return "";
  }
  void SetCalculationValid(bool bValid) override { valid = bValid; }
  void ShowRanges(const std::string& sDiagnostic) override { shownRanges.push_back(sDiagnostic); }
  void ShowControllerSpeed() override {}
  void Report(const std::string& sWarning, const std::string& sError) override {
    reports.push_back(sWarning + "|" + sError);
  }

  std::vector<std::string> statuses;
  std::vector<std::string> shownRanges;
  std::vector<std::string> reports;
  std::optional<bool> valid;
  std::string sCheckWarning;
  int iBusy = 0;
  std::vector<EditorWork> works;
  int iChecks = 0;
};

constexpr std::int32_t kCalculationSlot = 2;
constexpr std::int32_t kSource = 4;
constexpr std::int32_t kCalculationScratch = 9;

class FluidsetCalculationTest : public ::testing::Test {
 protected:
  FluidsetCalculationTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
    auto instrument = engine.data->oInstrData();
    instrument->sSerialNr = "M21201234A";
    instrument->lIdentNr = 7;
    instrument->lSensorType = 3;
    instrument->lActiveFluidNr = 1;
    auto scratch = engine.data->aoFluidSets(kCalculationScratch);
    scratch->lFluidNr = kCalculationSlot;
    scratch->sInfo = "QCCCCCCC";
    auto target = engine.data->aoFluidSets(kCalculationSlot);
    target->lFluidSetProp = 1;
    target->sCapUnit = "ln/min";
    target->dCapacity = 20;
    target->dKspeed = 1;
    calculation.values.sFluid = "N2";
    calculation.values.sCapUnit = "ln/min";
    calculation.values.dCapacity = 20;
    calculation.values.dKspeed = 1;
  }
  ~FluidsetCalculationTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }

  std::string Calculate(bool bFullWriteRequest = true) {
    std::string sWarning;
    const std::string sError = calculation.CalculateFluidset(sWarning, false, true, bFullWriteRequest);
    sLastWarning = sWarning;
    return sError;
  }

  ScriptedEngine engine;
  RecordingSteps steps;
  FluidsetCalculation calculation{
      EditorSession{&engine, engine.data, nullptr, nullptr, kCalculationSlot, kSource}, steps};
  std::string sLastWarning;
};

TEST_F(FluidsetCalculationTest, ControllersAndInstrumentConversionAreKnownByTheirBits) {
  struct Case {
    std::int32_t lIdentNr;
    std::int32_t lSensorType;
    bool bController;
  };
  for (const Case& c : {Case{7, 128, true}, Case{27, 0, true}, Case{8, 3, true}, Case{8, 131, false},
                        Case{28, 128, false}, Case{13, 0, true}, Case{11, 0, false}, Case{0, 0, false}}) {
    KVNDataClassic::InstrData instrument;
    instrument.lIdentNr = c.lIdentNr;
    instrument.lSensorType = c.lSensorType;
    EXPECT_EQ(IsController(instrument), c.bController) << c.lIdentNr << " " << c.lSensorType;
  }
  KVNDataClassic::FluidSet fluidset;
  fluidset.lFormulaType = 0x8000 | 11;
  EXPECT_TRUE(IsInstrumentConversion(fluidset));
  EXPECT_EQ(GetCalcInfo(fluidset, "QCCCCCCC"), "QIIIIIII");
  fluidset.lFormulaType = 0x7FFF;
  EXPECT_FALSE(IsInstrumentConversion(fluidset));
  EXPECT_EQ(GetCalcInfo(fluidset, "QCCCCCCC"), "QCCCCCCC");
}

TEST_F(FluidsetCalculationTest, TheGaugeScaleCoversTheSensorRangeAndAValveRangeOutsideIt) {
  struct Case {
    double dValveMin;
    double dValveMax;
    bool bStretch;
    double dMin;
    double dMax;
  };
  for (const Case& c : {Case{0, 0, true, 0, 33}, Case{40, 60, true, 0, 44}, Case{40, 60, false, 0, 33}}) {
    const GaugeScale scale = RangeGaugeScale(2, 30, c.dValveMin, c.dValveMax, c.bStretch);
    EXPECT_DOUBLE_EQ(scale.dMin, c.dMin) << c.dValveMin;
    EXPECT_DOUBLE_EQ(scale.dMax, c.dMax) << c.dValveMin;
  }
  const GaugeScale below = RangeGaugeScale(50, 100, 5, 20, true);
  EXPECT_DOUBLE_EQ(below.dMin, 18);
  EXPECT_DOUBLE_EQ(below.dMax, 110);
}

TEST_F(FluidsetCalculationTest, TheStatusAndTheOptionWordFollowLoadingAndInstrumentConversion) {
  struct Case {
    bool bLoading;
    std::int32_t lFormulaType;
    const char* sStatus;
    const char* sOption;
  };
  for (const Case& c :
       {Case{false, 0x8000, "Configuring instrument (calculated in the instrument; written only with OK)",
             "[]"},
        Case{true, 0x8000, "Converting fluidset data", "[DontDoInInstrumentConversion]"},
        Case{false, 0, "Converting fluidset data", "[]"},
        Case{true, 0, "Converting fluidset data", "[DontDoInInstrumentConversion]"}}) {
    steps.statuses.clear();
    engine.calls.clear();
    calculation.bLoading = c.bLoading;
    engine.data->aoFluidSets(kCalculationScratch)->lFormulaType = c.lFormulaType;
    engine.lConvertedFormulaType = c.lFormulaType;
    Calculate();
    ASSERT_FALSE(steps.statuses.empty());
    EXPECT_EQ(steps.statuses.front(), c.sStatus) << c.bLoading << " " << c.lFormulaType;
    EXPECT_EQ(engine.calls.front(), std::string("ConvertFluidset 4 9 N2 ln/min ") + c.sOption);
    EXPECT_EQ(steps.iBusy, 0);
  }
}

TEST_F(FluidsetCalculationTest, OnlyACleanCalculationSetsTheFullWrite) {
  struct Case {
    const char* sWhat;
    ScriptedEngine::Answer convert;
    std::int32_t lFormulaType;
    bool bRequest;
    bool bFullWrite;
  };
  for (const Case& c :
       {Case{"clean", {}, 0, true, true}, Case{"not asked", {}, 0, false, false},
        Case{"warning", {"", "Too hot"}, 0, true, false}, Case{"error", {"Bus", ""}, 0, true, false},
        Case{"the instrument converts", {}, 0x8000, true, true}}) {
    calculation.bFullWrite = false;
    engine.answers["ConvertFluidset"] = c.convert;
    engine.lConvertedFormulaType = c.lFormulaType;
    Calculate(c.bRequest);
    EXPECT_EQ(calculation.bFullWrite, c.bFullWrite) << c.sWhat;
    EXPECT_EQ(steps.valid, c.convert.sError.empty() && c.convert.sWarning.empty()) << c.sWhat;
  }
  calculation.bFullWrite = true;
  engine.answers["ConvertFluidset"] = {"", "Too hot"};
  Calculate(false);
  EXPECT_TRUE(calculation.bFullWrite) << "a failed calculation keeps the earlier value";
}

// A conversion's refusal is the user's to read as a remark on his choice only when the calculation of
// the chosen fluid made it in its own words, or a warning where the program refused to begin:
// whatever the instrument or the bus answered stays an error, and a fluidset the instrument did not
// take back leaves its state unknown.
TEST_F(FluidsetCalculationTest, OnlyTheCalculationsOwnMessageIsAWarningAboutTheChoice) {
  using KVNFluidConfigDLL::ConversionFailure;
  struct Case {
    const char* sError;
    ConversionFailure failure;
    bool bWarning;
  };
  for (const Case& c : {
           Case{"The heatcapacity, viscosity and thermal conductivity is needed (Ar).",
                ConversionFailure::kCalculation, true},
           Case{"clsCalculations.Conversion:\r\nSubscript out of range", ConversionFailure::kCalculation,
                false},
           Case{"Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 1 Parm: 1)",
                ConversionFailure::kOther, false},
           Case{"TALNET start communication error: code 5.", ConversionFailure::kOther, false},
           Case{"Instrument disconnected.", ConversionFailure::kOther, false},
           Case{"Fluidset 3 cannot be activated.", ConversionFailure::kOther, false},
           Case{"Fluidset 1 of the instrument could not be restored: the instrument holds other values in "
                "parameter 25 (FluidName).",
                ConversionFailure::kNotGivenBack, false},
           Case{"The instrument did not calculate. The record of what the program owes the instrument with "
                "serial number SIM00003, /home/u/.local/share/Kravenor/Mervane/Owed fluidsets/SIM00003.json, "
                "cannot be written: its folder is not a folder of the user's own.",
                ConversionFailure::kRefused, true},
       }) {
    SCOPED_TRACE(c.sError);
    engine.answers["ConvertFluidset"] = {c.sError, ""};
    engine.conversionFailure = c.failure;
    calculation.bInstrumentFluidsetUnknown = false;
    std::string sWarning;
    const std::string sError = calculation.ConvertFluidset(sWarning);
    EXPECT_EQ(sError, c.bWarning ? "" : c.sError);
    EXPECT_EQ(sWarning.starts_with(c.sError), c.bWarning);
    EXPECT_EQ(calculation.bInstrumentFluidsetUnknown, c.failure == ConversionFailure::kNotGivenBack);
  }
}

TEST_F(FluidsetCalculationTest, AFluidOfTheUsersOwnPropertiesSkipsTheConditionCheck) {
  struct Case {
    const char* sInfo;
    int iChecks;
  };
  for (const Case& c : {Case{"QSSSSSSS", 0}, Case{"SSSSSSSS", 0}, Case{"QSSSSSSC", 1}, Case{"QCCCCCCC", 1}}) {
    steps.iChecks = 0;
    engine.data->aoFluidSets(kCalculationScratch)->sInfo = c.sInfo;
    Calculate();
    EXPECT_EQ(steps.iChecks, c.iChecks) << c.sInfo;
  }
  steps.sCheckWarning = "Inlet pressure too high";
  engine.data->aoFluidSets(kCalculationScratch)->sInfo = "QCCCCCCC";
  engine.calls.clear();
  Calculate();
  EXPECT_EQ(sLastWarning, "Inlet pressure too high");
  EXPECT_TRUE(engine.calls.empty()) << "a limit violation stops the conversion";
}

TEST_F(FluidsetCalculationTest, AMeterTakesTheSensorRangeAndAControllerTheOverlap) {
  engine.limits = {2, 30, 5, 25};
  Calculate();
  EXPECT_DOUBLE_EQ(calculation.values.dCapMin, 5);
  EXPECT_DOUBLE_EQ(calculation.values.dCapMax, 25);
  engine.data->oInstrData()->lIdentNr = 11;
  Calculate();
  EXPECT_DOUBLE_EQ(calculation.values.dCapMin, 2);
  EXPECT_DOUBLE_EQ(calculation.values.dCapMax, 30);
}

// The user's capacity stays where the new range holds it; one outside goes to the range's nearer
// end, and the user is told; without a range, what the box showed stays.
TEST_F(FluidsetCalculationTest, RestoringKeepsTheUsersCapacityWhereItFitsAndSaysWhereItWasSet) {
  struct Case {
    double dBefore;
    double dConverted;
    double dMin, dMax;
    double dKept;
    std::string sNotice;
  };
  calculation.values.sCapUnit = "ln/min";
  calculation.values.sFluid = "C2H6";
  const std::string sRange = " ln/min lies outside the range of C2H6 (10 - 100 ln/min); set to ";
  for (const Case& c : {Case{50, 20, 10, 100, 50, ""}, Case{100.0000001, 20, 10, 100, 100, ""},
                        Case{9.9999999, 20, 10, 100, 10, ""},
                        Case{150, 20, 10, 100, 100, "Full scale capacity 150" + sRange + "100 ln/min."},
                        Case{5, 20, 10, 100, 10, "Full scale capacity 5" + sRange + "10 ln/min."},
                        Case{0, 20, 10, 100, 20,
                             "Full scale capacity set to 20 ln/min, in the range of C2H6 (10 - 100 ln/min)."},
                        Case{150, 20, 100, 10, 150, ""}, Case{150, 20, 0, 0, 150, ""}}) {
    SCOPED_TRACE(c.dBefore);
    calculation.sCapacityNotice.clear();
    calculation.values.dCapMin = c.dMin;
    calculation.values.dCapMax = c.dMax;
    calculation.values.dCapacity = c.dConverted;
    engine.data->aoFluidSets(kCalculationScratch)->dCapacity = c.dConverted;
    calculation.RestoreCapacity(c.dBefore);
    EXPECT_EQ(calculation.values.dCapacity, c.dKept);
    EXPECT_EQ(engine.data->aoFluidSets(kCalculationScratch)->dCapacity, c.dKept);
    EXPECT_EQ(calculation.sCapacityNotice, c.sNotice);
  }
}

// A capacity the new range's end leaves outside goes to that end with the digits the box shows and OK
// writes, and is said however small the step: also where the old and the new capacity look alike
// with fewer digits (1.446 and 1.44576). Only a capacity that shows as the end to every digit kept
// stays unsaid, since what the box shows does not change.
TEST_F(FluidsetCalculationTest, EveryCapacityTheNewRangeMovesIsSaidWithTheDigitsItWasSetTo) {
  struct Case {
    double dBefore;
    double dKept;
    std::string sNotice;
  };
  calculation.values.sCapUnit = "ln/min";
  calculation.values.sFluid = "AiR";
  const CapacityRange range{0.0262937, 1.44576};
  const auto said = [](const char* sFrom, const char* sTo) {
    return "Full scale capacity " + std::string(sFrom) +
           " ln/min lies outside the range of AiR (2.62937E-2 - 1.44576 ln/min); set to " + sTo + " ln/min.";
  };
  for (const Case& c :
       {Case{1.5, 1.44576, said("1.5", "1.44576")}, Case{1.4464, 1.44576, said("1.4464", "1.44576")},
        Case{1.446, 1.44576, said("1.446", "1.44576")}, Case{1.44577, 1.44576, said("1.44577", "1.44576")},
        Case{1.445760001, 1.44576, ""}, Case{1.44576, 1.44576, ""}, Case{1.4457, 1.4457, ""},
        Case{0.026293, 0.0262937, said("2.6293E-2", "2.62937E-2")},
        Case{0.02629, 0.0262937, said("2.629E-2", "2.62937E-2")}}) {
    SCOPED_TRACE(c.dBefore);
    calculation.sCapacityNotice.clear();
    calculation.values.dCapMin = range.dCapMin;
    calculation.values.dCapMax = range.dCapMax;
    calculation.RestoreCapacity(c.dBefore);
    EXPECT_EQ(calculation.values.dCapacity, c.dKept);
    EXPECT_EQ(engine.data->aoFluidSets(kCalculationScratch)->dCapacity, c.dKept);
    EXPECT_EQ(calculation.sCapacityNotice, c.sNotice);
  }
}

// The range after a new unit is the one held before, converted as the capacity is (the instrument
// converts its own so), whatever range the engine gives in that unit, unless it gives none.
TEST_F(FluidsetCalculationTest, ANewUnitConvertsTheCapacityAndAnEmptyRangeIsAWarning) {
  engine.data->oInstrData()->lIdentNr = 11;
  const auto newUnit = [&](double dCapacity, double dHeldMin, double dHeldMax) {
    calculation.values.sPrevCapUnit = "ln/min";
    calculation.values.sCapUnit = "ln/h";
    calculation.values.dCapacity = dCapacity;
    calculation.values.dCapMin = dHeldMin;
    calculation.values.dCapMax = dHeldMax;
  };
  engine.dUnitFactor = 60;
  newUnit(20, 2, 30);
  engine.limits = {120, 1800, 0, 0};
  std::string sWarning;
  EXPECT_EQ(calculation.CalculateNewCapacities(sWarning, true), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_DOUBLE_EQ(calculation.values.dCapacity, 1200);
  EXPECT_EQ(calculation.sCapacityNotice, "Full scale capacity 20 ln/min converted to 1200 ln/h.");
  newUnit(40, 2, 30);
  calculation.values.sFluid = "N2";
  EXPECT_EQ(calculation.CalculateNewCapacities(sWarning, true), "");
  EXPECT_DOUBLE_EQ(calculation.values.dCapacity, 1800);
  EXPECT_EQ(
      calculation.sCapacityNotice,
      "Full scale capacity 2400 ln/h lies outside the range of N2 (120 - 1800 ln/h); set to 1800 ln/h.");
  // The engine's range reaching beyond the one held: the held one, converted, is the range.
  newUnit(40, 2, 29.5);
  engine.limits = {100, 2000, 0, 0};
  EXPECT_EQ(calculation.CalculateNewCapacities(sWarning, true), "");
  EXPECT_DOUBLE_EQ(calculation.values.dCapMax, 1770);
  EXPECT_DOUBLE_EQ(calculation.values.dCapacity, 1770);
  EXPECT_EQ(
      calculation.sCapacityNotice,
      "Full scale capacity 2400 ln/h lies outside the range of N2 (120 - 1770 ln/h); set to 1770 ln/h.");
  // The engine's range narrower than the one held: a capacity inside the held one stays.
  newUnit(2.1, 2, 30);
  engine.limits = {150, 1700, 0, 0};
  EXPECT_EQ(calculation.CalculateNewCapacities(sWarning, true), "");
  EXPECT_DOUBLE_EQ(calculation.values.dCapMin, 120);
  EXPECT_DOUBLE_EQ(calculation.values.dCapacity, 126);
  EXPECT_EQ(calculation.sCapacityNotice, "Full scale capacity 2.1 ln/min converted to 126 ln/h.");
  newUnit(40, 2, 30);
  engine.limits = {1800, 120, 0, 0};
  EXPECT_EQ(calculation.CalculateNewCapacities(sWarning, true), "");
  EXPECT_EQ(sWarning, "Capacities incorrectly converted.");
  EXPECT_DOUBLE_EQ(calculation.values.dCapacity, 2400) << "left unclamped";
}

TEST_F(FluidsetCalculationTest, AFailedDiagnosticReadActivatesTheActiveFluidsetAgain) {
  struct Case {
    const char* sWhat;
    ScriptedEngine::Answer read;
    ScriptedEngine::Answer activate;
    std::vector<std::string> calls;
    const char* sError;
    const char* sWarning;
    bool bGone = false;
  };
  for (const Case& c :
       {Case{"clean", {}, {}, {"ReadDiagnostic 2"}, "", ""},
        Case{
            "error, instrument given up", {"No answer", ""}, {}, {"ReadDiagnostic 2"}, "No answer", "", true},
        Case{"warning",
             {"", "Not switched"},
             {},
             {"ReadDiagnostic 2", "ActivateFluidset 1"},
             "",
             "Not switched"},
        Case{"error, activation refused",
             {"No answer", ""},
             {"Refused", ""},
             {"ReadDiagnostic 2", "ActivateFluidset 1"},
             "No answer\r\nRefused",
             ""}}) {
    engine.calls.clear();
    engine.answers["ReadDiagnostic"] = c.read;
    engine.answers["ActivateFluidset"] = c.activate;
    engine.bGone = c.bGone;
    const std::string sError = Calculate();
    std::vector<std::string> reads;
    for (const std::string& call : engine.calls)
      if (call.starts_with("ReadDiagnostic") || call.starts_with("Activate")) reads.push_back(call);
    EXPECT_EQ(reads, c.calls) << c.sWhat;
    EXPECT_EQ(sError, c.sError) << c.sWhat;
    EXPECT_EQ(sLastWarning, c.sWarning) << c.sWhat;
  }
  engine.answers.clear();
  engine.sDiagnostic = "Sensor drift";
  Calculate();
  EXPECT_EQ(sLastWarning, "Sensor drift");
}

TEST_F(FluidsetCalculationTest, OkWritesOnlyWhatChangedInTheOrderSpeedThenCapacity) {
  struct Case {
    const char* sWhat;
    double dKspeed;
    double dCapacity;
    const char* sCapUnit;
    std::map<std::string, ScriptedEngine::Answer> answers;
    std::vector<std::string> calls;
    const char* sError;
    bool bGone = false;
    double dHeldSpeed = 1;
  };
  for (const Case& c :
       {Case{"speed only", 2, 20, "ln/min", {}, {"WriteControllerSpeed 2"}, ""},
        Case{"nothing visible", 1.0000001, 20.0000001, "LN/MIN  ", {}, {}, ""},
        Case{"a held speed of 0 left as shown", 0, 20, "ln/min", {}, {}, "", false, 0},
        Case{"a held speed of 7 left as shown", 7, 20, "ln/min", {}, {}, "", false, 7},
        Case{"a held speed of 7 set to the scale's end",
             5,
             20,
             "ln/min",
             {},
             {"WriteControllerSpeed 2"},
             "",
             false,
             7},
        Case{"a held speed of 0 set to nominal",
             1,
             20,
             "ln/min",
             {},
             {"WriteControllerSpeed 2"},
             "",
             false,
             0},
        Case{"both", 2, 25, "ln/min", {}, {"WriteControllerSpeed 2", "WriteFluidsetBasic 2"}, ""},
        Case{"failed speed",
             2,
             25,
             "ln/min",
             {{"WriteControllerSpeed", {"Speed refused", ""}}},
             {"WriteControllerSpeed 2", "WriteFluidsetBasic 2"},
             "Speed refused"},
        Case{"both fail",
             2,
             25,
             "ln/min",
             {{"WriteControllerSpeed", {"Speed refused", ""}},
              {"WriteFluidsetBasic", {"Capacity refused", ""}}},
             {"WriteControllerSpeed 2", "WriteFluidsetBasic 2"},
             "Speed refused"},
        Case{"instrument given up at the speed write",
             2,
             25,
             "ln/min",
             {{"WriteControllerSpeed", {"No answer", "Instrument gone"}}},
             {"WriteControllerSpeed 2"},
             "No answer",
             true}}) {
    engine.calls.clear();
    engine.answers = c.answers;
    engine.bGone = c.bGone;
    auto target = engine.data->aoFluidSets(kCalculationSlot);
    target->dKspeed = c.dHeldSpeed;
    target->dCapacity = 20;
    target->sCapUnit = "ln/min";
    calculation.values.dKspeed = c.dKspeed;
    calculation.values.dCapacity = c.dCapacity;
    calculation.values.sCapUnit = c.sCapUnit;
    const auto result = calculation.WriteChanges(true);
    EXPECT_EQ(engine.calls, c.calls) << c.sWhat;
    EXPECT_EQ(result.sError, c.sError) << c.sWhat;
  }
  EXPECT_EQ(steps.statuses.front(), "Writing controller speed to instrument");
  EXPECT_EQ(std::count(steps.works.begin(), steps.works.end(), EditorWork::kPartialWrite),
            static_cast<std::ptrdiff_t>(steps.works.size()))
      << "partial writes run no progress bar";
}

TEST_F(FluidsetCalculationTest, ANewOrRecalculatedFluidsetIsWrittenWholeAndTheDemonstrationSendsNothing) {
  engine.data->aoFluidSets(kCalculationSlot)->lFluidSetProp = 0;
  calculation.values.dCapacity = 33;
  EXPECT_EQ(calculation.WriteChanges(true).sError, "");
  EXPECT_EQ(engine.calls, (std::vector<std::string>{"CopyFluidSetData 9 2", "WriteFluidset 2"}));
  EXPECT_EQ(steps.statuses.back(), "Writing fluidset to instrument");
  EXPECT_EQ(steps.works.back(), EditorWork::kWholeWrite);
  EXPECT_EQ(engine.data->aoFluidSets(kCalculationSlot)->dCapacity, 33);

  engine.calls.clear();
  engine.data->aoFluidSets(kCalculationSlot)->lFluidSetProp = 1;
  engine.data->oInstrData()->sSerialNr = "_DEMO";
  calculation.values.dCapacity = 44;
  calculation.values.dKspeed = 3;
  const auto demo = calculation.WriteChanges(true);
  Calculate();
  EXPECT_EQ(demo.sError, "");
  EXPECT_EQ(demo.sWarning, "");
  EXPECT_EQ(engine.data->aoFluidSets(kCalculationSlot)->dCapacity, 44);
  EXPECT_EQ(engine.data->aoFluidSets(kCalculationSlot)->dKspeed, 3);
  for (const std::string& call : engine.calls) {
    EXPECT_FALSE(call.starts_with("Write")) << call;
    EXPECT_FALSE(call.starts_with("ReadDiagnostic")) << call;
  }

  engine.calls.clear();
  EXPECT_EQ(calculation.WriteChanges(false).sError, "");
  EXPECT_TRUE(engine.calls.empty()) << "nothing without a valid calculation";
}

}  // namespace
}  // namespace Mervane
