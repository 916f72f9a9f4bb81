#pragma once
// A linearisation method object of the orchestrator's collection (key "1" polynomial, "2" look-up
// table, "3" Coriolis frequency): it builds the destination fluidset's calibration curve from the
// orchestrator's working set. It holds the orchestrator in oParent from its creation until UnloadMe,
// which the orchestrator calls before it lets the collection go, so the reference cycle ends.

#include <memory>
#include <string>
#include <utility>

namespace KVNDebugDLL {
class Application;
}

namespace KVNMultiFluidDLL {

class clsLinearisation;

class LinearisationMethod {
 public:
  virtual ~LinearisationMethod() = default;

  // Keeps the diagnostics object and registers in its object tree; "" or the error text.
  virtual std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  // Empties both warnings, then builds the destination curve; "" or the error text.
  virtual std::string PerformLinearisation(std::string& sWarning, std::string& sIgnorableWarning) = 0;

  const std::shared_ptr<clsLinearisation>& oParent() const { return oParent_; }
  void oParent(std::shared_ptr<clsLinearisation> oParent) { oParent_ = std::move(oParent); }
  // Releases oParent; returns "".
  virtual std::string UnloadMe() {
    oParent_.reset();
    return {};
  }

 private:
  std::shared_ptr<clsLinearisation> oParent_;
};

}  // namespace KVNMultiFluidDLL
