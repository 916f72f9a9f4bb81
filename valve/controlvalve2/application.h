#pragma once
// The entry class of the control valve model (KVNControlValve2.Application): opens the look-up
// database, hands out one Component per valve code and revision, lists valves, their revisions
// and their orifices, and derives the pressure-difference range of inlet and outlet pressure
// ranges. Failures of ClassInitialize, Create and CalculateMinMaxPressureDifference are raised
// through the diagnostics object under "Application." and the member's name; the lists pass the
// failures of the look-up database and of the component on unchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/lookup/application.h"
#include "framework/application_base.h"
#include "valve/controlvalve2/component.h"

namespace KVNControlValve2 {

class Application : public framework::RaisingApplication {
 public:
  Application();
  ~Application() override;

  // The valve of a code (4 is read as 5) and revision, with its orifices and their maximum
  // pressure differences.
  std::shared_ptr<Component> Create(std::int32_t lValveCode, std::int32_t lValveRevCode);
  // Names and codes of all valves, in name order.
  void GetListControlValve(std::vector<std::string>& asName, std::vector<std::int32_t>& alValveCode);
  // Revision names and codes of a valve (4 is read as 5), in revision order.
  void GetListControlValveRev(std::int32_t lValveCode, std::vector<std::string>& asControlValveConfig,
                              std::vector<std::int32_t>& alControlValveRevCode);
  // The orifices of a valve for a phase, in ascending order of diameter.
  void GetListOrificeName(std::int32_t lValveCode, std::int32_t lValveRevCode, const std::string& sPhase,
                          std::vector<std::string>& asName, std::vector<double>& adOrificeMtr);
  std::vector<double> GetListOrifice(std::int32_t lValveCode, std::int32_t lValveRevCode,
                                     const std::string& sPhase);
  // The smallest and largest pressure difference of inlet and outlet pressure ranges by the
  // practical rule alone; warns when the rule sets the minimum (802) or the ranges break it (811).
  void CalculateMinMaxPressureDifference(double dPress1LoPa, double dPress1HiPa, double dPress2LoPa,
                                         double dPress2HiPa, bool bWarningsBasedOnGauge,
                                         double& dPressDiffMinPa, double& dPressDiffMaxPa);

 private:
  std::string CreateDependencies() override;
  KVNLookupDB::Application& Lookup() const;
  KVNDebugDLL::Application& Debug() const;

  std::shared_ptr<KVNLookupDB::Application> lookup_;
};

}  // namespace KVNControlValve2
