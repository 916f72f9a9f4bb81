#include "bus/instruments/application.h"

namespace KVNBusInstruments {

namespace {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library("KVNBusInstruments");
  return *library;
}

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "App") {}

}  // namespace KVNBusInstruments
