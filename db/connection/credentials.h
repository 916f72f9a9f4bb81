#pragma once
// The user names and passwords of the connection libraries, kept as settings so that a company
// can change them: section "Database Logon" of the company's settings file (the setting object's
// company kind). Key "User" and "Password" hold the pair a caller must give to log on; keys
// "<division name> User", "<division name> Password", "<division name> DBMS User" and
// "<division name> DBMS Password" the credentials of a division's connections. The defaults are
// the built-in values. None of them is ever written to a log.

#include <string>

#include "db/connection/division.h"
#include "settings/setting.h"

namespace db_connection {

inline constexpr const char* kLogonSection = "Database Logon";

struct Credentials {
  std::string sUser;
  std::string sPassword;
};

// The pair Logon accepts; the built-in pair without a setting object.
Credentials AcceptedLogon(KVNSettings::Setting* oSetting);

// The user name and password of a division's connections; empty for a number without a division.
Credentials DivisionCredentials(KVNSettings::Setting* oSetting, const Division* division, bool bUseDBMS);

}  // namespace db_connection
