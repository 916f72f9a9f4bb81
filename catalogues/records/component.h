#pragma once
// Component: a catalogue record, a keyed collection of named, typed items (keys compared without
// case, in the order of first adding). The key's prefix types its value: "dt" Date (tested before
// "d"), "d" Double, "l" Long, "s" String, "b" Boolean, "c" a related record; a key without one of
// these (tested with case) is stored as it comes. Each catalogue library builds its records with
// its own module name, object-tree key and protection of loaded values (RecordBuild).
// ComponentType is the same record for a component that another record names as its type.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "catalogues/records/component_data.h"
#include "db/compdb/relations/relation_child.h"

namespace KVNDebugDLL {
class Application;
}

namespace catalogues {

struct RecordBuild {
  const char* sModule;   // the module name the record's procedures trace under
  const char* sTreeKey;  // its key in the object tree
  // An item loaded with a data type code above 0 is read-only.
  bool bLoadedValuesReadOnly;
};

class Component : public KVNRelations::RelationChild {
 public:
  explicit Component(const RecordBuild& build) : build_(build) {}
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  std::string sKey() const override { return sKey_; }
  // The item under a data key or at a position from 1; nullptr (no error) when there is none.
  std::shared_ptr<ComponentData> oData(const automation::Variant& vntDataKey) const;
  std::int32_t lCount() const { return colData_.Count(); }
  // Adds or rewrites an item; vntValue afterwards holds the value converted to the key's type.
  std::string WriteData(const std::string& sDataKey, automation::Variant& vntValue,
                        std::int32_t lStringLength = 255, const std::string& sDescription = "");
  // By key or position; an item the record does not hold gives the error text of the look-up.
  std::string Remove(const automation::Variant& sDataKey);
  auto begin() const { return colData_.begin(); }
  auto end() const { return colData_.end(); }
  // The value of the item "sCompTypeName", as the relations read a child.
  std::string sCompTypeName() const override;

  // Members of the library's own classes.
  void sKey(std::string sKey) { sKey_ = std::move(sKey); }
  // A value that does not convert to the key's type adds nothing and changes nothing.
  std::string AddInternal(const std::string& sDataKey, automation::Variant& vntValue,
                          std::int32_t lStringLength, const std::string& sDescription,
                          std::int32_t lDataTypeCode, bool bComp);
  // The key's type prefix and the name after it; a key without a known prefix is no error.
  std::string SplitKey(const std::string& sDataKey, std::string& sName, std::string& sPrefix) const;
  // Keeps the diagnostics object and registers the record in the object tree.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  // The diagnostics object and the object-tree ID the record traces under.
  const std::shared_ptr<KVNDebugDLL::Application>& oDebug() const { return oDebug_; }
  std::int32_t lClassID() const { return lClassID_; }

 private:
  RecordBuild build_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  automation::KeyedCollection<std::shared_ptr<ComponentData>> colData_;
  std::string sKey_;
};

class ComponentType : public Component {
 public:
  explicit ComponentType(const RecordBuild& build) : Component(build) {}
};

}  // namespace catalogues
