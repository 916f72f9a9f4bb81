// The objects the engine's instrument members work on, each raising the missing-object error when
// the engine was not initialised or a slot holds nothing.
#include "config/application.h"
#include "config/required_object.h"

namespace KVNFluidConfigDLL {

KVNDataClassic::FluidSet& Application::Slot(std::int32_t lFluidNr) const {
  return Required(Required(oData_.get()).aoFluidSets(lFluidNr).get());
}

KVNDataClassic::InstrData& Application::InstrData() const {
  return Required(Required(oData_.get()).oInstrData().get());
}

KVNMultiFluidWriteFB::Application& Application::WriteFB() const { return Required(components_.WriteFB()); }

EngineComponent& Application::Engine() { return Required(components_.Engine()); }

}  // namespace KVNFluidConfigDLL
