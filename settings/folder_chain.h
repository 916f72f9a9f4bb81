#pragma once
// Creating a chain of folders, one level at a time, without changing the current directory.

#include <string>

namespace KVNSettings {

// Creates every missing folder of sPath below its first '/': "/a/b" and "/a/b/" make /a and /a/b;
// a path without a second '/' (such as "Data") makes nothing. Returns "" or the run-time error
// text of the first failure; folders made before it stay.
std::string CreateFolderChain(const std::string& sPath);

}  // namespace KVNSettings
