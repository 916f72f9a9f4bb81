// Puts the workgroup file where an installation keeps it: in the folder "ODBC" of the company's
// folder of the common application data, as the program's own folder object finds that folder
// (with the same environment overrides). The data-access layer only asks whether the file exists,
// so an empty file serves; a file already there is kept as it is. A file that cannot be placed is
// reported and does not fail the build: the program needs it only to open an add-on, and then says
// where it looked.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/lookup/workgroup_file.h"
#include "settings/folder.h"

namespace {

int NotPlaced(const std::string& sReason) {
  std::fprintf(stderr, "place_workgroup_file: the workgroup file is not placed: %s\n", sReason.c_str());
  return 0;
}

}  // namespace

int main() {
  KVNSettings::Folder folder;
  std::string sText = folder.ClassInitialize("Mervane", ".");
  std::string sCommonData;
  if (sText.empty()) sText = folder.GetCommonData(sCommonData);
  if (!sText.empty()) return NotPlaced(sText);
  const std::filesystem::path file =
      std::filesystem::path(sCommonData) / KVNLookupDB::kOdbcFolder / KVNLookupDB::kWorkgroupFile;
  std::error_code error;
  if (std::filesystem::exists(file, error)) return 0;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return NotPlaced("cannot create " + file.parent_path().string() + ": " + error.message());
  if (!std::ofstream(file)) return NotPlaced("cannot write " + file.string());
  return 0;
}
