#pragma once
// Who an instrument is beside its serial number, as the program reads it at connect: what is owed to
// one instrument is applied to no other that was given the same serial number.

#include <cstdint>
#include <string>

namespace KVNFluidConfigDLL {

struct InstrumentIdentity {
  std::string sModel;
  std::int32_t lIdentNr = 0;

  // The same instrument: the same ident, and the same model, or the same as far as an older
  // instrument keeps its model (the program reads that one cut to its short length).
  bool IsOf(const InstrumentIdentity& instrument) const;
  // "model ..., ident n", as the user is told which instrument is meant.
  std::string Named() const;
  bool operator==(const InstrumentIdentity&) const = default;
};

}  // namespace KVNFluidConfigDLL
