#pragma once
// The product name and version (major, minor, revision) of every deliverable of the system, in one
// table. A library's version texts and the product name its own settings are kept under come from
// its row; the file version of a deliverable is major.minor.0.revision.

#include <cstdint>
#include <span>
#include <string_view>

namespace automation {

struct ProductVersion {
  std::string_view sDeliverable;  // the file's name without extension: "KVNFluid2", "Mervane"
  std::string_view sProductName;
  std::int32_t lMajor = 0;
  std::int32_t lMinor = 0;
  std::int32_t lRevision = 0;
  // The comments field of the version information; only the main program shows it.
  std::string_view sComments;
};

std::span<const ProductVersion> ProductVersions();

// The row of a deliverable, found without case; raises error 5 naming it when there is none.
const ProductVersion& ProductVersionOf(std::string_view sDeliverable);

}  // namespace automation
