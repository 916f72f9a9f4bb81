#pragma once
// The names the window tests over the simulator share: the instrument's words they read, write or
// lose the line at, the sample instruments' fluidsets they open, the answer they give a question
// and the windows they type numbers into. The test program compiles its files in batches, so a name
// two of its files use is defined once, here.

#include <cstdint>

#include "app/core/adv_msg_box_layout.h"
#include "app/core/adv_prompter.h"

namespace Mervane::testing {

// The instrument's words by parameter number.
inline constexpr std::int32_t kInitResetNr = 7;
inline constexpr std::int32_t kCapacityNr = 21;
inline constexpr std::int32_t kFluidNrNr = 24;
inline constexpr std::int32_t kFluidNameNr = 25;
inline constexpr std::int32_t kFluidSetPropertiesNr = 238;
inline constexpr std::int32_t kLUTUnitNameNr = 242;
inline constexpr std::int32_t kKspeedNr = 254;
// A mixture component's fraction, by row.
inline constexpr std::int32_t kMixComponentFractionNr = 350;
// The bit of a fluidset's formula type that marks a fluidset the instrument converts itself.
inline constexpr std::int32_t kInstrumentConversionBit = 0x8000;

// The sample instruments' fluidsets, counted from 0: the family instrument's nitrogen set at the
// factory, the air set by the customer (on the gas controller and on the family instrument), and
// the gas controller's first empty fluidset.
inline constexpr std::int32_t kNitrogenSlot = 0;
inline constexpr std::int32_t kCustomerSlot = 1;
inline constexpr std::int32_t kFirstEmptySlot = 2;
// The source fluidset, which the list does not show, and how every text names it.
inline constexpr std::int32_t kSourceSlot = 8;
inline constexpr const char* kSourceFluidsetNamed =
    "fluidset 9 (the instrument's source fluidset, which the program calculates the others from; the "
    "list does not show it)";

inline constexpr AdvAnswer kYes{kResultYes, false};

// The windows a number is typed into: the fluidset editor, the capacity editor, the custom fluid's
// properties and the mixture editor.
enum class Window { kEditor, kCapacityEditor, kCustomFluid, kMixture };

}  // namespace Mervane::testing
