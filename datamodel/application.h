#pragma once
// The data-model library's factory, created by name as "KVNDataClassic.Application": it makes
// data trees and free-standing measure points, lets trees go and copies fluidsets. Besides the
// standard members it keeps only its diagnostics object and its place in the object tree.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "datamodel/data.h"
#include "datamodel/measure_point.h"
#include "framework/application_base.h"

namespace KVNDataClassic {

class Application : public framework::TextApplication {
 public:
  Application();

  // Each returns "" or the error text; the object argument is left unchanged on a failure.
  // Before ClassInitialize they raise the missing-object error.
  std::string CreateData(std::shared_ptr<Data>& oData);
  std::string CreateMeasurePoint(std::shared_ptr<MeasurePoint>& oMeasurePoint);
  // Lets the tree go (it ends when this was its last reference); a failure is only logged.
  void TerminateData(std::shared_ptr<Data>& oData);

  // Works without ClassInitialize and raises its failures; see fluid_set_copy.h.
  void CopyFluidSetData(const std::shared_ptr<Data>& oDataFrom, std::int32_t lFluidNrFrom,
                        const std::shared_ptr<Data>& oDataTo, std::int32_t lFluidNrTo, std::string& sWarning);

 private:
  // Runs the member's step under a call-trace frame; a failure becomes the error text.
  std::string Traced(const char* sMember, const std::function<void()>& step);
};

}  // namespace KVNDataClassic
