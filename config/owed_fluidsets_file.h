#pragma once
// The file of what the program owes one instrument (see owed_records.h), so that a closed program,
// a crash or a power cut does not lose it: one JSON document per serial number in a folder of the
// user's local application data, readable by the user alone, written whole or not at all (beside
// it, then renamed over it) and removed once nothing is owed. A file that cannot be read, is no
// such record, is of an unknown version or belongs to another instrument is refused with the
// reason and left as it is.

#include <optional>
#include <string>

#include "config/owed_records.h"

namespace KVNFluidConfigDLL {

class OwedFluidsetsFile {
 public:
  // The files lie in sFolder, which is made when the first one is written.
  explicit OwedFluidsetsFile(std::string sFolder) : sFolder_(std::move(sFolder)) {}

  // The file of the instrument with that serial number (right-trimmed, not empty).
  std::string Path(const std::string& sSerialNr) const;
  // Replaces the instrument's file with its records, or removes it when they are empty; raises
  // KVNMultiFluidFile::Refusal with what failed.
  void Save(const std::string& sSerialNr, const OwedRecords& records) const;
  // The instrument's records; nothing when it has no file. Raises KVNMultiFluidFile::Refusal with
  // the reason when the file cannot be used.
  std::optional<OwedRecords> Load(const std::string& sSerialNr) const;
  // Whether the folder holds a file of any instrument.
  bool HoldsAny() const;

 private:
  std::string sFolder_;
};

}  // namespace KVNFluidConfigDLL
