#include "db/connection/division.h"

#include <array>

namespace db_connection {

namespace {

using R = DataSourceRule;

constexpr std::array kDivisions{
    Division{10, "KVNStandards", R::kCallersDataSource, "KVNStdReader", "st4ndRd5", "kvn_standards",
             "Std.dbms"},
    Division{20, "KVNModel", R::kCallersDataSource, "KVNModel", "m0d3lRd!", "kvn_model", "Mdl.dbms"},
    Division{30, "KVNProduction", R::kCallersDataSource, "KVNProduction", "pr0dRd#1", "kvn_production",
             "Prd.dbms"},
    Division{40, "KVNCentral", R::kNameAndSuffix, "KVNCentralUser", "c3ntRal4", "KVNCentralUser", "Cnt.dbms"},
    Division{50, "KVNService", R::kNameAndSuffix, "KVNCentralUser", "s3rv1ce5", "KVNCentralUser", "Srv.dbms"},
    Division{60, "KVNRelations", R::kNameAndSuffix, "KVNRelations", "r3lat10n", "kvn_relations", "Rel.dbms"},
    Division{70, "KVNLocal", R::kPrefixAndName, "Admin", "", "kvn_local", "Loc.dbms"},
    Division{80, "KVNCustomer", R::kCallersDataSource, "", "", "kvn_customer", "Cst.dbms"},
    Division{81, "KVNCustomerExt", R::kCallersDataSource, "", "", "kvn_customer_ext", "Cse.dbms"},
    Division{90, "KVNLookup", R::kNameAndSuffix, "KVNLookup", "l00kUp9!", "kvn_lookup", "Lkp.dbms"},
};

}  // namespace

const Division* FindDivision(std::int32_t lNumber) {
  for (const auto& division : kDivisions) {
    if (division.lNumber == lNumber) return &division;
  }
  return nullptr;
}

std::string DivisionDataSource(const Division* division, bool bUseDBMS, const std::string& sCompDB) {
  if (division == nullptr) return bUseDBMS ? std::string() : sCompDB;
  if (bUseDBMS) return std::string(division->sName);
  switch (division->dataSource) {
    case DataSourceRule::kNameAndSuffix:
      return std::string(division->sName) + std::string(kDataSourceSuffix);
    case DataSourceRule::kPrefixAndName:
      return std::string(kLocalPrefix) + std::string(division->sName);
    case DataSourceRule::kCallersDataSource:
      break;
  }
  return sCompDB;
}

}  // namespace db_connection
