#pragma once
// The file of what the program owes one instrument (see owed_records.h), so that a closed program,
// a crash or a power cut does not lose it: one JSON document per serial number in a folder of the
// user's local application data, in a folder of the user's alone, readable by the user alone,
// written whole or not at all (beside it, then renamed over it) and removed once nothing is owed. A
// file that cannot be read, is no such record, is of a later version, belongs to another instrument,
// names a word the program keeps for no lending, or may have been written by others (a link, a file
// or folder others may write) is refused with the reason; only the user decides what becomes of it.

#include <optional>
#include <string>
#include <vector>

#include "config/multifluidfile/refusal.h"
#include "config/owed/owed_records.h"

namespace KVNFluidConfigDLL {

// Why a record of another instrument (another serial number or identity) is not used.
inline constexpr const char* kAnotherInstrument = "another instrument";

// A record that is not used: the reason in the user's words, in a few words why, for the name it is
// set aside under, and where the reason names what in the file failed, that for the log.
class RefusedRecord : public KVNMultiFluidFile::Refusal {
 public:
  RefusedRecord(const std::string& sReason, std::string sWhy, std::string sDetail = {})
      : Refusal(sReason), sWhy_(std::move(sWhy)), sDetail_(std::move(sDetail)) {}
  const std::string& Why() const { return sWhy_; }
  bool OfAnotherInstrument() const { return sWhy_ == kAnotherInstrument; }
  // What in the file failed, as far as the reason does not say it.
  const std::string& Detail() const { return sDetail_; }

 private:
  std::string sWhy_;
  std::string sDetail_;
};

// Each record as its file keeps it: two records are the same where their texts are.
std::string RecordText(const LentFluidset& lending);
std::string RecordText(const InterruptedWrite& write);

class OwedFluidsetsFile {
 public:
  // The files lie in sFolder, which is made the user's alone when a file is written.
  explicit OwedFluidsetsFile(std::string sFolder) : sFolder_(std::move(sFolder)) {}

  // The file of the instrument with that serial number (right-trimmed, not empty).
  std::string Path(const std::string& sSerialNr) const;
  // Replaces the instrument's file with its records, or removes it when they are empty; raises
  // KVNMultiFluidFile::Refusal with what failed.
  void Save(const std::string& sSerialNr, const OwedRecords& records) const;
  // The records of the instrument with that serial number and identity (any, where nothing is
  // given), each with the identity its file names; nothing when it has no file. Raises RefusedRecord
  // when the file cannot be used.
  std::optional<OwedRecords> Load(const std::string& sSerialNr,
                                  const std::optional<InstrumentIdentity>& instrument) const;
  // Moves the instrument's file aside in its folder, under a name that says why it was not used and
  // over no other file; the name it has now. Raises KVNMultiFluidFile::Refusal with what failed.
  std::string SetAside(const std::string& sSerialNr, const std::string& sWhy) const;
  // Whether the folder holds a file of any instrument.
  bool HoldsAny() const;
  // The files that SetAside moved aside, in this run or an earlier one, sorted by name: of the
  // instrument with that serial number, or of every instrument.
  std::vector<std::string> SetAsideFiles(const std::optional<std::string>& sSerialNr) const;

 private:
  // The folder made, or taken, as the user's alone.
  void MakeFolder() const;

  std::string sFolder_;
};

}  // namespace KVNFluidConfigDLL
