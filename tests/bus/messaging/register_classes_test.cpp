#include "bus/messaging/register_classes.h"

#include <gtest/gtest.h>

#include "bus/messaging/bus_com_talnet_dll.h"
#include "bus/messaging/cls_message.h"
#include "bus/messaging/conversation.h"
#include "tests/bus/messaging/bus_test_environment.h"

namespace KVNBusComTalnetDLL::testing {
namespace {

const automation::LinkedLibrary kBusClasses(&RegisterClasses);

TEST(RegisterClasses, EveryPublicClassIsCreatableByName) {
  BusTestEnvironment env;
  EXPECT_EQ(automation::CreateObject<clsMessage>("kvnbuscomtalnetdll.clsmessage")->iMsgId(), 0);
  EXPECT_FALSE(automation::CreateObject<BusComTalnetDLL>("KVNBusComTalnetDLL.BusComTalnetDLL")->IsPolling());
  EXPECT_EQ(automation::CreateObject<Conversation>("KVNBUSCOMTALNETDLL.CONVERSATION")->lAddress(), 0);
}

}  // namespace
}  // namespace KVNBusComTalnetDLL::testing
