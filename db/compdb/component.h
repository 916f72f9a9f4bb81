#pragma once
// Component: one revision of one component of the component database, a keyed collection of its
// data items (keys: the kind's prefix and the item's name, compared without case, in the order of
// adding). Its component-level items come first, its data items are loaded on demand.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "db/compdb/component_data.h"

namespace KVNDebugDLL {
class Application;
}

namespace KVNCompDB {

class clsDatabase;

class Component {
 public:
  // Registers the revision in the object tree ("Comp") below the parent set just before.
  Component(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::shared_ptr<clsDatabase> oDB);
  ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& sKey() const { return sKey_; }
  // The item under a data key, or the item at a position; nullptr (and a warning in the log) when
  // there is none.
  std::shared_ptr<ComponentData> oData(const automation::Variant& vntDataKey) const;
  std::int32_t lCount() const { return colData_.Count(); }
  std::string WriteData(const std::string& sDataKey, const automation::Variant& vntValue,
                        std::int32_t lStringLength = 0, const std::string& sDescription = "");
  // Removes an item from memory; saving never deletes a stored value.
  std::string Remove(const automation::Variant& sDataKey);
  // Stores what is new or changed; a revision without a database object writes nothing.
  std::string Save();
  auto begin() const { return colData_.begin(); }
  auto end() const { return colData_.end(); }
  bool bDataLoaded() const { return bDataLoaded_; }
  // Reads the revision's data items once.
  std::string Load();

  // Members of the library's own classes.
  std::string AddInternal(const std::string& sDataKey, const automation::Variant& vntValue,
                          std::int32_t lStringLength, const std::string& sDescription,
                          std::int32_t lDataTypeCode);
  void sKey(std::string sKey) { sKey_ = std::move(sKey); }
  void bDataLoaded(bool bDataLoaded) { bDataLoaded_ = bDataLoaded; }
  bool bLoading() const { return bLoading_; }
  void bLoading(bool bLoading) { bLoading_ = bLoading; }
  const std::string& sLastKey() const { return sLastKey_; }
  // The value of an item as text, "" when the item is missing.
  std::string ItemText(const std::string& sDataKey) const;

 private:
  std::string SplitKey(const std::string& sDataKey, std::string& sName, std::string& sPrefix) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<clsDatabase> oDB_;
  automation::KeyedCollection<std::shared_ptr<ComponentData>> colData_;
  std::string sKey_;
  std::string sLastKey_;
  bool bLoading_ = false;
  bool bDataLoaded_ = false;
};

}  // namespace KVNCompDB
