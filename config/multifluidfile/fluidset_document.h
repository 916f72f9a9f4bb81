#pragma once
// The fluidset file as a JSON document: a format name and version, the key it was made for, the
// instrument record and every fluidset slot with all its stored properties, look-up table,
// capacity-unit types, polynomial constants and mixture.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "config/multifluidfile/refusal.h"
#include "datamodel/data.h"

namespace KVNMultiFluidFile {

// The document text of the data object under the key; raises Refusal for a text member that
// is not UTF-8 and the missing-object error for a slot that holds no fluidset.
std::string WriteDocument(const KVNDataClassic::Data& oData, std::string_view sKey);

// Fills the data object from the document text made for the key (compared without case); raises
// Refusal with the reason, leaving the object partly filled.
void ReadDocument(std::string_view sText, std::string_view sKey, KVNDataClassic::Data& oData);

// One fluidset as the document holds it, for other records that keep a fluidset whole. The reading
// raises Refusal naming the value by its place under sWhere, leaving the fluidset partly filled.
nlohmann::ordered_json FluidSetOf(const KVNDataClassic::FluidSet& fluidSet);
void ReadFluidSet(const nlohmann::ordered_json& object, KVNDataClassic::FluidSet& fluidSet,
                  const std::string& sWhere);

}  // namespace KVNMultiFluidFile
