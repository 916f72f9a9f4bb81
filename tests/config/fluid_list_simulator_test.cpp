// The fluids offered for the simulated instrument: the list its properties word and the customer
// word choose, the look-up of names on it, and the lists the caller gets back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "config/application.h"
#include "tests/config/config_classes.h"
#include "tests/config/config_test_environment.h"
#include "tests/fieldbus_io/fieldbus_simulator.h"

namespace KVNFluidConfigDLL {
namespace {

using Strings = std::vector<std::string>;

// Parameter 345 marks an instrument that converts fluidsets itself; one whose parameter 352
// takes a text as well takes the large list.
constexpr std::int32_t kConvertsNr = 345;
// The connect probes this parameter by writing a short text and then a blank, so an instrument
// that keeps its old value here does not count as taking a text.
constexpr std::int32_t kTextNr = 352;

// Each test gets a simulated instrument that can be turned into one of three kinds, and real
// engines connected to it; only the conversion service and the unit catalogue are doubles.
class FluidListTest : public KVNMultiFluidWriteFB::testing::FieldbusSimulatorTest {
 protected:
  void SetUp() override {
    FieldbusSimulatorTest::SetUp();
    SetValue("InitReset", std::int64_t{64});
    SetValue(kTextNr, std::string("ab"));
  }

  enum class Instrument { kPlain, kConverts, kConvertsAndTakesText };

  // An engine of the conversion variant for the customer word, connected to the instrument.
  std::shared_ptr<Application> Connected(Instrument instrument, const std::string& sCustomer) {
    // Set for every kind, present or absent, because one test connects several kinds in turn to
    // the same simulator.
    SetPresent(kConvertsNr, instrument != Instrument::kPlain);
    if (instrument == Instrument::kConverts) {
      // The write is ignored, so the instrument goes on holding the "ab" from SetUp instead of the
      // probe's text.
      InjectFault({.kind = instrument_sim::FaultKind::kIgnoredWrite, .lParameter = kTextNr});
    }
    // Saved before the engine exists, so the word is in place whichever step of the start or the
    // connect reads it.
    Debug()->oSetting()->SaveLocalSetting("Program Settings", "Customer", sCustomer);
    auto engine = automation::CreateObject<Application>(Application::kName);
    engine->lApp(1);
    EXPECT_EQ(engine->ClassInitialize(Debug()), "");
    EXPECT_EQ(engine->DetermineInstrumentProperties(Conversation(), sWarning), "");
    EXPECT_EQ(sWarning, "");
    return engine;
  }

  // Both doubles outlive the engines, which are locals of the helper and the tests.
  testing::ConversionDoubles conversion_;
  automation::ScopedRegistration units_ =
      testing::Replaced<KVNUnit3::Application, testing::UnitCatalogueDouble>("KVNUnit3.Application");
};

TEST_F(FluidListTest, TheInstrumentAndTheCustomerWordChooseTheList) {
  struct Case {
    const char* sWhat;
    Instrument instrument;
    const char* sCustomer;
    std::size_t uLength;
    const char* sLast;
    Strings asOnList;
    Strings asNotOnList;
  };
  // The names probe the look-up's edges: case and outer blanks do not count (" air " finds "AiR"),
  // but a blank inside does ("C4H10 #1" is listed, "C4H10#1" is not), and an empty name is never
  // found.
  const Case cases[] = {
      {"large list whatever the customer",
       Instrument::kConvertsAndTakesText,
       " zoq ",
       99,
       "Xe",
       {" air ", "AiR", "Ne", "ar", "C4H10 #1", "Si2H6", "SiHCl3", "C2Cl2F4 #2", "WF6", "bcl3", "HF"},
       {"H2+10%HCl", "SbH3", "", "C4H10#1", "Air Liquide", "H2O", "C5H12 #1"}},
      {"medium list, the customer word only after the instrument",
       Instrument::kConverts,
       "ZOQ",
       25,
       "Xe",
       {" air ", "C3H6 #2", "xe"},
       {"Ne", "H2+10%HCl", "", "C3H6 #1"}},
      {"customer list for the word in any case with blanks",
       Instrument::kPlain,
       " zoq ",
       22,
       "H2Se",
       {" air ", "H2+10%HCl", "h2+20%ash3", "SbH3"},
       {"Ne", "CH4", ""}},
      {"basic list",
       Instrument::kPlain,
       "KVN",
       11,
       "O2",
       {" air ", "CH4", "n2o"},
       {"Ne", "H2+10%HCl", "", "Xe"}},
      {"basic list for a word that only contains the customer's",
       Instrument::kPlain,
       "ZOQX",
       11,
       "O2",
       {"CO2"},
       {"SbH3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sWhat);
    auto engine = Connected(c.instrument, c.sCustomer);
    // Longer than the longest list, 99 names, so the size check fails if old entries are kept or
    // added to.
    Strings asFluids(120, "left over");
    Strings asRemoved{"one", "two"};
    std::string sListWarning = "kept";
    EXPECT_EQ(engine->GetListFluid(7, asFluids, sListWarning, asRemoved), automation::Variant(""));
    // Stops the test on a wrong length, since front and back of an empty list are undefined.
    ASSERT_EQ(asFluids.size(), c.uLength);
    EXPECT_EQ(asFluids.front(), "AiR");
    EXPECT_EQ(asFluids.back(), c.sLast);
    // The two old entries give way to a single empty text, not to an empty list.
    EXPECT_EQ(asRemoved, Strings{""});
    EXPECT_EQ(sListWarning, "kept");
    for (const auto& sName : c.asOnList) EXPECT_TRUE(engine->IsInFluidList(sName)) << sName;
    for (const auto& sName : c.asNotOnList) EXPECT_FALSE(engine->IsInFluidList(sName)) << sName;
  }
}

// "AiR" heads every list in the test above, so only the lacking initialisation and connect can
// keep it off here.
TEST_F(FluidListTest, WithoutAnInstrumentRecordNothingIsOnTheList) {
  auto engine = automation::CreateObject<Application>(Application::kName);
  EXPECT_FALSE(engine->IsInFluidList("AiR"));
}

}  // namespace
}  // namespace KVNFluidConfigDLL
