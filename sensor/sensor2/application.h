#pragma once
// The factory of the sensor library (KVNSensor2.Application): finds the look-up database's
// sensor-restriction record of a sensor and a restriction, or of a combination code, and builds
// the sensor component around it; answers the sensor and restriction of a combination and the
// lists of sensors, restrictions and revisions; converts between old and new restriction codes
// and keeps the last old code and old restriction type; advises the restriction for a flow.
// Sensor 480 revision 0 stands for sensor 481 revision 1 when a component or the restrictions of
// a sensor are asked for. Every failure is raised with "KVNSensor2_Application." and the member's
// name in front of its source.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/lookup/i_lookup_database.h"
#include "framework/application_base.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/sensor_fluid.h"

namespace KVNSensor2 {

class Application : public framework::ApplicationBase {
 public:
  Application();
  ~Application() override;

  // Registers as "Sens2App" under lParentID, creates the look-up database by name, starts it and
  // checks that its version suits this library.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID);
  // Without a diagnostics object: builds one for the product and starts with it (parent ID -1).
  void CreateDebugObject(const std::string& sProductName, const std::string& sAppPath);

  std::int32_t lOxal23OldRestrictionCode() const { return lOldRestrictionCode_; }
  std::int32_t lOxal23OldRestrictionType() const { return lOldRestrictionType_; }

  // The component of a combination code and revision; also when the look-up database answers
  // nothing (the component then has no record).
  std::shared_ptr<Component> Create2(std::int32_t lSensRestrCode, std::int32_t lSensRestrRevCode);
  void GetRestrictionCode(std::int32_t lSensRestrCode, std::int32_t lSensRestrRevCode,
                          std::int32_t& lRestrictionCode, std::int32_t& lRestrictionRevCode);
  void GetSensorCode(std::int32_t lSensRestrCode, std::int32_t lSensRestrRevCode, std::int32_t& lSensorCode,
                     std::int32_t& lSensorRevCode);
  // The component of a sensor with a restriction given by new code and revision or by an old
  // combined code; nothing when the look-up database answers nothing.
  std::shared_ptr<Component> Create(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                    std::int32_t lRestrCode, std::int32_t lRestrRevCode);
  // An old combined code becomes the new code and revision; others are left as they are.
  void Convert2NewRestrictionCode(std::int32_t& lRestrCode, std::int32_t& lRestrRevCode);
  // The old code of a restriction on a sensor (the sensor revision takes no part); keeps its old
  // restriction type.
  std::int32_t Oxal23Convert2OldCode(std::int32_t lSensCode, std::int32_t lSensRev, std::int32_t lRestrCode,
                                     std::int32_t lRestrRev);

  void GetListSensor(std::vector<std::string>& asName, std::vector<std::int32_t>& alSensorCode);
  void GetListSensorConfig(std::int32_t lSensorCode, std::vector<std::string>& asSensorConfig,
                           std::vector<std::int32_t>& alSensorRevCode);
  void GetListRestrictionConfig(std::int32_t lRestrictionCode, std::vector<std::string>& asRestrictionConfig,
                                std::vector<std::int32_t>& alRestrictionRevCode);
  void GetListRestriction(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                          std::vector<std::string>& asName, std::vector<std::int32_t>& alCode);

  // The restriction of the sensor's candidates (66 and 68 never are) that suits a process flow:
  // the one candidate of a number-of-disks formula type (0, 3, 11), or by the technical ranges of
  // the formula types 4 and 8 against the flow's two equivalent flows of the standard fluid, the
  // candidate lists then narrowed to the matching restrictions in ascending order of their maxima.
  // lRestriction is -1 when no advice was made; lFormulaType and dSpecifiedMassFactor take no part.
  void AdviseRestriction(std::int32_t lSensorCode, std::int32_t lSensorRev,
                         std::vector<std::int32_t>& alRestriction,
                         std::vector<std::int32_t>& alRestrictionRev,
                         const std::shared_ptr<SensorFluid>& oFluid, double dTempK, double dPressPa,
                         std::string& sCalcInfo, double dFlowKgs,
                         const std::shared_ptr<SensorFluid>& oStandardFluid, std::int32_t lFormulaType,
                         double dSpecifiedMassFactor, std::int32_t& lRestriction,
                         std::int32_t& lRestrictionRev);

 private:
  std::string CreateDependencies() override;
  KVNLookupDB::ILookupDatabase& Lookup() const;
  std::shared_ptr<Component> NewComponent(std::shared_ptr<KVNLookupDB::Component> record);
  // Element 0 of the combination's related list as its code and revision.
  void GetRelatedCode(const char* sProcedure, std::int32_t lSensRestrCode, std::int32_t lSensRestrRevCode,
                      std::int32_t lRelatedType, const char* sListKey, std::int32_t& lCode,
                      std::int32_t& lRevCode);

  std::shared_ptr<KVNLookupDB::ILookupDatabase> lookup_;
  std::int32_t lOldRestrictionCode_ = 0;
  std::int32_t lOldRestrictionType_ = 0;
};

}  // namespace KVNSensor2
