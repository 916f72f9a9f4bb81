#pragma once
// This library's access to the older fluid-object component: converts a value from one unit to
// another through the component's base unit (as a flow with a fluid's densities, or by unit type
// without a fluid), makes a calibration fluid from the reference data of a calibration and hands
// such a fluid back. ConvertUnit and CreateFluid raise their failures through the diagnostics
// object under "clsUnit." and their name.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "math/linked_calculation.h"
#include "math/record_members.h"

namespace KVNMath {

class clsUnit : public LinkedCalculation {
 public:
  clsUnit() : LinkedCalculation("clsUnit") {}

  // An initialised object linked to the component's unit and application objects, for one call.
  static std::unique_ptr<clsUnit> ForOneCall(const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                                             const std::shared_ptr<Oxal2Unit>& oUnit,
                                             const std::shared_ptr<Oxal2Application>& oApp);

  // dValue in sToUnit. With a fluid both steps are flow conversions, whatever the unit type; both
  // steps run also for equal unit texts. An error text of the component gives user error 1903, and
  // after an error of the first step the second is not made.
  double ConvertUnit(double dValue, const std::string& sFromUnit, const std::string& sToUnit,
                     std::int16_t nUnitType, const std::shared_ptr<Oxal2Fluid>& oFluid);
  // A new fluid with the name, gas flag and density conditions of the reference data; a component
  // whose fluid has no density conditions (error 438) gives the fluid with name and gas flag only,
  // and no error is held then. A fluid that fails to be filled is handed back before the error is
  // raised. The caller hands the fluid back with TerminateFluid.
  std::shared_ptr<Oxal2Fluid> CreateFluid(const RecordMembers& oRefData);
  // Hands the fluid back to the component; always Empty. Failures pass unchanged.
  automation::Variant TerminateFluid(std::shared_ptr<Oxal2Fluid>& oFluid);

 private:
  void FillFluid(Oxal2Fluid& fluid, const RecordMembers& oRefData);
};

}  // namespace KVNMath
