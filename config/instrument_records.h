#pragma once
// What the program owes each instrument (see owed_records.h), in memory and in the file of each
// serial number, and the one way between the two: every read of a file of what is owed and every
// save of one goes through here. Only the records of the instrument the line holds (InstrumentLine)
// are saved or taken from their file: another copy of the program may hold those of any other, and
// work on them. What this run could not write it holds alone, until a save succeeds; what the line
// refused to save it does not: the file, as it is, is the record. A file that cannot be used is
// moved aside and told, or, where it cannot be moved, left where it is, and nothing is written over
// it. The records in memory change through the ledger's members (OwedLedger); only the file's
// records replace them, as a connection takes them.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/instrument_line.h"
#include "config/owed/instrument_identity.h"
#include "config/owed/owed_fluidsets_file.h"
#include "config/owed/owed_ledger.h"
#include "config/owed/owed_records.h"

namespace KVNFluidConfigDLL {

class InstrumentRecords : private OwedLedger {
 public:
  // fileOf gives the file of what is owed (it raises automation::RuntimeError where there is no
  // folder for it); logError takes each failure of a file that cannot be used, with what in it failed.
  InstrumentRecords(std::function<OwedFluidsetsFile()> fileOf,
                    std::function<void(const std::string&)> logError);

  // The ledger's members that change and read the records in memory; the one that replaces them
  // with the file's (OwedLedger::Replace) is Load's alone.
  using OwedLedger::Key;

  using OwedLedger::AddLending;
  using OwedLedger::ChangeEachLending;
  using OwedLedger::ChangeLending;
  using OwedLedger::FindLending;
  using OwedLedger::ForEachLending;
  using OwedLedger::Lending;
  using OwedLedger::Lendings;
  using OwedLedger::RemoveLending;
  using OwedLedger::RemoveLendings;

  using OwedLedger::AddWrite;
  using OwedLedger::ChangeEachWrite;
  using OwedLedger::ChangeWrite;
  using OwedLedger::FindWrite;
  using OwedLedger::ForEachWrite;
  using OwedLedger::RemoveWrite;
  using OwedLedger::RemoveWrites;
  using OwedLedger::Write;
  using OwedLedger::WritesBefore;

  using OwedLedger::BeginRunning;
  using OwedLedger::EndRunning;
  using OwedLedger::Running;

  using OwedLedger::ControlModeLeftTo;
  using OwedLedger::ControlModesLeft;
  using OwedLedger::ForgetControlMode;
  using OwedLedger::LeaveControlMode;
  using OwedLedger::SetControlModeLeft;

  using OwedLedger::To;

  using OwedLedger::ForgetTextProbe;
  using OwedLedger::LeaveTextProbe;
  using OwedLedger::TextProbeLeftTo;

  // The file of that serial number written anew from what this run holds owed to it, with the
  // identity its records name; addOfTheConnected adds, to what is saved, what only the connection
  // knows (it may raise automation::RuntimeError, which fails the save). The failure names the file;
  // it is the failure also where the line does not hold the records of that instrument, which leaves
  // the file as it is, and where the file cannot be written, after which what this run holds stays
  // the only record until a save succeeds. An instrument without a serial number has no file:
  // nothing could tell it from another.
  std::string Save(const std::string& sSerialNr, const InstrumentLine& line,
                   const std::function<void(OwedRecords&)>& addOfTheConnected);
  // Once per connection, where the line holds the records: what is owed to the instrument of that
  // serial number and identity is what its file keeps, which replaces what this run held of it from
  // before (what this run could not save stays, beside the file's). A file that cannot be used is
  // moved aside, or left where it is when it cannot be, logged and kept for the user's report
  // (TakeNotUsed), as are the other instruments of that serial number whose records wait in it; what
  // this run holds is then what is owed.
  void Load(const std::string& sSerialNr, const InstrumentIdentity& instrument, const InstrumentLine& line);
  // The connection ended: the next one takes its instrument's file again.
  void EndConnection() {
    sTakenAtConnect_.reset();
    identityTakenAtConnect_.reset();
  }
  // The identity this connection took the file of that serial number for, as it read it; nothing
  // where it took none.
  std::optional<InstrumentIdentity> IdentityTakenAtConnect(const std::string& sSerialNr) const;

  // Whether what this run holds owed to that serial number is what is owed to it: the line holds its
  // records now, or this run could not save them.
  bool HeldHere(const std::string& sSerialNr, const InstrumentLine& line) const;
  // The identity of what this run holds owed to that serial number, nothing where no record knows it;
  // raises KVNMultiFluidFile::Refusal where the records name two instruments, which one save cannot
  // keep apart.
  std::optional<InstrumentIdentity> Identity(const std::string& sSerialNr) const;
  // The serial numbers whose file this run read or wrote.
  const std::set<std::string>& FilesKnown() const { return asFilesKnown_; }
  // The records of each instrument the file of that serial number keeps (OwedFluidsetsFile::Entries);
  // raises where there is no folder, or the file cannot be used.
  std::vector<OwedRecords> InFile(const std::string& sSerialNr) const;
  // Whether any record of what is owed exists: in this run's memory, or as a file of any instrument.
  bool AnyRecord() const;
  // Whether a file of what is owed was refused: moved aside, in this run or an earlier one, or left in
  // place by this run. Raises where there is no folder.
  bool AnyRefused() const;
  // The files of that serial number refused: the one left in place first, then those moved aside.
  std::vector<std::string> RefusedFiles(const std::string& sSerialNr) const;
  // What the user can do where the record of that serial number cannot be written: the folder to
  // free, or to give the program one.
  std::string FolderToFree(const std::string& sSerialNr, const InstrumentLine& line) const;

  // The files of what is owed that could not be used at this connection and where each went, and what
  // else is told with them, until the user is told.
  void TellWithTheNotUsed(const std::string& sText);
  std::string TakeNotUsed();
  // A new connection: nothing of the one before is told at it, and no failure to save is gone on
  // without.
  void NewConnection();
  // The user chose to go on without the record that failure refused, at this connection: the same
  // refusal is not told again, only logged.
  void GoOnWithout(const std::string& sUnsaved) { sUnsavedGoneOnWithout_ = sUnsaved; }
  bool WentOnWithout(const std::string& sUnsaved) const { return sUnsaved == sUnsavedGoneOnWithout_; }

 private:
  // A file that cannot be used, logged with what in it failed and kept for the user's report.
  void TellNotUsed(const std::string& sNotUsed, const std::string& sDetail);
  // What becomes of a file that cannot be used, in the words the user is told.
  std::string SetAside(const OwedFluidsetsFile& file, const std::string& sSerialNr,
                       const RefusedRecord& refusal);
  // Raises KVNMultiFluidFile::Refusal where the file of that serial number is one left in place.
  void RefuseOverALeftFile(const std::string& sSerialNr) const;

  std::function<OwedFluidsetsFile()> fileOf_;
  std::function<void(const std::string&)> logError_;
  // The serial numbers whose file could not be used nor moved aside: nothing is written over it.
  std::set<std::string> asLeftInPlace_;
  // The serial number whose file this connection took what is owed from.
  std::optional<std::string> sTakenAtConnect_;
  std::optional<InstrumentIdentity> identityTakenAtConnect_;
  // The serial numbers whose records this run could not write at its last try: what it holds of them
  // is the only record.
  std::set<std::string> asUnsaved_;
  // The serial numbers whose file this run read or wrote, which the question at the close reads.
  std::set<std::string> asFilesKnown_;
  // The files that could not be used at this connection, until the user is told.
  std::string sNotUsed_;
  // Why the record could not be written where the user chose, at this connection, to go on without
  // it: the same refusal is not told again, only logged.
  std::string sUnsavedGoneOnWithout_;
};

}  // namespace KVNFluidConfigDLL
