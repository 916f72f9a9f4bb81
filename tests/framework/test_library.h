#pragma once
// A component library built with the framework, as every library of the system is: a general
// object of build B for its own product, registering itself, with one Application in each error
// style. Registered as "KVNFrameworkTest.Application" and "KVNFrameworkTest.RaisingApplication".

#include "automation/class_registry.h"
#include "framework/application_base.h"

namespace KVNFrameworkTest {

framework::Library& ThisLibrary();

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
