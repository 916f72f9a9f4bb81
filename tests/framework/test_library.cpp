#include "tests/framework/test_library.h"

namespace KVNFrameworkTest {

namespace {

constexpr framework::LibraryProfile kProfile{
    .sName = "KVNFrameworkTest", .build = framework::GeneralBuild::kB, .bRegistersComponent = true};
constexpr automation::ProductVersion kVersion{"KVNFrameworkTest", "KVNFrameworkTest", 1, 5, 12, ""};

}  // namespace

framework::Library& ThisLibrary() {
  static framework::Library library(kProfile, kVersion);
  return library;
}

Application::Application() : TextApplication(ThisLibrary(), "App") {}

RaisingApplication::RaisingApplication() : framework::RaisingApplication(ThisLibrary(), "RApp") {}

void RegisterClasses(automation::ClassRegistry& registry) {
  registry.Register<Application>("KVNFrameworkTest.Application");
  registry.Register<RaisingApplication>("KVNFrameworkTest.RaisingApplication");
}

}  // namespace KVNFrameworkTest
