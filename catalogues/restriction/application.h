#pragma once
// KVNRestriction.Application: the record of one restriction with its restriction type under
// "cRestrictionType", and the names of the restrictions of one restriction type. The first
// Application of the library loads the catalogue; each has its own relations object. Every
// method returns "" or an error text.

#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "catalogues/records/component.h"
#include "framework/application_base.h"

namespace KVNCompDB {
class Components;
}
namespace KVNRelations {
class Application;
}

namespace KVNRestriction {

class Application : public framework::TextApplication {
 public:
  Application();
  ~Application() override;

  // vntKey: a restriction code (its latest revision) or "code;revision". oRestriction is
  // replaced only by a record made whole; after a failure it holds what it held before.
  std::string Create(const automation::Variant& vntKey, std::shared_ptr<catalogues::Component>& oRestriction);
  // The names of the restrictions of the named type, in relation order; unchanged on a failure.
  std::string GetListRestriction(const std::string& sRestrictionType,
                                 std::vector<std::string>& asRestrictions);
  void Terminate(std::shared_ptr<catalogues::Component>& oComp);

 protected:
  std::string CreateDependencies() override;

 private:
  std::string LoadCatalogue();
  std::string SetRelation(const std::string& sRelation, KVNCompDB::Components& oParents,
                          catalogues::Component& oRecord);

  std::shared_ptr<KVNRelations::Application> oRelations_;
};

}  // namespace KVNRestriction
