#pragma once
// The user's own values of density, heat capacity, viscosity and thermal conductivity (property
// codes 16, 18, 20 and 22), each keyed by its conditions ("T;p", both rounded to 5 decimals) or
// held for any conditions, and what methods "S" and "A" make of them. Pressures are in Pa.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "automation/keyed_collection.h"
#include "fluid/engine/cls_user_property.h"

namespace KVNFluid2 {

class SpecifiedValues {
 public:
  // The conditions of a value that holds at any temperature and pressure.
  static constexpr double kAnyConditions = -3.0;

  // "T;p" of the conditions, each rounded to 5 decimals (half to even), in the default text of a
  // Double.
  static std::string GetSpecifiedKey(double dTempK, double dPressPa);

  // Stores a value; at conditions already held only the value is replaced. Other codes store
  // nothing.
  void SetSpecifiedProp(std::int32_t lProperty, double dTempK, double dPressPa, const std::string& sPhase,
                        double dValue, bool bIgnoreConditions);
  void Reset(std::int32_t lProperty);

  // Method "S": the value held at the conditions, else the one for any conditions.
  double GetSpecifiedProp(std::int32_t lProperty, double dTempK, double dPressPa, std::string& sPhase,
                          std::string& sMethod) const;
  // Method "A": from the value held at the nearest pressure (a gas density scaled by the ideal-gas
  // law).
  double CalcApproxProp(std::int32_t lProperty, double dTempK, double dPressPa, std::string& sPhase,
                        std::string& sMethod) const;

 private:
  using Store = automation::KeyedCollection<std::shared_ptr<clsSpecifiedProperty>>;
  // The store of a code, nothing for a code without one.
  Store* StoreOf(std::int32_t lProperty);
  const Store* StoreOf(std::int32_t lProperty) const;

  std::map<std::int32_t, Store> stores_{{16, {}}, {18, {}}, {20, {}}, {22, {}}};
};

}  // namespace KVNFluid2
