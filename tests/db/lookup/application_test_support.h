#pragma once
// KVNLookupDB.Application objects for the tests, created by name and initialised with the
// environment's diagnostics object, and the items of the components they build.

#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "db/lookup/application.h"
#include "db/lookup/register_classes.h"
#include "tests/db/lookup/lookup_test_environment.h"

namespace KVNLookupDB::testing {

inline const automation::LinkedLibrary kLookupClasses(&RegisterClasses);

class ApplicationTest : public LookupTestEnvironment {
 protected:
  std::shared_ptr<Application> NewApplication() const {
    auto application = automation::CreateObject<Application>("KVNLookupDB.Application");
    application->ClassInitialize(oDebug, 0);
    return application;
  }

  // The components of an "ao" item.
  static std::vector<std::shared_ptr<Component>> Related(const Component& component,
                                                         const std::string& sKey) {
    std::vector<std::shared_ptr<Component>> related;
    const auto item = component.oData(sKey);
    if (!item) return related;
    for (const auto& element : item->vntValue().Array()->elements) {
      related.push_back(element.If<automation::ObjectRef>()->As<Component>());
    }
    return related;
  }

  // The "sName" items of the components of an "ao" item.
  static std::vector<std::string> RelatedNames(const Component& component, const std::string& sKey) {
    std::vector<std::string> names;
    for (const auto& related : Related(component, sKey)) {
      names.push_back(*related->oData("sName")->vntValue().If<std::string>());
    }
    return names;
  }

  // The keys of a component's items, in order.
  static std::vector<std::string> Keys(const Component& component) {
    std::vector<std::string> keys;
    for (const auto& item : component.NewEnum()) keys.push_back(item->sDataKey());
    return keys;
  }
};

}  // namespace KVNLookupDB::testing
