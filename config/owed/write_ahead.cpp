#include "config/owed/write_ahead.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "automation/display_number.h"
#include "config/engine_actions.h"
#include "config/owed/fluidset_names.h"
#include "config/owed/interrupted_write.h"
#include "fieldbus_io/text_values.h"

namespace KVNFluidConfigDLL {

namespace {

// What each read says of the write it came before; "{F}" stands for the fluidset written.
struct AheadWords {
  // What the write touches; none for the fluidset editor's read of its source.
  std::optional<Touch> write;
  const char* sWhyRead;
  const char* sNothingOf;
  const char* sNotDone;
};

// Every write of a fluidset but a removal reads as the edit it is.
constexpr std::array<AheadWords, 3> kAheadWords{{
    {std::nullopt, "The fluidset editor reads it as it opens on {F}, before anything is written",
     "nothing of the edit of {F}", " was written."},
    {Touch::kWrite, "The program reads what it holds before it writes into it", "nothing of the edit of {F}",
     " was written."},
    {Touch::kRemoval, "The program reads what it holds before it removes it", "nothing of {F}",
     " was removed."},
}};

std::string Named(std::string_view sWords, std::int32_t lFluidNr) {
  std::string sText(sWords);
  const std::string sFluidset = FluidsetName(lFluidNr);
  for (auto at = sText.find("{F}"); at != std::string::npos; at = sText.find("{F}", at + sFluidset.size()))
    sText.replace(at, 3, sFluidset);
  return sText;
}

// What the user confirmed for the write, as the record holds it.
std::optional<std::string> Confirmed(const InterruptedWrite& write) {
  if (!write.oWriteAhead || IsRemoval(write.sWriteAhead)) return std::nullopt;
  // A write of the controller speed alone confirmed that speed and nothing else.
  const auto values = SomeValuesWrittenBy(write.sWriteAhead);
  if (std::ranges::equal(values, kControllerSpeedValues))
    return "a controller speed of " +
           automation::KeptNumberText(write.oWriteAhead->dKspeed, automation::RegionalSettings::User());
  return FluidWithCapacity(*write.oWriteAhead);
}

}  // namespace

std::string CapacityWithUnit(const KVNDataClassic::FluidSet& oFluidSet) {
  return automation::KeptNumberText(oFluidSet.dCapacity, automation::RegionalSettings::User()) + " " +
         KVNMultiFluidWriteFB::TrimEnd(oFluidSet.sCapUnit);
}

std::string FluidWithCapacity(const KVNDataClassic::FluidSet& oFluidSet) {
  return KVNMultiFluidWriteFB::TrimEnd(oFluidSet.sFluid) + " with a capacity of " +
         CapacityWithUnit(oFluidSet);
}

std::string ReadAheadStatus(const std::string& sWrite, std::int32_t lFluidNr) {
  return "Reading what " + FluidsetName(lFluidNr) +
         (IsRemoval(sWrite) ? " holds before removing it" : " holds before writing into it");
}

std::optional<WriteAhead> WriteAheadOf(const InterruptedWrite& write) {
  if (write.lEditedFluidNr) return WriteAhead{*write.lEditedFluidNr};
  if (write.sAction != kReadHeldBefore || write.sWriteAhead.empty()) return std::nullopt;
  return WriteAhead{write.lFluidNr, write.sWriteAhead, Confirmed(write)};
}

std::string NothingOfTheWriteAheadWritten(const WriteAhead& ahead) {
  const std::optional<Touch> write =
      ahead.sWrite.empty() ? std::nullopt
                           : std::optional<Touch>(IsRemoval(ahead.sWrite) ? Touch::kRemoval : Touch::kWrite);
  const auto words = std::find_if(kAheadWords.begin(), kAheadWords.end(),
                                  [&](const AheadWords& row) { return row.write == write; });
  const AheadWords& said = words == kAheadWords.end() ? kAheadWords[1] : *words;
  const std::string sConfirmed = ahead.sConfirmed ? " that you confirmed, " + *ahead.sConfirmed + "," : "";
  return Named(said.sWhyRead, ahead.lFluidNr) + ": " + Named(said.sNothingOf, ahead.lFluidNr) + sConfirmed +
         said.sNotDone;
}

}  // namespace KVNFluidConfigDLL
