#pragma once
// The factory of the older control valve model (KVNControlValve.Application): makes valve
// components for the valve assemblies of the valve-assembly catalogue (KVNValveAssy.Application,
// which it owns for its whole life) and passes the catalogue's lists through. It registers in the
// application register under "KVNControlValve" with no file extension. Create and Terminate return
// their error text, empty on success; the lists return the catalogue's text and raise when there
// is no catalogue.

#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "framework/application_base.h"
#include "valve/controlvalve/component.h"
#include "valve/valveassy/application.h"

namespace KVNControlValve {

class Application : public framework::TextApplication {
 public:
  Application();
  ~Application() override;

  // vntValveAssyKey: a key of the catalogue ("V6,g,c;0"). The caller's component is released and
  // replaced only by a component that was made; after a failure oCompNew holds what it held.
  std::string Create(const automation::Variant& vntValveAssyKey, std::shared_ptr<Component>& oCompNew);
  void Terminate(std::shared_ptr<Component>& oControlValve);
  std::string GetListValveAssy(const std::string& sPhase, const std::string& sFunction,
                               std::vector<std::string>& asValveAssies);
  std::string GetListOrifice(std::vector<double>& adOrifices,
                             const std::shared_ptr<KVNValveAssy::Component>& oValveAssy = {});
  std::string GetListValveAssyConfig(const automation::Variant& vntKey, std::vector<std::string>& asConfig);

 private:
  std::string CreateDependencies() override;
  // Raises error 91 before a successful ClassInitialize.
  KVNValveAssy::Application& Catalogue() const;

  std::shared_ptr<KVNValveAssy::Application> oValveAssyApp_;
};

}  // namespace KVNControlValve
