#pragma once
// What is library-wide in KVNFlowConversion: its framework library object and the catalogue that
// all its Application objects share, the latest revision of every actual formula type (type 350).
// Until it was read whole, the next Application loads it again.

#include <memory>

#include "catalogues/records/component.h"
#include "framework/library.h"

namespace KVNCompDB {
class Components;
}

namespace KVNFlowConversion {

inline constexpr const char* kProductName = "KVNFlowConversion";

inline constexpr std::int32_t kFormulaType = 350;

// Every value of a formula-type record is read-only.
inline constexpr catalogues::RecordBuild kFlowConversionBuild{"CompFlowConv", "oFlowConv", true};

framework::Library& ThisLibrary();
// Empty until loaded.
std::shared_ptr<KVNCompDB::Components>& FlowConversions();

}  // namespace KVNFlowConversion
