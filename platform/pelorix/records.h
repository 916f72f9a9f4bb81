#pragma once
// The fixed-width fields of the interface's records: reading the mixture records the callers fill,
// filling the name entries, and writing texts into the callers' buffers within their size.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pelorix/fluid_catalogue.h"
#include "platform/pelorix/pelorix.h"

namespace pelorix {

// A mixture record as read, before its names are looked up.
struct MixtureSpec {
  int32_t count = 0;
  double temperatureK = 0.0;
  double pressureBar = 0.0;
  int32_t mode = 0;
  std::vector<std::pair<std::string, double>> items;  // the first `count` items, when 1 to 16
};

MixtureSpec ReadMixture(const PelorixMixture& record);
MixtureSpec ReadMixture(const PelorixMix& record);

// The text of a fixed-width field: up to the first NUL, without blanks at either end.
std::string FieldText(const char* field, std::size_t width);

// The name entry: the name, a blank and the long name, and a blank third field.
void FillNameEntry(PelorixFluidName& record, const NameTableEntry& entry);

// Copies `text` with a NUL into a buffer of `capacity` bytes, cutting the text where it must.
void CopyTerminated(std::string_view text, char* buffer, std::size_t capacity);
// Copies `text` into all `capacity` bytes, the rest filled with NULs (the text is cut to leave one).
void CopyNulPadded(std::string_view text, char* buffer, std::size_t capacity);

// The mixture text, "** Mix [mol %] = 50% N2 + 50% O2" and its mass and volume forms; numbers with
// a point and at most 10 significant digits.
std::string MixtureText(const MixtureSpec& mixture);

}  // namespace pelorix
