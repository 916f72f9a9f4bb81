#pragma once
// The file of what the program owes one instrument (see owed_records.h), so that a closed program,
// a crash or a power cut does not lose it: one JSON document per serial number in a folder of the
// user's local application data, in a folder of the user's alone, readable by the user alone,
// written whole or not at all (beside it, then renamed over it) and removed once nothing is owed.
// Where two instruments were given one serial number (another model or ident), it keeps the records
// of each side by side, and each instrument's connection takes its own. A file that cannot be read,
// is no such record, is of a later version, is another serial number's, names a word the program
// keeps for no lending, or may have been written by others (a link, a file or folder others may
// write) is refused with the reason; only the user decides what becomes of it.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/multifluidfile/refusal.h"
#include "config/owed/owed_records.h"

namespace KVNFluidConfigDLL {

// Why a record of another serial number is not used.
inline constexpr const char* kAnotherInstrument = "another instrument";

// A record that is not used: the reason in the user's words, in a few words why, for the name it is
// set aside under, and where the reason names what in the file failed, that for the log.
class RefusedRecord : public KVNMultiFluidFile::Refusal {
 public:
  RefusedRecord(const std::string& sReason, std::string sWhy, std::string sDetail = {})
      : Refusal(sReason), sWhy_(std::move(sWhy)), sDetail_(std::move(sDetail)) {}
  const std::string& Why() const { return sWhy_; }
  // What in the file failed, as far as the reason does not say it.
  const std::string& Detail() const { return sDetail_; }

 private:
  std::string sWhy_;
  std::string sDetail_;
};

// Each record as its file keeps it: two records are the same where their texts are.
std::string RecordText(const LentFluidset& lending);
std::string RecordText(const InterruptedWrite& write);

// The records folder held against the other copies of the program from a read of a file in it to
// the replace that follows; let go when it goes out of scope.
class FolderHold {
 public:
  explicit FolderHold(int fd) : fd_(fd) {}
  FolderHold(FolderHold&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FolderHold(const FolderHold&) = delete;
  FolderHold& operator=(const FolderHold&) = delete;
  FolderHold& operator=(FolderHold&&) = delete;
  ~FolderHold();

 private:
  int fd_;
};

// The records of one instrument held by this copy of the program against every other, on this
// computer or another sharing the folder, for as long as it is connected to that instrument: a lock
// of the system's on a file beside the records, which the system lets go when the process ends,
// however it ends. Let go when it goes out of scope.
class InstrumentHold {
 public:
  InstrumentHold(std::string sSerialNr, std::string sPath, int fd)
      : sSerialNr_(std::move(sSerialNr)), sPath_(std::move(sPath)), fd_(fd) {}
  InstrumentHold(InstrumentHold&& other) noexcept
      : sSerialNr_(std::move(other.sSerialNr_)),
        sPath_(std::move(other.sPath_)),
        fd_(std::exchange(other.fd_, -1)) {}
  InstrumentHold(const InstrumentHold&) = delete;
  InstrumentHold& operator=(const InstrumentHold&) = delete;
  InstrumentHold& operator=(InstrumentHold&&) = delete;
  ~InstrumentHold();
  const std::string& SerialNr() const { return sSerialNr_; }
  // A lock on a file that anyone may remove or replace holds nothing once they have: another copy
  // then locks what stands at the name now. Why this hold is no longer one, where the name no longer
  // stands for the file locked; nothing while it does.
  std::optional<std::string> Lost() const;

 private:
  std::string sSerialNr_;
  std::string sPath_;
  int fd_;
};

// What the user is told where another copy of the program holds the records of that instrument.
std::string HeldByAnotherCopyText(const std::string& sSerialNr);

class OwedFluidsetsFile {
 public:
  // The files lie in sFolder, which is made the user's alone when a file is written.
  explicit OwedFluidsetsFile(std::string sFolder) : sFolder_(std::move(sFolder)) {}

  // The file of the instrument with that serial number (right-trimmed, not empty).
  std::string Path(const std::string& sSerialNr) const;
  // The folder made where it is not there, and held: a copy that holds it already is waited for a
  // few seconds on the bound clock. Raises KVNMultiFluidFile::Refusal with what failed.
  [[nodiscard]] FolderHold Hold() const;
  // The records of the instrument with that serial number held, the folder made where it is not
  // there; nothing where another copy of the program holds them, which is not waited for. Raises
  // KVNMultiFluidFile::Refusal with what failed: what stands at HeldPath in place of the program's
  // own file (a folder, a link, a file it may not write or of another user), or the folder.
  [[nodiscard]] std::optional<InstrumentHold> HoldInstrument(const std::string& sSerialNr) const;
  // The file whose lock holds the records of that serial number.
  std::string HeldPath(const std::string& sSerialNr) const;
  // Replaces the records of the instrument of that serial number and identity (records.identity) in
  // its file, and those of no identity, keeping those of other instruments given the serial number
  // (of every instrument where the identity is not known); the file is removed when nothing is left
  // owed in it. Raises KVNMultiFluidFile::Refusal with what failed, RefusedRecord
  // where the file there cannot be used.
  void Save(const std::string& sSerialNr, const OwedRecords& records) const;
  // The records of the instrument with that serial number and identity (any, where nothing is
  // given), each with the identity its file names, and those records of no identity; the other
  // instruments whose records the file keeps are named in othersWaiting. Nothing when it has no
  // file. Raises RefusedRecord when the file cannot be used.
  std::optional<OwedRecords> Load(const std::string& sSerialNr,
                                  const std::optional<InstrumentIdentity>& instrument) const;
  // Moves the instrument's file aside in its folder, under a name that says why it was not used and
  // over no other file; the name it has now. Raises KVNMultiFluidFile::Refusal with what failed.
  std::string SetAside(const std::string& sSerialNr, const std::string& sWhy) const;
  // The records of each instrument the file of that serial number keeps, one element each with the
  // identity the file names (none for the records of an earlier version); none where there is no
  // file. Raises RefusedRecord when the file cannot be used.
  std::vector<OwedRecords> Entries(const std::string& sSerialNr) const;
  // Whether the folder holds a file of any instrument.
  bool HoldsAny() const;
  // The files that SetAside moved aside, in this run or an earlier one, sorted by name: of the
  // instrument with that serial number, or of every instrument.
  std::vector<std::string> SetAsideFiles(const std::optional<std::string>& sSerialNr) const;

 private:
  // The folder made, or taken, as the user's alone.
  void MakeFolder() const;
  // The folder made where it is not there (the user's alone), or taken as it is; its permissions.
  mode_t MadeFolderMode() const;

  std::string sFolder_;
};

}  // namespace KVNFluidConfigDLL
