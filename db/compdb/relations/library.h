#pragma once
// What is library-wide in KVNRelations: its framework library object, its product name and the
// relation-database object that all its Application objects share.

#include <memory>

#include "framework/library.h"

namespace KVNRelations {

class clsDatabase;

inline constexpr const char* kProductName = "KVNRelations";

framework::Library& ThisLibrary();
// Made by the first Application's ClassInitialize, released with the last Application.
std::shared_ptr<clsDatabase>& SharedDatabase();

}  // namespace KVNRelations
