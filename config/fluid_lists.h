#pragma once
// The fluids a fluidset may be converted to, as fixed lists chosen by what the connected
// instrument can do and by the customer: the large list for instruments that take it, the medium
// list for those that convert fluidsets themselves, the customer's own list, and the basic list.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fieldbus_io/capability_word.h"

namespace KVNFluidConfigDLL {

// Bits of the instrument-properties word that choose a list: an instrument with parameter 345
// converts fluidsets itself, one whose parameter 352 also takes a text takes the large list.
inline constexpr std::int32_t kTakesLargeFluidList =
    KVNMultiFluidWriteFB::CapabilityWord::kParameter352TakesNe;
inline constexpr std::int32_t kConvertsInInstrument = KVNMultiFluidWriteFB::CapabilityWord::kParameter345;

using FluidList = std::span<const std::string_view>;

// The first match wins: the large list, the medium list, the customer list for the customer word
// "ZOQ" in any case and with blanks around it, else the basic list.
FluidList FluidListFor(std::int32_t lInstrProp, std::string_view sCustomer);

// The form in which fluid names are compared: without surrounding blanks, in capitals.
std::string FluidNameKey(std::string_view sName);

// Two fluid names are the same when their keys are equal.
bool SameFluidName(std::string_view sName, std::string_view sOther);

}  // namespace KVNFluidConfigDLL
