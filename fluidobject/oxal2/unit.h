#pragma once
// A unit object of the stand-in for the older fluid-object component: one Oxal3
// unit object behind the conversions the flow mathematics uses. Base units are
// those of Oxal3: kg/s for flows, K for temperatures, bar (a) for pressures.
// Each conversion returns "" or the error text.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "fluidobject/interfaces/unit.h"
#include "fluidobject/unit.h"
#include "math/oxal2_unit.h"

namespace Oxal2 {

class Unit final : public KVNMath::Oxal2Unit, public FluidObject::Unit {
 public:
  explicit Unit(std::shared_ptr<Oxal3::Unit> oUnit) : oUnit_(std::move(oUnit)) {}

  // The Oxal3 unit object inside.
  const std::shared_ptr<Oxal3::Unit>& Inner() const { return oUnit_; }

  // With the Oxal3 fluid inside the stand-in's fluid; error 13 for a fluid of
  // another component.
  std::string ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                              const std::shared_ptr<KVNMath::Oxal2Fluid>& oFluid) override;
  std::string ConvertUnit(const std::string& sUnit, double& dValue, bool bToBase,
                          std::int16_t nUnitType) override;
  // To the base unit of sFromUnit and on to sToUnit. The Integer is passed on
  // as the unit type (which changes no Oxal3 conversion); the Boolean is not
  // used.
  std::string ConvertUnit2Unit(const std::string& sFromUnit, const std::string& sToUnit,
                               std::int16_t nUnitType, bool bFlag, double& dValue) override;
  // The shared unit interface, as the wrapped unit object's; a fluid of the stand-in is handed
  // in unwrapped (error 13 for another component's).
  std::string ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                              const std::shared_ptr<FluidObject::Fluid>& roFluid) override;
  std::string ConvertUnit(const std::string& sUnit, double& dValue, bool bToBase, Oxal3::untUnitType unitType,
                          automation::Variant* vntFlowNorm = nullptr) override {
    return oUnit_->ConvertUnit(sUnit, dValue, bToBase, unitType, vntFlowNorm);
  }
  std::string GetFlowNorm(const std::string& sUnit, std::int32_t& lFlowNorm) override {
    return oUnit_->GetFlowNorm(sUnit, lFlowNorm);
  }
  std::string ConvertPressUnit(
      const std::string& sUnit, double& dValue, bool bToBase,
      const automation::Variant& dAtmPressBara = automation::Variant(-1.0)) override {
    return oUnit_->ConvertPressUnit(sUnit, dValue, bToBase, dAtmPressBara);
  }

 private:
  std::shared_ptr<Oxal3::Unit> oUnit_;
};

}  // namespace Oxal2
