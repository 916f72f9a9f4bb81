#pragma once
// The heat-transfer constants of the probes: per probe (sensor code, sensor revision, and for the
// insertion probe 451 its restriction code), per fluid and per band of the Reynolds number, the
// coefficient C and the Reynolds exponent N of the Nusselt correlation. The tables are held as
// data and answer plainly; what a missing table, fluid or cell means is for the caller to say, so
// the probe model and the classic sensor library read the same numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KVNSensor2 {

struct HeatTransferConstants {
  double dC;
  double dN;
};

// The constants up to and including an upper bound of the Reynolds number.
struct ReynoldsBand {
  double dUpperReynolds;
  HeatTransferConstants constants;
};

// The fluids (upper-case names) that share one list of bands; the last band has no upper bound.
struct HeatTransferRow {
  std::vector<std::string_view> asFluids;
  std::vector<ReynoldsBand> bands;
};

class ProbeHeatTransferTable {
 public:
  ProbeHeatTransferTable(std::string_view sName, bool bExponentKIsN, std::vector<HeatTransferRow> rows);

  // The name the probe's messages carry ("Probe 6 mm KX").
  std::string_view sName() const { return sName_; }
  // The probe correlation's second exponent K: N itself for the Zelvo probes, 0 for the insertion
  // probe.
  bool bExponentKIsN() const { return bExponentKIsN_; }
  // C and N of the band the Reynolds number falls in: the first band whose upper bound it does not
  // exceed (a number on a bound belongs to the lower band, a negative one to the first band), else
  // the last band. The fluid name is compared upper-cased and untrimmed; nothing when the table
  // holds no row for it. A cell the table leaves empty holds -1, as it stands.
  std::optional<HeatTransferConstants> Find(std::string_view sFluidName, double dReynolds) const;

 private:
  std::string sName_;
  bool bExponentKIsN_;
  std::vector<HeatTransferRow> rows_;
};

// The table of a probe; nothing when no table serves the codes. The restriction code counts only
// for sensor 451.
const ProbeHeatTransferTable* FindProbeHeatTransferTable(std::int32_t lSensorCode,
                                                         std::int32_t lSensorRevCode,
                                                         std::int32_t lRestrictionCode);

}  // namespace KVNSensor2
