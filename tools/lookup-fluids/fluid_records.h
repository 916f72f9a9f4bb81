#pragma once
// The look-up database's records of one fluid of the fluid-property library: the fluid record
// (molar mass, acentric factor, critical point, long names) and its gas-phase property records,
// each with the range it holds in and its largest deviation from the library there; or the reason
// the fluid gets none.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pelorix/fluid.h"
#include "tools/lookup-fluids/formula_fit.h"

namespace lookup_fluids {

enum class Formula : std::int32_t {
  kCorrespondingStates = 2,
  kPolynomial = 3,
  kVapourTemperature = 4,
  kVapourPressure = 5,
};

struct PropertyRecord {
  std::int32_t lProperty = 0;  // the property code the records share with the library
  const char* sProperty = "";  // what the record gives, for its name and its comment
  Formula formula = Formula::kPolynomial;
  // 1 for the first record of the property to try; a later one is tried where an earlier one's
  // range does not hold the conditions.
  std::int32_t lPriority = 1;
  Range range;  // of formulas 2 and 3; of the Antoine fit for formulas 4 and 5
  Polynomial adPolynomial{};
  Antoine antoine;
  double dLargestDeviation = 0;  // relative, over the range
};

struct FluidRecords {
  std::string sName;
  std::vector<std::string> asLongName;
  double dMolMassKgMol = 0;
  double dAcentricFactor = 0;
  double dPressCriticalPa = 0;
  double dTempCriticalK = 0;
  double dCondensingMargin = 0;  // the share below where the fluid condenses that its records end
  std::vector<PropertyRecord> records;
  std::string sLeftOut;  // why the fluid has no records; empty when it has them
};

// dCondensingMargin: the share of the pressure where the fluid condenses that its records keep below.
FluidRecords RecordsOf(const pelorix::Fluid& fluid, const std::string& sName,
                       const std::vector<std::string>& asLongName, double dCondensingMargin);

}  // namespace lookup_fluids
