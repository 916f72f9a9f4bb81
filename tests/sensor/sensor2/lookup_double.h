#pragma once
// The look-up database with answers the sample database never gives, registered by name for a
// test's lifetime: nothing for every component asked for, a combination whose sensor list is
// empty, and one without its formula type.

#include <cstdint>
#include <memory>
#include <vector>

#include "automation/class_registry.h"
#include "db/lookup/application.h"

namespace KVNSensor2::testing {

struct LookupAnswers {
  bool bNothing = false;
  bool bEmptySensorList = false;
  bool bNoFormulaType = false;
};

class LookupDouble : public KVNLookupDB::Application {
 public:
  explicit LookupDouble(const LookupAnswers& answers) : answers_(answers) {}

  std::shared_ptr<KVNLookupDB::Component> Create2(
      std::int32_t lCompTypeCode1, std::int32_t lCompCode1, std::int32_t lCompRevCode1,
      std::int32_t lCompTypeCode2, std::int32_t lCompCode2, std::int32_t lCompRevCode2,
      const std::vector<automation::Variant>& alRelCompTypeCode) override {
    if (answers_.bNothing) return nullptr;
    return Application::Create2(lCompTypeCode1, lCompCode1, lCompRevCode1, lCompTypeCode2, lCompCode2,
                                lCompRevCode2, alRelCompTypeCode);
  }

  // The combination without its sensors, then an empty sensor list added.
  std::shared_ptr<KVNLookupDB::Component> Create(
      std::int32_t lCompTypeCode, std::int32_t lCompCode, std::int32_t lCompRevCode,
      const std::vector<automation::Variant>& alRelCompTypeCode) override {
    if (answers_.bNothing) return nullptr;
    if (answers_.bNoFormulaType)
      return Application::Create(lCompTypeCode, lCompCode, lCompRevCode, {300, 200});
    if (!answers_.bEmptySensorList)
      return Application::Create(lCompTypeCode, lCompCode, lCompRevCode, alRelCompTypeCode);
    auto component = Application::Create(lCompTypeCode, lCompCode, lCompRevCode, {200, 350});
    component->AddData("aoSensor", automation::VariantArray{});
    return component;
  }

 private:
  const LookupAnswers& answers_;
};

// Registers the double under the look-up database's name for its lifetime; every double made
// answers as `answers` says at the time of the call.
class RegisteredLookupDouble {
 public:
  RegisteredLookupDouble()
      : registration_("KVNLookupDB.Application",
                      automation::ScopedRegistration::Double<LookupDouble>("KVNLookupDB.Application", [this] {
                        return std::make_shared<LookupDouble>(answers);
                      })) {}

  LookupAnswers answers;

 private:
  automation::ScopedRegistration registration_;
};

}  // namespace KVNSensor2::testing
