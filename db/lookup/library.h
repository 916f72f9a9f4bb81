#pragma once
// What is library-wide in KVNLookupDB: its framework library object, its product name (the
// source of its user errors) and the numbers of those errors.

#include <cstdint>

#include "framework/library.h"

namespace KVNLookupDB {

inline constexpr const char* kProductName = "KVNLookupDB";

// User errors of the library (source kProductName).
inline constexpr std::int32_t kErrNoInfoRows = 530;
inline constexpr std::int32_t kErrIncompatibleDatabase = 531;
inline constexpr std::int32_t kErrCannotLoadData = 532;
inline constexpr std::int32_t kErrFindNameFilter = 533;
inline constexpr std::int32_t kErrFindNameDataName = 534;
inline constexpr std::int32_t kErrFindFilter = 535;
inline constexpr std::int32_t kErrFindDataName = 536;
inline constexpr std::int32_t kErrArrayNameChanged = 537;
inline constexpr std::int32_t kErrIndexOnSingleValue = 538;
inline constexpr std::int32_t kErrArrayAtLastRow = 539;
inline constexpr std::int32_t kErrNoRelationTypes = 540;
inline constexpr std::int32_t kErrNotSupported = 541;
inline constexpr std::int32_t kErrUnknownRelationType = 542;
inline constexpr std::int32_t kErrRelationTypeNotFound = 543;
inline constexpr std::int32_t kErrNoRelationTypesForType = 545;
inline constexpr std::int32_t kErrNoRelatedList = 546;

// Warnings of the add-on merge, all of level 0: no workgroup file; an add-on file left.
inline constexpr std::int32_t kAddOnWarningLevel = 0;
inline constexpr std::int32_t kWarnWorkgroupMissing = 530;
inline constexpr std::int32_t kWarnAddOnLeft = 532;

// The version of the look-up database this library works with.
inline constexpr const char* kCompatibleDBVersion = "V2.00";

framework::Library& ThisLibrary();

}  // namespace KVNLookupDB
