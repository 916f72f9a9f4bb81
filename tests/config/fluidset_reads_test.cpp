// Which fluidsets count as read in full at this connection, and what copy of each the program keeps,
// by the reads, writes and connects that came before; what the read before a write of the user's
// found is taken once, with the write it ran before told only while it runs.
#include "config/fluidset_reads.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace KVNFluidConfigDLL {
namespace {

constexpr std::int32_t kFluidNr = 2;

enum class ReadStep { kReadWhole, kReadWholeUncopied, kReadFailed, kWritten, kConnected, kOutsideForgotten };

struct WholeReadCase {
  const char* sName;
  std::vector<ReadStep> steps;
  bool bRead;
  bool bCopyKept;
};
void PrintTo(const WholeReadCase& c, std::ostream* os) { *os << c.sName; }

const WholeReadCase kWholeReadCases[] = {
    {"ReadWhole", {ReadStep::kReadWhole}, true, true},
    {"ReadWholeWithoutACopy", {ReadStep::kReadWholeUncopied}, true, false},
    {"AFailedReadUndoesTheOneBefore", {ReadStep::kReadWhole, ReadStep::kReadFailed}, false, false},
    {"AWriteForgetsTheRead", {ReadStep::kReadWhole, ReadStep::kWritten}, false, false},
    {"AConnectForgetsEveryRead", {ReadStep::kReadWhole, ReadStep::kConnected}, false, false},
    {"ReadAgainAfterAWrite", {ReadStep::kReadWhole, ReadStep::kWritten, ReadStep::kReadWhole}, true, true},
    {"AFluidNumberOutsideForgetsNothing", {ReadStep::kReadWhole, ReadStep::kOutsideForgotten}, true, true},
};

void TakeReadStep(FluidsetReads& reads, ReadStep step) {
  switch (step) {
    case ReadStep::kReadWhole:
      reads.NoteWholeRead(kFluidNr, true, std::make_shared<KVNDataClassic::FluidSet>());
      break;
    case ReadStep::kReadWholeUncopied:
      reads.NoteWholeRead(kFluidNr, true, nullptr);
      break;
    case ReadStep::kReadFailed:
      reads.NoteWholeRead(kFluidNr, false, std::make_shared<KVNDataClassic::FluidSet>());
      break;
    case ReadStep::kWritten:
      reads.ForgetRead(kFluidNr);
      break;
    case ReadStep::kConnected:
      reads.ForgetAll();
      break;
    case ReadStep::kOutsideForgotten:
      reads.ForgetRead(-1);
      reads.ForgetRead(KVNDataClassic::Data::kFluidsetIndexMax + 1);
      break;
  }
}

class FluidsetReadsTest : public ::testing::TestWithParam<WholeReadCase> {};

TEST_P(FluidsetReadsTest, CountsTheFluidsetReadAsTheStepsLeftIt) {
  FluidsetReads reads;
  for (const ReadStep step : GetParam().steps) TakeReadStep(reads, step);
  EXPECT_EQ(reads.bRead(kFluidNr), GetParam().bRead);
  EXPECT_EQ(reads.LastRead(kFluidNr) != nullptr, GetParam().bCopyKept);
  std::array<bool, FluidsetReads::kSlots> abExpected{};
  abExpected.at(kFluidNr) = GetParam().bRead;
  EXPECT_EQ(reads.abRead(), abExpected);
}

INSTANTIATE_TEST_SUITE_P(EverySequence, FluidsetReadsTest, ::testing::ValuesIn(kWholeReadCases),
                         [](const auto& info) { return std::string(info.param.sName); });

// What the read ahead found is taken once; a read ahead begun anew keeps nothing of one before.
TEST(FluidsetReadAheadTest, WhatItFoundIsTakenOnceAndItsWriteToldWhileItRuns) {
  FluidsetReads reads;
  reads.BeginReadAhead("WriteFluidset");
  reads.HeldBeforeToRead(kFluidNr).sCalDate = "2024-03-01";
  EXPECT_EQ(reads.sWriteAhead(), "WriteFluidset");
  reads.EndReadAhead();
  EXPECT_EQ(reads.sWriteAhead(), "");
  const std::shared_ptr<KVNDataClassic::FluidSet> oFound = reads.TakeHeldBefore();
  ASSERT_NE(oFound, nullptr);
  EXPECT_EQ(oFound->lFluidNr, kFluidNr);
  EXPECT_EQ(oFound->sCalDate, "2024-03-01");
  EXPECT_EQ(reads.TakeHeldBefore(), nullptr);

  reads.HeldBeforeToRead(kFluidNr);
  reads.BeginReadAhead("ClearFluidset");
  EXPECT_EQ(reads.TakeHeldBefore(), nullptr);
}

}  // namespace
}  // namespace KVNFluidConfigDLL
