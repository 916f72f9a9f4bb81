#pragma once
// KVNMultiFluidDLL.Application, the multi-fluid conversion service: it works on fluidsets inside
// the instrument data object its host owns and passes in, through its one orchestrator. Here the
// frame and the small members: the capacity and version getters, the data object's creation and
// release, the choice of the fluid-object component and the temperature-offset flags. Members
// return "" or the error text; the getters have no handler of their own and raise.

#include <memory>
#include <string>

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
  std::shared_ptr<Oxal3::Unit> oUnit() const;
  std::shared_ptr<Oxal3::Restriction> oRestriction() const;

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

 private:
  std::string CreateDependencies() override;
  // The orchestrator's value, or the given one while there is no orchestrator.
  template <typename Result, typename Getter>
  Result FromOrchestrator(Getter getter, Result none) const;

  std::shared_ptr<KVNDataClassic::Application> oDataClassic_;
  std::shared_ptr<clsLinearisation> oLinearisation_;
};

}  // namespace KVNMultiFluidDLL
