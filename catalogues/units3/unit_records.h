#pragma once
// The records of the unit catalogue: a unit (KVNUnit3.Component) and a unit type or fieldbus
// sensor type (KVNUnit3.ComponentType). Every item copied from the database with a data type code
// is read-only. A unit record asked for "cUnitType" and a unit-type record asked for
// "cFBSensorType" first look their parent up in the relations and add its record under that key.

#include <memory>
#include <string>

#include "automation/variant.h"
#include "catalogues/records/component.h"

namespace KVNUnit3 {

class Component : public catalogues::Component {
 public:
  Component();
  std::shared_ptr<catalogues::ComponentData> oData(const automation::Variant& vntDataKey);

 private:
  std::string AddUnitType();
};

class ComponentType : public catalogues::ComponentType {
 public:
  ComponentType();
  std::shared_ptr<catalogues::ComponentData> oData(const automation::Variant& vntDataKey);

 private:
  std::string AddFBSensorType();
};

}  // namespace KVNUnit3
