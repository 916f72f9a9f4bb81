// The probe model's look-ups in the probe tables, with the errors the model raises for what the
// tables do not hold.
#include <string>

#include "framework/raising_procedure.h"
#include "sensor/sensor2/cls_kx.h"
#include "sensor/sensor2/probe_flow_table.h"
#include "sensor/sensor2/probe_heat_transfer_table.h"

namespace KVNSensor2 {

namespace {

// What the tables leave empty.
constexpr double kMissing = -1.0;

}  // namespace

void clsKX::GetConstant(std::int32_t lSensorCode, std::int32_t lSensorRevCode, std::int32_t lRestrictionCode,
                        const std::string& sFluidName, double dReynolds, double& dResultC, double& dResultN,
                        double& dResultK) const {
  try {
    framework::RaisingProcedure(oDebug_.get(), "clsKX.GetConstant", [&] {
      const ProbeHeatTransferTable* table =
          FindProbeHeatTransferTable(lSensorCode, lSensorRevCode, lRestrictionCode);
      if (table == nullptr) {
        RaiseUserError(701, "No constants available for sensor code " + std::to_string(lSensorCode) +
                                ", revision code " + std::to_string(lSensorRevCode) + ", restriction code " +
                                std::to_string(lRestrictionCode) + ".");
      }
      const auto constants = table->Find(sFluidName, dReynolds);
      // An empty cell is no coefficient or exponent of a Nusselt number.
      if (!constants || constants->dC == kMissing || constants->dN == kMissing) {
        RaiseUserError(702,
                       "Cannot find " + std::string(table->sName()) + " constants for fluid " + sFluidName);
      }
      dResultC = constants->dC;
      dResultN = constants->dN;
      dResultK = table->bExponentKIsN() ? constants->dN : 0.0;
    });
  } catch (...) {
    dResultC = kMissing;
    dResultN = kMissing;
    dResultK = kMissing;
    throw;
  }
}

double clsKX::GetMediumConversionConstant(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                          std::int32_t lRestrictionCode,
                                          const std::string& sFluidName) const {
  const auto constant =
      ProbeMediumConversionConstant(lSensorCode, lSensorRevCode, lRestrictionCode, sFluidName);
  // An empty cell would turn the sign of the power it divides.
  if (!constant || *constant == kMissing) {
    RaiseUserError(723, "No conversion constant available for fluid " + sFluidName);
  }
  return *constant;
}

double clsKX::GetMaxFlow(std::int32_t lSensorCode, std::int32_t lSensorRevCode, std::int32_t lRestrictionCode,
                         const std::string& sFluidName, std::string& sFlowUnit) const {
  sFlowUnit = kProbeMaxFlowUnit;
  return ProbeMaxFlow(lSensorCode, lSensorRevCode, lRestrictionCode, sFluidName);
}

}  // namespace KVNSensor2
