#include "platform/ado/data_source.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "automation/library_location.h"
#include "automation/text.h"
#include "platform/ini_document.h"

namespace ado {

namespace {

void AddFromVariable(std::vector<std::string>& files, const char* variable, const char* relative = "") {
  const char* value = std::getenv(variable);
  if (value != nullptr && *value != '\0') files.push_back(std::string(value) + relative);
}

std::optional<platform::IniDocument> ReadIni(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return platform::IniDocument::Parse(text.str());
}

}  // namespace

std::optional<std::string> DataSource::Value(std::string_view key) const {
  for (const auto& [name, value] : attributes) {
    if (automation::EqualsNoCase(name, key)) return value;
  }
  return std::nullopt;
}

std::vector<std::string> DataSources::Files() {
  std::vector<std::string> files;
  AddFromVariable(files, kOverrideVariable);
  AddFromVariable(files, "ODBCINI");
  AddFromVariable(files, "HOME", "/.odbc.ini");
  files.emplace_back("/etc/odbc.ini");
  static const int kThisLibrary = 0;
  const std::string folder = automation::FolderOfLoadedFile(&kThisLibrary);
  if (!folder.empty()) files.push_back(folder + "/odbc.ini");
  return files;
}

std::optional<DataSource> DataSources::Find(std::string_view sName) {
  if (automation::Trim(sName).empty()) return std::nullopt;
  for (const auto& path : Files()) {
    const auto ini = ReadIni(path);
    if (!ini) continue;
    const auto keys = ini->KeyNames(sName);
    if (!keys) continue;
    DataSource source{std::string(sName), path, {}};
    for (const auto& key : *keys) source.attributes.emplace_back(key, ini->Value(sName, key).value_or(""));
    return source;
  }
  return std::nullopt;
}

}  // namespace ado
