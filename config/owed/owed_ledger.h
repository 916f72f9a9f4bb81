#pragma once
// What the program owes the instruments, as this run holds it (see owed_records.h): the lendings,
// the writes and activations of the user's not confirmed, and the control modes left. The one place
// that adds, removes and takes records from the file, which it does as a connection begins: while
// this run is connected to an instrument no other copy of the program changes what is owed to it
// (InstrumentHold). Each record is named by a key given when it is added. Nothing of the ledger's
// lists is handed out: records come out as copies and are changed through the ledger (a change or
// look is given the record for its own call alone, and saves nothing).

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

  // Lendings, in the order they were added or taken from the file.
  Key AddLending(LentFluidset lending);
  // A copy of the lending; nothing once it is gone (settled).
  std::optional<LentFluidset> Lending(Key key) const;
  // The change made to the lending; false where it is gone.
  bool ChangeLending(Key key, const std::function<void(LentFluidset&)>& change);
  std::optional<Key> FindLending(const std::function<bool(const LentFluidset&)>& matches) const;
  std::vector<Key> Lendings(const std::function<bool(const LentFluidset&)>& matches) const;
  void RemoveLending(Key key);
  void RemoveLendings(const std::function<bool(const LentFluidset&)>& matches);
  void ChangeEachLending(const std::function<void(LentFluidset&)>& change);
  void ForEachLending(const std::function<void(const LentFluidset&)>& look) const;

  // Writes and activations, in the order they began or were taken from the file; the one of the user's action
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

  // The texts the capability probe's test text was written over, by serial number
  // (OwedRecords::sTextProbeLeft).
  std::optional<std::string> TextProbeLeftTo(const std::string& sSerialNr) const;
  void LeaveTextProbe(const std::string& sSerialNr, const std::string& sText);
  bool ForgetTextProbe(const std::string& sSerialNr);

  bool HoldsAny() const {
    return !lent_.empty() || !writes_.empty() || !controlModes_.empty() || !textProbesLeft_.empty();
  }
  // Everything held owed to the instrument of that serial number, in order.
  OwedRecords To(const std::string& sSerialNr) const;

  // What is owed to that serial number becomes what its file holds for the instrument connected now,
  // each record with the identity of the file, or of instrument where the file names none: what this
  // run held of it from before is dropped, but where it could not save it (bUnsaved), which stays, with
  // the file's records it does not hold beside it. A control mode this run left, which the file still
  // owes, keeps the reason this run knows.
  void Replace(const std::string& sSerialNr, const OwedRecords& inFile, const InstrumentIdentity& instrument,
               bool bUnsaved);

 private:
  template <typename Record>
  struct Entry {
    Key key;
    Record record;
  };

  std::vector<Entry<LentFluidset>> lent_;
  std::vector<Entry<InterruptedWrite>> writes_;
  std::map<std::string, ControlModeLeft> controlModes_;
  std::map<std::string, std::string> textProbesLeft_;
  std::optional<Key> running_;
  Key next_ = 1;
};

}  // namespace KVNFluidConfigDLL
