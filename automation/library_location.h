#pragma once
// Where a loaded library file lies: the folder of the shared library (or program) that holds a
// given address of its code or data.

#include <string>

namespace automation {

// The folder, without a trailing '/'; empty when the address belongs to no loaded file.
std::string FolderOfLoadedFile(const void* address);

}  // namespace automation
