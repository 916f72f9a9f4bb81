#pragma once
// The filter of a component selection, "component condition;data conditions", turned into the
// three SQL fragments of the selection: the component condition ("AND " and the text as given),
// the extra tables and the WHERE conditions of the data conditions. A data condition is an item
// key, an operator and a value separated by blanks (sFBUnit = 'mbar', lX >= 5, dX = 1.293),
// conditions joined by "AND ". Values never change the SQL: a quoted value is written again with
// its quotes doubled, a number is written as a number, and "and" inside a value stays there.

#include <array>
#include <cstdint>
#include <string>

namespace KVNDebugDLL {
class Application;
}

namespace KVNCompDB {

// Fills the three fragments, which the caller passes empty; returns "" or the message of the
// first condition that cannot be translated (nothing of it is appended).
std::string SplitDataFilter(KVNDebugDLL::Application* oDebug, const std::string& sFilter,
                            std::string& sCompWhere, std::string& sDataWhere, std::string& sDataFrom);

// One data condition: its kind (1 Double to 5 Date), its name without prefix, and in asValue[0]
// the value condition (a blank, the operator, a blank and the value), in asValue[1] the exponent
// condition of a Double that is not 0.
std::string SplitDataKey(KVNDebugDLL::Application* oDebug, const std::string& sCondition,
                         std::int32_t& lDataType, std::string& sDataName,
                         std::array<std::string, 2>& asValue);

}  // namespace KVNCompDB
