#pragma once
// Reading the program's own JSON documents (fluidset files, the record of what is owed to an
// instrument): each value looked up by its place, and every fault refused with that place named,
// as in "member fluidsets[3].properties is missing".

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "config/multifluidfile/refusal.h"

namespace KVNMultiFluidFile {

using Json = nlohmann::ordered_json;

// Where in the document a value stands ("fluidsets[3].dCapacity"); "" is the document itself.
std::string Path(const std::string& sWhere, std::string_view sName);
std::string Path(const std::string& sWhere, std::size_t index);

// The member of the object at sWhere; raises Refusal when that is no object or has no such member.
const Json& Member(const Json& object, std::string_view sName, const std::string& sWhere);
// The same for a member that must be an array.
const Json& ArrayAt(const Json& object, std::string_view sName, const std::string& sWhere);

// The document of the text; raises Refusal when it is no JSON, and sTooDeep when it nests deeper
// than iDepthMax, before so deep a text can exhaust the stack.
Json ParsedDocument(std::string_view sText, int iDepthMax, const std::string& sTooDeep);

}  // namespace KVNMultiFluidFile
