#pragma once
// The library's factory class: only the standard members of a component library.

#include "framework/application_base.h"

namespace KVNBusInstruments {

class Application : public framework::TextApplication {
 public:
  Application();
};

}  // namespace KVNBusInstruments
