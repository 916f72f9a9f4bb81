#pragma once
// Whole files read and replaced as one step: the new contents go to a temporary file in the same
// folder, which is then renamed over the target, so that a write that fails at any point leaves
// the former file as it was and no half-written file behind.

#include <string>
#include <string_view>

#include "config/multifluidfile/refusal.h"

namespace KVNMultiFluidFile {

// Who may read the file that replaces the former one.
enum class FileAccess {
  kAsBefore,   // the former file's access rights, a new one readable to all as a document is
  kOwnerOnly,  // the user's alone (0600), whatever the former file allowed
};

// Both raise Refusal with what failed.
std::string ReadWholeFile(const std::string& sPath);
void ReplaceFile(const std::string& sPath, std::string_view sContents,
                 FileAccess access = FileAccess::kAsBefore);

}  // namespace KVNMultiFluidFile
