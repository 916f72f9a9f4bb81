#pragma once
// Components: a keyed collection of component revisions of one component type, keyed
// "code;revision" (12;3). A caller may address a revision by position (16-bit integer), by code
// (32-bit integer: its last revision), by name or by "name;revision" / "code;revision".

#include <cstdint>
#include <memory>
#include <string>

#include "automation/date.h"
#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "db/compdb/component.h"

namespace KVNDebugDLL {
class Application;
}

namespace KVNCompDB {

class clsDatabase;

class Components {
 public:
  Components() = default;
  ~Components();
  Components(const Components&) = delete;
  Components& operator=(const Components&) = delete;

  // Takes over the component-level items of a revision of another collection (its data items
  // are not copied); a revision the collection holds already is written again.
  std::string Add(const Component& oComp);
  // Saves each revision in its own transaction; the first failure stops the rest.
  std::string Save();
  bool KeyExists(const automation::Variant& vntKey);
  std::string Copy(const std::string& sCompKeyFrom, const std::string& sCompKeyTo);
  // nullptr when there is no such revision.
  std::shared_ptr<Component> oComponent(const automation::Variant& vntCompKey);
  std::int32_t lCount() const { return colComponents_.Count(); }
  std::string WriteComp(const automation::Variant& vntCompKey, const std::string& sDescription,
                        const std::string& sHistDescription, const std::string& sHistEditedBy,
                        bool bActual = false, automation::Date dtHistEditedOn = automation::Date());
  auto begin() const { return colComponents_.begin(); }
  auto end() const { return colComponents_.end(); }
  // Keeps the diagnostics object and registers the collection ("Comps").
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  void SetObjects(std::shared_ptr<clsDatabase> oDB) { oDB_ = std::move(oDB); }

  // Members of the library's own classes.
  std::string AddInternal(std::int32_t lCode, const std::string& sName, std::int32_t lHistIndex, bool bActual,
                          const std::string& sDescription, const std::string& sHistDescription,
                          const std::string& sHistEditedBy, automation::Date dtHistEditedOn);
  std::string RemoveInternal(const std::string& sCompKey);
  const std::string& sLastKey() const { return sLastKey_; }
  std::int32_t lCompTypeCode() const { return lCompTypeCode_; }
  void lCompTypeCode(std::int32_t lCompTypeCode) { lCompTypeCode_ = lCompTypeCode; }

 private:
  std::string AddHistIndexLast(std::int32_t lCode, std::int32_t lHistIndex, bool& bLast);
  // The component key of any key a caller gives (a position stays a 16-bit integer), with its
  // code, name and revision; a step that fails leaves its value as it was.
  automation::Variant GetCompKey(const automation::Variant& vntKey, std::int32_t& lCode, std::string& sName,
                                 std::int32_t& lHistIndex) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<clsDatabase> oDB_;
  automation::KeyedCollection<std::shared_ptr<Component>> colComponents_;
  automation::KeyedCollection<std::int32_t> colHistIndexLast_;
  automation::KeyedCollection<std::int32_t> colCompNames_;
  std::string sLastKey_;
  std::int32_t lCompTypeCode_ = 0;
};

}  // namespace KVNCompDB
