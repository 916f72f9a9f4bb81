#pragma once
// What the program owes an instrument because its own work there was cut short: the fluidsets lent
// to a calculation in it and not given back whole, the writes and activations of the user's that it
// did not confirm, and the control mode it was left without. Kept by serial number, in memory and in a file,
// until the instrument has been put right.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/owed/fluidset_marks.h"
#include "config/owed/instrument_identity.h"
#include "config/owed/kept_fluidset_words.h"
#include "datamodel/fluid_set.h"

namespace KVNFluidConfigDLL {

// What the program knows of the instrument's "InitReset" after a lending or a write of its own was
// cut short there, which may have left it held open.
struct InitResetNotes {
  // A read found "InitReset" closed after the work was cut short, or the program closed it then: a
  // value held open from then on is not that work's, in any later connection or run. Kept in the
  // file (false in a record of an earlier version, which did not note it), and cleared where the
  // program's own writes at the instrument are cut short again.
  bool bSeenClosed = false;
  // The work was cut short before the connection to the instrument now: only then can this
  // connection see "InitReset" closed after it. Not kept in the file.
  bool bCutShortBefore = false;
  // The work was cut short before, and a write of this connection's may have opened the word since:
  // from then on the conversation tells what may be left open, and the word counts as seen closed
  // whenever the program's writes left nothing open. Not kept in the file.
  bool bTakenUpNow = false;
  // The values that hold "InitReset" open (64, 73) which the work may have left there when it was
  // cut short: noted before each step of it that could open one, and at the give-up as the
  // conversation knew them. Kept in the file. A record starts with none, for its work has left none
  // before its first step; nothing only in a record of an earlier version, which did not note them:
  // that work may have left either.
  std::optional<std::set<std::int32_t>> alLeftOpen = std::set<std::int32_t>{};
};

// A fluidset of the instrument lent to a calculation in it, from its first lending until it is
// given back whole and the fluidset active before is active again, or the user writes it: what
// the instrument held before the first lending, so that a give-back that failed is never taken
// for the fluidset's own words by the next lending, and the next connection can still give it back.
struct LentFluidset {
  std::string sSerialNr;
  std::int32_t lFluidNr = 0;
  // The fluidset to activate again: the one active before the first lending, or the one the user
  // activated since.
  std::int32_t lActiveFluidNr = 0;
  // Nothing when the keep failed: then only the activation is owed.
  std::shared_ptr<KVNDataClassic::FluidSet> oKept;
  KeptFluidsetWords words;
  bool bGivenBack = false;
  bool bReactivated = false;
  // The marks of each fluidset a lending wrote into it since it was kept, noted before the write:
  // what the fluidset can hold besides the kept ones' (none in a record of an earlier version).
  std::vector<FluidsetMarks> written;
  // The fluidset was changed by other means since, and the user chose at a connection to decide at
  // the next one, or what it holds could not be read to compare it (bNotCompared): what was kept is
  // given back into it by no lending meanwhile. Kept in the file, so that every text of the work
  // keeps that condition until a connection compares the fluidset again, also after a new start.
  bool bLeftForTheNextConnection = false;
  bool bNotCompared = false;
  // Each fluidset a lending wrote into it since it was kept, whole, noted with its marks: every
  // value the fluidset can hold besides the kept ones (none in a record of an earlier version,
  // which is compared by its marks, and by the kept values alone beyond them).
  std::vector<std::shared_ptr<KVNDataClassic::FluidSet>> writtenFluidsets = {};
  // The instrument it is owed to, noted when it was made; nothing where its model was not read.
  std::optional<InstrumentIdentity> identity{};
  // A write of the program's own switched the instrument's own conversion of the fluidset on since
  // it was kept (noted before the switch went out), and the program has not read back what that
  // conversion worked out yet; see InterruptedWrite. What it read back goes to writtenFluidsets.
  bool bConversionSwitchedOn = false;
  // Taken in from the file of what is owed (an earlier run's work, cut short), not made by this run,
  // whose own work the conversation it wrote through knows. Not kept in the file.
  bool bTakenFromFile = false;
  // Made by an earlier version of the program, which noted neither what a lending wrote into the
  // fluidset whole nor the switch of the instrument's own conversion: a value it holds beyond the
  // kept ones cannot be told from that lending's work. Kept in the file as it is saved again.
  bool bMadeByEarlierVersion = false;
  // See InitResetNotes.
  InitResetNotes initReset = {};
  // The words are back and the instrument measures with the fluidset to activate again (a
  // fluidset given back is the active one).
  bool Settled() const { return bGivenBack && (bReactivated || lFluidNr == lActiveFluidNr); }
};

// An action of the user's on fluidset lFluidNr (sAction names it: "WriteFluidset", "ClearFluidset",
// "ActivateFluidset", ...) from its start until the instrument answered it, with the fluidset active
// before.
struct InterruptedWrite {
  std::string sSerialNr;
  std::string sAction;
  std::int32_t lFluidNr = 0;
  std::int32_t lActiveFluidNr = 0;
  // The fluidset a write or a removal was to write, so that the next connection can finish it;
  // nothing for an activation or a read.
  std::shared_ptr<KVNDataClassic::FluidSet> oWritten;
  // What the fluidset held before a write or a removal began, as a read of it gave it, so that the
  // next connection tells what the write can have left from a change by other means; nothing in a
  // record of an earlier version, whose write is compared with what it was to write alone.
  std::shared_ptr<KVNDataClassic::FluidSet> oHeldBefore = nullptr;
  // The instrument it is owed to, noted when it was made; nothing where its model was not read.
  std::optional<InstrumentIdentity> identity{};
  // The fluidset was found changed by other means, and the user chose at a connection to decide at
  // the next one whether the write is finished: no calculation is lent that fluidset meanwhile, for
  // the lending's give-back would write over the change too, and every text of the work keeps that
  // condition. Only a connection that compares the fluidset again changes it; kept in the file, so
  // that it lasts as long as the record.
  bool bLeftForTheNextConnection = false;
  // The write switched the instrument's own conversion of the fluidset on (noted before the switch
  // went out), and the program has not read back what that conversion worked out yet: only then can
  // a value the fluidset holds be the work of that conversion, for a fluidset the instrument
  // converted in an earlier run holds the switch before anything is written. False in a record of an
  // earlier version, which cannot tell.
  bool bConversionSwitchedOn = false;
  // What the program read back of the fluidset after the write switched that conversion on: its own
  // work from then on, a value that differs from it a change by other means (none in a record of an
  // earlier version).
  std::vector<std::shared_ptr<KVNDataClassic::FluidSet>> readBack = {};
  // As a lending's (LentFluidset::bTakenFromFile).
  bool bTakenFromFile = false;
  // Made by an earlier version of the program, which noted neither what the fluidset held before,
  // nor the switch of the instrument's own conversion, nor what was read back after it: a value the
  // fluidset holds beyond what the write was to write cannot be told from that write's work. Kept in
  // the file as it is saved again.
  bool bMadeByEarlierVersion = false;
  // See InitResetNotes.
  InitResetNotes initReset = {};
  // The fluidset the fluidset editor was opening on when it read this one, its source, before
  // anything of the edit is written; nothing for any other action, and in a record of an earlier
  // version.
  std::optional<std::int32_t> lEditedFluidNr = std::nullopt;
  // Of the read of what the fluidset held before a write of the user's into it (kReadHeldBefore):
  // that write's action and the fluidset as the user confirmed it for that write, none of which
  // reached the instrument while the read ran. Empty for any other action, and in a record of an
  // earlier version.
  std::string sWriteAhead = {};
  std::shared_ptr<KVNDataClassic::FluidSet> oWriteAhead = nullptr;

  // The same record: what it was to write compared as the same copy. The note of the switch and
  // what was read back after it, made while the write runs, leave it the same record, and so do the
  // notes of "InitReset" and the user's choice to decide later.
  bool operator==(const InterruptedWrite& other) const {
    return sSerialNr == other.sSerialNr && sAction == other.sAction && lFluidNr == other.lFluidNr &&
           lActiveFluidNr == other.lActiveFluidNr && oWritten == other.oWritten &&
           oHeldBefore == other.oHeldBefore && identity == other.identity &&
           lEditedFluidNr == other.lEditedFluidNr && sWriteAhead == other.sWriteAhead &&
           oWriteAhead == other.oWriteAhead;
  }
};

// Everything owed to one instrument.
struct OwedRecords {
  std::vector<LentFluidset> lent;
  std::vector<InterruptedWrite> writes;
  // The control mode the instrument had before the program held it in its safe state and lost it.
  std::optional<std::int32_t> lControlMode;
  // See ControlModeLeft::bKnownIdle; false in a record of an earlier version.
  bool bControllerKnownIdle = false;
  // Nothing where the record does not say (one of an earlier version of the program).
  std::optional<InstrumentIdentity> identity;
  // What parameter 352 of the fluidset the capability probe wrote its test text into held before,
  // noted before the test text went out and until it is back: the next probe in that fluidset,
  // reading its own test text there, puts this back. Nothing where no probe was cut short there.
  std::optional<std::string> sTextProbeLeft;
  // As the file keeps them beside what is owed: the other instruments of the serial number whose
  // records wait in the file for their own connection.
  std::vector<InstrumentIdentity> othersWaiting = {};

  bool empty() const { return lent.empty() && writes.empty() && !lControlMode && !sTextProbeLeft; }
};

// The work owed to one instrument, each item as the question at the program's close names it, with
// the instrument's model and ident where known: they tell apart instruments given one serial number.
// The mode to give its controller back is the one the records that name the work keep, where the
// work holds that return.
struct WorkOwed {
  std::string sSerialNr;
  std::optional<InstrumentIdentity> identity;
  std::vector<std::string> asWork;
  std::optional<std::int32_t> lControlMode = std::nullopt;
};

}  // namespace KVNFluidConfigDLL
