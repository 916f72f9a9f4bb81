#include "config/owed/confirmed_fluidset.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "datamodel/fluid_set_copy.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNDataClassic::FluidSet;

// The writes of some values of a fluidset, each with the values it writes: the unit it writes with
// the capacity, for the instrument takes the capacity in that unit.
struct SomeValuesWrite {
  std::string_view sAction;
  std::vector<std::string_view> values;
};

const std::array<SomeValuesWrite, 2> kSomeValuesWrites{{
    {"WriteFluidsetBasic", {"sCapUnit", "dCapacity"}},
    {"WriteControllerSpeed", {"dKspeed"}},
}};

// A removal writes the fluidset disabled, and nothing else of it.
const SomeValuesWrite kRemoval{"ClearFluidset", {"lFluidSetProp"}};

const SomeValuesWrite* SomeValuesWriteOf(const InterruptedWrite& write) {
  const auto found = std::find_if(kSomeValuesWrites.begin(), kSomeValuesWrites.end(),
                                  [&](const SomeValuesWrite& some) { return some.sAction == write.sAction; });
  return found == kSomeValuesWrites.end() ? nullptr : &*found;
}

bool IsRemoval(const InterruptedWrite& write) { return write.sAction == kRemoval.sAction; }

}  // namespace

bool WritesSomeValuesOnly(const InterruptedWrite& write) { return SomeValuesWriteOf(write) != nullptr; }

std::optional<std::vector<std::string_view>> ValuesWrittenOverAChange(const InterruptedWrite& write) {
  if (IsRemoval(write)) return kRemoval.values;
  return std::nullopt;
}

std::shared_ptr<const FluidSet> ConfirmedFluidset(const InterruptedWrite& write) {
  if (IsRemoval(write) && write.oWritten) {
    auto oRemoved = std::make_shared<FluidSet>();
    std::string sWarning;
    KVNDataClassic::CopyWholeFluidSet(*write.oWritten, *oRemoved, sWarning);
    oRemoved->lFluidSetProp = 0;
    return oRemoved;
  }
  const SomeValuesWrite* some = SomeValuesWriteOf(write);
  if (some == nullptr || !write.oHeldBefore || !write.oWritten) return write.oWritten;
  auto oConfirmed = std::make_shared<FluidSet>();
  std::string sWarning;
  KVNDataClassic::CopyWholeFluidSet(*write.oHeldBefore, *oConfirmed, sWarning);
  for (const std::string_view sValue : some->values) {
    const auto* property = FluidSet::Properties().Find(sValue);
    std::visit([&](auto member) { (*oConfirmed).*member = (*write.oWritten).*member; }, property->member);
  }
  return oConfirmed;
}

}  // namespace KVNFluidConfigDLL
