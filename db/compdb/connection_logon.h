#pragma once
// How both component database libraries log on: a first-generation connection object of their
// own, registered below the database object, logged on with the pair the connection layer accepts
// (the company's "Database Logon" setting, so that a changed pair applies here too);
// and how they read the database's version rows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KVNDebugDLL {
class Application;
}
namespace KVNCommonDB {
class Application;
}
namespace framework {
class TextProcedure;
}

namespace KVNCompDB {

// The diagnostics object a database object was initialised with; raises error 91 (with sModule as
// the source) when there is none, so a member called before ClassInitialize fails with a text.
KVNDebugDLL::Application& BoundDebug(const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                                     const char* sModule);

// Creates the connection object when there is none and logs it on, to sDSN when one is given.
// A run-time failure becomes the text of the caller's procedure.
std::string LogonConnection(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lClassID,
                            bool bUseDBMS, const std::optional<std::string>& sDSN,
                            std::shared_ptr<KVNCommonDB::Application>& oCommonDB,
                            const framework::TextProcedure& procedure);

// The texts of the rows "DBVersion" and "DBDate" of _Info (with the date's format); a row that is
// not there leaves its text as it was.
struct DBInfo {
  std::string sDBVersion;
  std::string sDBDate;
  std::string sDBDateFormat;
};
std::string ReadDBInfo(const std::shared_ptr<KVNCommonDB::Application>& oCommonDB, std::int32_t lDiv,
                       DBInfo& info, const framework::TextProcedure& procedure);

}  // namespace KVNCompDB
