#pragma once
// The components the engine works through, made for the program's variant when the engine is
// initialised: the engine component that holds the data object (the conversion service or the
// data-model factory), the fieldbus writer, and the fluidset file component (variant 2) or the unit
// and fluid components (variant 1).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/runtime_error.h"
#include "catalogues/units3/application.h"
#include "config/engine_component.h"
#include "config/multifluidfile/file_component.h"
#include "datamodel/data.h"
#include "diagnostics/application.h"
#include "fieldbus_io/application.h"
#include "fluid/facade/application.h"

namespace KVNFluidConfigDLL {

class EngineComponents {
 public:
  using OnFailure = std::function<std::string(const automation::RuntimeError&)>;

  // The components of the variant lApp made in their order, each under the class lParentClassID and
  // initialised with oDebug, and the data object created; each only while no text came back, a
  // failure raised becomes the text through onFailure, and the components made before it stay.
  void Create(std::int32_t lApp, const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
              std::int32_t lParentClassID, std::shared_ptr<KVNDataClassic::Data>& oData, std::string& sText,
              const OnFailure& onFailure);
  // The components go in this order, the engine component last, after it took the data object back.
  void Release(std::shared_ptr<KVNDataClassic::Data>& oData);

  // Each component; nothing where it was not made.
  EngineComponent* Engine() { return oEngine_ ? &*oEngine_ : nullptr; }
  const EngineComponent* Engine() const { return oEngine_ ? &*oEngine_ : nullptr; }
  KVNMultiFluidWriteFB::Application* WriteFB() const { return oWriteFB_.get(); }
  KVNMultiFluidFile::FileComponent* FileComp() const { return oFileComp_.get(); }
  const std::shared_ptr<KVNUnit3::Application>& UnitComp() const { return oUnitComp_; }
  // The fluid component's fluid engine; nothing without the component.
  std::shared_ptr<KVNFluid2::Application> FluidEngine() const;

 private:
  std::optional<EngineComponent> oEngine_;
  std::shared_ptr<KVNMultiFluidWriteFB::Application> oWriteFB_;
  std::shared_ptr<KVNMultiFluidFile::FileComponent> oFileComp_;
  std::shared_ptr<KVNUnit3::Application> oUnitComp_;
  std::shared_ptr<KVNFluid::Application> oFluidComp_;
};

}  // namespace KVNFluidConfigDLL
