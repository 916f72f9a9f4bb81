#pragma once
// The sensor component (KVNSensor2.Component): one revision of a thermal flow sensor combined with
// one revision of a restriction, around the look-up database's sensor-restriction record of the
// pair. It reads every value from that record when it is asked and keeps none; the record is
// handed out and read unchanged, as the look-up database's cache may share it with other
// components. Only the library's factory makes components; clients cannot create one by name.
// Failures of the record-backed members are raised with "KVNSensor2_CompSensor." and the member's
// name in front of their source.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/lookup/component.h"
#include "diagnostics/application.h"
#include "sensor/sensor2/sensor_record.h"

namespace KVNSensor2 {

class Application;

class Component : public SensorRecord {
 public:
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The record's items in the record's order, header items and related lists included. Without a
  // record it raises error 91.
  std::vector<std::shared_ptr<KVNLookupDB::ComponentData>> NewEnum() const;
  std::int32_t lCount() const;
  // 0 until a calculation sets it.
  double dHeavyGasCorrection() const { return dHeavyGasCorrection_; }
  // The combination's key: its code, ";" and its revision.
  std::string sKey() const;
  std::shared_ptr<KVNLookupDB::ComponentData> oData(const automation::Variant& vntDataKey) const override;

  std::int32_t lSensorCode() const;
  std::int32_t lSensorRev() const;
  std::int32_t lRestrictionCode() const;
  std::int32_t lRestrictionRev() const;
  std::string sSensorName() const;
  std::string sSensorConfiguration() const;
  std::string sRestrictionName() const;
  std::string sRestrictionConfiguration() const;
  std::int32_t lFormulaType() const;
  std::string GetSensorGroupName() const;
  double dDifferentiatorUp() const;
  double dDifferentiatorDown() const;
  double dTemperatureCompFactor() const;
  double dNominalSensorVoltage() const;
  double dSensorVoltageCompFactor() const;
  // The restriction's "dR4".
  double dSlots() const;
  std::int32_t lSensorGain() const;
  bool bAllowSensorZero() const;

 private:
  friend class Application;
  Component() = default;
  static std::shared_ptr<Component> New();

  // Keeps the diagnostics object and registers as "oSensRestr" under lParentID.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID);
  // The record every member reads; may be nothing.
  void SetRecord(std::shared_ptr<KVNLookupDB::Component> oRecord);

  // The value of the item sKey of the record (sListKey empty) or of element 0 of its list
  // sListKey, converted; any failure raised under the member's name.
  template <typename Convert>
  auto Backed(const char* sMember, const char* sListKey, const char* sKey, Convert convert) const;

  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<KVNLookupDB::Component> record_;
  double dHeavyGasCorrection_ = 0.0;
};

}  // namespace KVNSensor2
