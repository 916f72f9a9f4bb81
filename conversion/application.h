#pragma once
// KVNMultiFluidDLL.Application, the multi-fluid conversion service: it works on fluidsets inside
// the instrument data object its host owns and passes in, through its one orchestrator. Here the
// frame and the small members: the capacity and version getters, the data object's creation and
// release, the choice of the fluid-object component and the temperature-offset flags. Members
// return "" or the error text; the getters have no handler of their own and raise.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/object_ref.h"
#include "conversion/cls_linearisation.h"
#include "datamodel/application.h"
#include "datamodel/data.h"
#include "framework/application_base.h"

namespace KVNMultiFluidDLL {

class Application : public framework::TextApplication {
 public:
  static constexpr const char* kName = "KVNMultiFluidDLL.Application";

  Application();
  ~Application() override;

  // The capacity ranges of the last capacity calculation in base units and their unit text, and
  // the sensor-signal limits in V; 0 and "" while there is no orchestrator.
  double dMinFlowFluidKgs() const;
  double dMaxFlowFluidKgs() const;
  double dMinFlowLUTKgs() const;
  double dMaxFlowLUTKgs() const;
  double dMinFlowValveKgs() const;
  double dMaxFlowValveKgs() const;
  std::string sMinMaxFlowUnit() const;
  double dMaxSensorFluidToSignalV() const;
  double dMinSensorFluidToSignalV() const;
  double dMaxSensorFluidFromSignalV() const;
  double dMinSensorFluidFromSignalV() const;

  // The destination fluid's component, the unit object and the first restriction of the
  // fluid-object component; none while there is no orchestrator or before CreateOxalObjects.
  std::shared_ptr<KVNFluid::Component> oKVNFluid() const;
  clsCalculations::UnitRef oUnit() const;
  clsCalculations::RestrictionRef oRestriction() const;

  // The source fluid's version texts of the fluid-property library and its database; before
  // CreateOxalObjects made the fluids they raise error 91.
  std::string sPelorixVersion() const;
  std::string sPelorixDatabaseVersion() const;

  // Gives oData a new, empty data object.
  std::string CreateData(std::shared_ptr<KVNDataClassic::Data>& oData);
  // Releases the caller's reference to the data object; a failure is only logged.
  void TerminateData(std::shared_ptr<KVNDataClassic::Data>& oData);
  // Makes the fluid-object component that the method letters select, and its objects.
  std::string CreateOxalObjects(const std::string& sInfo);
  // The temperature-offset flags of oData, set by a physics object of its own that ends with the
  // call.
  std::string SetDeltaTBooleans(std::shared_ptr<KVNDataClassic::Data>& oData);

  // The validation report of a conversion: the lines in which the destination slot's fluidset
  // (properties, look-up table, polynomial), calibration record and measure points from 1 on
  // differ from the source slot's, under one heading per record ("Compare fluidset 1 to 10:",
  // slots shown from 1); "" when nothing differs. Each routine ends at its first run-time error
  // with its error text, which the routine calling it takes into the report like a difference.
  std::string CompareConversionData(const std::shared_ptr<KVNDataClassic::Data>& oData,
                                    std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo);
  // The fixed texts for a missing object or two objects of different types, else the differing
  // compared properties.
  std::string CompareObjects(const automation::ObjectRef& oA, const automation::ObjectRef& oB);
  // One line per compared property in which B differs from A.
  std::string CompareObjectProperties(const automation::ObjectRef& oA, const automation::ObjectRef& oB);
  // The table points both fluidsets hold, up to A's count; a point missing in either ends it.
  std::string CompareLUT_Table(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetA,
                               const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetB);
  // Polynomial constants 0 to 3.
  std::string ComparePolynomial(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetA,
                                const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetB);

 private:
  std::string CreateDependencies() override;
  // The orchestrator's value, or the given one while there is no orchestrator.
  template <typename Result, typename Getter>
  Result FromOrchestrator(Getter getter, Result none) const;

  std::shared_ptr<KVNDataClassic::Application> oDataClassic_;
  std::shared_ptr<clsLinearisation> oLinearisation_;
};

}  // namespace KVNMultiFluidDLL
