#pragma once
// KVNValveAssy.Application: the valve-assembly catalogue of the older control valve model. It
// hands out valve-assembly records, lists the valve assemblies of a phase and function and the
// configurations of one, lists and advises orifices and gives the maximum pressure drop of a
// valve assembly with an orifice. The first Application of the library loads the catalogue; each
// has its own relations object. Every method returns "" or an error text.

#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "framework/application_base.h"
#include "valve/valveassy/component.h"

namespace KVNRelations {
class Application;
}

namespace KVNValveAssy {

class Application : public framework::TextApplication {
 public:
  Application();
  ~Application() override;

  // vntKey: "name,phase,function;revision" or any other key of the component database. The
  // caller's record is handed back and replaced only by a record made whole; after a failure
  // oValveAssy holds what it held before.
  std::string Create(const automation::Variant& vntKey, std::shared_ptr<Component>& oValveAssy);
  // The names of the first revisions whose component name holds "," phase "," function (with
  // case), by ascending sort order, equal sort orders in collection order. An empty phase or
  // function or no match gives error 9's text and leaves the list alone.
  std::string GetListValveAssy(const std::string& sPhase, const std::string& sFunction,
                               std::vector<std::string>& asValveAssies);
  // The configuration texts of revisions 0, 1, 2, ... of the valve assembly, up to the first gap.
  std::string GetListValveAssyConfig(const automation::Variant& vntKey, std::vector<std::string>& asConfig);
  // The orifice diameters in m, ascending: all of them, or those within the diameter limits of
  // the valve assembly. No orifice gives error 9's text and leaves the list alone.
  std::string GetListOrifice(std::vector<double>& adOrifices,
                             const std::shared_ptr<Component>& oValveAssy = {});
  // The smallest listed diameter not below dOrificeMtr, else the largest; -1 on an error.
  std::string GetAdvisedOrifice(double dOrificeMtr, const std::shared_ptr<Component>& oValveAssy,
                                double& dAdvisedOrificeMtr);
  // The maximum pressure drop in Pa of the valve assembly with the orifice advised for
  // dOrificeMtr; warnings are added to the caller's texts. -1 on an error; without a stored value
  // dDeltaPMaxPa stays as it was and a warning says so.
  std::string GetDeltaPMax(double dOrificeMtr, const std::shared_ptr<Component>& oValveAssy,
                           double& dDeltaPMaxPa, std::string& sWarning, std::string& sIgnorableWarning);
  void Terminate(std::shared_ptr<Component>& oComp);

 protected:
  std::string CreateDependencies() override;

 private:
  std::string LoadCatalogue();
  std::string CreateInternal(const automation::Variant& vntKey, Component& oRecord);
  // Level 1 replaces the warning; level 2 adds an ignorable warning while no warning is held.
  void StoreWarning(int lLevel, std::string& sWarning, std::string& sIgnorableWarning,
                    const std::string& sText) const;

  std::shared_ptr<KVNRelations::Application> oRelations_;
};

}  // namespace KVNValveAssy
