// Whole fluidsets on the simulated instrument: every mode of reading and writing in its order,
// disabled and unconfigured fluidsets, faults in the middle, and all nine fluidsets written and
// read back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/fluid_set.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/mix_transfer.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"

namespace KVNMultiFluidWriteFB::testing {
namespace {

using instrument_sim::FaultKind;
using instrument_sim::TelegramKind;
using KVNDataClassic::FluidSet;
using Strings = std::vector<std::string>;
using W = CapabilityWord;

// What the simulator's probe finds (number 326 aside).
constexpr std::int32_t kEveryWord =
    W::kPolynomial | W::kCurveTable | W::kCurveUnitName | W::kPropertiesWord | W::kMeasuredRestriction |
    W::kTemperaturePotmeter | W::kSensorCalibrationTemperature | W::kParameter345 | W::kParameter352TakesNe;

// A fluidset of fluid number lFluidNr whose values are exact in single precision.
FluidSet Filled(std::int32_t lFluidNr) {
  FluidSet f;
  const double n = lFluidNr;
  f.lFluidNr = lFluidNr;
  f.lFluidSetProp = 1;
  f.sCapUnit = "ln/min";
  f.sLUTUnit = "ln/min";
  f.sFluid = "Fluid" + std::to_string(lFluidNr);
  f.sInfo = "SSSSSSSS";
  for (std::int32_t i = 0; i < 4; ++i) f.SetPolUs(i, 0.5 + i + n);
  std::string sWarning;
  for (int i = 0; i < 4; ++i) f.AddLUTElement(i + 0.5, 10.0 * i + n + 1.0, sWarning);
  f.SetCapUnitType("Volume Flow", 1.5 + n, 20.0, 1.0);
  f.SetCapUnitType("Normal Volume Flow", 1.25, 0.0, 1.0 + n);
  f.dFluidTemp = 20.5 + n;
  f.dPup = 3.5 + n;
  f.dPdown = 1.25;
  f.dHeatCap = 1000.5 + n;
  f.dThermCond = 0.03125;
  f.dVisco = 1.52587890625e-05;
  f.dNormMassFlow = 0.5;
  f.dKp = 2.5;
  f.dTi = 0.75;
  f.dKspeed = 1.5 + n;
  f.dTempPotM = -1.0;
  f.sCalCertNr = "CERT-" + std::to_string(lFluidNr);
  f.sCalDate = "20261213";
  f.lFormulaType = 3;
  f.dCapMin = 0.5;
  f.dCapMax = 150.0 + n;
  f.dCapacity0 = 0.25;
  f.dCapacity = 100.0 + n;
  f.lFluidNrPrimary = lFluidNr;
  f.lRangeMethod = 2;
  return f;
}

// The values a write and a read carry, as text for one comparison.
std::string Summary(const FluidSet& f) {
  std::string s =
      f.sCapUnit + "|" + f.sLUTUnit + "|" + f.sFluid + "|" + f.sCalCertNr + "|" + f.sCalDate + "|";
  for (double d : {f.dFluidTemp, f.dPup, f.dPdown, f.dHeatCap, f.dThermCond, f.dVisco, f.dNormMassFlow, f.dKp,
                   f.dTi, f.dKspeed, f.dCapMin, f.dCapMax, f.dCapacity0, f.dCapacity}) {
    s += std::to_string(d) + ",";
  }
  for (std::int32_t l : {f.lFluidSetProp, f.lFormulaType, f.lFluidNrPrimary, f.lRangeMethod})
    s += std::to_string(l) + ",";
  for (std::int32_t i = 0; i < 4; ++i) {
    double d = 0.0;
    f.GetPolUs(i, d);
    s += std::to_string(d) + ",";
  }
  for (std::int32_t i = 0; i < f.lLUTElementCount(); ++i) {
    double x = 0.0, y = 0.0;
    std::string w;
    f.GetLUTElement(i, x, y, w);
    s += "(" + std::to_string(x) + " " + std::to_string(y) + ")";
  }
  for (const char* sType : {"Volume Flow", "Normal Volume Flow"}) {
    double d = 0.0, t = 0.0, p = 0.0;
    std::string w;
    f.GetCapUnitType(sType, d, t, p, w);
    s += "[" + std::to_string(d) + " " + std::to_string(t) + " " + std::to_string(p) + w + "]";
  }
  return s + std::to_string(f.oMix()->lMixComponentCount());
}

// A blend the factory named: a fluidset named as it likes holding a mixture of `components`, each
// a fluid and its fraction.
void GiveBlend(FluidSet& f, const std::string& sName,
               const std::vector<std::pair<std::string, double>>& components) {
  f.sFluid = sName;
  KVNDataClassic::Mix& oMix = *f.oMix();
  oMix.Clear();
  oMix.lMixFractionType = 2;
  oMix.dMixVolumeTemperature = 20.0;
  oMix.dMixVolumePressure = 1.5;
  for (const auto& [sFluid, dFraction] : components) {
    const std::int32_t lIndex = oMix.AddMixComponent();
    const auto component = oMix.aoMixComponent(lIndex);
    component->lMixComponentIndex = lIndex;
    component->sMixComponentFluidName = sFluid;
    component->dMixComponentFraction = dFraction;
  }
}

class FluidsetTest : public FieldbusSimulatorTest {
 protected:
  void SetUp() override {
    FieldbusSimulatorTest::SetUp();
    SetValue("Initreset", std::int64_t{0});
    ClearTransfers();
  }
  bool Sent(const std::string& sStart) {
    const Strings transfers = Transfers();
    return std::any_of(transfers.begin(), transfers.end(),
                       [&](const std::string& s) { return s.starts_with(sStart); });
  }
  // Every word the instrument holds for fluidset iFluidset's mixture, as text: the fraction type, the
  // volume conditions, then each of the five rows' fraction and fluid name.
  Strings MixtureWords(int iFluidset) {
    Strings words{Cell(346, -1, iFluidset), Cell(347, -1, iFluidset), Cell(348, -1, iFluidset)};
    for (int iRow = 0; iRow < MixTransfer::kMaxComponents; ++iRow)
      words.push_back(Cell(350, iRow, iFluidset) + " " + Cell(351, iRow, iFluidset));
    return words;
  }
  // The transfers from the last read of "Initreset" on: the writer's own sequence.
  Strings OuterSequence() {
    const Strings transfers = Transfers();
    const auto last = std::find(transfers.rbegin(), transfers.rend(), "read Initreset");
    return Strings(last.base() - 1, transfers.end());
  }
};

TEST_F(FluidsetTest, EachOfTheNineFluidsetsIsWrittenAndReadBackUnchanged) {
  for (std::int32_t lFluidNr = 0; lFluidNr < 9; ++lFluidNr) {
    FluidSet written = Filled(lFluidNr);
    EXPECT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning), "") << lFluidNr;
    EXPECT_EQ(sWarning, "") << lFluidNr;
    EXPECT_EQ(Value("Initreset"), "0");
  }
  for (std::int32_t lFluidNr = 0; lFluidNr < 9; ++lFluidNr) {
    FluidSet read;
    read.lFluidNr = lFluidNr;
    EXPECT_EQ(application->ReadFluidset(Conversation(), kEveryWord, &read, sWarning), "") << lFluidNr;
    EXPECT_EQ(sWarning, "") << lFluidNr;
    EXPECT_EQ(Summary(read), Summary(Filled(lFluidNr))) << lFluidNr;
    // Letters of what was read; the density and the actual density are no fluidset parameter.
    EXPECT_EQ(read.sInfo, "QSSSQSSS");
    EXPECT_EQ(Value("Initreset"), "0");
  }
}

// A fluidset's mixture goes to the instrument whatever its fluid is called: all nine fluidsets read
// and written back, two of them blends the factory named, leave every mixture word as it was.
TEST_F(FluidsetTest, FluidsetsWrittenBackAsReadKeepTheirMixturesWhateverTheirNames) {
  for (std::int32_t lFluidNr = 0; lFluidNr < 9; ++lFluidNr) {
    FluidSet written = Filled(lFluidNr);
    ASSERT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning), "") << lFluidNr;
  }
  // As the factory left them in the instrument: mole fractions at 20 °C and 1.5 bar (a).
  const struct {
    int iFluidset;
    const char* sName;
    std::vector<std::pair<std::string, double>> components;
  } blends[] = {{1, "NATGAS", {{"CH4", 0.85}, {"C2H6", 0.07}, {"C3H8", 0.03}, {"N2", 0.03}, {"CO2", 0.02}}},
                {4, "ARCO2 18", {{"Ar", 0.82}, {"CO2", 0.18}}}};
  for (const auto& blend : blends) {
    SetCell("FluidName", -1, std::string(blend.sName), blend.iFluidset);
    SetCell(346, -1, std::int64_t{2}, blend.iFluidset);
    SetCell(347, -1, 20.0, blend.iFluidset);
    SetCell(348, -1, 1.5, blend.iFluidset);
    for (std::size_t i = 0; i < blend.components.size(); ++i) {
      const int iRow = static_cast<int>(i);
      SetCell(350, iRow, blend.components[i].second, blend.iFluidset);
      SetCell(351, iRow, blend.components[i].first, blend.iFluidset);
    }
  }
  std::vector<Strings> held;
  for (int iFluidset = 0; iFluidset < 9; ++iFluidset) held.push_back(MixtureWords(iFluidset));

  using Write =
      std::string (Application::*)(KVNBusComTalnetDLL::IConversation*, std::int32_t, FluidSet*, std::string&);
  const std::pair<const char*, Write> writes[] = {{"WriteFluidset", &Application::WriteFluidset},
                                                  {"WriteFluidsetAsRead", &Application::WriteFluidsetAsRead}};
  for (const auto& [sMember, write] : writes) {
    for (std::int32_t lFluidNr = 0; lFluidNr < 9; ++lFluidNr) {
      FluidSet read;
      read.lFluidNr = lFluidNr;
      ASSERT_EQ(application->ReadFluidset(Conversation(), kEveryWord, &read, sWarning), "") << lFluidNr;
      EXPECT_EQ(((*application).*write)(Conversation(), kEveryWord, &read, sWarning), "")
          << sMember << " " << lFluidNr;
      EXPECT_EQ(sWarning, "") << sMember << " " << lFluidNr;
    }
    for (int iFluidset = 0; iFluidset < 9; ++iFluidset)
      EXPECT_EQ(MixtureWords(iFluidset), held[static_cast<std::size_t>(iFluidset)])
          << sMember << " " << iFluidset;
  }
}

// A named blend of five components is written whole; a sixth is refused as for any mixture.
TEST_F(FluidsetTest, ANamedBlendIsWrittenWithItsComponentsAndASixthIsRefused) {
  const std::vector<std::pair<std::string, double>> five{
      {"N2", 0.5}, {"O2", 0.25}, {"Ar", 0.125}, {"CO2", 0.0625}, {"Ne", 0.0625}};
  FluidSet written = Filled(3);
  GiveBlend(written, "BLEND5", five);
  ASSERT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning), "");
  FluidSet read;
  read.lFluidNr = 3;
  ASSERT_EQ(application->ReadFluidset(Conversation(), kEveryWord, &read, sWarning), "");
  EXPECT_EQ(read.sFluid, "BLEND5");
  std::vector<std::pair<std::string, double>> readComponents;
  for (std::int32_t i = 0; i < read.oMix()->lMixComponentCount(); ++i) {
    const auto component = read.oMix()->aoMixComponent(i);
    readComponents.emplace_back(component->sMixComponentFluidName, component->dMixComponentFraction);
  }
  EXPECT_EQ(readComponents, five);

  auto six = five;
  six.emplace_back("He", 0.01);
  GiveBlend(written, "BLEND6", six);
  EXPECT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning),
            "Mix index 5 is not accepted by firmware. Too many mix components specified.");
}

TEST_F(FluidsetTest, AWholeWriteHoldsTheInstrumentSafeInItsOrder) {
  FluidSet written = Filled(0);
  ASSERT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning), "");
  EXPECT_EQ(OuterSequence(), (Strings{"read Initreset",
                                      "write Initreset 64",
                                      "write CapUnitName ln/min ",
                                      "write Polycnst A 0.5",
                                      "write Polycnst B 1.5",
                                      "write Polycnst C 2.5",
                                      "write Polycnst D 3.5",
                                      "write FluidName Fluid0",
                                      "read 346",
                                      "write 346 0",
                                      "write 347 0",
                                      "write 348 0",
                                      "write 349 0",
                                      "read 349",
                                      "write 350 0",
                                      "write 351  ",
                                      "write 349 1",
                                      "read 349",
                                      "write 350 0",
                                      "write 351  ",
                                      "write 349 2",
                                      "read 349",
                                      "write 350 0",
                                      "write 351  ",
                                      "write 349 3",
                                      "read 349",
                                      "write 350 0",
                                      "write 351  ",
                                      "write 349 4",
                                      "read 349",
                                      "write 350 0",
                                      "write 351  ",
                                      "write FluidTemperature 20.5",
                                      "write Pupstream 3.5",
                                      "write Pdownstream 1.25",
                                      "write 344 1",
                                      "read 344",
                                      "write 345 0",
                                      "write HeatCap 1000.5",
                                      "write 344 2",
                                      "read 344",
                                      "write 345 0",
                                      "write ThermCond 0.03125",
                                      "write 344 3",
                                      "read 344",
                                      "write 345 0",
                                      "write Viscosity 1.525879e-05",
                                      "write NormalizedMassFlow 0.5",
                                      "write 342 0",
                                      "write 343 2",
                                      "write PIDKp 2.5",
                                      "write PIDTi 0.75",
                                      "write Kspeed 1.5",
                                      "write Initreset 73",
                                      "write CalCertNr CERT-0",
                                      "write CalDate 20261213",
                                      "write FluidSetProperties 1",
                                      "write FormulaType 3",
                                      "write Initreset 82",
                                      "write Initreset 64",
                                      "write CapacityMinimum 0.5",
                                      "write CapacityMaximum 150",
                                      "write Capacity0 0.25",
                                      "write Capacity 100",
                                      "write Initreset 0"}));
}

TEST_F(FluidsetTest, EachWriteModeWritesItsParameters) {
  const Strings probes{"write LookX",       "write CapUnitTypeTemperature",
                       "write CapUnitName", "write Polycnst A",
                       "write FluidName",   "write HeatCap",
                       "write 343",         "write Kspeed",
                       "write CalCertNr",   "write FluidSetProperties",
                       "write Capacity "};
  struct Case {
    const char* sMember;
    Strings sent;
  };
  const Case cases[] = {
      {"WriteFluidset", probes},
      {"WriteFluidsetBasic", {"write CapUnitName", "write Capacity "}},
      {"WriteCalCertNr", {"write CalCertNr"}},
      {"WriteLUT", {"write LookX"}},
      {"ClearFluidset", {"write FluidSetProperties"}},
  };
  for (const Case& c : cases) {
    ClearTransfers();
    FluidSet written = Filled(2);
    const std::string sMember = c.sMember;
    std::string sResult;
    if (sMember == "WriteFluidset")
      sResult = application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning);
    if (sMember == "WriteFluidsetBasic")
      sResult = application->WriteFluidsetBasic(Conversation(), kEveryWord, &written, sWarning);
    if (sMember == "WriteCalCertNr")
      sResult = application->WriteCalCertNr(Conversation(), kEveryWord, &written, sWarning);
    if (sMember == "WriteLUT")
      sResult = application->WriteLUT(Conversation(), kEveryWord, &written, sWarning);
    if (sMember == "ClearFluidset")
      sResult = application->ClearFluidset(Conversation(), kEveryWord, &written, sWarning);
    EXPECT_EQ(sResult, "") << sMember;
    Strings sent;
    for (const std::string& probe : probes) {
      if (Sent(probe)) sent.push_back(probe);
    }
    EXPECT_EQ(sent, c.sent) << sMember;
    EXPECT_EQ(Transfers().back(), "write Initreset 0") << sMember;
  }
  EXPECT_EQ(Cell("FluidSetProperties", -1, 2), "0") << "cleared";
}

TEST_F(FluidsetTest, EachReadModeReadsItsParametersInOrder) {
  FluidSet written = Filled(1);
  ASSERT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning), "");
  const Strings probes{"read FluidSetProperties",
                       "read KVNModel",
                       "read LookX",
                       "read CapUnitTypeName",
                       "read Polycnst A",
                       "read Capacity0",
                       "read 346",
                       "read CapacityMinimum",
                       "read HeatCap",
                       "read TemperaturePotmeter",
                       "read 342",
                       "read 343"};
  struct Case {
    const char* sMember;
    Strings read;
  };
  const Case cases[] = {
      {"ReadFluidset", probes},
      {"ReadFluidsetBasic",
       {"read FluidSetProperties", "read Polycnst A", "read Capacity0", "read 346", "read CapacityMinimum"}},
      {"ReadFluidsetCapUnitTypes",
       {"read CapUnitTypeName", "read Polycnst A", "read Capacity0", "read CapacityMinimum", "read HeatCap"}},
      {"ReadFluidsetWithoutLUT",
       {"read FluidSetProperties", "read CapUnitTypeName", "read Polycnst A", "read Capacity0", "read 346",
        "read CapacityMinimum", "read HeatCap", "read TemperaturePotmeter", "read 342", "read 343"}},
  };
  for (const Case& c : cases) {
    ClearTransfers();
    FluidSet read;
    read.lFluidNr = 1;
    const std::string sMember = c.sMember;
    std::string sResult;
    if (sMember == "ReadFluidset")
      sResult = application->ReadFluidset(Conversation(), kEveryWord, &read, sWarning);
    if (sMember == "ReadFluidsetBasic")
      sResult = application->ReadFluidsetBasic(Conversation(), kEveryWord, &read, sWarning);
    if (sMember == "ReadFluidsetCapUnitTypes")
      sResult = application->ReadFluidsetCapUnitTypes(Conversation(), kEveryWord, &read, sWarning);
    if (sMember == "ReadFluidsetWithoutLUT")
      sResult = application->ReadFluidsetWithoutLUT(Conversation(), kEveryWord, &read, sWarning);
    EXPECT_EQ(sResult, "") << sMember;
    EXPECT_EQ(sWarning, "") << sMember;
    // The probes in the order of their first appearance.
    const Strings transfers = Transfers();
    std::vector<std::pair<std::ptrdiff_t, std::string>> found;
    for (const std::string& probe : probes) {
      const auto at = std::find(transfers.begin(), transfers.end(), probe);
      if (at != transfers.end()) found.emplace_back(at - transfers.begin(), probe);
    }
    std::sort(found.begin(), found.end());
    Strings order;
    for (const auto& entry : found) order.push_back(entry.second);
    EXPECT_EQ(order, c.read) << sMember;
    EXPECT_EQ(Value("Initreset"), "0");
  }
}

TEST_F(FluidsetTest, DisabledFluidsetsAreNeitherWrittenNorRead) {
  FluidSet written = Filled(8);
  written.lFluidSetProp = 2;
  EXPECT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning), "");
  EXPECT_EQ(sWarning, "Fluidset 9 is disabled and will not be written to instrument.");
  EXPECT_EQ(Transfers(), Strings{});

  SetCell("FluidSetProperties", -1, std::int64_t{0}, 3);
  FluidSet read;
  read.lFluidNr = 3;
  read.dCapacity = 7.0;
  EXPECT_EQ(application->ReadFluidset(Conversation(), kEveryWord, &read, sWarning), "");
  EXPECT_EQ(sWarning, "Fluidset 4 is disabled and will not be read from instrument.");
  EXPECT_EQ(read.dCapacity, 7.0);
  EXPECT_EQ(Transfers().back(), "read FluidSetProperties");
}

TEST_F(FluidsetTest, ADisabledFluidsetIsReadWholeWhenAskedWhateverItsState) {
  SetCell("FluidSetProperties", -1, std::int64_t{0}, 3);
  SetCell("Capacity", -1, 33.0, 3);
  SetCell("FluidName", -1, std::string("He"), 3);
  FluidSet read;
  read.lFluidNr = 3;
  EXPECT_EQ(application->ReadFluidsetWhateverState(Conversation(), kEveryWord, &read, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(read.lFluidSetProp, 0);
  EXPECT_EQ(read.dCapacity, 33.0);
  EXPECT_EQ(read.sFluid, "He");
}

// Written back as read: a disabled fluidset that the instrument converts itself goes in whole, curve,
// gains and capacity limits included, with its properties word and its flagged formula type as they are.
TEST_F(FluidsetTest, AFluidsetWrittenAsReadGoesInWholeWhateverItsStateAndFlag) {
  FluidSet written = Filled(3);
  written.lFluidSetProp = 2;
  written.lFormulaType = 3 | 0x8000;
  EXPECT_EQ(application->WriteFluidsetAsRead(Conversation(), kEveryWord, &written, sWarning), "");
  EXPECT_EQ(sWarning, "");
  FluidSet read;
  read.lFluidNr = 3;
  EXPECT_EQ(application->ReadFluidsetWhateverState(Conversation(), kEveryWord, &read, sWarning), "");
  EXPECT_EQ(Summary(read), Summary(written));
}

TEST_F(FluidsetTest, AFactorySlotOfAirWithTheIdentityPolynomialCountsAsUnconfigured) {
  // Without the curve unit the properties word is not read.
  constexpr std::int32_t kOlder = W::kPolynomial | W::kCurveTable | W::kPropertiesWord;
  for (const auto& [dCapacity, lExpected] : {std::pair{1.0, 0}, std::pair{2.0, 1}}) {
    SetCell("FluidName", -1, std::string("air  "), 5);
    SetCell("Capacity", -1, dCapacity, 5);
    const double adPolynomial[] = {0.0, 1.0, 0.0, 0.0};
    const char* asNames[] = {"Polycnst A", "Polycnst B", "Polycnst C", "Polycnst D"};
    for (int i = 0; i < 4; ++i) SetCell(asNames[i], -1, adPolynomial[i], 5);
    FluidSet read;
    read.lFluidNr = 5;
    EXPECT_EQ(application->ReadFluidsetBasic(Conversation(), kOlder, &read, sWarning), "");
    EXPECT_EQ(read.sFluid, "air");
    EXPECT_EQ(read.lFluidSetProp, lExpected) << dCapacity;
  }
}

TEST_F(FluidsetTest, AGroupThatCannotBeReadWholeIsTheReadsError) {
  FluidSet written = Filled(0);
  ASSERT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning), "");
  InjectFault(
      {.kind = FaultKind::kNoAnswer, .iTimes = 0, .lParameter = 21, .telegramKind = TelegramKind::kRequest});
  FluidSet read;
  read.dCapacity0 = 9.0;
  EXPECT_NE(application->ReadFluidset(Conversation(), kEveryWord, &read, sWarning), "");
  EXPECT_EQ(read.dCapacity0, 9.0) << "nothing of the group is stored";
  EXPECT_EQ(read.sFluid, "");
  EXPECT_EQ(Value("Initreset"), "0");
}

TEST_F(FluidsetTest, AFailedWriteInTheMiddleEndsAtTheWordFound) {
  SetValue("Initreset", std::int64_t{5});
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = 254,
               .bytStatus = 6,
               .telegramKind = TelegramKind::kSend});
  FluidSet written = Filled(4);
  EXPECT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning),
            "Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 114 Parm: 30)");
  const Strings sequence = OuterSequence();
  const Strings tail(sequence.end() - 3, sequence.end());
  EXPECT_EQ(tail, (Strings{"write Kspeed 5.5", "write Initreset 82", "write Initreset 5"}));
  EXPECT_FALSE(Sent("write Capacity "));
  EXPECT_EQ(Value("Initreset"), "5");
}

TEST_F(FluidsetTest, RefusedControllerGainsAreWarnings) {
  InjectFault({.kind = FaultKind::kErrorStatus,
               .iTimes = 0,
               .lParameter = 167,
               .bytStatus = 6,
               .telegramKind = TelegramKind::kSend});
  FluidSet written = Filled(0);
  EXPECT_EQ(application->WriteFluidset(Conversation(), kEveryWord, &written, sWarning), "");
  EXPECT_EQ(
      sWarning,
      "PIDKp could not be written: Err: 0  MsgStatus: 6 (invalid value)\r\n(Node: 3 Proc: 114 Parm: 21)");
  EXPECT_TRUE(Sent("write Capacity "));
}

TEST_F(FluidsetTest, TheCurveCutToTheTableKeepsItsWarning) {
  SetPresent(14, false);
  SetPresent(242, false);
  SetRowCount(226, 15);
  FluidSet written = Filled(0);
  std::string w;
  for (int i = 4; i < 21; ++i) written.AddLUTElement(i + 0.5, 10.0 * i + 1.0, w);
  EXPECT_EQ(application->WriteFluidset(Conversation(), W::kCurveTable, &written, sWarning), "");
  EXPECT_EQ(sWarning, "Number of elements in LUT is larger than maximum. Writing first 15 elements.");
  EXPECT_TRUE(Sent("write Capacity "));
  SetPresent(14, true);
  SetPresent(242, true);
  SetRowCount(226, 21);
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB::testing
