#include "automation/regional_settings.h"

#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>

namespace automation {

namespace {

// Where distributions keep the machine's default locale, in the order they are consulted.
constexpr std::array kSystemLocaleFiles{"/etc/locale.conf", "/etc/default/locale"};

struct Overrides {
  std::mutex mutex;
  std::optional<NumberSeparators> user;
  std::optional<NumberSeparators> system;
  std::optional<NumberSeparators> systemMonetary;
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

// The two items of one category of a named locale.
NumberSeparators ReadSeparators(const std::string& sLocaleName, int categoryMask, nl_item decimal,
                                nl_item thousands) {
  locale_t locale = newlocale(categoryMask, sLocaleName.c_str(), locale_t{});
  if (locale == locale_t{}) return Completed("", "");
  NumberSeparators separators = Completed(nl_langinfo_l(decimal, locale), nl_langinfo_l(thousands, locale));
  freelocale(locale);
  return separators;
}

// The C library loads a locale's files anew each time one is made, and every number conversion asks
// for the user's separators; the files do not change during a run, so each locale is read once.
struct KnownLocales {
  std::mutex mutex;
  std::map<std::pair<std::string, int>, NumberSeparators> separators;
};

KnownLocales& TheKnownLocales() {
  static KnownLocales known;
  return known;
}

NumberSeparators SeparatorsOf(const std::string& sLocaleName, int categoryMask, nl_item decimal,
                              nl_item thousands) {
  if (sLocaleName.empty() || sLocaleName == "C" || sLocaleName == "POSIX") return Completed("", "");
  KnownLocales& known = TheKnownLocales();
  const auto key = std::make_pair(sLocaleName, categoryMask);
  {
    std::lock_guard lock(known.mutex);
    const auto found = known.separators.find(key);
    if (found != known.separators.end()) return found->second;
  }
  NumberSeparators separators = ReadSeparators(sLocaleName, categoryMask, decimal, thousands);
  std::lock_guard lock(known.mutex);
  known.separators.emplace(key, separators);
  return separators;
}

// The locale the machine's default locale files name for a category. Every number a component
// formats asks for it, and the files do not change during a run either, so each category's name
// is read once.
std::string SystemLocaleName(const char* sCategoryVariable) {
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  {
    std::lock_guard lock(mutex);
    const auto found = known.find(sCategoryVariable);
    if (found != known.end()) return found->second;
  }
  std::string name;
  for (const char* path : kSystemLocaleFiles) {
    name = RegionalSettings::LocaleNameFromFile(path, sCategoryVariable);
    if (!name.empty()) break;
  }
  std::lock_guard lock(mutex);
  known.emplace(sCategoryVariable, name);
  return name;
}

}  // namespace

NumberSeparators RegionalSettings::ForLocale(const std::string& sLocaleName) {
  return SeparatorsOf(sLocaleName, LC_NUMERIC_MASK, RADIXCHAR, THOUSEP);
}

NumberSeparators RegionalSettings::MonetaryForLocale(const std::string& sLocaleName) {
  return SeparatorsOf(sLocaleName, LC_MONETARY_MASK, MON_DECIMAL_POINT, MON_THOUSANDS_SEP);
}

std::string RegionalSettings::UserLocaleName(const char* sCategoryVariable) {
  for (const char* name : {"LC_ALL", sCategoryVariable, "LANG"}) {
    std::string value = Environment(name);
    if (!value.empty()) return value;
  }
  return "";
}

std::string RegionalSettings::LocaleNameFromFile(const std::string& sPath, const char* sCategoryVariable) {
  std::ifstream file(sPath);
  std::string line;
  std::string lang;
  std::string category;
  while (std::getline(file, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    if (name == sCategoryVariable) category = Unquoted(line.substr(equals + 1));
    if (name == "LANG") lang = Unquoted(line.substr(equals + 1));
  }
  return category.empty() ? lang : category;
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
  return ForLocale(SystemLocaleName("LC_NUMERIC"));
}

NumberSeparators RegionalSettings::SystemMonetary() {
  {
    std::lock_guard lock(TheOverrides().mutex);
    if (TheOverrides().systemMonetary) return *TheOverrides().systemMonetary;
  }
  return MonetaryForLocale(SystemLocaleName("LC_MONETARY"));
}

void RegionalSettings::OverrideUser(std::optional<NumberSeparators> separators) {
  std::lock_guard lock(TheOverrides().mutex);
  TheOverrides().user = std::move(separators);
}

void RegionalSettings::OverrideSystem(std::optional<NumberSeparators> separators) {
  std::lock_guard lock(TheOverrides().mutex);
  TheOverrides().system = std::move(separators);
}

void RegionalSettings::OverrideSystemMonetary(std::optional<NumberSeparators> separators) {
  std::lock_guard lock(TheOverrides().mutex);
  TheOverrides().systemMonetary = std::move(separators);
}

}  // namespace automation
