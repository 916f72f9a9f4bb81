#pragma once
// The warning renderer: warning and error texts of the components carry their numbers between
// "<value>" and "</value>" and their units between "<unit>" and "</unit>", in the components' own
// units. The renderer converts each value into the user's display unit of its unit type, writes it
// as a number text and removes the tags. One renderer serves the whole program; what one caller
// sets on it stays in force for the next.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "diagnostics/application.h"
#include "diagnostics/tagged_text.h"

namespace KVNFluid {
class Component;
}
namespace KVNUnit3 {
class Application;
}

namespace Mervane {

class clsWarning {
 public:
  clsWarning() = default;
  ~clsWarning();
  clsWarning(const clsWarning&) = delete;
  clsWarning& operator=(const clsWarning&) = delete;

  // Creates the unit catalogue under this object in the object tree and sets the display units to
  // their defaults, which they get even when the catalogue fails. "" or the error text.
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);

  // Renders the text in place; "" or the first error. Items before a failing one are rendered,
  // that one and those after it keep their numbers and units, and no tag is left in any case.
  std::string ProcessWarning(std::string& sText);

  const std::string& sPhase() const { return sPhase_; }
  void sPhase(std::string value) { sPhase_ = std::move(value); }
  // The fluid's property-method letters; the fluid may rewrite the letter it used.
  const std::string& sFluidInfo() const { return sFluidInfo_; }
  void sFluidInfo(std::string value) { sFluidInfo_ = std::move(value); }
  // The fluid whose densities convert volume flows; held, not owned: a fluid its owner has
  // released counts as none.
  std::shared_ptr<KVNFluid::Component> oKVNFluid() const { return oKVNFluid_.lock(); }
  void oKVNFluid(const std::shared_ptr<KVNFluid::Component>& value) { oKVNFluid_ = value; }
  // The actual conditions in sPressUnit and sTempUnit; -1 means not given.
  double dPress() const { return dPress_; }
  void dPress(double value) { dPress_ = value; }
  double dTemp() const { return dTemp_; }
  void dTemp(double value) { dTemp_ = value; }
  // The display units of the unit types.
  const std::string& sOrificeUnit() const { return sOrificeUnit_; }
  void sOrificeUnit(std::string value) { sOrificeUnit_ = std::move(value); }
  const std::string& sDensityUnit() const { return sDensityUnit_; }
  void sDensityUnit(std::string value) { sDensityUnit_ = std::move(value); }
  const std::string& sThermalCondUnit() const { return sThermalCondUnit_; }
  void sThermalCondUnit(std::string value) { sThermalCondUnit_ = std::move(value); }
  const std::string& sViscosityUnit() const { return sViscosityUnit_; }
  void sViscosityUnit(std::string value) { sViscosityUnit_ = std::move(value); }
  const std::string& sHeatCapUnit() const { return sHeatCapUnit_; }
  void sHeatCapUnit(std::string value) { sHeatCapUnit_ = std::move(value); }
  const std::string& sPressUnit() const { return sPressUnit_; }
  void sPressUnit(std::string value) { sPressUnit_ = std::move(value); }
  const std::string& sTempUnit() const { return sTempUnit_; }
  void sTempUnit(std::string value) { sTempUnit_ = std::move(value); }
  const std::string& sFlowUnit() const { return sFlowUnit_; }
  void sFlowUnit(std::string value) { sFlowUnit_ = std::move(value); }

 private:
  std::string ProcessItem(std::size_t& position, std::string& sContent, const std::string& sText,
                          std::string_view tag);
  std::string ReplaceItems(std::size_t valueAt, std::size_t unitAt, const std::string& sValue,
                           const std::string& sUnit, std::string& sText, KVNDebugDLL::PairEdits& edits);
  // The number in the display unit; a conversion the catalogue declines in its warning text
  // leaves `bConverted` false.
  std::string ConvertNumber(double& dNumber, const std::string& sUnit, std::int32_t lUnitType,
                            const std::string& sDisplayUnit, std::int32_t lDisplayType, bool& bConverted);
  std::string DisplayUnitOf(std::int32_t lUnitType, std::string& sDisplayUnit);
  std::string ConvertConditions(std::int32_t lUnitType);
  std::string GetConvValue(std::int32_t lUnitType, double& dConvValue);

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = -1;
  std::shared_ptr<KVNUnit3::Application> oUnit_;
  std::weak_ptr<KVNFluid::Component> oKVNFluid_;
  std::string sPhase_;
  std::string sFluidInfo_;
  double dPress_ = 0;
  double dTemp_ = 0;
  std::string sOrificeUnit_;
  std::string sDensityUnit_;
  std::string sThermalCondUnit_;
  std::string sViscosityUnit_;
  std::string sHeatCapUnit_;
  std::string sPressUnit_;
  std::string sTempUnit_;
  std::string sFlowUnit_;
  // The actual conditions in K and absolute Pa, as the last rendering of a volume flow found them.
  double dActualTempK_ = 0;
  double dActualPressPa_ = 0;
};

}  // namespace Mervane
