#pragma once
// The engine's component for the instrument data object: the conversion service in the variant
// that converts fluidsets, the data-model factory in every other. One handle serves both, as one
// late-bound reference would: the data members reach either class, while a conversion member
// asked of the data-model factory fails with error 438 as a missing member does.

#include <cstdint>
#include <memory>
#include <string>

#include "config/capacity_range.h"
#include "conversion/application.h"
#include "datamodel/application.h"
#include "datamodel/data.h"
#include "diagnostics/application.h"

namespace Oxal3 {
struct SensorHeating;
}  // namespace Oxal3

namespace KVNFluidConfigDLL {

class EngineComponent {
 public:
  // Creates the component by its registered name; raises the creation's failure.
  static EngineComponent Create(bool bConversion);

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  std::string CreateData(std::shared_ptr<KVNDataClassic::Data>& oData);
  void TerminateData(std::shared_ptr<KVNDataClassic::Data>& oData);

  // The conversion service's members; error 438 from the data-model factory.
  std::string CreateOxalObjects(const std::string& sInfo);
  std::shared_ptr<KVNFluid::Component> oKVNFluid() const;
  // Slot lFluidNrFrom converted into slot lFluidNrTo; the valve's range alone for the target.
  std::string Conversion(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                         std::shared_ptr<KVNDataClassic::Data>& oData, std::string& sWarning,
                         std::string& sIgnorableWarning);
  std::string CalculateControlValveBoundaries(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                              std::shared_ptr<KVNDataClassic::Data>& oData,
                                              std::string& sWarning, std::string& sIgnorableWarning);
  // Whether this is the conversion service, which calculates fluidsets in the PC.
  bool bConverts() const { return oConversion_ != nullptr; }
  // How the instrument's sensor heats the fluid, from its sensor record.
  std::string GetSensorHeating(const KVNDataClassic::InstrData& oInstrument, Oxal3::SensorHeating& heating);
  // The flow limits the last calculation left, in their unit.
  ServiceFlowLimits FlowLimits() const;
  // One value from one unit into another, with the fluid of slot lFluidNr for volume flows (-1: no
  // fluid).
  std::string ConvertUnit(std::shared_ptr<KVNDataClassic::Data>& oData, double dValueFrom,
                          const std::string& sUnitFrom, const std::string& sUnitTo, double& dValueTo,
                          std::string& sWarning, std::int32_t lFluidNr);
  // The conversion service's copy of a fluidset between two slots of one data object.
  void CopyFluidSetData(std::shared_ptr<KVNDataClassic::Data>& oData, std::int32_t lFluidNrFrom,
                        std::int32_t lFluidNrTo, std::string& sWarning);
  std::string CalculatePrePressureForControllerOptimization(std::int32_t lFluidNrFrom,
                                                            std::int32_t lFluidNrTo,
                                                            std::shared_ptr<KVNDataClassic::Data>& oData,
                                                            std::string& sWarning,
                                                            std::string& sIgnorableWarning);

  // The data-model factory's copy of a fluidset from one data object into another; error 438 from
  // the conversion service.
  void CopyFluidSetData(const std::shared_ptr<KVNDataClassic::Data>& oDataFrom, std::int32_t lFluidNrFrom,
                        const std::shared_ptr<KVNDataClassic::Data>& oDataTo, std::int32_t lFluidNrTo,
                        std::string& sWarning);

 private:
  KVNMultiFluidDLL::Application& Service() const;
  KVNDataClassic::Application& DataModel() const;

  std::shared_ptr<KVNMultiFluidDLL::Application> oConversion_;
  std::shared_ptr<KVNDataClassic::Application> oDataModel_;
};

}  // namespace KVNFluidConfigDLL
