// Fluidset files through the engine of the file variant with the fluidset file component: the
// instrument's data saved and a fluidset loaded into the scratch slot only from a file of the same
// instrument in the same calibration state, and the warnings of the files that are not taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "config/application.h"
#include "tests/config/config_classes.h"
#include "tests/config/multifluidfile/fluidset_data.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNFluidConfigDLL {
namespace {

using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;

// The serial number and the certificate of slot 8 identify the instrument and its calibration
// state; the tests change one or both after saving to make a file that no longer fits.
constexpr const char* kFileSerialNr = "M1234567A";
constexpr const char* kSourceCertificate = "C-2025-0815";
// A load stamps this string on the scratch slot without its outer blanks, in place of the
// certificate number from the file.
constexpr const char* kCalCertString = "  YQ-4711 ";
constexpr std::int32_t kFileScratch = Data::kFluidsetIndexTmp;

// The number in brackets is that of the instrument the engine holds, since a file that cannot be
// read tells none.
std::string ReadErrorWarning(const std::string& sSerialNr) {
  return "An error occured while reading the file. Most likely the fluidset in the file does not match this "
         "instrument (" +
         sSerialNr + ").";
}
std::string MismatchWarning(const std::string& sSerialNr) {
  return "The fluidset in the file does not match this instrument (" + sSerialNr + ").";
}
// Expected whenever the certificate of slot 8 differs, also when the serial number differs as
// well.
std::string ServicedWarning(const std::string& sSerialNr) {
  return MismatchWarning(sSerialNr) +
         " If the instrument has been serviced, please obtain a new fluidset file.";
}

class FluidsetFilesTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  // The base is set up first because the path comes from its temporary directory. Variant 2 is the
  // one with the file component.
  void SetUp() override {
    ConnectionTestEnvironment::SetUp();
    sPath = temp_.Path("instrument.json");
    engine = Engine(2);
  }

  // Builds an engine whose data look as if an instrument had been read. The variant and the
  // certificate string are set before ClassInitialize, so that it runs with both in place. A
  // failed initialization is only an EXPECT, as ASSERT macros cannot be used in a function that
  // returns a value.
  std::shared_ptr<Application> Engine(std::int32_t lApp) {
    auto made = automation::CreateObject<Application>(Application::kName);
    made->lApp(lApp);
    made->sCalCertString(kCalCertString);
    EXPECT_EQ(made->ClassInitialize(oDebug), "");
    // The instrument's data as read: every slot filled, its identity and calibration state set.
    auto filled = KVNMultiFluidFile::testing::FilledData();
    Data& data = *made->oData();
    *data.oInstrData() = *filled->oInstrData();
    // The contents are assigned slot by slot, the scratch slot included, so the engine keeps its
    // own objects when the filled data go out of scope.
    for (std::int32_t slot = 0; slot <= kFileScratch; ++slot)
      *data.aoFluidSets(slot) = *filled->aoFluidSets(slot);
    data.oInstrData()->sSerialNr = kFileSerialNr;
    data.aoFluidSets(8)->sCalCertNr = kSourceCertificate;
    // A phase other than 0 in the slot that is loaded from shows that the load does not take it
    // from the file.
    data.aoFluidSets(0)->lFluidPhase = 2;
    // The marker by which the tests see that a refused or failed load left the scratch slot alone.
    data.aoFluidSets(kFileScratch)->sFluid = "untouched";
    return made;
  }

  // The reference belongs to the engine held at the moment; after a test assigns a new engine, the
  // slot must be fetched again.
  FluidSet& Slot(std::int32_t slot) const { return *engine->oData()->aoFluidSets(slot); }

  std::string sPath;
  std::shared_ptr<Application> engine;
  std::string sWarning;
};

// The members a load takes, each from slot 0 of the file; the rest keep what clearing the scratch
// slot left of it.
void ExpectLoadedFrom(const FluidSet& file, FluidSet cleared, const FluidSet& loaded) {
  // The argument is a copy, so clearing it leaves the caller's slot as it was and yields the
  // values expected of members that are not taken.
  cleared.Clear();
  // Walking the property table compares members that nobody listed here too: one missing from
  // kTaken, such as lFluidPhase, is expected to have its cleared value.
  for (const auto& property : FluidSet::Properties().Properties()) {
    static const std::set<std::string_view> kTaken = {"sCalCertNr",
                                                      "sCalDate",
                                                      "sCapUnit",
                                                      "sLUTUnit",
                                                      "sFluid",
                                                      "sMixInfo",
                                                      "sInfo",
                                                      "dPup",
                                                      "dPdown",
                                                      "dKp",
                                                      "dKspeed",
                                                      "dNormMassFlow",
                                                      "dCapacity",
                                                      "dCapacity0",
                                                      "dCapMin",
                                                      "dCapMax",
                                                      "dFluidTemp",
                                                      "dHeatCap",
                                                      "dVisco",
                                                      "dThermCond",
                                                      "dSpecifiedFactor",
                                                      "lFluidSetProp",
                                                      "lFormulaType",
                                                      "lCalibrationMethod",
                                                      "lRangeMethod",
                                                      "bUseZeroPoint",
                                                      "dTempPotM",
                                                      "dRatedAccuracyRd",
                                                      "dRatedAccuracyFS",
                                                      "dConversionUncertainty",
                                                      "dCustPressure",
                                                      "sCustPressureUnit",
                                                      "dCustTemperature",
                                                      "sCustTemperatureUnit",
                                                      "dFlowUnitPressure",
                                                      "sFlowUnitPressureUnit",
                                                      "dFlowUnitTemperature",
                                                      "sFlowUnitTemperatureUnit",
                                                      "dPressureInletLo",
                                                      "dPressureInletHi",
                                                      "dPressureOutletLo",
                                                      "dPressureOutletHi",
                                                      "dTemperatureLo",
                                                      "dTemperatureHi"};
    // The load sets these two itself, to the scratch index and the engine's certificate string, so
    // neither the file nor the cleared slot tells their value; the calling test checks them.
    if (property.name == "lFluidNr" || property.name == "sCalCertNr") continue;
    const FluidSet& expected = kTaken.contains(property.name) ? file : cleared;
    // The table holds member pointers of several types in a variant, and the visit compares each
    // in its own type.
    std::visit([&](auto member) { EXPECT_EQ(loaded.*member, expected.*member) << property.name; },
               property.member);
  }
  KVNMultiFluidFile::testing::ExpectSameCurve(file, loaded, "scratch slot");
  // The text sMixInfo is taken from the file, but no mix components come with it.
  EXPECT_EQ(loaded.oMix()->lMixComponentCount(), 0);
}

TEST_F(FluidsetFilesTest, AFileOfTheInstrumentLoadsItsFirstFluidsetIntoTheScratchSlot) {
  // Both slots are copied before the read, because the load overwrites the scratch slot and the
  // comparison needs its former state.
  const FluidSet saved = Slot(0);
  const FluidSet formerScratch = Slot(kFileScratch);
  ASSERT_EQ(engine->WriteFile(sPath, "Key", sWarning), "");
  // The key is written as "Key" and given as "kEY": its letter case must not matter.
  ASSERT_EQ(engine->ReadFile(sPath, "kEY", sWarning), "");
  EXPECT_EQ(sWarning, "");
  const FluidSet& loaded = Slot(kFileScratch);
  EXPECT_EQ(loaded.lFluidNr, kFileScratch);
  EXPECT_EQ(loaded.sCalCertNr, "YQ-4711");
  EXPECT_EQ(loaded.lFluidPhase, 0) << "the phase follows the instrument, not the file";
  ExpectLoadedFrom(saved, formerScratch, loaded);
}

TEST_F(FluidsetFilesTest, OnlyAFileOfTheSameInstrumentInTheSameCalibrationStateIsLoaded) {
  struct Case {
    const char* sWhat;
    // Runs between saving and reading, so the file keeps the old state while the engine's data
    // move on.
    std::function<void(Data&)> changeAfterSaving;
    std::string sWarning;
  };
  // The last two rows load without a warning: serial and certificate numbers are compared without
  // regard to letter case and outer blanks.
  const Case cases[] = {
      {"another instrument", [](Data& d) { d.oInstrData()->sSerialNr = "M7654321B"; },
       MismatchWarning("M7654321B")},
      {"serviced since", [](Data& d) { d.aoFluidSets(8)->sCalCertNr = "C-2026-0101"; },
       ServicedWarning(kFileSerialNr)},
      {"another instrument, serviced",
       [](Data& d) {
         // The warning quotes the serial number as the data hold it, blanks included, although the
         // comparison ignores them.
         d.oInstrData()->sSerialNr = " other ";
         d.aoFluidSets(8)->sCalCertNr = "";
       },
       ServicedWarning(" other ")},
      {"the serial number in other letters with blanks",
       [](Data& d) { d.oInstrData()->sSerialNr = "  m1234567a "; }, ""},
      {"the certificate number in other letters with blanks",
       [](Data& d) { d.aoFluidSets(8)->sCalCertNr = " c-2025-0815  "; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // A new engine undoes the former row's change and restores the marker in the scratch slot.
    engine = Engine(2);
    ASSERT_EQ(engine->WriteFile(sPath, "Key", sWarning), "");
    c.changeAfterSaving(*engine->oData());
    sWarning.clear();
    // A file that does not match is no error: the returned text is empty and the warning alone
    // tells of the refusal.
    EXPECT_EQ(engine->ReadFile(sPath, "Key", sWarning), "");
    EXPECT_EQ(sWarning, c.sWarning);
    EXPECT_EQ(Slot(kFileScratch).sFluid, c.sWarning.empty() ? Slot(0).sFluid : "untouched");
  }
}

// The copy reports the empty unit-type list as the data model's copies do, after the table.
TEST_F(FluidsetFilesTest, AFluidsetWithoutCurveIsLoadedWithEmptyListsAndTheUnitTypesWarning) {
  // Slot 0 is the one a load takes, so the file is saved with neither curve points nor unit types
  // there.
  Slot(0).ClearLUTElements();
  Slot(0).ClearCapUnitTypes();
  ASSERT_EQ(engine->WriteFile(sPath, "Key", sWarning), "");
  ASSERT_EQ(engine->ReadFile(sPath, "Key", sWarning), "");
  // The warning does not stop the load, as the fluid name below shows.
  EXPECT_EQ(sWarning, "No capacity unit types present.");
  EXPECT_EQ(Slot(kFileScratch).sFluid, Slot(0).sFluid);
  EXPECT_EQ(Slot(kFileScratch).lLUTElementCount(), 0);
  // A slot without unit types gives a list of one empty string, not an empty list.
  EXPECT_EQ(Slot(kFileScratch).GetListCapUnitType(), std::vector<std::string>{""});
}

TEST_F(FluidsetFilesTest, AFileThatCannotBeReadIsTheErrorWithTheReadWarningAndNothingIsLoaded) {
  struct Case {
    const char* sWhat;
    std::function<void()> spoil;
    const char* sKey;
  };
  // The first row leaves the file whole and fails by the key alone; the others cut the file to
  // half its size or remove it.
  const Case cases[] = {
      {"another key", [] {}, "Other"},
      {"a truncated file",
       [&] {
         const auto size = std::filesystem::file_size(sPath);
         std::filesystem::resize_file(sPath, size / 2);
       },
       "Key"},
      {"no file", [&] { std::filesystem::remove(sPath); }, "Key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    // Saving again in each row replaces the file the row before cut or removed. One engine serves
    // all rows, since none of them may change the scratch slot.
    ASSERT_EQ(engine->WriteFile(sPath, "Key", sWarning), "");
    c.spoil();
    sWarning.clear();
    const std::string sText = engine->ReadFile(sPath, c.sKey, sWarning);
    // Unlike a mismatch, a failed read returns an error text, and it has to name the file.
    EXPECT_NE(sText.find(sPath), std::string::npos) << sText;
    EXPECT_EQ(sWarning, ReadErrorWarning(kFileSerialNr));
    EXPECT_EQ(Slot(kFileScratch).sFluid, "untouched");
  }
}

TEST_F(FluidsetFilesTest, OutsideTheFileVariantThereIsNoFileComponent) {
  engine = Engine(3);
  // The expected text is taken from the standard description of the error, so the test does not
  // repeat its wording.
  const std::string sMissing = automation::StandardDescription(automation::error::kObjectNotSet);
  std::string sText = engine->WriteFile(sPath, "Key", sWarning);
  EXPECT_NE(sText.find(sMissing), std::string::npos) << sText;
  // The failed write must not leave an empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(sPath));
  sText = engine->ReadFile(sPath, "Key", sWarning);
  EXPECT_NE(sText.find(sMissing), std::string::npos) << sText;
  // Without the component the read gives the same warning as an unreadable file; only the returned
  // text tells the two apart.
  EXPECT_EQ(sWarning, ReadErrorWarning(kFileSerialNr));
  EXPECT_EQ(Slot(kFileScratch).sFluid, "untouched");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
