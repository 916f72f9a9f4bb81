#pragma once
// KVNCompDB.Application: one logon to a component database (a data source, a DIV and a
// component type). It selects revisions of that type into Components collections, releases
// them, and offers the parts of a selection filter. Every method returns "" or an error text.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "db/compdb/cls_database.h"
#include "db/compdb/cls_sql.h"
#include "db/compdb/components.h"
#include "framework/application_base.h"

namespace KVNCompDB {

class Application : public framework::TextApplication {
 public:
  Application();
  ~Application() override;

  // The parts of a filter; they raise error 91 before a ClassInitialize made them available.
  std::string sSqlSep() const { return Fragments().sSqlSep; }
  std::string sSqlAnd() const { return Fragments().sSqlAnd; }
  std::string sSqlCompLastRevision() const { return Fragments().sSqlCompLastRevision; }
  std::string sSqlCompActualComponents() const { return Fragments().sSqlCompActualComponents; }
  std::string sSqlCompNone() const { return Fragments().sSqlCompNone; }

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  // The actual components whose last revision is at most lMaxRevCode.
  std::string GetSqlRevision(const automation::Variant& lMaxRevCode, std::string& sSQL);
  std::string Logon(const std::string& sDSN, bool bUseDBMS, std::int32_t lDIV, std::int32_t lCompTypeCode);
  // Releases what oComponents held and selects anew; does nothing before a successful logon. The
  // data items are loaded with the revisions unless bLoadData is False.
  std::string CreateComponents(const std::string& sFilter, std::shared_ptr<Components>& oComponents,
                               bool bLoadData = true);
  // Empties the collection and releases it; oComponents is empty afterwards in any case.
  std::string TerminateComponents(std::shared_ptr<Components>& oComponents);

  bool bLoggedOn() const { return bLoggedOn_; }

 private:
  const clsSQL& Fragments() const;

  std::shared_ptr<clsDatabase> oDB_;
  std::unique_ptr<clsSQL> oSQL_;
  bool bLoggedOn_ = false;
};

}  // namespace KVNCompDB
