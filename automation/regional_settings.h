#pragma once
// The user's and the system's number separators, as the regional settings of a desktop give them.
// Read from the locale the environment names (LC_ALL, LC_NUMERIC, LANG) through a locale object of
// their own, never from the process's global C locale, which a user-interface toolkit may change.

#include <optional>
#include <string>
#include <string_view>

namespace automation {

struct NumberSeparators {
  std::string sDecimal;
  std::string sThousands;
  bool operator==(const NumberSeparators&) const = default;
};

class RegionalSettings {
 public:
  // The separators of the locale the user's environment selects for numbers.
  static NumberSeparators User();
  // The separators of the machine's default locale (/etc/locale.conf or /etc/default/locale).
  static NumberSeparators System();
  // The monetary separators of the machine's default locale, for the parsers that accept a
  // currency amount as a number.
  static NumberSeparators SystemMonetary();

  // Tests fix what User() and System() report; std::nullopt returns to the environment.
  static void OverrideUser(std::optional<NumberSeparators> separators);
  static void OverrideSystem(std::optional<NumberSeparators> separators);
  static void OverrideSystemMonetary(std::optional<NumberSeparators> separators);

  // The separators of a named locale ("de_DE.UTF-8"). A locale that is not installed, "C" and
  // "POSIX" give "." and ","; a locale without a thousands separator gets the one of the two
  // that is not its decimal separator, so a grouped number can always be written and read.
  static NumberSeparators ForLocale(const std::string& sLocaleName);
  // The monetary separators of a named locale, completed the same way.
  static NumberSeparators MonetaryForLocale(const std::string& sLocaleName);

  // The locale name the environment selects for a category: LC_ALL, else the category's own
  // variable (LC_NUMERIC, LC_TIME, ...), else LANG.
  static std::string UserLocaleName(const char* sCategoryVariable = "LC_NUMERIC");
  // The category's variable (LC_NUMERIC, LC_MONETARY), else LANG, from a file of NAME=value lines
  // such as /etc/locale.conf.
  static std::string LocaleNameFromFile(const std::string& sPath,
                                        const char* sCategoryVariable = "LC_NUMERIC");
};

}  // namespace automation
