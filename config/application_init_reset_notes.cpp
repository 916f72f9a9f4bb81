// What the program notes with its records of work cut short at an instrument about that instrument's
// "InitReset": the values the work may have left open, and whether a read found it closed after the
// cut, at this connection or an earlier one, in this run or an earlier one. A record explains a value
// held open only where the first lets it and the second does not forbid it; the file keeps both
// notes with the record for as long as the record stays.
#include <cstdint>
#include <set>
#include <string>

#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/init_reset_check_texts.h"
#include "config/owed/own_work_compare.h"
#include "fieldbus_io/text_values.h"

namespace KVNFluidConfigDLL {

// The one decision, at connect and at every check alike: the conversation's writes, those of an
// instrument given up in this run, and every record held of the instrument, this run's included.
bool Application::bInitResetLeftOpenByOwnWork(const std::string& sSerialNr, std::int32_t lOpen,
                                              const std::set<std::int32_t>& alLeftByConversation) const {
  const std::string sTrimmed = KVNMultiFluidWriteFB::TrimEnd(sSerialNr);
  InitResetOwnWork work;
  work.lOpen = lOpen;
  work.bWrittenAndNotClosed =
      alLeftByConversation.contains(lOpen) || initResetSeen_.bLeftAtGiveUp(sTrimmed, lOpen);
  work.cutShort = OwedTo(sTrimmed);
  work.bSeenClosedSince = initResetSeen_.bSeenClosedAtThisConnection();
  return InitResetLeftByOwnWork(work);
}

// Nothing is written before the user agrees to the safe state, not even into the file: the next save
// keeps the note.
void Application::NoteInitResetSeenAtConnect(const OwedRecords& owed) {
  if (!initResetSeen_.bSeenClosedAtThisConnection()) return;
  NoteInitResetSeenClosed(SerialNrOfWork(owed));
}

void Application::NoteOwedCutShortBefore() {
  const auto note = [](InitResetNotes& notes) {
    notes.bCutShortBefore = true;
    notes.bTakenUpNow = false;
  };
  owed_.ChangeEachLending([&](LentFluidset& lending) { note(lending.initReset); });
  owed_.ChangeEachWrite([&](InterruptedWrite& write) { note(write.initReset); });
}

// A record made at this connection is not noted seen closed: its work may still open "InitReset",
// and what it leaves open the conversation sees.
bool Application::NoteInitResetSeenClosed(const std::string& sSerialNr) {
  bool bChanged = false;
  const auto note = [&](auto& record) {
    InitResetNotes& notes = record.initReset;
    if (record.sSerialNr != sSerialNr || notes.bSeenClosed || !notes.bCutShortBefore) return;
    notes.bSeenClosed = true;
    bChanged = true;
  };
  owed_.ChangeEachLending(note);
  owed_.ChangeEachWrite(note);
  return bChanged;
}

// The work of this connection left exactly what its conversation knows. What it left is the
// program's own at a later connection, in this run or after a new start, also where the only record
// there is of earlier work: such a record, once seen closed, explains only what was left now.
bool Application::NoteInitResetLeftAtGiveUp(const std::string& sSerialNr,
                                            const std::set<std::int32_t>& alLeftOpen) {
  bool bChanged = false;
  const auto note = [&](auto& record) {
    InitResetNotes& notes = record.initReset;
    if (record.sSerialNr != sSerialNr) return;
    const InitResetNotes before = notes;
    if (!notes.bCutShortBefore || (notes.bSeenClosed && !alLeftOpen.empty())) {
      notes.alLeftOpen = alLeftOpen;
    } else if (notes.alLeftOpen) {
      notes.alLeftOpen->insert(alLeftOpen.begin(), alLeftOpen.end());
    }
    if (!alLeftOpen.empty()) notes.bSeenClosed = false;
    bChanged = bChanged || notes.alLeftOpen != before.alLeftOpen || notes.bSeenClosed != before.bSeenClosed;
  };
  owed_.ChangeEachLending(note);
  owed_.ChangeEachWrite(note);
  return bChanged;
}

// The records of this connection's work take what its conversation tells, in the file at once: what
// a write may open before the write goes out, so that a program killed at that step leaves it noted,
// and what was closed since as soon as the instrument confirmed it, so that a program killed after
// it leaves no note that would explain another program's value as its own. A record of work cut
// short before is taken up as soon as a write of this connection's may open the word, such as a
// give-back at connect: what that write leaves is the program's own, whatever was seen of the word
// before, and the word counts as seen closed again once the program's writes left nothing open.
void Application::NoteInitResetLeftOpenNow(const std::set<std::int32_t>& alLeftOpen, bool bBeforeWrite) {
  bool bChanged = false;
  const auto note = [&](auto& record) {
    InitResetNotes& notes = record.initReset;
    if (!IsOwedToConnected(record)) return;
    if (notes.bCutShortBefore) {
      if (!bBeforeWrite || alLeftOpen.empty()) return;
      notes.bCutShortBefore = false;
      notes.bTakenUpNow = true;
    }
    const bool bSeenClosed = notes.bTakenUpNow && alLeftOpen.empty();
    if (notes.alLeftOpen == alLeftOpen && notes.bSeenClosed == bSeenClosed) return;
    notes.alLeftOpen = alLeftOpen;
    notes.bSeenClosed = bSeenClosed;
    bChanged = true;
  };
  owed_.ChangeEachLending(note);
  owed_.ChangeEachWrite(note);
  if (bChanged) SaveOwedOrLog(ConnectedSerialNr());
}

KVNBusComTalnetDLL::InitResetLeftOpenListener Application::InitResetLeftOpenNoter() {
  return [this](const std::set<std::int32_t>& alLeftOpen, bool bBeforeWrite) {
    NoteInitResetLeftOpenNow(alLeftOpen, bBeforeWrite);
  };
}

}  // namespace KVNFluidConfigDLL
