// Any bytes must parse, keep their text exactly, and take a change that reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::IniDocument document = platform::IniDocument::Parse(text);
  if (document.Text() != text) std::abort();

  for (const std::string& section : document.SectionNames()) {
    for (const std::string& key : document.KeyNames(section).value_or(std::vector<std::string>{})) {
      if (!document.Value(section, key)) std::abort();
    }
  }

  const std::string section = document.SectionNames().empty() ? "Fuzz" : document.SectionNames().front();
  if (platform::IniDocument::WhyNotStorable(section, "FuzzKey", "fuzz value").empty()) {
    document.SetValue(section, "FuzzKey", "fuzz value");
    if (document.Value(section, "fuzzkey") != "fuzz value") std::abort();
    if (platform::IniDocument::Parse(document.Text()).Value(section, "FUZZKEY") != "fuzz value") std::abort();
    document.DeleteKey(section, "FuzzKey");
    if (document.Value(section, "FuzzKey")) std::abort();
  }
  return 0;
}
