/*
 * Keeps lendings and writes as two lists of keyed records, and control modes and probe texts as
 * two maps by serial number. The small templates below do the keyed lookups for both lists, by a
 * linear search from the oldest entry. Both lists draw their keys from one counter that only
 * grows, so a key left over from a removed record finds nothing rather than a newer record. To
 * gathers what is held for one serial number, and Replace merges a file's records into it, using
 * To to see what is already there. The key of the running write steers where writes are inserted,
 * which count as older and which one Replace spares.
 */
#include "config/owed/owed_ledger.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "config/owed/owed_fluidsets_file.h"

namespace KVNFluidConfigDLL {

namespace {

// Entries is deduced const or not from the list passed in, so the iterator allows changes only
// where the caller's list does.
template <typename Entries, typename Matches>
auto FindEntry(Entries& entries, const Matches& matches) {
  return std::find_if(entries.begin(), entries.end(), matches);
}

template <typename Entries>
auto FindKey(Entries& entries, OwedLedger::Key key) {
  return FindEntry(entries, [&](const auto& entry) { return entry.key == key; });
}

// Record stands only in the return type and cannot be deduced, so callers name both template
// arguments. The copy still shares the fluidsets its shared pointers refer to.
template <typename Entries, typename Record>
std::optional<Record> CopyOf(const Entries& entries, OwedLedger::Key key) {
  const auto found = FindKey(entries, key);
  if (found == entries.end()) return std::nullopt;
  return found->record;
}

// The change works on the record in place. It must not add to or remove from the same list, which
// could move the record while the change still refers to it.
template <typename Entries, typename Change>
bool ChangeEntry(Entries& entries, OwedLedger::Key key, const Change& change) {
  const auto found = FindKey(entries, key);
  if (found == entries.end()) return false;
  change(found->record);
  return true;
}

template <typename Entries, typename Matches>
std::optional<OwedLedger::Key> KeyOf(const Entries& entries, const Matches& matches) {
  const auto found = FindEntry(entries, [&](const auto& entry) { return matches(entry.record); });
  if (found == entries.end()) return std::nullopt;
  return found->key;
}

}  // namespace

OwedLedger::Key OwedLedger::AddLending(LentFluidset lending) {
  // The entry takes next_ before the return raises it: the first record gets key 1 and leaves
  // next_ at 2.
  lent_.push_back({next_, std::move(lending)});
  return next_++;
}

std::optional<LentFluidset> OwedLedger::Lending(Key key) const {
  return CopyOf<decltype(lent_), LentFluidset>(lent_, key);
}

bool OwedLedger::ChangeLending(Key key, const std::function<void(LentFluidset&)>& change) {
  return ChangeEntry(lent_, key, change);
}

std::optional<OwedLedger::Key> OwedLedger::FindLending(
    const std::function<bool(const LentFluidset&)>& matches) const {
  return KeyOf(lent_, matches);
}

std::vector<OwedLedger::Key> OwedLedger::Lendings(
    const std::function<bool(const LentFluidset&)>& matches) const {
  // Keys rather than copies, so that a caller can change or remove the records one by one
  // afterwards: a removal leaves the other keys valid.
  std::vector<Key> keys;
  for (const auto& entry : lent_)
    if (matches(entry.record)) keys.push_back(entry.key);
  return keys;
}

void OwedLedger::RemoveLending(Key key) {
  std::erase_if(lent_, [&](const auto& entry) { return entry.key == key; });
}

void OwedLedger::RemoveLendings(const std::function<bool(const LentFluidset&)>& matches) {
  std::erase_if(lent_, [&](const auto& entry) { return matches(entry.record); });
}

void OwedLedger::ChangeEachLending(const std::function<void(LentFluidset&)>& change) {
  for (auto& entry : lent_) change(entry.record);
}

void OwedLedger::ForEachLending(const std::function<void(const LentFluidset&)>& look) const {
  for (const auto& entry : lent_) look(entry.record);
}

OwedLedger::Key OwedLedger::AddWrite(InterruptedWrite write) {
  // What the user's action that runs now owes stays last.
  const auto running = running_ ? FindKey(writes_, *running_) : writes_.end();
  // With keys 1 and 3 held and 3 running, a new key 4 gives the order 1, 4, 3: age is told by
  // position, not by key. Where nothing runs, or the running record was removed, the position is
  // the end and the write is appended.
  writes_.insert(running, {next_, std::move(write)});
  return next_++;
}

std::optional<InterruptedWrite> OwedLedger::Write(Key key) const {
  return CopyOf<decltype(writes_), InterruptedWrite>(writes_, key);
}

bool OwedLedger::ChangeWrite(Key key, const std::function<void(InterruptedWrite&)>& change) {
  return ChangeEntry(writes_, key, change);
}

std::optional<OwedLedger::Key> OwedLedger::FindWrite(const InterruptedWrite& write) const {
  return KeyOf(writes_, [&](const InterruptedWrite& held) { return held == write; });
}

std::optional<OwedLedger::Key> OwedLedger::FindWrite(
    const std::function<bool(const InterruptedWrite&)>& matches) const {
  return KeyOf(writes_, matches);
}

std::vector<OwedLedger::Key> OwedLedger::WritesBefore(std::optional<Key> key) const {
  const std::optional<Key> until = key ? key : running_;
  std::vector<Key> keys;
  for (const auto& entry : writes_) {
    // An empty until equals no key, so the loop then runs through the whole list; so it does for a
    // key no longer held. With the order 1, 4, 3 and 3 running, the result is 1 and 4.
    if (entry.key == until) break;
    keys.push_back(entry.key);
  }
  return keys;
}

void OwedLedger::RemoveWrite(Key key) {
  // running_ is left as it is even where its record goes; it is EndRunning that clears it.
  std::erase_if(writes_, [&](const auto& entry) { return entry.key == key; });
}

void OwedLedger::RemoveWrites(const std::function<bool(const InterruptedWrite&)>& matches) {
  std::erase_if(writes_, [&](const auto& entry) { return matches(entry.record); });
}

void OwedLedger::ChangeEachWrite(const std::function<void(InterruptedWrite&)>& change) {
  for (auto& entry : writes_) change(entry.record);
}

void OwedLedger::ForEachWrite(const std::function<void(const InterruptedWrite&)>& look) const {
  for (const auto& entry : writes_) look(entry.record);
}

OwedLedger::Key OwedLedger::BeginRunning(InterruptedWrite write) {
  // Appended directly, since AddWrite would place it before a write still noted as running.
  writes_.push_back({next_, std::move(write)});
  running_ = next_;
  return next_++;
}

std::optional<ControlModeLeft> OwedLedger::ControlModeLeftTo(const std::string& sSerialNr) const {
  const auto found = controlModes_.find(sSerialNr);
  if (found == controlModes_.end()) return std::nullopt;
  return found->second;
}

bool OwedLedger::LeaveControlMode(const std::string& sSerialNr, const ControlModeLeft& left) {
  // try_emplace leaves a mode already noted untouched, which Replace relies on for a mode that
  // could not be saved.
  return controlModes_.try_emplace(sSerialNr, left).second;
}

void OwedLedger::SetControlModeLeft(const std::string& sSerialNr, const ControlModeLeft& left) {
  controlModes_.insert_or_assign(sSerialNr, left);
}

bool OwedLedger::ForgetControlMode(const std::string& sSerialNr) {
  return controlModes_.erase(sSerialNr) > 0;
}

std::vector<std::string> OwedLedger::ControlModesLeft() const {
  std::vector<std::string> asSerialNrs;
  asSerialNrs.reserve(controlModes_.size());
  for (const auto& [sSerialNr, left] : controlModes_) asSerialNrs.push_back(sSerialNr);
  return asSerialNrs;
}

std::optional<std::string> OwedLedger::TextProbeLeftTo(const std::string& sSerialNr) const {
  const auto found = textProbesLeft_.find(sSerialNr);
  if (found == textProbesLeft_.end()) return std::nullopt;
  return found->second;
}

void OwedLedger::LeaveTextProbe(const std::string& sSerialNr, const std::string& sText) {
  textProbesLeft_.insert_or_assign(sSerialNr, sText);
}

bool OwedLedger::ForgetTextProbe(const std::string& sSerialNr) {
  return textProbesLeft_.erase(sSerialNr) > 0;
}

OwedRecords OwedLedger::To(const std::string& sSerialNr) const {
  // The records' own identity and othersWaiting stay unset here; the identities known are those in
  // the single lendings and writes.
  OwedRecords records;
  for (const auto& entry : lent_)
    if (entry.record.sSerialNr == sSerialNr) records.lent.push_back(entry.record);
  for (const auto& entry : writes_)
    if (entry.record.sSerialNr == sSerialNr) records.writes.push_back(entry.record);
  if (const auto left = ControlModeLeftTo(sSerialNr)) {
    records.lControlMode = left->lControlMode;
    records.bControllerKnownIdle = left->bKnownIdle;
  }
  records.sTextProbeLeft = TextProbeLeftTo(sSerialNr);
  return records;
}

void OwedLedger::Replace(const std::string& sSerialNr, const OwedRecords& inFile,
                         const InstrumentIdentity& instrument, bool bUnsaved) {
  // Why this run left the controller idle, which the file does not keep, stays told where the file
  // still owes that mode.
  const std::optional<ControlModeLeft> leftHere = ControlModeLeftTo(sSerialNr);
  if (!bUnsaved) {
    const auto isOf = [&](const auto& entry) { return entry.record.sSerialNr == sSerialNr; };
    std::erase_if(lent_, isOf);
    // The running write keeps its key and place, since its action still refers to it; the
    // comparison below then keeps the file's copy of it from being added a second time.
    std::erase_if(writes_, [&](const auto& entry) { return entry.key != running_ && isOf(entry); });
    // Erased so that LeaveControlMode below can note the file's mode; with bUnsaved the mode held
    // stays and the file's is passed over.
    controlModes_.erase(sSerialNr);
    textProbesLeft_.erase(sSerialNr);
  }
  const std::optional<InstrumentIdentity> identity = inFile.identity ? inFile.identity : instrument;
  const auto fromFile = [&](auto record) {
    record.identity = identity;
    record.bTakenFromFile = true;
    record.initReset.bCutShortBefore = true;
    return record;
  };
  // A record this run could not save since its notes of "InitReset" changed is the one the file keeps
  // in its older text: it is held once, as this run knows it.
  const auto recordOf = [&](auto record) {
    // Gives both sides the same identity before their texts are compared, so a record held without
    // one still matches its copy in the file.
    record = fromFile(std::move(record));
    record.initReset = {};
    return RecordText(record);
  };
  // Filled before anything is added and not extended afterwards: the file's records are compared
  // with what this run held, not with each other.
  std::set<std::string> asHeld;
  for (const LentFluidset& lending : To(sSerialNr).lent) asHeld.insert(recordOf(lending));
  for (const InterruptedWrite& write : To(sSerialNr).writes) asHeld.insert(recordOf(write));
  for (const LentFluidset& lending : inFile.lent)
    if (!asHeld.contains(recordOf(lending))) AddLending(fromFile(lending));
  for (const InterruptedWrite& write : inFile.writes)
    if (!asHeld.contains(recordOf(write))) AddWrite(fromFile(write));
  if (inFile.lControlMode) {
    // If this run left mode 2 and the file owes 2, the reason known here is kept; if the file owes
    // 1, the mode counts as left by an earlier run.
    const bool bLeftHere = leftHere && leftHere->lControlMode == *inFile.lControlMode;
    LeaveControlMode(sSerialNr, ControlModeLeft{*inFile.lControlMode,
                                                bLeftHere ? leftHere->by : ControlModeLeftBy::kEarlierRun,
                                                inFile.bControllerKnownIdle});
  }
  // Fills in the file's text only where none is held, so one that could not be saved is not
  // overwritten.
  if (inFile.sTextProbeLeft) textProbesLeft_.try_emplace(sSerialNr, *inFile.sTextProbeLeft);
}

}  // namespace KVNFluidConfigDLL
