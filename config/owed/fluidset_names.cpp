#include "config/owed/fluidset_names.h"

#include <algorithm>
#include <array>

#include "config/engine_numbers.h"

namespace KVNFluidConfigDLL {

namespace {

// The fluidsets of the instrument that the list does not show, each with what it is to the user.
struct UnlistedFluidset {
  std::int32_t lSlot;
  const char* sWhatItIs;
};

constexpr std::array<UnlistedFluidset, 1> kUnlistedFluidsets{
    {{kPrimaryFluidNr,
      "the instrument's source fluidset, which the program calculates the others from; the list does not "
      "show it"}}};

std::string Named(const std::string& sWord, std::int32_t lSlot) {
  std::string sName = sWord + " " + std::to_string(lSlot + 1);
  const auto unlisted =
      std::find_if(kUnlistedFluidsets.begin(), kUnlistedFluidsets.end(),
                   [&](const UnlistedFluidset& fluidset) { return fluidset.lSlot == lSlot; });
  if (unlisted != kUnlistedFluidsets.end()) sName += std::string(" (") + unlisted->sWhatItIs + ")";
  return sName;
}

}  // namespace

std::string FluidsetName(std::int32_t lSlot) { return Named("fluidset", lSlot); }

std::string FluidsetNameAtTheHead(std::int32_t lSlot) { return Named("Fluidset", lSlot); }

}  // namespace KVNFluidConfigDLL
