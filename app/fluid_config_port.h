#pragma once
// What the main window asks of the fluidset configuration engine, behind one small interface: the
// program binds it to KVNFluidConfigDLL.Application, window tests to a recording fake. Members
// return "" or the error text and fill the warning text by reference, as the engine does.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/fluid_list_port.h"
#include "bus/messaging/i_conversation.h"
#include "config/conversion_failure.h"
#include "config/owed/control_mode_leave.h"
#include "config/owed/control_mode_left.h"
#include "config/owed/controller_read.h"
#include "config/owed/owed_records.h"
#include "config/progress_observer.h"
#include "config/step_observer.h"
#include "datamodel/data.h"
#include "diagnostics/application.h"
#include "fluidobject/fluid_temperature_ends.h"

namespace KVNFluid {
class Component;
}
namespace KVNFluidConfigDLL {
class Application;
}

namespace Mervane {

class FluidConfigPort : public FluidListPort {
 public:
  ~FluidConfigPort() override = default;

  virtual void lApp(std::int32_t lValue) = 0;
  virtual void sCalCertString(const std::string& sValue) = 0;
  virtual std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  virtual std::shared_ptr<KVNDataClassic::Data> oData() = 0;
  // The fluid whose densities the warning renderer converts volume flows with; none before a
  // conversion.
  virtual std::shared_ptr<KVNFluid::Component> oKVNFluid() = 0;

  // The connection: the instrument's identity and data, whether this program may configure it,
  // its fluidsets, the connection check and the safe state it is held in while connected.
  virtual std::string DetermineInstrumentProperties(KVNBusComTalnetDLL::IConversation* oCom,
                                                    std::string& sWarning) = 0;
  // The gate that a line which writes into the instrument without connecting to it (the production
  // test's) passes first; DetermineInstrumentProperties passes it itself. The serial number read and
  // the instrument's records held; the warning says where another copy of the program holds them.
  virtual std::string OpenLine(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) = 0;
  virtual std::string ReadInstrumentData(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) = 0;
  virtual std::string ValidateInstrumentForApplication(KVNBusComTalnetDLL::IConversation* oCom,
                                                       bool& bSupportedInstrument, std::string& sWarning) = 0;
  virtual std::string ValidateFluidsetsForApplication(KVNBusComTalnetDLL::IConversation* oCom, bool& bMRMF,
                                                      std::string& sWarning) = 0;
  virtual std::string ReadFluidsetsBasic(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) = 0;
  // Told after each slot ReadFluidsetsBasic has read; nullptr for none.
  virtual void SetProgressObserver(KVNFluidConfigDLL::ProgressObserver* observer) = 0;
  // Told which step of a write of the user's runs, and when an action gets past its check of the
  // connection; nullptr for none.
  virtual void SetStepObserver(KVNFluidConfigDLL::StepObserver* observer) = 0;
  virtual std::string VerifyConnectionBySerialNr(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                                 bool& bCancelled, std::string& sWarning) = 0;
  // The check at the window's poll, where no action of the user's is under way: it asks nothing
  // about what another program may hold open.
  virtual std::string VerifyConnectionAtPoll(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                             bool& bCancelled, std::string& sWarning) {
    return VerifyConnectionBySerialNr(oCom, bRetried, bCancelled, sWarning);
  }
  // The check before the controller is given back: it asks nothing about what another program may
  // hold open, nor tells it.
  virtual std::string VerifyConnectionAtLeave(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                              bool& bCancelled, std::string& sWarning) {
    return VerifyConnectionBySerialNr(oCom, bRetried, bCancelled, sWarning);
  }
  // Whether the user gave the instrument up at the last connection check (Cancel in its box): it
  // does not answer, or another one does.
  virtual bool bInstrumentGone() = 0;
  // Whether the engine holds the instrument's controller in its safe state, as its reads showed it:
  // the window keeps no belief of its own.
  virtual bool bHeldInSafeState() = 0;
  // Whether the last write of a fluidset (WriteFluidset, WriteFluidsetBasic, WriteControllerSpeed,
  // ClearFluidset) failed and was read back, so that its slot holds what the instrument holds; none
  // by default.
  virtual bool bRefusedWriteReadBack() { return false; }
  virtual std::string EnterInstrumentSafeState(KVNBusComTalnetDLL::IConversation* oCom,
                                               std::string& sWarning) = 0;
  virtual std::string LeaveInstrumentSafeState(KVNBusComTalnetDLL::IConversation* oCom,
                                               std::string& sWarning) = 0;
  // The bus closed: the instrument's records are let go for the other copies of the program.
  // Nothing by default.
  virtual void EndConnection() {}
  // Once the instrument is held at connect: what a calculation in it that was cut short earlier in
  // this run still owes it (a lent fluidset, the fluidset active before), given back; sReport says
  // what was done and what could not be. Nothing by default.
  virtual std::string GiveBackLentFluidsets(KVNBusComTalnetDLL::IConversation* /*oCom*/,
                                            std::string& sReport) {
    sReport.clear();
    return {};
  }
  // The control mode the instrument had before the program left it in its safe state at an earlier
  // connection, and why; nothing when the program did not (the default).
  virtual std::optional<KVNFluidConfigDLL::ControlModeLeft> ControlModeLeftInSafeState() {
    return std::nullopt;
  }
  // At the leave, before the user is asked to give the controller back: the controller read; a
  // controller found out of its safe state is no longer held. Nothing read by default.
  virtual KVNFluidConfigDLL::ControllerRead ReadControllerAtLeave(KVNBusComTalnetDLL::IConversation*) {
    return {};
  }
  // The user chose to leave the controller idling as the connection closes: the controller read
  // again, and no longer held. Nothing read by default.
  virtual KVNFluidConfigDLL::ControllerRead UserKeptControllerIdle(KVNBusComTalnetDLL::IConversation*) {
    return {};
  }
  // Whether the engine keeps the mode to return the controller to for the instrument's next
  // connection; nothing kept by default.
  virtual bool bControlModeKept() { return false; }
  // How the engine's last leave of the safe state ended for the controller's mode, where it wrote
  // one; nothing by default.
  virtual std::optional<KVNFluidConfigDLL::ControlModeLeaveResult> LastControlModeLeave() {
    return std::nullopt;
  }
  // The serial numbers of the instruments that something is owed to (a lent fluidset, a write cut
  // short, a controller left idling), which their next connection puts right; none by default.
  virtual std::vector<std::string> OwedInstruments() { return {}; }
  // What is owed to the instrument of that serial number, each item of work as the close question
  // names it; none by default.
  virtual std::vector<std::string> OwedWork(const std::string& /*sSerialNr*/) { return {}; }
  // What is owed to each instrument, as the close question names it: also to another instrument
  // given the serial number of one the program connected to, whose records wait in the file of that
  // serial number; none by default.
  virtual std::vector<KVNFluidConfigDLL::WorkOwed> WorkOwedToEachInstrument() { return {}; }
  // The files of what is owed that this connection could not use and where each went, told once;
  // none by default.
  virtual std::string TakeOwedNotUsed() { return {}; }
  // What the last connection wrote into the instrument before the user agreed to its safe state,
  // each as a sentence; nothing by default.
  virtual std::vector<std::string> WrittenBeforeSafeState() { return {}; }

  virtual std::string ActivateFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                       std::string& sWarning) = 0;
  virtual std::string ClearFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                    std::string& sWarning) = 0;
  virtual std::string ReadDiagnostic(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                     std::string& sWarning, std::string& sDiagnostic) = 0;
  virtual std::string ReadFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                   std::string& sWarning) = 0;
  // -1 leaves the baud rate or parity as it is; sWarning may carry the engine's option word.
  virtual std::string ChangeFieldbusAddress(KVNBusComTalnetDLL::IConversation* oCom,
                                            std::int32_t lNewFieldbusAddress, std::string& sWarning,
                                            std::int32_t lNewFieldbusBaudrate,
                                            std::int32_t lNewFieldbusParity) = 0;
  // The fluidset's basic data (its capacity and unit among them), without its tables.
  virtual std::string WriteFluidsetBasic(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                         std::string& sWarning) = 0;
  virtual std::string WriteFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                    std::string& sWarning) = 0;
  virtual std::string WriteControllerSpeed(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                           std::string& sWarning) = 0;
  // Converts slot lFluidNrFrom into slot lFluidNrTo for a fluid and capacity unit; the warning
  // "DontDoInInstrumentConversion" on entry keeps the conversion away from the instrument.
  virtual std::string ConvertFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNrFrom,
                                      std::int32_t lFluidNrTo, const std::string& sFluidTo,
                                      const std::string& sCapUnitTo, std::string& sWarning) = 0;
  // Where the error of the last ConvertFluidset came from.
  virtual KVNFluidConfigDLL::ConversionFailure LastConversionFailure() = 0;
  // What the instrument diagnosed on the last ConvertFluidset's calculation in a fluidset it got back
  // afterwards; nothing where the calculation lent none.
  virtual std::optional<std::string> CalculationDiagnostic() { return std::nullopt; }
  // The sensor's and the valve's flow limits of the last conversion in sUnit; a valve limit of 0 is
  // none.
  virtual std::string GetSensorValveCapacities(std::int32_t lFluidNr, const std::string& sUnit,
                                               double& dMinFlowSensor, double& dMaxFlowSensor,
                                               double& dMinFlowValve, double& dMaxFlowValve,
                                               std::string& sWarning) = 0;
  // One capacity into another unit with the fluid of slot lFluidNr (-1: no fluid).
  virtual std::string ConvertCapacity(double dValueFrom, const std::string& sUnitFrom,
                                      const std::string& sUnitTo, double& dValueTo, std::string& sWarning,
                                      std::int32_t lFluidNr) = 0;
  // One capacity in another unit as the instrument re-expresses the capacities of fluidset lFluidNr
  // when it is given the unit alone: through the densities the slot holds for the units' types;
  // nothing where the program cannot tell (the default).
  virtual std::optional<double> ReExpressedCapacity(double /*dValueFrom*/, const std::string& /*sUnitFrom*/,
                                                    const std::string& /*sUnitTo*/,
                                                    std::int32_t /*lFluidNr*/) {
    return std::nullopt;
  }
  // The fluid temperatures the calculation of slot lFluidNr's fluid takes at the inlet pressure
  // (bar (a)), known before calculating it; no ends where the program cannot know them (the
  // default).
  virtual std::string GetFluidTemperatureEnds(std::int32_t /*lFluidNr*/, double /*dPupBara*/,
                                              Oxal3::FluidTemperatureEnds& ends) {
    ends = {};
    return {};
  }
  // Raises its failures.
  virtual void CopyFluidSetData(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                std::string& sWarning) = 0;
};

// The engine "KVNFluidConfigDLL.Application", created by its registered name.
std::shared_ptr<FluidConfigPort> CreateFluidConfig();
// An engine made elsewhere behind the same interface.
std::shared_ptr<FluidConfigPort> FluidConfigOf(std::shared_ptr<KVNFluidConfigDLL::Application> engine);

}  // namespace Mervane
