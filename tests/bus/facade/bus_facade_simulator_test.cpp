// The facade through the real bus driver component and talnet32 against the instrument
// simulator on a pty mapped to COM1.
#include <dirent.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/bindings.h"
#include "automation/class_registry.h"
#include "automation/headless_event_pump.h"
#include "bus/facade/application.h"
#include "bus/facade/register_classes.h"
#include "tests/framework/known_folders_fixture.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace {

using automation::Variant;
using Strings = std::vector<std::string>;

const automation::LinkedLibrary kBusComClasses(&KVNBusCom::RegisterClasses);

// The threads of this process.
int ThreadCount() {
  int iCount = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks)) iCount += entry->d_name[0] != '.';
    closedir(tasks);
  }
  return iCount;
}

class BusFacadeSimulatorTest : public mervane_test::KnownFoldersTest {
 protected:
  void SetUp() override {
    simulator.Start();
    simulator.SetValue(3, "IdentString", std::string("MSN12345"));
    ports_ = std::make_unique<mervane_test::ScopedEnvironment>("MERVANE_SERIAL_PORTS",
                                                               "COM1=" + simulator.SlavePath());
    iThreadsWithoutFacade = ThreadCount();
    facade = automation::CreateObject<KVNBusCom::Application>("KVNBusCom.Application");
    ASSERT_EQ(facade->CreateDebugObject("", ""), "");
  }
  void TearDown() override {
    facade.reset();
    simulator.Stop();
  }

  automation::ScopedBinding<automation::EventPump> pump_{std::make_shared<automation::HeadlessEventPump>()};
  instrument_sim::PtySimulator simulator;
  std::unique_ptr<mervane_test::ScopedEnvironment> ports_;
  std::shared_ptr<KVNBusCom::Application> facade;
  int iThreadsWithoutFacade = 0;
  std::string sWarning;
};

TEST_F(BusFacadeSimulatorTest, HandsOutTheIdentifiedInstrumentOfTheInterfacesNodeAndReleasesItOnStop) {
  Strings asInterfaces;
  ASSERT_EQ(facade->GetListInterfaces(asInterfaces, sWarning), "");
  // The driver component is registered with the driver now; its line is not open yet.
  const int iThreadsIdle = ThreadCount();
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(asInterfaces, Strings{"COM1"});

  ASSERT_EQ(facade->SetInterface("COM1", sWarning), "");
  ASSERT_EQ(facade->StartCommunication(sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(facade->sInterface(), "COM1");
  EXPECT_EQ(facade->lAddressInterface(), 3);
  EXPECT_GT(ThreadCount(), iThreadsIdle);

  std::shared_ptr<KVNBusCom::InstrumentCollection> instruments;
  ASSERT_EQ(facade->GetBusInstruments(instruments), "");
  ASSERT_NE(instruments, nullptr);
  ASSERT_EQ(instruments->Count(), 1);
  auto instrument = instruments->Item("1");
  EXPECT_EQ(instrument->lAddress(), facade->lAddressInterface());

  std::shared_ptr<KVNBusComTalnetDLL::IConversation> conversation;
  ASSERT_EQ(instrument->GetConversation(conversation), "");
  ASSERT_NE(conversation, nullptr);
  simulator.SetValue(3, "FluidNr", std::int64_t{2});
  std::string sError;
  EXPECT_EQ(conversation->ReadDataDirect("FluidNr", sError), Variant(std::uint8_t{2}));
  EXPECT_EQ(sError, "");
  EXPECT_EQ(conversation->WriteDataDirect("InitReset", Variant(std::int32_t{64})), "");
  EXPECT_EQ(simulator.GetValue(3, "Initreset"), instrument_sim::ParameterValue(std::int64_t{64}));

  const std::weak_ptr<KVNBusComTalnetDLL::IConversation> heldConversation = conversation;
  const std::weak_ptr<KVNBusInstruments::Instrument> heldInstrument = instrument;
  conversation.reset();
  instrument.reset();
  EXPECT_EQ(facade->StopCommunication(), "");
  EXPECT_EQ(instruments->Count(), 0);
  EXPECT_TRUE(heldInstrument.expired());
  EXPECT_TRUE(heldConversation.expired());
  EXPECT_EQ(facade->lAddressInterface(), -1);
  EXPECT_EQ(ThreadCount(), iThreadsIdle);

  // The kept driver component leaves the driver with the facade, and the driver's engine with it.
  facade.reset();
  EXPECT_EQ(ThreadCount(), iThreadsWithoutFacade);
}

TEST_F(BusFacadeSimulatorTest, AnUnknownInterfaceIsAWarning) {
  ASSERT_EQ(facade->SetInterface("TTY0", sWarning), "");
  EXPECT_EQ(facade->StartCommunication(sWarning), "");
  EXPECT_EQ(sWarning, "Unknown interface: TTY0.");
}

}  // namespace
