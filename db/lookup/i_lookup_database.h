#pragma once
// What a library that creates the look-up database by name asks of it: start it, check its
// version, build components alone or as the common component of two, and list components, their
// revisions and their related components. Every failure is raised.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "db/lookup/component.h"
#include "diagnostics/application.h"

namespace KVNLookupDB {

class ILookupDatabase {
 public:
  virtual ~ILookupDatabase() = default;

  virtual void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) = 0;
  virtual void CheckDBVersion(const std::string& sAppNameAndVersion,
                              const std::string& sCompatibleDBVersion) = 0;
  virtual std::shared_ptr<Component> Create(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                            std::int32_t lCompRevCode,
                                            const std::vector<automation::Variant>& alRelCompTypeCode) = 0;
  virtual std::shared_ptr<Component> Create2(std::int32_t lCompTypeCode1, std::int32_t lCompCode1,
                                             std::int32_t lCompRevCode1, std::int32_t lCompTypeCode2,
                                             std::int32_t lCompCode2, std::int32_t lCompRevCode2,
                                             const std::vector<automation::Variant>& alRelCompTypeCode) = 0;
  virtual void Find(const automation::Variant& lCompTypeCode, std::int32_t lDataNameCode,
                    const std::string& sFilter, bool bExactMatch, automation::Variant& avntValue,
                    std::vector<std::int32_t>& alCompCode) = 0;
  virtual void GetListRevisions(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                std::vector<std::string>& asCompRevName,
                                std::vector<std::int32_t>& alCompRevCode) = 0;
  virtual void GetListRelated(std::int32_t lCompTypeCode, std::int32_t lCompCode, std::int32_t lCompRevCode,
                              std::int32_t lRelCompTypeCode, std::vector<std::int32_t>& alRelCompCode,
                              std::vector<std::string>& asRelCompName) = 0;
};

}  // namespace KVNLookupDB
