#include "bus/messaging/register_classes.h"

#include "bus/messaging/application.h"
#include "bus/messaging/bus_com_talnet_dll.h"
#include "bus/messaging/cls_message.h"
#include "bus/messaging/conversation.h"

namespace KVNBusComTalnetDLL {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNBusComTalnetDLL.Application");
  registry.Register<clsMessage>("KVNBusComTalnetDLL.clsMessage");
  registry.Register<BusComTalnetDLL>("KVNBusComTalnetDLL.BusComTalnetDLL");
  registry.Register<Conversation>("KVNBusComTalnetDLL.Conversation");
}

}  // namespace KVNBusComTalnetDLL
