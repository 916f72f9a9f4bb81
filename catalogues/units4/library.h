#pragma once
// What is library-wide in KVNUnit4: its framework library object, its product name (the source of
// its user errors), the numbers of those errors and the units it keeps for every Application.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/keyed_collection.h"
#include "framework/library.h"

namespace KVNLookupDB {
class Component;
}

namespace KVNUnit4 {

inline constexpr const char* kProductName = "KVNUnit4";

// User errors of the library (source kProductName); 1001 to 1007 are the findings of a
// conversion, numbered as catalogues::finding gives them.
inline constexpr std::int32_t kErrUnitNotFound = 1000;
inline constexpr std::int32_t kErrMoreThanOneUnit = 1008;
inline constexpr std::int32_t kErrNoUnitForFilter = 1009;

// The unit objects of the look-up database, built once per name, and the names of the units that
// fieldbus unit texts were resolved to. Made empty by the first Application object, emptied when
// the last one ends.
struct LibraryState {
  automation::KeyedCollection<std::shared_ptr<KVNLookupDB::Component>> colUnitCache;
  automation::KeyedCollection<std::string> colUnitNameByText;
};

LibraryState& State();

framework::Library& ThisLibrary();

}  // namespace KVNUnit4
