#include "platform/ado/stored_procedures.h"

#include <map>
#include <mutex>

#include "automation/text.h"

namespace ado {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, StoredProcedure, automation::LessNoCase> procedures;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void StoredProcedures::Register(std::string_view sName, StoredProcedure procedure) {
  auto& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  if (procedure) {
    registry.procedures.insert_or_assign(std::string(sName), std::move(procedure));
  } else {
    registry.procedures.erase(std::string(sName));
  }
}

StoredProcedure StoredProcedures::Find(std::string_view sName) {
  auto& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  const auto found = registry.procedures.find(sName);
  return found == registry.procedures.end() ? StoredProcedure() : found->second;
}

ScopedStoredProcedure::ScopedStoredProcedure(std::string sName, StoredProcedure procedure)
    : sName_(std::move(sName)), previous_(StoredProcedures::Find(sName_)) {
  StoredProcedures::Register(sName_, std::move(procedure));
}

ScopedStoredProcedure::~ScopedStoredProcedure() { StoredProcedures::Register(sName_, std::move(previous_)); }

}  // namespace ado
