// What the program notes with its records of work cut short at an instrument about that instrument's
// "InitReset": a record explains a value held open only until a read found it closed after the cut,
// at this connection or an earlier one, in this run or an earlier one; the file keeps the note with
// the record for as long as the record stays.
#include <string>

#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/init_reset_check_texts.h"
#include "config/owed/own_work_compare.h"

namespace KVNFluidConfigDLL {

namespace {

// The instrument a lending or a write is owed to, where one is.
const std::string& SerialNrOfWork(const OwedRecords& owed) {
  return owed.lent.empty() ? owed.writes.front().sSerialNr : owed.lent.front().sSerialNr;
}

}  // namespace

// The program's own writes that a give-up in this run left open are known by value; every record
// owed at connect was cut short before it.
bool Application::bGroupLeftOpenByOwnWork(const OwedRecords& owed) const {
  const auto left = initResetLeftAtGiveUp_.find(SerialNrOfWork(owed));
  InitResetOwnWork work;
  work.bWrittenAndNotClosed =
      left != initResetLeftAtGiveUp_.end() && left->second.contains(kInitResetBooting);
  work.cutShort = owed;
  return InitResetLeftByOwnWork(work);
}

bool Application::bInitResetSeenClosedAtThisConnection() const {
  return bInitResetSeenClosed_ || (lInitResetAtConnect_ && !bInitResetHoldsOpen(*lInitResetAtConnect_));
}

// Nothing is written before the user agrees to the safe state, not even into the file: the next save
// keeps the note.
void Application::NoteInitResetSeenAtConnect(const OwedRecords& owed) {
  if (bInitResetSeenClosedAtThisConnection()) NoteInitResetSeenClosed(SerialNrOfWork(owed), true);
}

void Application::NoteOwedCutShortBefore() {
  for (LentFluidset& lending : lent_) lending.initReset.bCutShortBefore = true;
  for (InterruptedWrite& write : interruptedWrites_) write.initReset.bCutShortBefore = true;
}

// A record made at this connection is not noted seen closed: its work may still open "InitReset",
// and what it leaves open the conversation sees.
bool Application::NoteInitResetSeenClosed(const std::string& sSerialNr, bool bSeenClosed) {
  bool bChanged = false;
  const auto note = [&](auto& record) {
    InitResetNotes& notes = record.initReset;
    if (record.sSerialNr != sSerialNr || notes.bSeenClosed == bSeenClosed ||
        (bSeenClosed && !notes.bCutShortBefore))
      return;
    notes.bSeenClosed = bSeenClosed;
    bChanged = true;
  };
  for (LentFluidset& lending : lent_) note(lending);
  for (InterruptedWrite& write : interruptedWrites_) note(write);
  return bChanged;
}

}  // namespace KVNFluidConfigDLL
