#pragma once
// What the fluidset editor asks of the configuration engine, behind one small interface: the
// program's engine adapter implements it beside the main window's interface, window tests a
// recording fake. Members return "" or the error text and fill the warning text by reference, as
// the engine does; CopyFluidSetData and ApplyInstrumentConversionRule raise their failures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/fluid_list_port.h"
#include "automation/variant.h"
#include "bus/messaging/i_conversation.h"
#include "config/step_observer.h"
#include "datamodel/fluid_set.h"

namespace KVNFluid {
class Component;
}

namespace Mervane {

// The fluid list and the sealing check are the fluid dialogs' own questions, asked by the editor too.
class EditorEnginePort : public FluidListPort {
 public:
  virtual std::shared_ptr<KVNFluid::Component> oKVNFluid() = 0;
  virtual std::string InitializeConversion(const std::string& sInfo) = 0;
  virtual std::string DetermineSourceFluidset(std::int32_t lFluidNr, std::int32_t& lFluidNrSource,
                                              bool& bRequiresReadSourceFluidset, std::string& sWarning) = 0;
  virtual std::string ReadFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                   std::string& sWarning) = 0;
  virtual std::string ReadFluidsetWithoutLUT(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                             std::string& sWarning) = 0;
  virtual std::string ReadDiagnostic(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                     std::string& sWarning, std::string& sDiagnostic) = 0;
  virtual void CopyFluidSetData(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                std::string& sWarning) = 0;
  // The engine's one rule for the formula type of a family instrument's new fluidset; true when it
  // holds for the fluidset (a family conversion), also when the fluidset carried its values already.
  virtual bool ApplyInstrumentConversionRule(KVNDataClassic::FluidSet& oFluidSet) = 0;
  virtual bool IsInFluidList(const std::string& sFluid) = 0;
  virtual std::string AdjustCapMinMax(std::int32_t lFluidNr, double dCapMin, double dCapMax,
                                      const std::string& sUnit, std::string& sWarning) = 0;
  virtual std::string GetListUnitType(std::int32_t lSensorType, std::vector<std::string>& asUnitTypes,
                                      std::string& sWarning) = 0;
  virtual std::string GetUnitType(const std::string& sUnit, std::string& sUnitType) = 0;
  virtual std::string GetListFBUnit(const std::string& sUnitType, std::vector<std::string>& asFBUnits,
                                    std::string& sWarning) = 0;
  // Told when an action gets past its check of the connection; nullptr for none.
  virtual void SetStepObserver(KVNFluidConfigDLL::StepObserver* observer) = 0;
};

}  // namespace Mervane
