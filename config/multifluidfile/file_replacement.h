#pragma once
// Whole files read and replaced as one step: the new contents go to a temporary file in the same
// folder, which is then renamed over the target, so that a write that fails at any point leaves
// the former file as it was and no half-written file behind. A replacement or a removal is on the
// disk, the folder's entry too, when it returns: a power cut after it does not undo it.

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
// A file that is not there counts as removed.
void RemoveFile(const std::string& sPath);
// The names a folder holds (a file renamed into it or removed, a folder made in it) survive a power
// cut only once the folder itself is on the disk.
void WriteFolderToDisk(const std::string& sFolder);

}  // namespace KVNMultiFluidFile
