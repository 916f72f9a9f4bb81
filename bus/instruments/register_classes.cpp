#include "bus/instruments/register_classes.h"

#include "bus/instruments/application.h"
#include "bus/instruments/i_instrument.h"
#include "bus/instruments/instrument.h"
#include "bus/instruments/qwzk.h"
#include "bus/instruments/qwzw.h"
#include "bus/instruments/zhh.h"

namespace KVNBusInstruments {

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNBusInstruments.Application");
  registry.Register<Instrument>("KVNBusInstruments.Instrument");
  registry.Register<IInstrument>("KVNBusInstruments.IInstrument");
  registry.Register<QWZW>("KVNBusInstruments.QWZW");
  registry.Register<QWZK>("KVNBusInstruments.QWZK");
  registry.Register<ZHH>("KVNBusInstruments.ZHH");
}

}  // namespace KVNBusInstruments
