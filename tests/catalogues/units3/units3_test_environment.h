#pragma once
// What the standards unit catalogue's tests run in: the connection libraries' environment with
// copies of the sample standards and relations databases under their data source names, and an
// initialised KVNUnit3.Application.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "catalogues/units3/application.h"
#include "tests/catalogues/units3/units3_classes.h"
#include "tests/db/connection/connection_test_environment.h"

namespace KVNUnit3::testing {

class Unit3Test : public mervane_test::ConnectionTestEnvironment {
 protected:
  Unit3Test() {
    sStandards = databases.CopyDatabase(MERVANE_SAMPLE_STANDARDS_DATABASE, "standards.sqlite");
    databases.AddDataSource("KVNStandardsODBC", sStandards);
    databases.AddDataSource("KVNRelationsODBC",
                            databases.CopyDatabase(MERVANE_SAMPLE_RELATIONS_DATABASE, "relations.sqlite"));
    app = NewApplication();
  }

  std::shared_ptr<Application> NewApplication() const {
    auto created = automation::CreateObject<Application>("KVNUnit3.Application");
    EXPECT_EQ(created->ClassInitialize(oDebug), "");
    return created;
  }

  // Runs SQL on the copy of the standards database behind the library's back.
  void ChangeStandards(const std::string& sSql) const { databases.CreateDatabase("standards.sqlite", sSql); }

  // A unit record, or a failure of the test.
  std::shared_ptr<Component> Unit(const automation::Variant& vntKey) const {
    std::shared_ptr<Component> unit;
    EXPECT_EQ(app->Create(vntKey, unit), "") << automation::CStr(vntKey);
    return unit;
  }

  std::string sStandards;
  std::shared_ptr<Application> app;
};

}  // namespace KVNUnit3::testing
