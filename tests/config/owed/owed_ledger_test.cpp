// What this run owes: at each connection the file is what is owed to the instrument, and replaces
// what this run held of it from before, but for what this run could not save; and the write of the
// action that runs stays last.
#include "config/owed/owed_ledger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/owed/owed_fluidsets_file.h"

namespace KVNFluidConfigDLL {
namespace {

constexpr const char* kOwedSerialNr = "SIM00003";
const InstrumentIdentity kOwedInstrument{"Z-645KR-5X4-UJQ-66-R", 7};

LentFluidset Lending(std::int32_t lFluidNr) {
  LentFluidset lending;
  lending.sSerialNr = kOwedSerialNr;
  lending.lFluidNr = lFluidNr;
  lending.lActiveFluidNr = 1;
  lending.identity = kOwedInstrument;
  return lending;
}

InterruptedWrite Write(std::int32_t lFluidNr) {
  return {kOwedSerialNr, "WriteFluidset", lFluidNr, 1, nullptr, nullptr, kOwedInstrument};
}

std::vector<std::int32_t> FluidNrs(const std::vector<LentFluidset>& lent) {
  std::vector<std::int32_t> alFluidNrs;
  for (const LentFluidset& lending : lent) alFluidNrs.push_back(lending.lFluidNr);
  return alFluidNrs;
}

// The file as another copy of the program left it: its lendings of those fluidsets.
OwedRecords InFile(const std::vector<std::int32_t>& alFluidNrs) {
  OwedRecords records;
  records.identity = kOwedInstrument;
  for (const std::int32_t lFluidNr : alFluidNrs) records.lent.push_back(Lending(lFluidNr));
  return records;
}

TEST(OwedLedgerTest, TheFileReplacesWhatThisRunHeldOfTheInstrument) {
  OwedLedger ledger;
  const OwedLedger::Key four = ledger.AddLending(Lending(3));
  ledger.AddWrite(Write(2));
  ledger.LeaveControlMode(kOwedSerialNr, {1, ControlModeLeftBy::kEarlierRun, false});
  LentFluidset other = Lending(3);
  other.sSerialNr = "SIM00004";
  ledger.AddLending(other);
  ledger.Replace(kOwedSerialNr, InFile({5, 6}), kOwedInstrument, false);

  EXPECT_FALSE(ledger.Lending(four).has_value());
  const OwedRecords owed = ledger.To(kOwedSerialNr);
  EXPECT_EQ(FluidNrs(owed.lent), (std::vector<std::int32_t>{5, 6}));
  EXPECT_TRUE(owed.writes.empty());
  EXPECT_FALSE(owed.lControlMode.has_value());
  EXPECT_TRUE(owed.lent.front().bTakenFromFile);
  EXPECT_EQ(FluidNrs(ledger.To("SIM00004").lent), std::vector<std::int32_t>{3});
}

TEST(OwedLedgerTest, WhatThisRunCouldNotSaveStaysBesideTheFile) {
  OwedLedger ledger;
  const OwedLedger::Key four = ledger.AddLending(Lending(3));
  ledger.Replace(kOwedSerialNr, InFile({3, 6}), kOwedInstrument, true);

  EXPECT_TRUE(ledger.Lending(four).has_value());
  EXPECT_FALSE(ledger.Lending(four)->bTakenFromFile);
  EXPECT_EQ(FluidNrs(ledger.To(kOwedSerialNr).lent), (std::vector<std::int32_t>{3, 6}));
}

// A record whose notes changed since its last save, which this run could not make, is the one the
// file keeps in its older text: it is held once, with this run's notes.
TEST(OwedLedgerTest, ARecordNotSavedSinceItsNotesChangedIsHeldOnce) {
  OwedLedger ledger;
  LentFluidset lending = Lending(3);
  lending.initReset.bSeenClosed = true;
  const OwedLedger::Key four = ledger.AddLending(lending);
  InterruptedWrite write = Write(2);
  write.initReset.bSeenClosed = true;
  ledger.AddWrite(write);
  OwedRecords inFile = InFile({3});
  inFile.writes.push_back(Write(2));
  ledger.Replace(kOwedSerialNr, inFile, kOwedInstrument, true);

  const OwedRecords owed = ledger.To(kOwedSerialNr);
  EXPECT_EQ(FluidNrs(owed.lent), std::vector<std::int32_t>{3});
  ASSERT_EQ(owed.writes.size(), 1U);
  EXPECT_TRUE(owed.writes.front().initReset.bSeenClosed);
  ASSERT_TRUE(ledger.Lending(four).has_value());
  EXPECT_TRUE(ledger.Lending(four)->initReset.bSeenClosed);
}

TEST(OwedLedgerTest, AWriteAddedGoesBeforeTheRunningOne) {
  OwedLedger ledger;
  const OwedLedger::Key older = ledger.AddWrite(Write(2));
  const OwedLedger::Key running = ledger.BeginRunning(Write(3));
  const OwedLedger::Key added = ledger.AddWrite(Write(6));

  EXPECT_EQ(ledger.WritesBefore(std::nullopt), (std::vector<OwedLedger::Key>{older, added}));
  EXPECT_EQ(ledger.To(kOwedSerialNr).writes.back().lFluidNr, 3);
  EXPECT_EQ(ledger.Running(), running);
}

}  // namespace
}  // namespace KVNFluidConfigDLL
