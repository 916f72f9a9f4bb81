#pragma once
// What the catalogue libraries' tests run in: the connection libraries' environment with copies
// of the sample model and relations databases under the data source names the catalogues use,
// and a sensor as the relations see it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "db/compdb/relations/relation_child.h"
#include "tests/db/connection/connection_test_environment.h"

namespace catalogues_test {

class Sensor : public KVNRelations::RelationChild {
 public:
  explicit Sensor(std::string sKey) : sKey_(std::move(sKey)) {}
  std::string sKey() const override { return sKey_; }
  std::string sCompTypeName() const override { return "Sensor"; }

 private:
  std::string sKey_;
};

class CatalogueTest : public mervane_test::ConnectionTestEnvironment {
 protected:
  CatalogueTest() {
    sModel = databases.CopyDatabase(MERVANE_DATABASE_DIR "/KVNModel.sqlite", "model.sqlite");
    databases.AddDataSource("KVNModelODBC", sModel);
    databases.AddDataSource(
        "KVNRelationsODBC",
        databases.CopyDatabase(MERVANE_DATABASE_DIR "/KVNRelations.sqlite", "relations.sqlite"));
  }

  void ChangeModel(const std::string& sSql) const { databases.CreateDatabase("model.sqlite", sSql); }

  std::string sModel;
};

}  // namespace catalogues_test
