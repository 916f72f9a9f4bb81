#pragma once
// KVNFlowConversion.Application: the record of one formula type, and the formula type that the
// relations give a sensor together with the type of a restriction. The first Application of the
// library loads the catalogue; each has its own relations object. Every method returns "" or an
// error text.

#include <memory>
#include <string>

#include "catalogues/records/component.h"
#include "framework/application_base.h"

namespace KVNRelations {
class Application;
class RelationChild;
}  // namespace KVNRelations

namespace KVNFlowConversion {

class Application : public framework::TextApplication {
 public:
  Application();
  ~Application() override;

  // sKey: "code;revision" of the latest revision of a formula type; the record keeps sKey as its
  // key. oFlowConversion is replaced only by a record made whole.
  std::string Create(const std::string& sKey, std::shared_ptr<catalogues::Component>& oFlowConversion);
  void Terminate(std::shared_ptr<catalogues::Component>& oComp);
  // oRestriction: a restriction record with its type under "cRestrictionType". oFormulaType is
  // replaced only by the formula type found.
  std::string GetFormulaType(const KVNRelations::RelationChild& oSensor,
                             const catalogues::Component& oRestriction,
                             std::shared_ptr<catalogues::Component>& oFormulaType);

 protected:
  std::string CreateDependencies() override;

 private:
  std::string LoadCatalogue();

  std::shared_ptr<KVNRelations::Application> oRelations_;
};

}  // namespace KVNFlowConversion
