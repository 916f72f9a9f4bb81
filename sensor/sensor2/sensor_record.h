#pragma once
// The record a sensor calculation reads its constants from: data items by key. The look-up
// database's sensor-restriction component answers it (through LookupRecord) and so does the sensor
// component built around one, so a model takes either. A record is only read, never changed: the
// look-up database may hand the same component to several clients through its cache.

#include <memory>
#include <string_view>

#include "automation/variant.h"
#include "db/lookup/component.h"
#include "db/lookup/component_data.h"

namespace KVNSensor2 {

class SensorRecord {
 public:
  virtual ~SensorRecord() = default;

  // The data item under the key taken as text; nothing when the record holds no such item, or no
  // record is there. Never raises.
  virtual std::shared_ptr<KVNLookupDB::ComponentData> oData(const automation::Variant& vntDataKey) const = 0;
};

// A look-up database component as a record.
class LookupRecord : public SensorRecord {
 public:
  explicit LookupRecord(std::shared_ptr<KVNLookupDB::Component> component);
  std::shared_ptr<KVNLookupDB::ComponentData> oData(const automation::Variant& vntDataKey) const override;

 private:
  std::shared_ptr<KVNLookupDB::Component> component_;
};

// The item of a look-up component under a key taken as text; nothing when either is missing or
// the key is no text.
std::shared_ptr<KVNLookupDB::ComponentData> DataItem(const KVNLookupDB::Component* component,
                                                     const automation::Variant& vntDataKey);

// The value of the record's item under the key; a missing item raises error 91, as using the value
// of an unset object does.
automation::Variant ItemValue(const SensorRecord& record, std::string_view sKey);
// The value of the item under sKey of element 0 of the record's list sListKey ("aoSensor"); a
// missing list or item raises 91, an empty list 9.
automation::Variant RelatedItemValue(const SensorRecord& record, std::string_view sListKey,
                                     std::string_view sKey);

}  // namespace KVNSensor2
