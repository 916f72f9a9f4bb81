#pragma once
// The public classes of the library, creatable by name: "KVNBusInstruments.Application",
// "KVNBusInstruments.Instrument", "KVNBusInstruments.IInstrument", "KVNBusInstruments.QWZW",
// "KVNBusInstruments.QWZK" and "KVNBusInstruments.ZHH". A creator links the library with
// `const automation::LinkedLibrary kInstrumentClasses(&KVNBusInstruments::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNBusInstruments {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNBusInstruments
