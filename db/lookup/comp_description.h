#pragma once
// How the library's messages name a component: "component (CompTypeCode=300, CompCode=12 and
// CompRevCode=2)", or by name "component (CompTypeCode=100 and CompName=Air)", or the type alone
// "component (CompTypeCode=350)". Other libraries recognise components by this text.

#include <cstdint>
#include <string>

namespace KVNLookupDB {

std::string GetCompDescription(std::int32_t lCompTypeCode, std::int32_t lCompCode = 0,
                               std::int32_t lCompRevCode = 0, const std::string& sCompName = "");

}  // namespace KVNLookupDB
