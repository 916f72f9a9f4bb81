#include "fluid/engine/mixture_definition.h"

#include <algorithm>
#include <cstring>

namespace KVNFluid2 {

namespace {

// The name, one NUL and blanks up to the field's width; a name of the width or longer is cut and
// has no NUL.
template <std::size_t kWidth>
void SetName(char (&field)[kWidth], const std::string& sName) {
  std::memset(field, ' ', kWidth);
  const std::size_t length = std::min(sName.size(), kWidth);
  std::memcpy(field, sName.data(), length);
  if (length < kWidth) field[length] = '\0';
}

template <class Record>
Record FillRecord(const MixtureDefinition& definition) {
  Record record{};
  record.count = static_cast<std::int32_t>(definition.components.size());
  record.temperatureK = definition.dTempK;
  record.pressureBar = definition.dPressBar;
  record.mode = definition.lMode;
  for (std::size_t i = 0; i < MixtureDefinition::kMaxComponents; ++i) {
    const MixtureComponent item =
        i < definition.components.size() ? definition.components[i] : MixtureComponent{};
    SetName(record.items[i].name, item.sName);
    record.items[i].fraction = item.dFraction;
  }
  return record;
}

}  // namespace

PelorixMixture MixtureDefinition::NewerRecord() const { return FillRecord<PelorixMixture>(*this); }

PelorixMix MixtureDefinition::OlderRecord() const { return FillRecord<PelorixMix>(*this); }

}  // namespace KVNFluid2
