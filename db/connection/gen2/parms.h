#pragma once
// The parameter collection of the second-generation connection library: the parameters of one
// parameterised SQL text (bound to its "?" placeholders by position) or one stored-procedure call,
// each typed by the Variant type of the value it was made from, and after a stored-procedure call
// its return value and output values. Only the library's Application creates one; an execution it
// is handed to takes its parameters and leaves it empty.

#include <cstdint>
#include <memory>
#include <vector>

#include "automation/variant.h"
#include "diagnostics/application.h"
#include "platform/ado/parameter.h"

namespace KVNCommonDB2 {

class Application;

class Parms {
 public:
  ~Parms();
  Parms(const Parms&) = delete;
  Parms& operator=(const Parms&) = delete;

  // The parameters in the order they were added (NewEnum).
  auto begin() const { return colParameters_.begin(); }
  auto end() const { return colParameters_.end(); }

  // Empties the list of parameters; the return and output values stay.
  void Clear() { colParameters_.clear(); }
  std::int32_t lCount() const { return static_cast<std::int32_t>(colParameters_.size()); }
  std::int32_t lReturnValue() const { return lReturnValue_; }
  std::int32_t lOutputValues() const { return static_cast<std::int32_t>(avntOutputValue_.size()); }
  // With -1 every output value as one array from index 0; else the value at lIndex, raising
  // error 9 outside 0 to lOutputValues - 1.
  automation::Variant avntOutputValue(std::int32_t lIndex = -1) const;

  void AddInput(const automation::Variant& vntValue);
  // One parameter per argument; an argument that holds an array gives one per element, typed by
  // the array's element type.
  void AddInputs(const std::vector<automation::Variant>& avntParm);
  void AddOutputs(const std::vector<automation::Variant>& avntParm);

 private:
  friend class Application;
  Parms() = default;

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID);
  void SetReturnValue(std::int32_t lReturnValue) { lReturnValue_ = lReturnValue; }
  void AddOutputValue(const automation::Variant& value) { avntOutputValue_.push_back(value); }
  void AddParameter(const automation::Variant& vntValue, std::int32_t lDirection);
  void AddEach(const char* sProcedure, const std::vector<automation::Variant>& avntParm,
               std::int32_t lDirection);

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::vector<std::shared_ptr<ado::Parameter>> colParameters_;
  std::int32_t lReturnValue_ = 0;
  std::vector<automation::Variant> avntOutputValue_;
};

}  // namespace KVNCommonDB2
