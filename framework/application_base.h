#pragma once
// The standard members of every library's Application: the diagnostics object it is bound to,
// the library's version texts, ClassInitialize and CreateDebugObject in the text-returning and the
// raising error style, and the count of the library's live Application objects. A library's
// Application derives from TextApplication or RaisingApplication (or from this class where it
// mixes the two styles) and adds its own dependencies in CreateDependencies().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "diagnostics/application.h"
#include "framework/library.h"

namespace framework {

class ApplicationBase {
 public:
  ApplicationBase(const ApplicationBase&) = delete;
  ApplicationBase& operator=(const ApplicationBase&) = delete;

  const std::shared_ptr<KVNDebugDLL::Application>& oDebug() const { return oDebug_; }
  // The general object's version texts; empty when the library has no general object (yet).
  std::string sVersion() const;
  std::string sFullVersion() const;

 protected:
  // sClassKey: the library's short key in the object tree ("App").
  ApplicationBase(Library& library, std::string sClassKey);
  virtual ~ApplicationBase();

  // The library's own dependencies, each created and initialised with oDebug(). Text style:
  // returns the error text; raising style: raises.
  virtual std::string CreateDependencies() { return {}; }

  std::string ClassInitializeReturningText(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  // sProcedure: the procedure text a failure is raised with ("Application.ClassInitialize").
  void ClassInitializeRaising(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                              std::string_view sProcedure);

  std::string CreateDebugObjectReturningText(const std::string& sProductName, const std::string& sAppPath);
  // classInitialize: this object's own ClassInitialize with the new diagnostics object.
  void CreateDebugObjectRaising(
      const std::string& sProductName, const std::string& sAppPath,
      const std::function<void(std::shared_ptr<KVNDebugDLL::Application>)>& classInitialize);

  // The object-tree ID of this object, the parent ID of the objects it creates.
  std::int32_t lClassID() const { return lClassID_; }

 private:
  std::string ProductOrOwn(const std::string& sProductName) const;
  std::string FolderOrOwn(const std::string& sAppPath) const;
  // The bound diagnostics object; raises error 91 when there is none.
  KVNDebugDLL::Application& BoundDebug() const;
  std::string RegisterComponent();

  Library& library_;
  std::string sClassKey_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
};

// Both members in the text-returning style: failures come back as the returned text.
class TextApplication : public ApplicationBase {
 public:
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
    return ClassInitializeReturningText(std::move(oDebug));
  }
  std::string CreateDebugObject(const std::string& sProductName, const std::string& sAppPath) {
    return CreateDebugObjectReturningText(sProductName, sAppPath);
  }

 protected:
  TextApplication(Library& library, std::string sClassKey) : ApplicationBase(library, std::move(sClassKey)) {}
};

// Both members in the raising style: failures are raised through the diagnostics object.
class RaisingApplication : public ApplicationBase {
 public:
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) {
    ClassInitializeRaising(std::move(oDebug), lParentID, "Application.ClassInitialize");
  }
  void CreateDebugObject(const std::string& sProductName, const std::string& sAppPath) {
    CreateDebugObjectRaising(
        sProductName, sAppPath,
        [this](std::shared_ptr<KVNDebugDLL::Application> oDebug) { ClassInitialize(std::move(oDebug), -1); });
  }

 protected:
  RaisingApplication(Library& library, std::string sClassKey)
      : ApplicationBase(library, std::move(sClassKey)) {}
};

}  // namespace framework
