#pragma once
// What an earlier run left owed to the simulated gas controller, made by hand as a crash would leave
// it: the program run once to read the instrument's fluidsets, and the record made from what it read
// put in the instrument's file before the next start.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "config/owed/owed_fluidsets_file.h"
#include "datamodel/fluid_set_copy.h"
#include "platform/known_folders.h"
#include "tests/app/default_simulator_fixture.h"
#include "tests/app/simulator_test_names.h"
#include "tests/config/engine_state_access.h"

namespace Mervane::testing {

// The program run once to read the instrument's fluidsets, from which a record is made by hand.
class OwedRecordFixture : public DefaultSimulatorTest {
 public:
  static constexpr const char* kSerialNr = "SIM00003";
  // The gas controller's fluidset it measures with, counted from 0 (kCustomerSlot and kFirstEmptySlot
  // are its customer's air and its first empty one).
  static constexpr std::int32_t kActiveBefore = 0;

 protected:
  explicit OwedRecordFixture(instrument_sim::Role role = instrument_sim::Role::kGasController)
      : DefaultSimulatorTest(role) {}

  std::string OwedFolder() const {
    return temp_.Path(Root(platform::KnownFolders::kLocalAppData)) + "/Kravenor/Mervane/Owed fluidsets";
  }
  std::string OwedFile() const { return OwedFolder() + "/" + kSerialNr + ".json"; }
  static std::string Contents(const std::string& sPath) {
    std::ifstream file(sPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // A whole copy of the fluidset the program read at a connection, as a record keeps it.
  std::shared_ptr<KVNDataClassic::FluidSet> Copy(std::int32_t lSlot) {
    auto oCopy = std::make_shared<KVNDataClassic::FluidSet>();
    std::string sWarning;
    KVNDataClassic::CopyWholeFluidSet(*realEngine->oData()->aoFluidSets(lSlot), *oCopy, sWarning);
    return oCopy;
  }

  // Connects once to read the fluidsets, ends the program, and leaves the record made from what was
  // read in the instrument's file.
  void StageTheRecord(const std::function<KVNFluidConfigDLL::OwedRecords()>& record) {
    auto window = Start();
    ASSERT_NE(window, nullptr);
    SwitchOn(*window);
    ASSERT_TRUE(frmMainProbe::bConnected(*window)) << BoxTextsJoined();
    // Whole, as a record keeps a fluidset; the connection read only what the list shows.
    for (const std::int32_t lSlot : {kCustomerSlot, kFirstEmptySlot}) {
      std::string sWarning;
      ASSERT_EQ(realEngine->ReadFluidset(frmMainProbe::Conversation(*window), lSlot, sWarning), "");
      heldBefore_[lSlot] = KVNFluidConfigDLL::EngineStateAccess::ReadHeldBefore(
          *realEngine, frmMainProbe::Conversation(*window), lSlot);
      ASSERT_NE(heldBefore_[lSlot], nullptr);
    }
    const KVNFluidConfigDLL::OwedRecords records = record();
    SwitchOff(*window);
    window->close();
    KVNFluidConfigDLL::OwedFluidsetsFile(OwedFolder()).Save(kSerialNr, records);
    ASSERT_TRUE(std::filesystem::exists(OwedFile()));
  }

  // How many writes the instrument's file holds owed to it.
  std::size_t WritesOnDisk() {
    const KVNFluidConfigDLL::InstrumentIdentity instrument{
        std::get<std::string>(simulator.GetValue(kNode, "KVNModel")),
        static_cast<std::int32_t>(std::get<std::int64_t>(simulator.GetValue(kNode, "IdentNr")))};
    const auto owed = KVNFluidConfigDLL::OwedFluidsetsFile(OwedFolder()).Load(kSerialNr, instrument);
    return owed ? owed->writes.size() : 0U;
  }

  // What a write of fluidset lSlot (the customer's or the first empty one) found there, as the
  // program reads it before the write.
  std::shared_ptr<KVNDataClassic::FluidSet> HeldBefore(std::int32_t lSlot) { return heldBefore_.at(lSlot); }

  // A lending of fluidset lSlot, fluidset 1 active before, kept as the first connection read it.
  KVNFluidConfigDLL::LentFluidset Lending(std::int32_t lSlot) {
    KVNFluidConfigDLL::LentFluidset lent;
    lent.sSerialNr = kSerialNr;
    lent.lFluidNr = lSlot;
    lent.lActiveFluidNr = kActiveBefore;
    lent.oKept = Copy(lSlot);
    return lent;
  }

 private:
  std::map<std::int32_t, std::shared_ptr<KVNDataClassic::FluidSet>> heldBefore_;
};

}  // namespace Mervane::testing
