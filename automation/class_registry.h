#pragma once
// Creation of component classes by their registered name ("KVNSettings.Folder"), matched without
// case, as CreateObject does. Each library registers its public classes through one exported
// function; a creator names that function with a LinkedLibrary, which both keeps the library
// linked (the linker cannot drop a library whose symbol is referenced) and registers its classes
// before the creator runs. Tests may register doubles under any name.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "automation/object_ref.h"
#include "automation/text.h"

namespace automation {

class ClassRegistry {
 public:
  using Factory = std::function<ObjectRef()>;
  // The exported function of a library that registers its public classes.
  using RegisterClassesFunction = void (*)(ClassRegistry&);

  // The one registry of the process.
  static ClassRegistry& Instance();

  // Registers (or replaces) the class made by the factory under the name.
  void Register(std::string_view name, Factory factory);

  // Registers T, made with its default constructor, under the name.
  template <typename T>
  void Register(std::string_view name) {
    Register(name, FactoryOf<T>(name, [] { return std::make_shared<T>(); }));
  }

  void Unregister(std::string_view name);
  bool IsRegistered(std::string_view name) const;
  // Every registered name, in the spelling it was registered with.
  std::vector<std::string> Names() const;
  // The factory registered under the name; empty when there is none.
  Factory Find(std::string_view name) const;

  // Creates the class registered under the name; raises error 429 when there is none.
  ObjectRef Create(std::string_view name) const;

  // Runs a library's registration function once per process.
  void AddLibrary(RegisterClassesFunction registerClasses);

  // A factory that wraps what `make` returns, with the class name taken from the registered name.
  template <typename T, typename Make>
  static Factory FactoryOf(std::string_view name, Make make) {
    return [className = ClassNameOf(name), make] { return ObjectRef(std::shared_ptr<T>(make()), className); };
  }

  // The class part of a registered name: "Folder" of "KVNSettings.Folder".
  static std::string ClassNameOf(std::string_view name);

 private:
  ClassRegistry() = default;

  mutable std::mutex mutex_;
  std::map<std::string, Factory, LessNoCase> factories_;
  std::set<RegisterClassesFunction> libraries_;
};

// CreateObject(name) as the creator's class T (or a base of it); error 429 when nothing is
// registered under the name, error 13 when it is registered as another class.
template <typename T>
std::shared_ptr<T> CreateObject(std::string_view name) {
  return ClassRegistry::Instance().Create(name).As<T>();
}

// A creator's link to a library whose classes it creates by name; define one at namespace scope
// in the creator: `const automation::LinkedLibrary kSettingsClasses(&KVNSettings::RegisterClasses);`
class LinkedLibrary {
 public:
  explicit LinkedLibrary(ClassRegistry::RegisterClassesFunction registerClasses) {
    ClassRegistry::Instance().AddLibrary(registerClasses);
  }
};

// Replaces what is registered under a name for the lifetime of this object (a test double, or
// nothing at all to make the class absent) and restores the earlier registration afterwards.
class ScopedRegistration {
 public:
  // An empty factory makes the name unregistered.
  ScopedRegistration(std::string name, ClassRegistry::Factory factory);
  ~ScopedRegistration();  // NOLINT(bugprone-exception-escape): throws nothing but running out of memory
  ScopedRegistration(const ScopedRegistration&) = delete;
  ScopedRegistration& operator=(const ScopedRegistration&) = delete;

  // Registers `make` (returning a shared pointer to T or to a class derived from it) under the name.
  template <typename T, typename Make>
  static ClassRegistry::Factory Double(std::string_view name, Make make) {
    return ClassRegistry::FactoryOf<T>(name, std::move(make));
  }

 private:
  std::string name_;
  ClassRegistry::Factory previous_;
};

}  // namespace automation
