#pragma once
// Text routines every part of the diagnostics library lays its lines out with.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/error.h"

namespace KVNDebugDLL {

// The folder with trailing blanks removed and a directory separator appended when missing.
std::string AddBackslash(std::string_view sPath);

// The first failure text of a procedure survives: with sText empty the result names the
// procedure and the failure ("LogData(Error 75): " CR LF description), otherwise it is sText.
std::string InternalErrorText(std::string_view sProcName, const std::string& sText, const Error& failure);

// Empty when a folder or file of that name exists, else "Pathname, <path>, is not found.".
std::string CheckDirectory(const std::string& sPath);

// lLead blanks, s padded with blanks or cut to lWidth, lTrail blanks; the whole cut to
// the larger of lMax and lWidth.
std::string FixWidth(std::string_view s, int lWidth, int lLead, int lTrail, int lMax);

// The lines joined with CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// The decimal text of a number, independent of the locale.
std::string DecimalText(std::int64_t number);

}  // namespace KVNDebugDLL
