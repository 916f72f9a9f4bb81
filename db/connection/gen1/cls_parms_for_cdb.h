#pragma once
// The parameter list of the first-generation connection library (clsParmsForCDB): input
// parameters in the order they were added, each typed by the kind of its value. A value that
// cannot become a parameter is not added and leaves a line in the list's error text, which the
// caller collects with GetAndClearErrors before it runs the command.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "diagnostics/application.h"
#include "platform/ado/parameter.h"

namespace KVNCommonDB {

class Application;

class clsParmsForCDB {
 public:
  using ParameterList = automation::KeyedCollection<std::shared_ptr<ado::Parameter>>;

  ~clsParmsForCDB();
  clsParmsForCDB(const clsParmsForCDB&) = delete;
  clsParmsForCDB& operator=(const clsParmsForCDB&) = delete;

  // The list itself, addressed by position from 1.
  const ParameterList& colParameters() const { return colParameters_; }
  void AddInput(const automation::Variant& vntValue);
  // The refused values' lines joined by CR LF ("" when none), then "" until the next refusal.
  std::string GetAndClearErrors();

 private:
  friend class Application;
  clsParmsForCDB() = default;

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  ParameterList colParameters_;
  std::string sErrors_;
};

}  // namespace KVNCommonDB
