#pragma once
// The engine's component for the instrument data object: the conversion service in the variant
// that converts fluidsets, the data-model factory in every other. One handle serves both, as one
// late-bound reference would: the data members reach either class, while a conversion member
// asked of the data-model factory fails with error 438 as a missing member does.

#include <memory>
#include <string>

#include "conversion/application.h"
#include "datamodel/application.h"
#include "datamodel/data.h"
#include "diagnostics/application.h"

namespace KVNFluidConfigDLL {

class EngineComponent {
 public:
  // Creates the component by its registered name; raises the creation's failure.
  static EngineComponent Create(bool bConversion);

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  std::string CreateData(std::shared_ptr<KVNDataClassic::Data>& oData);
  void TerminateData(std::shared_ptr<KVNDataClassic::Data>& oData);

  // The conversion members; error 438 from the data-model factory.
  std::string CreateOxalObjects(const std::string& sInfo);
  std::shared_ptr<KVNFluid::Component> oKVNFluid() const;

 private:
  KVNMultiFluidDLL::Application& Conversion() const;

  std::shared_ptr<KVNMultiFluidDLL::Application> oConversion_;
  std::shared_ptr<KVNDataClassic::Application> oDataModel_;
};

}  // namespace KVNFluidConfigDLL
