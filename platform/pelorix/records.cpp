#include "platform/pelorix/records.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace pelorix {
namespace {

template <class Record>
MixtureSpec ReadAny(const Record& record) {
  MixtureSpec mixture;
  mixture.count = record.count;
  mixture.temperatureK = record.temperatureK;
  mixture.pressureBar = record.pressureBar;
  mixture.mode = record.mode;
  if (record.count >= 1 && record.count <= PELORIX_MAX_COMPONENTS) {
    for (int32_t i = 0; i < record.count; ++i) {
      const auto& item = record.items[i];
      const double fraction = item.fraction;  // a copy: packed doubles are not aligned for references
      mixture.items.emplace_back(FieldText(item.name, sizeof item.name), fraction);
    }
  }
  return mixture;
}

// A number in the C locale's form with at most 10 significant digits, without trailing zeros.
std::string RecordNumber(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
  return std::string(buffer, result.ptr);
}

}  // namespace

MixtureSpec ReadMixture(const PelorixMixture& record) { return ReadAny(record); }
MixtureSpec ReadMixture(const PelorixMix& record) { return ReadAny(record); }

std::string FieldText(const char* field, std::size_t width) {
  const char* end = static_cast<const char*>(std::memchr(field, '\0', width));
  std::string_view text(field, end != nullptr ? static_cast<std::size_t>(end - field) : width);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void FillNameEntry(PelorixFluidName& record, const NameTableEntry& entry) {
  std::memset(&record, ' ', sizeof record);
  std::memcpy(record.name, entry.name.data(), std::min(entry.name.size(), sizeof record.name));
  // The callers read the long name from the field's second character on.
  std::memcpy(record.longName + 1, entry.longName.data(),
              std::min(entry.longName.size(), sizeof record.longName - 1));
}

void CopyTerminated(std::string_view text, char* buffer, std::size_t capacity) {
  const std::size_t length = std::min(text.size(), capacity - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

void CopyNulPadded(std::string_view text, char* buffer, std::size_t capacity) {
  std::memset(buffer, '\0', capacity);
  std::memcpy(buffer, text.data(), std::min(text.size(), capacity - 1));
}

std::string MixtureText(const MixtureSpec& mixture) {
  std::string text = "** Mix [";
  if (mixture.mode == PELORIX_MIX_VOLUME) {
    text += "vol % at " + RecordNumber(mixture.temperatureK - 273.15) + " " + PELORIX_DEGREE_SIGN + "C, " +
            RecordNumber(mixture.pressureBar * 1000.0) + " hPa";
  } else {
    text += mixture.mode == PELORIX_MIX_MASS ? "mass %" : "mol %";
  }
  text += "] = ";
  for (std::size_t i = 0; i < mixture.items.size(); ++i) {
    if (i > 0) text += " + ";
    text += RecordNumber(mixture.items[i].second * 100.0) + "% " + mixture.items[i].first;
  }
  return text;
}

}  // namespace pelorix
