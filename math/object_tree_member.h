#pragma once
// What every calculation class of this library does with the diagnostics object: keeps it, takes
// its place in the object tree under the class's key when initialised and leaves the tree when it
// ends (errors while ending are ignored). Without a diagnostics object a call that needs it fails
// with error 91.

#include <cstdint>
#include <memory>
#include <string>

#include "diagnostics/application.h"

namespace KVNMath {

class ObjectTreeMember {
 public:
  ObjectTreeMember(const ObjectTreeMember&) = delete;
  ObjectTreeMember& operator=(const ObjectTreeMember&) = delete;

  // Keeps the diagnostics object and registers this object in its object tree.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);

 protected:
  // sTreeKey: this class's key in the object tree.
  explicit ObjectTreeMember(std::string sTreeKey) : sTreeKey_(std::move(sTreeKey)) {}
  ~ObjectTreeMember();

  KVNDebugDLL::Application& Debug() const;
  const std::shared_ptr<KVNDebugDLL::Application>& DebugObject() const { return oDebug_; }

 private:
  std::string sTreeKey_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
};

// Error 91 of this library: a call on an object that is not set.
[[noreturn]] void RaiseObjectNotSet();

// The object a reference holds; error 91 when it holds none.
template <typename T>
T& Required(const std::shared_ptr<T>& oObject) {
  if (!oObject) RaiseObjectNotSet();
  return *oObject;
}

}  // namespace KVNMath
