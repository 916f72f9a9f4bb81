// What this run owes, as the file shared with other copies of the program changes under it: a record
// is found by its key whatever another copy's records add, one another copy settled is gone (and
// known so) also where this run changed it since, one merely missing from the file stays, and the
// write of the action that runs stays last.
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

// The file as another copy saves it: what this run saved, with that copy's change.
OwedRecords AsSavedBy(const OwedLedger& ledger) {
  OwedRecords records = ledger.To(kOwedSerialNr);
  records.identity = kOwedInstrument;
  return records;
}

TEST(OwedLedgerTest, AKeyFindsItsRecordWhateverAnotherCopysRecordsAdd) {
  OwedLedger ledger;
  const OwedLedger::Key four = ledger.AddLending(Lending(3));
  ledger.Saved(kOwedSerialNr, ledger.To(kOwedSerialNr));
  OwedRecords inFile = AsSavedBy(ledger);
  for (std::int32_t lFluidNr = 4; lFluidNr < 8; ++lFluidNr) inFile.lent.push_back(Lending(lFluidNr));
  ledger.TakeIn(kOwedSerialNr, inFile, kOwedInstrument);

  EXPECT_TRUE(ledger.ChangeLending(four, [](LentFluidset& lending) { lending.bGivenBack = true; }));
  ASSERT_TRUE(ledger.Lending(four).has_value());
  EXPECT_EQ(ledger.Lending(four)->lFluidNr, 3);
  EXPECT_TRUE(ledger.Lending(four)->bGivenBack);
  EXPECT_EQ(FluidNrs(ledger.To(kOwedSerialNr).lent), (std::vector<std::int32_t>{3, 4, 5, 6, 7}));
}

TEST(OwedLedgerTest, ARecordAnotherCopySettledIsGoneAlsoWhereThisRunChangedItSince) {
  OwedLedger ledger;
  const OwedLedger::Key four = ledger.AddLending(Lending(3));
  const OwedLedger::Key five = ledger.AddLending(Lending(4));
  ledger.Saved(kOwedSerialNr, ledger.To(kOwedSerialNr));
  ledger.ChangeLending(four, [](LentFluidset& lending) { lending.bReactivated = true; });
  OwedRecords inFile = AsSavedBy(ledger);
  const LentFluidset settled = ledger.To(kOwedSerialNr).lent.front();
  inFile.lent.erase(inFile.lent.begin());
  // What the other copy saw in the file, not this run's change since.
  LentFluidset seenByTheOther = settled;
  seenByTheOther.bReactivated = false;
  inFile.asSettled.push_back(SettledMark(RecordText(seenByTheOther)));
  ledger.TakeIn(kOwedSerialNr, inFile, kOwedInstrument);

  EXPECT_FALSE(ledger.Lending(four).has_value());
  EXPECT_TRUE(ledger.SettledElsewhere(four));
  EXPECT_TRUE(ledger.Lending(five).has_value());
  EXPECT_FALSE(ledger.SettledElsewhere(five));
}

TEST(OwedLedgerTest, ARecordMerelyMissingFromTheFileStays) {
  OwedLedger ledger;
  const OwedLedger::Key four = ledger.AddLending(Lending(3));
  ledger.Saved(kOwedSerialNr, ledger.To(kOwedSerialNr));
  OwedRecords inFile;
  inFile.identity = kOwedInstrument;
  ledger.TakeIn(kOwedSerialNr, inFile, kOwedInstrument);

  EXPECT_TRUE(ledger.Lending(four).has_value());
  EXPECT_FALSE(ledger.SettledElsewhere(four));
}

TEST(OwedLedgerTest, AWriteTakenInGoesBeforeTheRunningOne) {
  OwedLedger ledger;
  const OwedLedger::Key older = ledger.AddWrite(Write(2));
  const OwedLedger::Key running = ledger.BeginRunning(Write(3));
  ledger.Saved(kOwedSerialNr, ledger.To(kOwedSerialNr));
  OwedRecords inFile = AsSavedBy(ledger);
  inFile.writes.push_back(Write(6));
  ledger.TakeIn(kOwedSerialNr, inFile, kOwedInstrument);

  const std::vector<OwedLedger::Key> before = ledger.WritesBefore(std::nullopt);
  ASSERT_EQ(before.size(), 2U);
  EXPECT_EQ(before.front(), older);
  EXPECT_EQ(ledger.Write(before.back())->lFluidNr, 6);
  EXPECT_EQ(ledger.To(kOwedSerialNr).writes.back().lFluidNr, 3);
  EXPECT_EQ(ledger.Running(), running);
}

}  // namespace
}  // namespace KVNFluidConfigDLL
