#pragma once
// What the four workers of the library share: the diagnostics object they are given and their
// place in the tree of live objects, from their ClassInitialize to their end. A worker keeps no
// instrument state: the conversation and the data objects come with every call.

#include <cstdint>
#include <memory>
#include <string>

#include "diagnostics/application.h"

namespace KVNMultiFluidWriteFB {

class FieldbusWorker {
 public:
  virtual ~FieldbusWorker();
  FieldbusWorker(const FieldbusWorker&) = delete;
  FieldbusWorker& operator=(const FieldbusWorker&) = delete;

  // Keeps the diagnostics object and joins the object tree under the parent its creator set.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);

 protected:
  // sClassKey: the worker's key in the object tree ("clsFBFluidSet").
  explicit FieldbusWorker(std::string sClassKey);

  const std::shared_ptr<KVNDebugDLL::Application>& oDebug() const { return oDebug_; }

 private:
  std::string sClassKey_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
};

}  // namespace KVNMultiFluidWriteFB
