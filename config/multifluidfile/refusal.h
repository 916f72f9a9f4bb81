#pragma once
// Why a fluidset file cannot be read or written, in words that finish "The fluidset file ... cannot
// be read:" (or "written:"); the component turns it into its error text.

#include <stdexcept>

namespace KVNMultiFluidFile {

class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace KVNMultiFluidFile
