#pragma once
// What every object the classic sensor component makes for one calculation shares: it keeps the
// diagnostics object it is initialised with, registers in the object tree under its own key (under
// the parent set last) and leaves the tree when it is released.

#include <cstdint>
#include <memory>
#include <string>

#include "diagnostics/application.h"

namespace KVNSensor {

class ModelObject {
 public:
  ModelObject(const ModelObject&) = delete;
  ModelObject& operator=(const ModelObject&) = delete;

 protected:
  // sTreeKey: the key in the object tree; sModule: the module its ClassInitialize traces under.
  ModelObject(const char* sTreeKey, const char* sModule) : sTreeKey_(sTreeKey), sModule_(sModule) {}
  ~ModelObject();

  // Keeps the diagnostics object and registers; the error text, empty on success.
  std::string Initialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  KVNDebugDLL::Application* oDebug() const { return oDebug_.get(); }
  const std::shared_ptr<KVNDebugDLL::Application>& oDebugShared() const { return oDebug_; }

 private:
  const char* sTreeKey_;
  const char* sModule_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
};

}  // namespace KVNSensor
