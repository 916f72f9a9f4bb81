#include "automation/product_versions.h"

#include <array>
#include <string>

#include "automation/runtime_error.h"
#include "automation/text.h"

namespace automation {

namespace {

constexpr std::array kProductVersions{
    ProductVersion{"Mervane", "Mervane", 2, 15, 21, ""},
    ProductVersion{"KVNDebugDLL", "KVNDebugDLL", 1, 0, 0, ""},
    ProductVersion{"KVNSettings", "KVNSettings", 1, 0, 0, ""},
    ProductVersion{"KVNDataClassic", "KVNDataClassic", 1, 5, 12, ""},
    ProductVersion{"talnet32", "talnet32", 6, 38, 11, ""},
    ProductVersion{"KVNBusComTalnetDLL", "KVNBusComTalnetDLL", 2, 4, 31, ""},
    ProductVersion{"KVNBusCom", "KVNBusCom", 2, 6, 18, ""},
    ProductVersion{"KVNBusInstruments", "KVNBusInstruments", 1, 12, 7, ""},
    ProductVersion{"KVNMultiFluidWriteFB", "KVNMultiFluidWriteFB", 3, 2, 40, ""},
    ProductVersion{"KVNCommonDB", "KVNCommonDB", 1, 8, 9, ""},
    ProductVersion{"KVNCommonDB2", "KVNCommonDB2", 2, 1, 15, ""},
    ProductVersion{"KVNCompDB", "KVNCompDB", 1, 14, 22, ""},
    ProductVersion{"KVNRelations", "KVNRelations", 1, 9, 11, ""},
    ProductVersion{"KVNLookupDB", "KVNLookupDB", 2, 7, 33, ""},
    ProductVersion{"KVNUnit3", "KVNUnit3", 3, 4, 19, ""},
    ProductVersion{"KVNUnit4", "KVNUnit4", 4, 2, 27, ""},
    ProductVersion{"KVNRestriction", "KVNRestriction", 1, 11, 8, ""},
    ProductVersion{"KVNFlowConversion", "KVNFlowConversion", 1, 6, 14, ""},
    ProductVersion{"KVNFluid2", "KVNFluid2", 2, 113, 125, ""},
    ProductVersion{"KVNFluid", "KVNFluid", 1, 21, 16, ""},
    ProductVersion{"KVNSensor2", "KVNSensor2", 2, 9, 44, ""},
    ProductVersion{"KVNSensor", "KVNSensor", 1, 17, 21, ""},
    ProductVersion{"KVNSensorDB", "KVNSensorDB", 1, 7, 12, ""},
    ProductVersion{"KVNControlValve2", "KVNControlValve2", 2, 5, 36, ""},
    ProductVersion{"KVNControlValve", "KVNControlValve", 1, 13, 10, ""},
    ProductVersion{"KVNValveAssy", "KVNValveAssy", 1, 4, 9, ""},
    ProductVersion{"KVNMath", "KVNMath", 1, 3, 17, ""},
    ProductVersion{"oxal3", "Oxal3", 3, 30, 52, ""},
    ProductVersion{"KVNMultiFluidDLL", "KVNMultiFluidDLL", 4, 8, 61, ""},
    ProductVersion{"KVNFluidConfigDLL", "KVNFluidConfigDLL", 3, 12, 45, ""},
    ProductVersion{"KVNMultiFluidFile", "KVNMultiFluidFile", 1, 0, 1, ""},
};

}  // namespace

std::span<const ProductVersion> ProductVersions() { return kProductVersions; }

const ProductVersion& ProductVersionOf(std::string_view sDeliverable) {
  for (const auto& row : kProductVersions) {
    if (EqualsNoCase(row.sDeliverable, sDeliverable)) return row;
  }
  throw RuntimeError(error::kInvalidProcedureCall, "ProductVersionOf",
                     "No deliverable named '" + std::string(sDeliverable) + "'");
}

}  // namespace automation
