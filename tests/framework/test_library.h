#pragma once
// A component library built with the framework, as every library of the system is: a general
// object of build B for its own product, registering itself, with one Application in each error
// style, and a resource its Application objects share, released when the last of them ends.
// Registered as "KVNFrameworkTest.Application" and "KVNFrameworkTest.RaisingApplication".

#include <memory>

#include "automation/class_registry.h"
#include "framework/application_base.h"

namespace KVNFrameworkTest {

framework::Library& ThisLibrary();

// Held as a library's database or catalogue is: the test puts a resource in it, and the library
// lets go of it when its last Application ends.
std::shared_ptr<void>& SharedResource();

class Application : public framework::TextApplication {
 public:
  Application();
};

class RaisingApplication : public framework::RaisingApplication {
 public:
  RaisingApplication();
};

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNFrameworkTest
