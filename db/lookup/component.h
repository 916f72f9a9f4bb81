#pragma once
// A read-only component of the look-up database (KVNLookupDB.Component): its data items in the
// order they were added, keyed without regard to letter case: the identifying items, one item per
// data name and the arrays of related components ("ao" and a component-type name). Only the
// library makes components; one component is shared by the cache and every client that asked for
// it, so items a client adds are seen by the others.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "db/lookup/component_data.h"
#include "diagnostics/application.h"

namespace KVNLookupDB {

class Component {
 public:
  ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The item under the key; nothing when there is none.
  std::shared_ptr<ComponentData> oData(const std::string& sDataKey) const;
  // The data-error text, emptied; nothing sets it, so it is always "".
  std::string GetAndClearDataError();
  std::int32_t lCount() const { return items_.Count(); }
  // The items in the order they were added.
  std::vector<std::shared_ptr<ComponentData>> NewEnum() const;
  // Adds an item; a key that is held already keeps its item and the new value is dropped. A value
  // that cannot be stored under the key (an "a" key without an array) raises an error whose
  // description begins "Can't add property '<key>': ".
  void AddData(const std::string& sDataKey, const automation::Variant& vntValue);

  // A component as a Variant holds it.
  static automation::ObjectRef AsObject(std::shared_ptr<Component> component);

 private:
  friend class clsDatabase;
  Component() = default;
  static std::shared_ptr<Component> New();

  // Keeps the diagnostics object and registers under lParentID ("CompDB").
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID);
  bool DataKeyExists(const std::string& sDataKey) const { return items_.Contains(sDataKey); }
  // Whether target is this component or one it keeps alive, directly or through others.
  bool Reaches(const Component& target) const;

  automation::KeyedCollection<std::shared_ptr<ComponentData>> items_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::string sDataError_;
};

}  // namespace KVNLookupDB
