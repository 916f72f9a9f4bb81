#include "db/connection/credentials.h"

namespace db_connection {

namespace {

// The built-in logon pair: a user name of ten characters and a password of eight.
constexpr const char* kUser = "QXrealmUsr";
constexpr const char* kPassword = "pelvwisk";

std::string Read(KVNSettings::Setting* oSetting, const std::string& sKey, std::string_view sDefault) {
  if (oSetting == nullptr) return std::string(sDefault);
  return oSetting->GetCompanySetting(kLogonSection, sKey, sDefault);
}

}  // namespace

Credentials AcceptedLogon(KVNSettings::Setting* oSetting) {
  return {Read(oSetting, "User", kUser), Read(oSetting, "Password", kPassword)};
}

Credentials DivisionCredentials(KVNSettings::Setting* oSetting, const Division* division, bool bUseDBMS) {
  if (division == nullptr) return {};
  const std::string name(division->sName);
  if (bUseDBMS) {
    return {Read(oSetting, name + " DBMS User", division->sDbmsUser),
            Read(oSetting, name + " DBMS Password", division->sDbmsPassword)};
  }
  return {Read(oSetting, name + " User", division->sUser),
          Read(oSetting, name + " Password", division->sPassword)};
}

}  // namespace db_connection
