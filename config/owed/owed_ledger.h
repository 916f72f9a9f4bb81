#pragma once
// What the program owes the instruments, as this run holds it (see owed_records.h): the lendings,
// the writes and activations of the user's not confirmed, and the control modes left. The one place
// that adds, removes and takes in records, from the file or from what another copy of the program
// saved there. Each record is named by a key given when it is added, which no save changes: a
// caller finds its record again by that key after each call that can save, for a save takes in
// what another copy wrote and may add records or drop the one the caller works on. Nothing of the
// ledger's lists is handed out: records come out as copies and are changed through the ledger (a
// change or look is given the record for its own call alone, and saves nothing).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/owed/control_mode_left.h"
#include "config/owed/instrument_identity.h"
#include "config/owed/owed_records.h"

namespace KVNFluidConfigDLL {

class OwedLedger {
 public:
  using Key = std::uint64_t;

  // Lendings, in the order they were added or taken in.
  Key AddLending(LentFluidset lending);
  // A copy of the lending; nothing once it is gone (settled, or settled by another copy).
  std::optional<LentFluidset> Lending(Key key) const;
  // The change made to the lending; false where it is gone.
  bool ChangeLending(Key key, const std::function<void(LentFluidset&)>& change);
  std::optional<Key> FindLending(const std::function<bool(const LentFluidset&)>& matches) const;
  std::vector<Key> Lendings(const std::function<bool(const LentFluidset&)>& matches) const;
  void RemoveLending(Key key);
  void RemoveLendings(const std::function<bool(const LentFluidset&)>& matches);
  void ChangeEachLending(const std::function<void(LentFluidset&)>& change);
  void ForEachLending(const std::function<void(const LentFluidset&)>& look) const;

  // Writes and activations, in the order they began or were taken in; the one of the user's action
  // that runs now stays last.
  Key AddWrite(InterruptedWrite write);
  std::optional<InterruptedWrite> Write(Key key) const;
  bool ChangeWrite(Key key, const std::function<void(InterruptedWrite&)>& change);
  // The record that is that one (InterruptedWrite::operator==).
  std::optional<Key> FindWrite(const InterruptedWrite& write) const;
  std::optional<Key> FindWrite(const std::function<bool(const InterruptedWrite&)>& matches) const;
  // The writes older than that one's, or than the running one's where none is given (all where
  // nothing runs).
  std::vector<Key> WritesBefore(std::optional<Key> key) const;
  void RemoveWrite(Key key);
  void RemoveWrites(const std::function<bool(const InterruptedWrite&)>& matches);
  void ChangeEachWrite(const std::function<void(InterruptedWrite&)>& change);
  void ForEachWrite(const std::function<void(const InterruptedWrite&)>& look) const;

  // What the user's action that runs now owes: added last, and known as the running one until it
  // ends (whether its record stays or not).
  Key BeginRunning(InterruptedWrite write);
  std::optional<Key> Running() const { return running_; }
  void EndRunning() { running_.reset(); }

  // The control modes left, by serial number.
  std::optional<ControlModeLeft> ControlModeLeftTo(const std::string& sSerialNr) const;
  // Noted where none was noted for that serial number yet; false where one was.
  bool LeaveControlMode(const std::string& sSerialNr, const ControlModeLeft& left);
  // Noted, over one noted before.
  void SetControlModeLeft(const std::string& sSerialNr, const ControlModeLeft& left);
  bool ForgetControlMode(const std::string& sSerialNr);
  std::vector<std::string> ControlModesLeft() const;

  bool HoldsAny() const { return !lent_.empty() || !writes_.empty() || !controlModes_.empty(); }
  // Everything held owed to the instrument of that serial number, in order.
  OwedRecords To(const std::string& sSerialNr) const;

  // The file is what the copies of the program sharing it agree is owed. A record this run last saw
  // in it and no longer holds was settled by this run: it is not taken again from a copy that took it
  // in before. One it last saw there that is gone and that the file marks settled was settled by
  // another copy: this run forgets it, also where it changed it since (it stops working on it). One
  // that is merely gone (a copy that read the file before this run wrote it, the file removed) is
  // kept, and written again. Records new to this run are taken in with the identity of the file, or
  // instrument where the file names none.
  void TakeIn(const std::string& sSerialNr, const OwedRecords& inFile,
              const std::optional<InstrumentIdentity>& instrument);
  // The record of that key was forgotten by TakeIn: another copy of the program settled it.
  bool SettledElsewhere(Key key) const { return settledElsewhere_.contains(key); }
  // Everything held owed to that serial number that is neither known to be owed to instrument nor
  // kept among its records in the file, forgotten; the control mode where nothing else is owed.
  void Forget(const std::string& sSerialNr, const InstrumentIdentity& instrument,
              const OwedRecords& itsOwnInFile);
  // The records of that serial number were written to the file as records holds them.
  void Saved(const std::string& sSerialNr, const OwedRecords& records);
  // The file of that serial number was moved aside: nothing of it was seen.
  void ForgetSeen(const std::string& sSerialNr) { seenInFile_.erase(sSerialNr); }
  // The texts of the records the file held when this run last read or wrote it.
  std::set<std::string> SeenInFile(const std::string& sSerialNr) const;
  // The serial numbers whose file this run read or wrote.
  std::vector<std::string> SerialNrsSeenInFile() const;

 private:
  template <typename Record>
  struct Entry {
    Key key;
    Record record;
    // The record's text as this run last read it in the file or wrote it there; empty before.
    std::string sInFile;
  };

  std::vector<Entry<LentFluidset>> lent_;
  std::vector<Entry<InterruptedWrite>> writes_;
  std::map<std::string, ControlModeLeft> controlModes_;
  std::optional<Key> running_;
  std::set<Key> settledElsewhere_;
  std::map<std::string, std::set<std::string>> seenInFile_;
  Key next_ = 1;
};

// The records as the file keeps them, one text each.
std::set<std::string> RecordTexts(const OwedRecords& records);

}  // namespace KVNFluidConfigDLL
