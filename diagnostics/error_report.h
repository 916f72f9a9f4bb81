#pragma once
// The error report that closes a raised error chain: the source, number and description of
// the error and one row per procedure it was raised through, outermost first.

#include <cstdint>
#include <string>

namespace KVNDebugDLL {

struct ErrorReport {
  // The report as it goes to the log, lines joined with CR LF.
  std::string sText;
  // The origin: the error's first source, a point, and the first procedure that raised it.
  std::string sOrigin;
};

// sSource is the chain as the error carries it: procedure names joined by ":", outermost first,
// followed by the source the error had where it arose.
ErrorReport BuildErrorReport(const std::string& sSource, std::int32_t lNumber,
                             const std::string& sDescription);

}  // namespace KVNDebugDLL
