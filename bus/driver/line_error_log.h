#pragma once
// The driver's own log of line errors, "talnet32.txt" under Kravenor/talnet32 of the common
// application data, written only when ".\Talnet32.ini" of the current folder switches it on
// (section "log settings", key "enable" = "true" in any letter case).

#include <optional>
#include <string>
#include <string_view>

namespace talnet32 {

class LineErrorLog {
 public:
  // The log file to write, made ready, when the settings switch the log on; none otherwise.
  static std::optional<std::string> PathFromSettings();
  // Appends "hh:mm:ss] " with the local time, the text and a line feed.
  static void Append(const std::string& path, std::string_view text);
};

}  // namespace talnet32
