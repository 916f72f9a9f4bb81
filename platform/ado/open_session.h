#pragma once
// Chooses the back-end for a connection string and opens it:
// - "DSN=name": the data source of that name (data_source.h). One whose Driver names a real
//   ODBC driver opens through unixODBC with the data source's attributes; one without a driver
//   (or with the Access driver) opens the SQLite file named by its Database (or DBQ) attribute.
// - "Driver={Microsoft Access Driver (*.mdb)};Dbq=file;SystemDB=file": the file opens as
//   SQLite; the workgroup file, when named, must exist.
// - any other "Driver=": the string goes to unixODBC as it is.
// User name and password ("uid", "pwd") go to an ODBC driver; SQLite has no users. No part of the
// string is ever written into an error text.

#include <memory>
#include <string>

#include "platform/ado/session.h"

namespace ado {

// sUser and sPassword, when not empty, take the place of the string's "uid" and "pwd".
std::unique_ptr<Session> OpenSession(const std::string& sConnectionString, const std::string& sUser,
                                     const std::string& sPassword);

}  // namespace ado
