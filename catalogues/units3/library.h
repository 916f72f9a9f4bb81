#pragma once
// What is library-wide in KVNUnit3: its framework library object, its product name and the unit
// catalogue every Application of the process shares, loaded by the first one.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/keyed_collection.h"
#include "framework/library.h"

namespace KVNCompDB {
class Components;
}
namespace KVNRelations {
class Application;
}

namespace KVNUnit3 {

inline constexpr const char* kProductName = "KVNUnit3";

// Component types of the standards database and their names in the relations.
inline constexpr std::int32_t kUnit = 500;
inline constexpr std::int32_t kUnitType = 510;
inline constexpr std::int32_t kFBSensorType = 520;
inline constexpr const char* kUnitRelation = "Unit3";
inline constexpr const char* kUnitTypeRelation = "UnitType";
inline constexpr const char* kFBSensorTypeRelation = "FBSensorType";

// The warning (level 0) of a list asked for a fieldbus sensor type the catalogue does not hold.
inline constexpr std::int32_t kWarnUnknownFBSensorType = 1010;

struct LibraryState {
  bool bUseDBMS = false;
  // Actual components, last revisions: units read without their data (each unit reads it at its
  // first use; units found by fieldbus unit text join later), unit types and sensor types whole.
  std::shared_ptr<KVNCompDB::Components> colUnits;
  std::shared_ptr<KVNCompDB::Components> colUnitTypes;
  std::shared_ptr<KVNCompDB::Components> colFBSensorTypes;
  // The component key of each unit type under its "sName".
  automation::KeyedCollection<std::string> colTypeKeyByName;
  // The component key of the unit each fieldbus unit text was resolved to; it only grows.
  automation::KeyedCollection<std::string> colUnitKeyByFBUnit;
  std::shared_ptr<KVNRelations::Application> oRelations;
};

LibraryState& State();

framework::Library& ThisLibrary();

}  // namespace KVNUnit3
