#pragma once
// The frame the linearisation method objects share: ClassInitialize keeps the diagnostics object
// and registers the object in its tree under the class's key; every member is traced under the
// class's module name; at its end the object unloads, leaves the tree and lets the diagnostics
// object go.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "conversion/linearisation_method.h"
#include "conversion/traced.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNMultiFluidDLL {

class RegisteredMethod : public LinearisationMethod {
 public:
  RegisteredMethod(const RegisteredMethod&) = delete;
  RegisteredMethod& operator=(const RegisteredMethod&) = delete;

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) final;

 protected:
  RegisteredMethod(const char* sModule, const char* sTreeKey) : sModule_(sModule), sTreeKey_(sTreeKey) {}
  ~RegisteredMethod() override;

  KVNDebugDLL::Application* Debug() const { return oDebug_.get(); }
  const std::shared_ptr<KVNDebugDLL::Application>& oDebug() const { return oDebug_; }
  // The object's ID in the tree of live objects, the parent of the objects it creates.
  std::int32_t lClassID() const { return lClassID_; }
  // A member's frame in the call trace.
  framework::TextProcedure Procedure(const char* sSubName) const {
    return framework::TextProcedure(oDebug_.get(), sModule_, sSubName);
  }
  // A member that stops at its first failure (see traced.h).
  template <typename Body>
  std::string Traced(const char* sSubName, Body&& body) const {
    return KVNMultiFluidDLL::Traced(oDebug_.get(), sModule_, sSubName, std::forward<Body>(body));
  }
  // A log line of the diagnostics object, when the object has one.
  void LogMsg(const std::string& sKey, const std::string& sMsg) const;

 private:
  const char* sModule_;
  const char* sTreeKey_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
};

}  // namespace KVNMultiFluidDLL
