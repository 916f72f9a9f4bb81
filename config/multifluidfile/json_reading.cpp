#include "config/multifluidfile/json_reading.h"

namespace KVNMultiFluidFile {

std::string Path(const std::string& sWhere, std::string_view sName) {
  return sWhere.empty() ? std::string(sName) : sWhere + "." + std::string(sName);
}

std::string Path(const std::string& sWhere, std::size_t index) {
  return sWhere + "[" + std::to_string(index) + "]";
}

const Json& Member(const Json& object, std::string_view sName, const std::string& sWhere) {
  if (!object.is_object())
    throw Refusal((sWhere.empty() ? std::string("the document") : sWhere) + " is not an object");
  const auto found = object.find(std::string(sName));
  if (found == object.end()) throw Refusal("member " + Path(sWhere, sName) + " is missing");
  return *found;
}

const Json& ArrayAt(const Json& object, std::string_view sName, const std::string& sWhere) {
  const Json& value = Member(object, sName, sWhere);
  if (!value.is_array()) throw Refusal(Path(sWhere, sName) + " is not an array");
  return value;
}

Json ParsedDocument(std::string_view sText, int iDepthMax, const std::string& sTooDeep) {
  const Json::parser_callback_t limitDepth = [&](int depth, Json::parse_event_t /*event*/, Json& /*parsed*/) {
    if (depth > iDepthMax) throw Refusal(sTooDeep);
    return true;
  };
  try {
    return Json::parse(sText, limitDepth);
  } catch (const Json::exception& failure) {
    // A syntax error, and also a number beyond a Double's range, which the parser refuses apart.
    throw Refusal(std::string("it is not a JSON document (") + failure.what() + ")");
  }
}

}  // namespace KVNMultiFluidFile
