#include "sensor/classic/cls_kx_sensor_const_table.h"

#include "framework/text_procedure.h"
#include "sensor/sensor2/probe_flow_table.h"
#include "sensor/sensor2/probe_heat_transfer_table.h"

namespace KVNSensor {
namespace {

constexpr double kMissing = -1.0;
constexpr std::int32_t kInsertionProbe = 451;
constexpr std::int32_t kZelvo74E = 286;

// The classic texts name the Zelvo 74E KX table "Zelvo".
std::string TableName(std::string_view sName) {
  return sName == "Zelvo 74E KX" ? std::string("Zelvo") : std::string(sName);
}

}  // namespace

std::string clsKX_SensorConstTable::GetConstant(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                                std::int32_t lRestrictionCode, const std::string& sFluidName,
                                                double dReynolds, double& dResultC, double& dResultN,
                                                double& dResultK) const {
  framework::TextProcedure procedure(oDebug(), "clsKXSensConstTable", "GetConstant");
  const KVNSensor2::ProbeHeatTransferTable* table =
      KVNSensor2::FindProbeHeatTransferTable(lSensorCode, lSensorRevCode, lRestrictionCode);
  if (table == nullptr) {
    return "No constants available for sensor code " + std::to_string(lSensorCode) + ", revision code " +
           std::to_string(lSensorRevCode) + ", restriction code " + std::to_string(lRestrictionCode) + ".";
  }
  std::string sText;
  const auto constants = table->Find(sFluidName, dReynolds);
  if (!constants || constants->dC == kMissing || constants->dN == kMissing) {
    sText = "Cannot find " + TableName(table->sName()) + " constants for fluidname: " + sFluidName;
  } else {
    dResultC = constants->dC;
    dResultN = constants->dN;
  }
  dResultK = table->bExponentKIsN() ? dResultN : 0.0;
  return sText;
}

std::string clsKX_SensorConstTable::GetFactorB(std::int32_t lSensorCode, std::int32_t lRestrictionCode,
                                               double& dFactorB) const {
  if (lSensorCode == kZelvo74E) {
    dFactorB = 22.713504215434;
    return "";
  }
  if (lSensorCode != kInsertionProbe) {
    return "Cannot find factor B constant for sensor code: " + std::to_string(lSensorCode);
  }
  switch (lRestrictionCode) {
    case 174:
      dFactorB = 24.2964851009185;
      return "";
    case 175:
      dFactorB = 24.1538014;
      return "";
    default:
      return "Cannot find factor B constant for restriction code: " + std::to_string(lRestrictionCode);
  }
}

double clsKX_SensorConstTable::GetMediumConversionConstant(std::int32_t lSensorCode,
                                                           std::int32_t lSensorRevCode,
                                                           std::int32_t lRestrictionCode,
                                                           const std::string& sFluidName) const {
  return KVNSensor2::ProbeMediumConversionConstant(lSensorCode, lSensorRevCode, lRestrictionCode, sFluidName)
      .value_or(kMissing);
}

double clsKX_SensorConstTable::GetMaxFlow(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                          std::int32_t lRestrictionCode, const std::string& sFluidName,
                                          std::string& sFlowUnit) const {
  sFlowUnit = KVNSensor2::kProbeMaxFlowUnit;
  return KVNSensor2::ProbeMaxFlow(lSensorCode, lSensorRevCode, lRestrictionCode, sFluidName);
}

}  // namespace KVNSensor
