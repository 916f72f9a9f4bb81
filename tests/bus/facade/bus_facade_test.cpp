#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "bus/facade/application.h"
#include "bus/facade/register_classes.h"
#include "bus/messaging/application.h"
#include "bus/messaging/talnet_library.h"
#include "framework/bootstrap_chain.h"
#include "tests/bus/facade/driver_double.h"
#include "tests/bus/instruments/conversation_double.h"
#include "tests/framework/known_folders_fixture.h"

namespace {

using bus_test::ConversationDouble;
using bus_test::RegisteredDriver;
using Strings = std::vector<std::string>;

const automation::LinkedLibrary kBusComClasses(&KVNBusCom::RegisterClasses);

constexpr const char* kTalnetDLL = "KVNBusComTalnetDLL.Application";
constexpr const char* kDexlink = "KVNBusComDexlink.Application";
const std::string kCannotCreate = "ActiveX component can't create object";

class BusFacadeTest : public mervane_test::KnownFoldersTest {
 protected:
  void SetUp() override {
    facade = automation::CreateObject<KVNBusCom::Application>("KVNBusCom.Application");
    ASSERT_EQ(facade->CreateDebugObject("", ""), "");
  }

  // Writes a user setting of section "Interfaces" where the facade reads it.
  void SaveInterfaceSetting(const std::string& sKey, const std::string& sValue) {
    framework::BootstrapChain chain;
    ASSERT_EQ(chain.CreateFolder("KVNBusCom", temp_.Path()), "");
    ASSERT_EQ(chain.CreateSetting(), "");
    chain.oSetting->SaveUserSetting("Interfaces", sKey, sValue);
    ASSERT_EQ(chain.oSetting->sError(), "");
  }

  // A conversation at the node address whose identity reads as given.
  std::shared_ptr<ConversationDouble> AddConversation(std::int32_t lAddress, const std::string& sIdentity,
                                                      const std::string& sError = "") {
    auto conversation = std::make_shared<ConversationDouble>(lAddress);
    conversation->Answers("IdentString", {sIdentity, sError});
    talnet.driver->conversations->Add(conversation, std::to_string(lAddress));
    return conversation;
  }

  std::shared_ptr<KVNBusCom::InstrumentCollection> BusInstruments() {
    std::shared_ptr<KVNBusCom::InstrumentCollection> instruments;
    EXPECT_EQ(facade->GetBusInstruments(instruments), "");
    return instruments;
  }

  automation::ScopedRegistration noDexlink{kDexlink, {}};
  RegisteredDriver talnet{kTalnetDLL};
  std::shared_ptr<KVNBusCom::Application> facade;
  Strings asInterfaces{"stale"};
  std::string sWarning;
};

TEST_F(BusFacadeTest, WithoutSettingsOnlyTheTalnetComponentIsAskedAndKept) {
  talnet.driver->asInterfaces = {"COM1", "COM2"};
  EXPECT_EQ(facade->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, (Strings{"COM1", "COM2"}));
  EXPECT_EQ(sWarning, "");

  EXPECT_EQ(facade->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(talnet.creations, 1);
  EXPECT_EQ(talnet.driver->calls, (Strings{"ClassInitialize", "GetListInterfaces", "GetListInterfaces"}));
  EXPECT_EQ(talnet.driver->oDebugGiven, facade->oDebug());
}

TEST_F(BusFacadeTest, SettingsCountAsTrueOnlyWhenTheyReadTrueInAnyCase) {
  SaveInterfaceSetting("TalnetDLL", "yes");
  SaveInterfaceSetting("Dexlink", "TRUE");
  talnet.driver->asInterfaces = {"COM1"};
  // The absent second driver component is reported as a creation failure, not a crash.
  const std::string sText = facade->GetListInterfaces(asInterfaces, sWarning);
  EXPECT_EQ(sText, "Application.OpenMethod:\r\n" + kCannotCreate);
  EXPECT_EQ(asInterfaces, Strings{""});
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(talnet.creations, 0);
}

TEST_F(BusFacadeTest, AnAbsentDexlinkComponentStillLetsTheTalnetComponentList) {
  SaveInterfaceSetting("Dexlink", "true");
  talnet.driver->asInterfaces = {"COM3"};
  EXPECT_EQ(facade->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, Strings{"COM3"});
}

TEST_F(BusFacadeTest, ListsOfBothComponentsAreJoinedUnlessAWarningCameFirst) {
  SaveInterfaceSetting("Dexlink", "true");
  RegisteredDriver dexlink{kDexlink};
  dexlink.driver->asInterfaces = {"DEXLINK1"};
  talnet.driver->asInterfaces = {"COM1"};
  EXPECT_EQ(facade->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, (Strings{"DEXLINK1", "COM1"}));

  dexlink.driver->sListWarning = "Dexlink busy.";
  EXPECT_EQ(facade->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, Strings{""});
  EXPECT_EQ(sWarning, "Dexlink busy.");
}

TEST_F(BusFacadeTest, NoInterfacesAtAll) {
  talnet.driver->sListWarning = "No COM port available.";
  EXPECT_EQ(facade->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, Strings{""});
  EXPECT_EQ(sWarning, "No COM port available.");

  SaveInterfaceSetting("TalnetDLL", "false");
  sWarning.clear();
  EXPECT_EQ(facade->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, Strings{""});
  EXPECT_EQ(sWarning, "No interfaces to be loaded.");
}

TEST_F(BusFacadeTest, StartHandsOutOneIdentifiedInstrumentPerConversation) {
  AddConversation(3, "MSN12345");
  AddConversation(7, "MSN67890");
  EXPECT_EQ(facade->lAddressInterface(), -1);
  EXPECT_EQ(facade->lAddressMaximum(), -1);
  EXPECT_EQ(facade->SetInterface("com1", sWarning), "");
  EXPECT_EQ(facade->sInterface(), "com1");

  EXPECT_EQ(facade->StartCommunication(sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(talnet.driver->calls, (Strings{"ClassInitialize", "SetInterface com1", "StartCommunication",
                                           "GetInstrumentConversations"}));
  EXPECT_EQ(facade->lAddressInterface(), 3);
  EXPECT_EQ(facade->lAddressMaximum(), 127);

  const auto instruments = BusInstruments();
  ASSERT_NE(instruments, nullptr);
  ASSERT_EQ(instruments->Count(), 2);
  EXPECT_EQ(instruments->Item("1")->lAddress(), 3);
  EXPECT_EQ(instruments->Item("2")->lAddress(), 7);
  std::shared_ptr<KVNBusComTalnetDLL::IConversation> conversation;
  EXPECT_EQ(instruments->Item("2")->GetConversation(conversation), "");
  EXPECT_EQ(conversation, talnet.driver->conversations->Item("7"));
}

TEST_F(BusFacadeTest, AnIdentityWithoutTypeWarnsByPositionAndStillGivesAnInstrument) {
  AddConversation(12, "X-ABC");
  facade->SetInterface("COM4", sWarning);
  EXPECT_EQ(facade->StartCommunication(sWarning), "");
  EXPECT_EQ(sWarning, "Instrument type cannot be determined for address 1.");
  ASSERT_EQ(BusInstruments()->Count(), 1);
  EXPECT_EQ(BusInstruments()->Item(1)->lAddress(), 12);
}

TEST_F(BusFacadeTest, AConversationWhoseIdentityCannotBeReadGetsNoInstrument) {
  AddConversation(3, "", "Timeout receiving the answer to the message.");
  facade->SetInterface("COM1", sWarning);
  EXPECT_EQ(facade->StartCommunication(sWarning), "Timeout receiving the answer to the message.");
  EXPECT_EQ(BusInstruments()->Count(), 0);

  AddConversation(5, "MSN1");
  EXPECT_EQ(facade->StartCommunication(sWarning), "");
  ASSERT_EQ(BusInstruments()->Count(), 1);
  EXPECT_EQ(BusInstruments()->Key(1), "2");
}

TEST_F(BusFacadeTest, AStartWarningOfTheDriverEndsTheStartWithoutInstruments) {
  talnet.driver->sStartWarning = "Not ready to communicate.";
  AddConversation(3, "MSN1");
  facade->SetInterface("COM1", sWarning);
  EXPECT_EQ(facade->StartCommunication(sWarning), "");
  EXPECT_EQ(sWarning, "Not ready to communicate.");
  EXPECT_EQ(BusInstruments(), nullptr);
  EXPECT_EQ(talnet.driver->calls.back(), "StartCommunication");
}

TEST_F(BusFacadeTest, AnInterfaceNoComponentServesIsAWarningAndCreatesNothing) {
  facade->SetInterface("LPT1", sWarning);
  EXPECT_EQ(facade->StartCommunication(sWarning), "");
  EXPECT_EQ(sWarning, "Unknown interface: LPT1.");
  EXPECT_EQ(talnet.creations, 0);

  facade->SetInterface("dexlink2", sWarning);
  EXPECT_EQ(facade->StartCommunication(sWarning), "Application.OpenMethod:\r\n" + kCannotCreate);
  EXPECT_EQ(facade->lAddressInterface(), -1);
}

TEST_F(BusFacadeTest, StopEmptiesTheInstrumentsStopsTheDriverAndKeepsItForTheNextStart) {
  AddConversation(3, "MSN1");
  facade->SetInterface("COM1", sWarning);
  ASSERT_EQ(facade->StartCommunication(sWarning), "");
  const auto instruments = BusInstruments();
  std::weak_ptr<KVNBusInstruments::Instrument> instrument = instruments->Item(1);

  EXPECT_EQ(facade->StopCommunication(), "");
  EXPECT_EQ(instruments->Count(), 0);
  EXPECT_TRUE(instrument.expired());
  EXPECT_EQ(BusInstruments(), nullptr);
  EXPECT_EQ(talnet.driver->calls.back(), "StopCommunication");
  EXPECT_EQ(facade->lAddressInterface(), -1);
  EXPECT_EQ(facade->sInterface(), "COM1");

  EXPECT_EQ(facade->StartCommunication(sWarning), "");
  EXPECT_EQ(talnet.creations, 1);
  EXPECT_EQ(BusInstruments()->Count(), 1);
}

TEST_F(BusFacadeTest, AStartStopsTheRunningDriverFirst) {
  AddConversation(3, "MSN1");
  facade->SetInterface("COM1", sWarning);
  ASSERT_EQ(facade->StartCommunication(sWarning), "");
  talnet.driver->calls.clear();
  ASSERT_EQ(facade->StartCommunication(sWarning), "");
  EXPECT_EQ(talnet.driver->calls, (Strings{"StopCommunication", "SetInterface COM1", "StartCommunication",
                                           "GetInstrumentConversations"}));
}

TEST_F(BusFacadeTest, AMissingDriverLibraryGivesItsLoadFailureNotACrash) {
  const auto missing = [] {
    return std::make_shared<KVNBusComTalnetDLL::TalnetLibrary>("/nowhere/libtalnet32.so");
  };
  automation::ScopedRegistration unloadable(
      kTalnetDLL,
      automation::ScopedRegistration::Double<KVNBusComTalnetDLL::Application>(kTalnetDLL, [missing] {
        return std::make_shared<KVNBusComTalnetDLL::Application>(missing, missing);
      }));
  const std::string sList = facade->GetListInterfaces(asInterfaces, sWarning);
  EXPECT_NE(sList.find("The driver library /nowhere/libtalnet32.so cannot be loaded"), std::string::npos)
      << sList;
  EXPECT_EQ(asInterfaces, Strings{""});

  facade->SetInterface("COM1", sWarning);
  const std::string sStart = facade->StartCommunication(sWarning);
  EXPECT_NE(sStart, "");
  EXPECT_EQ(BusInstruments(), nullptr);
}

TEST_F(BusFacadeTest, TheApplicationIsCreatableByName) {
  EXPECT_NE(automation::CreateObject<KVNBusCom::Application>("kvnbuscom.application"), nullptr);
}

}  // namespace
