/*
 * Builds the set of components for the program variant and takes it down again. Create is a chain
 * of guarded steps that share sText: a text left by one step stops those after it, so the order
 * decides what exists after a failure. Release works on whatever part of the set was made.
 */
#include "config/engine_components.h"

#include <type_traits>

#include "automation/class_registry.h"
#include "catalogues/units3/register_classes.h"
#include "config/multifluidfile/register_classes.h"
#include "conversion/register_classes.h"
#include "datamodel/register_classes.h"
#include "fieldbus_io/register_classes.h"
#include "fluid/facade/register_classes.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

// Each component is made by its registered name.
const automation::LinkedLibrary kConversionClasses(&KVNMultiFluidDLL::RegisterClasses);
const automation::LinkedLibrary kDataModelClasses(&KVNDataClassic::RegisterClasses);
const automation::LinkedLibrary kWriterClasses(&KVNMultiFluidWriteFB::RegisterClasses);
const automation::LinkedLibrary kUnitClasses(&KVNUnit3::RegisterClasses);
const automation::LinkedLibrary kFluidClasses(&KVNFluid::RegisterClasses);
const automation::LinkedLibrary kFileClasses(&KVNMultiFluidFile::RegisterClasses);

}  // namespace

void EngineComponents::Create(std::int32_t lApp, const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                              std::int32_t lParentClassID, std::shared_ptr<KVNDataClassic::Data>& oData,
                              std::string& sText, const OnFailure& onFailure) {
  // The class is read from the type of the pointer passed in, so one lambda serves the components
  // of different types. The pointer is set before ClassInitialize runs, so a component whose
  // initialisation returns a text is still held until Release.
  const auto createUnderThis = [&](auto& oComponent, const char* sName) {
    using Component = typename std::remove_reference_t<decltype(oComponent)>::element_type;
    framework::GuardedStep(
        sText,
        [&] {
          oDebug->SetParentClass(lParentClassID);
          oComponent = automation::CreateObject<Component>(sName);
          sText = oComponent->ClassInitialize(oDebug);
        },
        onFailure);
  };
  framework::GuardedStep(
      sText,
      [&] {
        oDebug->SetParentClass(lParentClassID);
        oEngine_ = EngineComponent::Create(lApp == 1);
        sText = oEngine_->ClassInitialize(oDebug);
      },
      onFailure);
  // Needs oEngine_; if its creation raised, the text from onFailure keeps this step from running
  // on an empty optional.
  framework::GuardedStep(
      sText, [&] { sText = oEngine_->CreateData(oData); }, onFailure);
  createUnderThis(oWriteFB_, "KVNMultiFluidWriteFB.Application");
  // A variant other than 1 or 2 gets only the engine component and the writer.
  if (lApp == 2) createUnderThis(oFileComp_, KVNMultiFluidFile::FileComponent::kName);
  if (lApp == 1) {
    createUnderThis(oUnitComp_, "KVNUnit3.Application");
    createUnderThis(oFluidComp_, "KVNFluid.Application");
  }
}

std::shared_ptr<KVNFluid2::Application> EngineComponents::FluidEngine() const {
  return oFluidComp_ ? oFluidComp_->oKVNFluid2App() : nullptr;
}

void EngineComponents::Release(std::shared_ptr<KVNDataClassic::Data>& oData) {
  oFluidComp_.reset();
  oUnitComp_.reset();
  oFileComp_.reset();
  oWriteFB_.reset();
  // An engine component whose CreateData failed is still handed oData here. Clearing oEngine_
  // makes a second Release skip TerminateData.
  if (oEngine_) {
    oEngine_->TerminateData(oData);
    oEngine_.reset();
  }
}

}  // namespace KVNFluidConfigDLL
