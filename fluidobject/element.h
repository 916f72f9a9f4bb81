#pragma once
// What every object the factory makes has: its key in the collection of its class, set once, and
// its node in the object tree, ended with the object.

#include <cstdint>
#include <memory>
#include <string>

#include "diagnostics/application.h"

namespace Oxal3 {

class Element {
 public:
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const std::string& sID() const { return sID_; }
  // The first call sets the key; later calls are ignored.
  void SetID(const std::string& sID);

 protected:
  Element() = default;
  // Logs the end of the object in the tree, then drops the diagnostics object.
  ~Element();

  // Keeps the diagnostics object and registers the object in the tree under sKey.
  void Register(std::shared_ptr<KVNDebugDLL::Application> oDebug, const std::string& sKey);
  const std::shared_ptr<KVNDebugDLL::Application>& Debug() const { return oDebug_; }
  std::int32_t lClassID() const { return lClassID_; }

 private:
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::string sID_;
  bool bIDSet_ = false;
};

}  // namespace Oxal3
