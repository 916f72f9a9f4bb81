#include "automation/regional_settings.h"

#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace automation {

namespace {

// Where distributions keep the machine's default locale, in the order they are consulted.
constexpr std::array kSystemLocaleFiles{"/etc/locale.conf", "/etc/default/locale"};

struct Overrides {
  std::mutex mutex;
  std::optional<NumberSeparators> user;
  std::optional<NumberSeparators> system;
};

Overrides& TheOverrides() {
  static Overrides overrides;
  return overrides;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string Unquoted(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

NumberSeparators Completed(std::string sDecimal, std::string sThousands) {
  if (sDecimal.empty()) sDecimal = ".";
  if (sThousands.empty()) sThousands = sDecimal == "," ? "." : ",";
  return {std::move(sDecimal), std::move(sThousands)};
}

}  // namespace

NumberSeparators RegionalSettings::ForLocale(const std::string& sLocaleName) {
  if (sLocaleName.empty() || sLocaleName == "C" || sLocaleName == "POSIX") return Completed("", "");
  locale_t locale = newlocale(LC_NUMERIC_MASK, sLocaleName.c_str(), locale_t{});
  if (locale == locale_t{}) return Completed("", "");
  NumberSeparators separators = Completed(nl_langinfo_l(RADIXCHAR, locale), nl_langinfo_l(THOUSEP, locale));
  freelocale(locale);
  return separators;
}

std::string RegionalSettings::UserLocaleName(const char* sCategoryVariable) {
  for (const char* name : {"LC_ALL", sCategoryVariable, "LANG"}) {
    std::string value = Environment(name);
    if (!value.empty()) return value;
  }
  return "";
}

std::string RegionalSettings::LocaleNameFromFile(const std::string& sPath) {
  std::ifstream file(sPath);
  std::string line;
  std::string lang;
  std::string numeric;
  while (std::getline(file, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    if (name == "LC_NUMERIC") numeric = Unquoted(line.substr(equals + 1));
    if (name == "LANG") lang = Unquoted(line.substr(equals + 1));
  }
  return numeric.empty() ? lang : numeric;
}

NumberSeparators RegionalSettings::User() {
  {
    std::lock_guard lock(TheOverrides().mutex);
    if (TheOverrides().user) return *TheOverrides().user;
  }
  return ForLocale(UserLocaleName());
}

NumberSeparators RegionalSettings::System() {
  {
    std::lock_guard lock(TheOverrides().mutex);
    if (TheOverrides().system) return *TheOverrides().system;
  }
  for (const char* path : kSystemLocaleFiles) {
    const std::string name = LocaleNameFromFile(path);
    if (!name.empty()) return ForLocale(name);
  }
  return ForLocale("");
}

void RegionalSettings::OverrideUser(std::optional<NumberSeparators> separators) {
  std::lock_guard lock(TheOverrides().mutex);
  TheOverrides().user = std::move(separators);
}

void RegionalSettings::OverrideSystem(std::optional<NumberSeparators> separators) {
  std::lock_guard lock(TheOverrides().mutex);
  TheOverrides().system = std::move(separators);
}

}  // namespace automation
