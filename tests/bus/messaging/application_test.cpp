#include "bus/messaging/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "bus/messaging/conversation.h"
#include "bus/messaging/register_classes.h"
#include "bus/messaging/talnet_library.h"
#include "tests/bus/messaging/bus_test_environment.h"
#include "tests/framework/known_folders_fixture.h"

namespace KVNBusComTalnetDLL::testing {
namespace {

using Strings = std::vector<std::string>;

const automation::LinkedLibrary kTalnetDLLClasses(&RegisterClasses);

// The driver's interface list and port state as the test sets them; GetPort fails (-1) for the
// entries listed in failingIndexes.
class PortsDouble : public TalnetPorts {
 public:
  Strings entries;
  std::vector<std::int16_t> failingIndexes;
  std::int16_t iOpen = 1;
  int iGetPortCalls = 0;

  std::int16_t GetCommunication() override { return iOpen; }
  std::int16_t GetNrPorts() override { return static_cast<std::int16_t>(entries.size()); }
  std::int16_t GetPort(std::int16_t index, std::int16_t capacity, std::uint8_t* busy, char* name) override {
    ++iGetPortCalls;
    if (std::count(failingIndexes.begin(), failingIndexes.end(), index) > 0) return -1;
    const std::string& entry = entries.at(static_cast<std::size_t>(index));
    const auto needed = static_cast<std::int16_t>(entry.size() + 2);
    if (capacity < needed) return needed;
    *busy = 0;
    std::copy(entry.begin(), entry.end(), name);
    name[entry.size()] = '\0';
    return 0;
  }
};

class BusDriverApplicationTest : public mervane_test::KnownFoldersTest {
 protected:
  void SetUp() override {
    application = std::make_shared<Application>([talnet = bus.talnet] { return talnet; },
                                                [ports = ports] { return ports; });
    ASSERT_EQ(application->ClassInitialize(bus.oDebug), "");
  }

  std::string Start() {
    application->SetInterface("COM1", sWarning);
    return application->StartCommunication(sWarning);
  }

  BusTestEnvironment bus;
  std::shared_ptr<PortsDouble> ports = std::make_shared<PortsDouble>();
  std::shared_ptr<Application> application;
  Strings asInterfaces{"stale"};
  std::string sWarning;
};

TEST_F(BusDriverApplicationTest, WithoutSerialPortsTheListIsOneEmptyName) {
  EXPECT_EQ(application->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, Strings{""});
  EXPECT_EQ(sWarning, "No COM port available.");
}

TEST_F(BusDriverApplicationTest, ListsTheSerialPortNamesAndLeavesTheCardOut) {
  ports->entries = {"RS232: \tCOM1", "RS232 converter on a long port name: \tcom12  ", "PC/ISA card 0x300"};
  EXPECT_EQ(application->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, (Strings{"COM1", "com12"}));
  EXPECT_EQ(sWarning, "");
  // The long name is asked for again with the size it needs.
  EXPECT_EQ(ports->iGetPortCalls, 4);

  ports->entries = {"PC/ISA card 0x300"};
  EXPECT_EQ(application->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, Strings{""});
}

TEST_F(BusDriverApplicationTest, APortThatCannotBeReadStaysEmptyWithAWarning) {
  ports->entries = {"RS232: \tCOM1", "RS232: \tCOM2"};
  ports->failingIndexes = {0};
  EXPECT_EQ(application->GetListInterfaces(asInterfaces, sWarning), "");
  EXPECT_EQ(asInterfaces, (Strings{"", "COM2"}));
  EXPECT_EQ(sWarning, "Failed to get COM port info.");
}

TEST_F(BusDriverApplicationTest, SetInterfaceConfiguresTheNamedPortAndIgnoresAnEmptyName) {
  bus.talnet->calls.clear();
  EXPECT_EQ(application->SetInterface("", sWarning), "");
  EXPECT_TRUE(bus.talnet->calls.empty());
  EXPECT_EQ(application->sInterface(), "");

  EXPECT_EQ(application->SetInterface("COM1", sWarning), "");
  EXPECT_EQ(application->sInterface(), "COM1");
  // Both chaining switches on; 38400 baud as the driver's 16-bit baud code.
  const Strings& calls = bus.talnet->calls;
  EXPECT_EQ(calls.front(), "ConfigureChaining 255 255");
  EXPECT_EQ(calls.back(), "ConfigureRS232 COM1 " + std::to_string(static_cast<std::int16_t>(38400)));
}

TEST_F(BusDriverApplicationTest, AStartMakesOneConversationForTheInterfacesOwnNode) {
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(application->lAddressInterface(), 1);
  EXPECT_EQ(application->lAddressMaximum(), 4);

  std::shared_ptr<ConversationCollection> conversations;
  EXPECT_EQ(application->GetInstrumentConversations(conversations), "");
  ASSERT_NE(conversations, nullptr);
  ASSERT_EQ(conversations->Count(), 1);
  EXPECT_EQ(conversations->Key(1), "1");
  EXPECT_EQ(conversations->Item(1)->lAddress(), application->lAddressInterface());

  std::shared_ptr<IConversation> conversation;
  EXPECT_EQ(application->GetInstrumentConversation(conversation), "");
  EXPECT_EQ(conversation, conversations->Item(1));
}

TEST_F(BusDriverApplicationTest, AClosedPortIsNotReadyAndMakesNoConversation) {
  ports->iOpen = 0;
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(sWarning, "Not ready to communicate.");
  EXPECT_FALSE(application->IsReadyToCommunicate(sWarning));
  std::shared_ptr<IConversation> conversation;
  EXPECT_EQ(application->GetInstrumentConversation(conversation),
            "Application.GetInstrumentConversation:\r\nObject variable or With block variable not set");
  EXPECT_EQ(conversation, nullptr);
}

TEST_F(BusDriverApplicationTest, StopEmptiesTheSharedCollectionAndClearsTheAddresses) {
  ASSERT_EQ(Start(), "");
  std::shared_ptr<ConversationCollection> conversations;
  application->GetInstrumentConversations(conversations);
  std::shared_ptr<IConversation> held = conversations->Item(1);

  EXPECT_EQ(application->StopCommunication(), "");
  EXPECT_EQ(conversations->Count(), 0);
  EXPECT_EQ(application->lAddressInterface(), 0);
  EXPECT_EQ(application->lAddressMaximum(), 0);
  EXPECT_EQ(bus.talnet->calls.back(), "CloseCommunication");
  // A conversation a caller still holds keeps working against its queue.
  EXPECT_EQ(held->lAddress(), 1);

  ASSERT_EQ(Start(), "");
  application->GetInstrumentConversations(conversations);
  EXPECT_EQ(conversations->Count(), 1);
}

TEST_F(BusDriverApplicationTest, AMissingDriverLibraryGivesItsTextNotACrash) {
  const auto missing = [] { return std::make_shared<TalnetLibrary>("/nonexistent/libtalnet32.so"); };
  Application orphan(missing, missing);
  const std::string sInit = orphan.ClassInitialize(bus.oDebug);
  EXPECT_NE(sInit.find("The driver library /nonexistent/libtalnet32.so cannot be loaded"), std::string::npos)
      << sInit;
  const std::string sList = orphan.GetListInterfaces(asInterfaces, sWarning);
  EXPECT_NE(sList.find("cannot be loaded"), std::string::npos) << sList;
  EXPECT_EQ(orphan.StartCommunication(sWarning),
            "BusComTalnetDLL.StartCommunication:\r\nObject variable or With block variable not set");
  EXPECT_EQ(sWarning, "Not ready to communicate.");
}

TEST_F(BusDriverApplicationTest, TheApplicationIsCreatableByNameAsABusDriver) {
  EXPECT_NE(automation::CreateObject<IBusDriver>("KVNBusComTalnetDLL.Application"), nullptr);
  EXPECT_NE(automation::CreateObject<IConversation>("KVNBusComTalnetDLL.Conversation"), nullptr);
}

}  // namespace
}  // namespace KVNBusComTalnetDLL::testing
