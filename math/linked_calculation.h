#pragma once
// What the calculation classes that reach the older fluid-object component share besides their
// place in the object tree: the links to the component's application and unit objects that the
// creator sets before use. A link that is not set fails the call that needs it with error 91, as
// a call on a missing object does.

#include <memory>
#include <string>

#include "math/object_tree_member.h"
#include "math/oxal2_application.h"
#include "math/oxal2_unit.h"

namespace KVNMath {

class LinkedCalculation : public ObjectTreeMember {
 public:
  void oOxalUnit(std::shared_ptr<Oxal2Unit> oUnit) { oOxalUnit_ = std::move(oUnit); }
  void oOxalApp(std::shared_ptr<Oxal2Application> oApp) { oOxalApp_ = std::move(oApp); }

 protected:
  explicit LinkedCalculation(std::string sTreeKey) : ObjectTreeMember(std::move(sTreeKey)) {}
  ~LinkedCalculation() = default;

  Oxal2Unit& Unit() const { return Required(oOxalUnit_); }
  Oxal2Application& App() const { return Required(oOxalApp_); }
  const std::shared_ptr<Oxal2Unit>& UnitLink() const { return oOxalUnit_; }
  const std::shared_ptr<Oxal2Application>& AppLink() const { return oOxalApp_; }

 private:
  std::shared_ptr<Oxal2Unit> oOxalUnit_;
  std::shared_ptr<Oxal2Application> oOxalApp_;
};

}  // namespace KVNMath
