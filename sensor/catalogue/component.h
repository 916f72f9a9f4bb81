#pragma once
// The sensor record of the catalogue (KVNSensorDB's build of the catalogue record family): its
// procedures trace under "CompSens" and it sits in the object tree as "oSensor". Its lookup never
// fails on a key it lacks: it logs a warning naming the record and the key, adds a default item of
// the key's type ("User defined") and hands that out, so an old reader of a property the sensor
// library no longer holds reads 0 or an empty text.

#include <memory>

#include "automation/variant.h"
#include "catalogues/records/component.h"

namespace KVNSensorDB {

class Component : public catalogues::Component {
 public:
  Component();

  // The item under the key (or position); for a key the record lacks, a new default item; nothing
  // when that item cannot be added (its error is logged).
  std::shared_ptr<catalogues::ComponentData> oData(const automation::Variant& vntDataKey);

 private:
  std::shared_ptr<catalogues::ComponentData> AddDefault(const automation::Variant& vntDataKey);
};

}  // namespace KVNSensorDB
