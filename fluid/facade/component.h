#pragma once
// A fluid as a catalogue record (KVNFluid.Component): its header items in the manner of a
// component-database record and one fluid component of the engine (KVNFluid2.Component), to which
// every fluid member hands its question. Members return "" or the error text (the engine's raised
// errors become text here); the Calculate members pass the method and phase through both ways.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "catalogues/records/component_data.h"
#include "diagnostics/application.h"
#include "fluid/engine/component.h"

namespace KVNFluid {

// The record's items follow the same read-only rules as every catalogue record's.
using ComponentData = catalogues::ComponentData;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& sKey() const { return sKey_; }
  // The item of a key, or of a position from 1 (a whole number); nothing when there is none.
  std::shared_ptr<ComponentData> oData(const automation::Variant& vntDataKey) const;
  std::int32_t lCount() const { return items_.Count(); }
  std::vector<std::shared_ptr<ComponentData>> NewEnum() const;

  std::string GetUnitTypeConvValue(std::int32_t lUnitTypeCode, double dTempK, double dPressPa,
                                   std::string& sCalcInfo, double& dConvVal, const std::string& sPhase = {});
  // Virtual, so that a caller's tests can stand in for the fluid library's density.
  virtual std::string CalculateDensity(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase, double& dDensityKgm3);
  std::string CalculateHeatCap(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                               double& dHeatCapJkgK);
  std::string CalculateViscosity(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                                 double& dViscosityPas);
  std::string CalculateThermCond(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                                 double& dThermCondWmK);
  // sCalcMethod is accepted and not used.
  std::string SetSpecifiedDensity(double dTempK, double dPressPa, const std::string& sPhase,
                                  double dDensityKgm3, const std::string& sCalcMethod = "S",
                                  bool bIgnoreConditions = false);
  std::string SetSpecifiedHeatCap(double dTempK, double dPressPa, const std::string& sPhase,
                                  double dHeatCapJkgK, const std::string& sCalcMethod = "S",
                                  bool bIgnoreConditions = false);
  std::string SetSpecifiedViscosity(double dTempK, double dPressPa, const std::string& sPhase,
                                    double dViscosityPas, const std::string& sCalcMethod = "S",
                                    bool bIgnoreConditions = false);
  std::string SetSpecifiedThermCond(double dTempK, double dPressPa, const std::string& sPhase,
                                    double dThermCondWmK, const std::string& sCalcMethod = "S",
                                    bool bIgnoreConditions = false);
  std::string ResetSpecifiedDensities();
  std::string ResetSpecifiedHeatCaps();
  std::string ResetSpecifiedViscosities();
  std::string ResetSpecifiedThermConds();
  // Always asked with the method "Q".
  std::string CalculatePhase(double dTempK, double dPressPa, std::string& sPhase);
  const std::shared_ptr<KVNFluid2::Component>& oKVNFluid2() const { return oKVNFluid2_; }

  // For the library.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  void sKey(std::string value) { sKey_ = std::move(value); }
  void oKVNFluid2(std::shared_ptr<KVNFluid2::Component> value) { oKVNFluid2_ = std::move(value); }
  // Adds or rewrites an item; the value is converted by the key's type prefix and handed back.
  std::string AddInternal(const std::string& sDataKey, automation::Variant& vntValue,
                          std::int32_t lStringLength, const std::string& sDescription,
                          std::int32_t lDataTypeCode, bool bComp);
  std::string SplitKey(const std::string& sDataKey, std::string& sName, std::string& sPrefix) const;
  std::string Remove(const automation::Variant& vntDataKey);

 private:
  // One fluid member: traced under its name, a failure (also one raised by the engine) returned as
  // text; a record without a fluid component fails.
  template <typename Body>
  std::string FluidMember(const char* sMember, Body&& body);

  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<KVNFluid2::Component> oKVNFluid2_;
  automation::KeyedCollection<std::shared_ptr<ComponentData>> items_;
  std::string sKey_;
};

}  // namespace KVNFluid
