#pragma once
// The class of an error number as the error block of the log names it ("General run-time"),
// and the user-error numbers of the automation model.

#include <cstdint>
#include <string_view>

namespace KVNDebugDLL {

// The class text of an error number; "User defined " for every number the table does not list.
std::string_view ErrorTypeText(std::int32_t number);

// The number of user error `code`: the automation user-error base plus the code.
std::int32_t UserErrorNumber(std::int32_t code);

// True for a user error with a code above 512: the errors components raise on purpose.
bool PassesUserErrorTest(std::int32_t number);

}  // namespace KVNDebugDLL
