#include "tests/framework/test_library.h"

namespace KVNFrameworkTest {

namespace {

constexpr framework::LibraryProfile kProfile{
    .sName = "KVNFrameworkTest", .build = framework::GeneralBuild::kB, .bRegistersComponent = true};
constexpr automation::ProductVersion kVersion{"KVNFrameworkTest", "KVNFrameworkTest", 1, 5, 12, ""};

}  // namespace

std::shared_ptr<void>& SharedResource() {
  static framework::NeverDestroyed<std::shared_ptr<void>> resource;
  return *resource;
}

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProfile, kVersion,
                                                               [] { SharedResource().reset(); });
  return *library;
}

Application::Application() : TextApplication(ThisLibrary(), "App") {}

RaisingApplication::RaisingApplication() : framework::RaisingApplication(ThisLibrary(), "RApp") {}

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNFrameworkTest.Application");
  registry.Register<RaisingApplication>("KVNFrameworkTest.RaisingApplication");
}

}  // namespace KVNFrameworkTest
