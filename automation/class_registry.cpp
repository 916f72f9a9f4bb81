#include "automation/class_registry.h"

#include <utility>

#include "automation/runtime_error.h"

namespace automation {

ClassRegistry& ClassRegistry::Instance() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Register(std::string_view name, Factory factory) {
  if (name.empty() || !factory) throw RuntimeError(error::kInvalidProcedureCall, "ClassRegistry.Register");
  std::lock_guard lock(mutex_);
  if (auto found = factories_.find(name); found != factories_.end()) factories_.erase(found);
  factories_.emplace(std::string(name), std::move(factory));
}

void ClassRegistry::Unregister(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (auto found = factories_.find(name); found != factories_.end()) factories_.erase(found);
}

bool ClassRegistry::IsRegistered(std::string_view name) const { return static_cast<bool>(Find(name)); }

std::vector<std::string> ClassRegistry::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  names.reserve(factories_.size());
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

ClassRegistry::Factory ClassRegistry::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto found = factories_.find(name);
  return found == factories_.end() ? Factory() : found->second;
}

ObjectRef ClassRegistry::Create(std::string_view name) const {
  // The factory runs unlocked: a constructor may itself create classes by name.
  const Factory factory = Find(name);
  if (!factory) throw RuntimeError(error::kCannotCreateObject, std::string(name));
  return factory();
}

void ClassRegistry::AddLibrary(RegisterClassesFunction registerClasses) {
  {
    std::lock_guard lock(mutex_);
    if (!libraries_.insert(registerClasses).second) return;
  }
  registerClasses(*this);
}

std::string ClassRegistry::ClassNameOf(std::string_view name) {
  const auto point = name.rfind('.');
  return std::string(point == std::string_view::npos ? name : name.substr(point + 1));
}

ScopedRegistration::ScopedRegistration(std::string name, ClassRegistry::Factory factory)
    : name_(std::move(name)), previous_(ClassRegistry::Instance().Find(name_)) {
  if (factory) {
    ClassRegistry::Instance().Register(name_, std::move(factory));
  } else {
    ClassRegistry::Instance().Unregister(name_);
  }
}

// Restoring can fail only when memory runs out, where ending the process is the right answer.
ScopedRegistration::~ScopedRegistration() {  // NOLINT(bugprone-exception-escape)
  if (previous_) {
    ClassRegistry::Instance().Register(name_, std::move(previous_));
  } else {
    ClassRegistry::Instance().Unregister(name_);
  }
}

}  // namespace automation
