#pragma once
// KVNFluidConfigDLL.Application, the fluidset configuration engine that the main program and the
// fluidset editor talk to. It chooses the application variant, creates the components of that
// variant (the engine component with the instrument data object, the fieldbus fluidset reader and
// writer, and, by variant, the fluidset file component, the unit catalogue and the fluid facade),
// reads the instrument's properties and record at connect, checks that the connected instrument is
// still that one, holds it in its safe state, runs the instrument actions on its fluidsets and reads
// their diagnostic words, passes the unit lists on, lists the fluids offered, checks sealing
// materials and reads and writes fluidset files. Members return "" or the error text unless said
// otherwise.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/prompter.h"
#include "automation/variant.h"
#include "bus/messaging/i_conversation.h"
#include "catalogues/units3/application.h"
#include "config/active_fluidset_return.h"
#include "config/capacity_range.h"
#include "config/conversion_failure.h"
#include "config/conversion_outcome.h"
#include "config/current_action.h"
#include "config/engine_component.h"
#include "config/engine_components.h"
#include "config/fieldbus_settings_chosen.h"
#include "config/fluidset_reads.h"
#include "config/init_reset_seen.h"
#include "config/instrument_line.h"
#include "config/instrument_records.h"
#include "config/multifluidfile/file_component.h"
#include "config/owed/changed_fluidset_answers.h"
#include "config/owed/control_mode_leave.h"
#include "config/owed/control_mode_left.h"
#include "config/owed/controller_read.h"
#include "config/owed/kept_fluidset_words.h"
#include "config/owed/owed_fluidsets_file.h"
#include "config/owed/owed_ledger.h"
#include "config/owed/owed_records.h"
#include "config/owed/own_work_compare.h"
#include "config/owed/protected_group_texts.h"
#include "config/progress_observer.h"
#include "config/safe_state_found_texts.h"
#include "config/safe_state_hold.h"
#include "config/sealing_materials.h"
#include "config/sealing_words.h"
#include "config/step_observer.h"
#include "datamodel/data.h"
#include "fieldbus_io/application.h"
#include "fieldbus_io/safe_state_word.h"
#include "fluid/facade/application.h"
#include "framework/application_base.h"
#include "framework/text_procedure.h"

namespace KVNFluid2 {
class Component;
}  // namespace KVNFluid2
namespace Oxal3 {
struct FluidTemperatureEnds;
}  // namespace Oxal3

namespace KVNFluidConfigDLL {

class Application : public framework::TextApplication {
 public:
  static constexpr const char* kName = "KVNFluidConfigDLL.Application";
  // The number of fluidset slots of the data object: nine by fluid number and the scratch slot.
  static constexpr std::size_t kFluidsetSlots = FluidsetReads::kSlots;

  Application();
  ~Application() override;

  // The application variant: 1 converts fluidsets, 2 reads and writes fluidset files, -1 and 3
  // accept every instrument; 0 until chosen. Only the first non-zero assignment counts.
  void lApp(std::int32_t lValue);
  std::int32_t lApp() const { return lApp_; }
  // The program's certificate text; its first two letters choose the variant left at 0.
  void sCalCertString(const std::string& sValue) { sCalCertString_ = sValue; }
  // The customer word as read; its users compare it trimmed and in upper case.
  const std::string& sCustomer() const { return sCustomer_; }

  const std::shared_ptr<KVNDataClassic::Data>& oData() const { return oData_; }
  // From now on every operation works on the object given, and the release hands it back.
  void oData(std::shared_ptr<KVNDataClassic::Data> oData) { oData_ = std::move(oData); }
  // The conversion service's fluid object in variant 1; nothing in every other variant.
  std::shared_ptr<KVNFluid::Component> oKVNFluid() const;

  // Prepares the conversion for the calculation-method letters, which are kept also after a
  // failure; outside variant 1 the engine component has no such member.
  std::string InitializeConversion(const std::string& sInfo);
  const std::string& sCalcInfo() const { return sCalcInfo_; }

  // At connect, in this order. The first reads "InitReset" (73: the instrument is booting, which
  // comes back as the warning, unless a record explains it or the user has the group closed) and
  // has the writer determine the capability word; the second reads the instrument record and marks
  // no fluidset as fully read.
  // The first opens the line on oCom (OpenLine).
  std::string DetermineInstrumentProperties(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  // The gate of every connection, before anything is written into the instrument (see
  // InstrumentLine): a connection before ends, the serial number is read and the instrument's records
  // held. A failed read comes back as the error, and where another copy of the program holds the
  // records, the warning says so and the connection goes no further.
  std::string OpenLine(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  std::string ReadInstrumentData(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  std::int32_t lInstrProp() const { return lInstrProp_; }
  // The "InitReset" value of the last connect; empty before the first connect and after a failed
  // read, so that a value of 0 read from the instrument stays apart from no value at all.
  std::optional<std::int32_t> lInitResetAtConnect() const { return initResetSeen_.AtConnect(); }
  const std::array<bool, kFluidsetSlots>& abFluidsetRead() const { return reads_.abRead(); }

  // The unit types allowed for a fieldbus sensor type (its low seven bits); raises its failures.
  std::string GetListUnitType(std::int32_t lSensorType, std::vector<std::string>& asUnitTypes,
                              std::string& sWarning);
  // The fieldbus unit names of a unit type given with or without trailing blanks.
  std::string GetListFBUnit(const std::string& sUnitType, std::vector<std::string>& asFBUnits,
                            std::string& sWarning);
  // The name of the unit type of the unit named sUnit; raises its failures.
  std::string GetUnitType(const automation::Variant& sUnit, std::string& sUnitType);

  // The fluids a fluidset may be converted to on the connected instrument (its properties word and
  // the customer word choose the list); sRemovedFluids comes back as one "". The error text comes
  // in the Variant. The sensor type and sWarning are not used.
  automation::Variant GetListFluid(std::int32_t lSensorType, std::vector<std::string>& asFluids,
                                   std::string& sWarning, std::vector<std::string>& sRemovedFluids);
  // Whether the name, trimmed and in any case, is on that list; False when it cannot be built.
  bool IsInFluidList(const std::string& sFluid);

  // Whether the instrument's sealing materials (sSeals of the instrument record) withstand the
  // fluid at the temperature (°C) and pressure (bar (a)); an incompatible position comes back as
  // the warning, which names the fluid as what it is (sealed), a fluid the table does not know as
  // bKnownFluid False.
  std::string CheckSealingMaterialCompatibility(const std::string& sFluid, double dTemperatureC,
                                                double dPressureBara, std::string& sWarning,
                                                bool& bKnownFluid,
                                                SealedFluid sealed = SealedFluid::kCurrentFluid);
  // Where the instrument's sealing materials withstand the fluid, and what to change, said beside a
  // refusal of that check at the same conditions, a condition to set followed by sTaken, the step
  // that has the program use it; "" where it has nothing to add.
  std::string SealingLimitSentence(const std::string& sFluid, double dTemperatureC, double dPressureBara,
                                   std::string_view sTaken = kTakenByCalculateRange);
  // The same advice in its parts, with the conditions it names; none where it has nothing to add.
  std::optional<SealingAdvice> SealingAdviceOf(const std::string& sFluid, double dTemperatureC,
                                               double dPressureBara);
  // The fluids the instrument's seals meet in the fluid of oTarget: each component of the mixture
  // it is calculated as, else the fluid itself.
  std::vector<std::string> SealedFluids(const KVNDataClassic::FluidSet& oTarget) const;
  // The fluid temperatures the calculation takes for the fluid of slot lFluidNr at the inlet
  // pressure (bar (a)), known before calculating it, the tightest at each end: where the
  // instrument's seals withstand each of its fluids (a highest end below every temperature where
  // they withstand one at none); from where a pure fluid, or a mixture, is gas with the margin its
  // records keep; where the fluid's records bound its properties at actual conditions, less the
  // heating of the instrument's sensor, for a fluid the PC calculates. No end where the program
  // cannot know it: a custom fluid's properties, a fluid the instrument calculates itself.
  std::string GetFluidTemperatureEnds(std::int32_t lFluidNr, double dPupBara,
                                      Oxal3::FluidTemperatureEnds& ends);
  // The same for a fluidset no slot holds yet, such as a mixture a dialog is still editing.
  std::string GetFluidTemperatureEnds(const KVNDataClassic::FluidSet& oFluidSet, double dPupBara,
                                      Oxal3::FluidTemperatureEnds& ends);

  // Fluidset files, in the variant that has the fluidset file component. ReadFile loads the first
  // fluidset of the file into the scratch slot, as the certificate string's fluidset, when the file
  // belongs to this instrument in its present calibration state (else the warning says why);
  // WriteFile saves the whole data object. sWarning of WriteFile is not used.
  std::string ReadFile(const std::string& sPath, const std::string& sKey, std::string& sWarning);
  std::string WriteFile(const std::string& sPath, const std::string& sKey, std::string& sWarning);

  // Whether the instrument at the other end is still the one whose data the engine holds, and in
  // its normal operating state. A wrong or missing instrument is shown in a Retry/Cancel box on the
  // prompt seam until the user cancels or the right one answers; bRetried says a Retry was pressed,
  // bCancelled is set by a Cancel and never cleared here. Nothing is written to an instrument of
  // another serial number.
  std::string VerifyConnectionBySerialNr(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                         bool& bCancelled, std::string& sWarning);
  // The same check where no action of the user's is under way: an "InitReset" that another program
  // may hold open is told once, never asked about and never written.
  std::string VerifyConnectionAtPoll(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                     bool& bCancelled, std::string& sWarning);
  // The same check before the controller is given back, which writes no protected parameter: an
  // "InitReset" another program may hold open is neither asked about, nor told, nor written, and
  // does not stop the leave.
  std::string VerifyConnectionAtLeave(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                      bool& bCancelled, std::string& sWarning);
  // Waits in the same box while the instrument reports that it is booting.
  std::string VerifyConnectionInitReset(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                        bool& bCancelled, std::string& sWarning);
  // Whether the engine put the instrument into its safe state (control mode 4, valve output 0) and
  // the instrument confirmed it; cleared by a leave that was written and at every connect.
  bool bHeldInSafeState() const { return safeStateHold_.bHeld(); }
  // Whether the user gave the instrument up: the last connection check ended with Cancel, the
  // instrument whose data the engine holds not answering or another one answering. Cleared by a
  // check that finds it and at every connect.
  bool bInstrumentGone() const { return bInstrumentGone_; }
  // Whether the last write of a fluidset of the user's (WriteFluidset, WriteFluidsetBasic,
  // WriteControllerSpeed, ClearFluidset) failed and was read back: its slot then holds what the
  // instrument holds, not what was to be written. False after a clean write and after one whose
  // read-back failed too, or whose instrument the user gave up.
  bool bRefusedWriteReadBack() const { return action_.bRefusedWriteReadBack(); }

  // The instrument actions. Each checks the slot (0 to 8) and the connection before it runs and
  // after it failed (a Retry runs it again); all but the activations, the safe state and the
  // fieldbus address return to the instrument's active fluidset afterwards.
  std::string ReadFluidsetsBasic(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  // Told after each slot ReadFluidsetsBasic has read; none by default. The caller keeps it alive
  // while it is set.
  void SetProgressObserver(ProgressObserver* observer) { progressObserver_ = observer; }
  // Told which step of a write of the user's runs; nullptr for none.
  void SetStepObserver(StepObserver* observer) { stepObserver_ = observer; }
  std::string ReadFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                           std::string& sWarning);
  std::string ReadFluidsetBasic(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                std::string& sWarning);
  std::string ReadFluidsetCapUnitTypes(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                       std::string& sWarning);
  std::string ReadFluidsetWithoutLUT(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                     std::string& sWarning);
  std::string WriteFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                            std::string& sWarning);
  std::string WriteFluidsetBasic(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                 std::string& sWarning);
  std::string ClearFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                            std::string& sWarning);
  std::string WriteControllerSpeed(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                   std::string& sWarning);
  std::string ActivateFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                               std::string& sWarning);
  std::string EnterInstrumentSafeState(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  std::string LeaveInstrumentSafeState(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  // -1 leaves the baud rate or parity as it is. On entry sWarning may hold an option word: "Set: br="
  // with a baud rate (taken when none is given), or "Set: vc=False" (no connection check).
  std::string ChangeFieldbusAddress(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lNewFieldbusAddress,
                                    std::string& sWarning, std::int32_t lNewFieldbusBaudrate = -1,
                                    std::int32_t lNewFieldbusParity = -1);
  // Activates the fluidset and turns its diagnostic words into lines, which come back in
  // sDiagnostic whatever the outcome.
  std::string ReadDiagnostic(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                             std::string& sWarning, std::string& sDiagnostic);

  // Whether the instrument suits the application variant: the KORVEX model in variant 2, every
  // instrument in variants 3 and -1, else its identity, sensor and valve; bSupportedInstrument False
  // when it does not suit, the warning saying what does not. oCom is not used.
  std::string ValidateInstrumentForApplication(KVNBusComTalnetDLL::IConversation* oCom,
                                               bool& bSupportedInstrument, std::string& sWarning);
  // Whether the instrument is multi-range/multi-fluid, whose fluidsets may be converted. oCom is
  // not used.
  std::string ValidateFluidsetsForApplication(KVNBusComTalnetDLL::IConversation* oCom, bool& bMRMF,
                                              std::string& sWarning);
  // The fluidset a conversion of fluidset lFluidNr starts from, and whether it must be read first
  // (it was not fully read since the connect); the warning when it holds no calibration to start from.
  std::string DetermineSourceFluidset(std::int32_t lFluidNr, std::int32_t& lFluidNrSource,
                                      bool& bRequiresReadSourceFluidset, std::string& sWarning);

  // The capacity range of the last conversion (the sensor's with its restriction and curve, and the
  // valve's, 0 meaning no valve limit), in the unit sUnit with the fluid of slot lFluidNr.
  std::string GetSensorValveCapacities(std::int32_t lFluidNr, const std::string& sUnit,
                                       double& dMinFlowSensor, double& dMaxFlowSensor, double& dMinFlowValve,
                                       double& dMaxFlowValve, std::string& sWarning);
  // Puts capacity limits given in sUnit into the bounds that limit the range.
  std::string AdjustCapMinMax(std::int32_t lFluidNr, double dCapMin, double dCapMax, const std::string& sUnit,
                              std::string& sWarning);
  // One capacity value into another unit, with the fluid of slot lFluidNr (-1: no fluid, mass units
  // only); a slot outside 0 to 9 is the warning "Invalid source fluid number.".
  std::string ConvertCapacity(double dValueFrom, const std::string& sUnitFrom, const std::string& sUnitTo,
                              double& dValueTo, std::string& sWarning, std::int32_t lFluidNr = -1);
  // One capacity value in another unit as the instrument re-expresses the capacities of fluidset
  // lFluidNr when it is given the unit alone: through the densities the slot holds for the two units'
  // types; nothing where it holds none for them or a unit is no flow.
  std::optional<double> ReExpressedCapacity(double dValueFrom, const std::string& sUnitFrom,
                                            const std::string& sUnitTo, std::int32_t lFluidNr);
  // Copies a whole fluidset between two slots; raises its failures.
  void CopyFluidSetData(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo, std::string& sWarning);
  // The inlet pressure for controller optimisation of fluidset lFluidNr, through the scratch slot;
  // warnings that would not stop a conversion come back when there is no other.
  std::string CalculatePrePressureForControllerOptimization(std::int32_t lFluidNr, std::string& sWarning);

  // Switches the in-instrument conversion on in a fluidset prepared for conversion when the
  // instrument converts fluidsets itself (bit 9 of the properties word) and its sensor is one whose
  // conversion the instrument makes (by sensor code, some only in the "ZJ" models), with the formula
  // type and range method that conversion takes; the primary fluidset 8 keeps its own. Raises when
  // there is no instrument record.
  bool ApplyInstrumentConversionRule(KVNDataClassic::FluidSet& oFluidSet) const;

  // Converts the fluidset of slot lFluidNrFrom, prepared in slot lFluidNrTo (as a rule the scratch
  // slot, its lFluidNr the edited fluidset), for the fluid sFluidTo and the capacity unit
  // sCapUnitTo: in the PC by the conversion service, or by the instrument itself when the target
  // carries the in-instrument conversion flag, borrowing the instrument's fluidset of that number and
  // giving it back as it was. The capacity range of the result is kept for GetSensorValveCapacities.
  // Wrong arguments come back as the warning; sWarning "DontDoInInstrumentConversion" on entry keeps
  // the conversion away from the instrument.
  std::string ConvertFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNrFrom,
                              std::int32_t lFluidNrTo, const std::string& sFluidTo,
                              const std::string& sCapUnitTo, std::string& sWarning);
  // Where the error of the last ConvertFluidset came from; kNone after one without error.
  ConversionFailure LastConversionFailure() const { return lastConversion_.Failure(); }
  // What the instrument diagnosed on the last ConvertFluidset's calculation in one of its fluidsets,
  // read before it got that fluidset back: its diagnostic words speak of what it holds since, so
  // only this tells what it said of the calculation. Nothing after a conversion that lent nothing.
  const std::optional<std::string>& CalculationDiagnostic() const { return lastConversion_.Diagnostic(); }

  // On the instrument just connected and held in its safe state: each fluidset a calculation in
  // this instrument (the same serial number, in this run or, by its file, an earlier one) was lent
  // and did not get back whole, given back from what the instrument held before it was first lent,
  // and the fluidset that was active before activated again; each write of the user's cut short told
  // with what its fluidset holds now, the fluidset active before activated again. sReport tells the
  // user what was done and what could not be, and names a file of what is owed that cannot be used;
  // empty when nothing was owed to this instrument. What could not be done is owed on to its next
  // connection.
  std::string GiveBackLentFluidsets(KVNBusComTalnetDLL::IConversation* oCom, std::string& sReport);
  // The control mode the connected instrument had before the engine held it in its safe state at an
  // earlier connection, and why the controller was left disabled: the user gave the instrument up
  // while it was held, or chose not to return the controller, in this run, or an earlier run ended
  // holding it (closed while the instrument did not answer, a crash, a power cut). Not the way the
  // user disconnected it. Nothing otherwise; a leave written at this connection settles it.
  std::optional<ControlModeLeft> ControlModeLeftInSafeState() const;
  // At the leave, before the user is asked to give the controller back: its mode and valve output
  // read. One found out of its safe state is no longer held and owed nothing. Nothing is read where
  // the engine does not hold it.
  ControllerRead ReadControllerAtLeave(KVNBusComTalnetDLL::IConversation* oCom);
  // The user chose to leave the connected instrument's controller idling when the connection was
  // closed: the controller is read again; the mode held for it stays owed, known idle only where the
  // read showed it so, and its next connection says why it is idling. One the read found out of its
  // safe state is owed nothing. The engine no longer holds it.
  ControllerRead UserKeptControllerIdle(KVNBusComTalnetDLL::IConversation* oCom);
  // Whether the engine keeps, for the connected instrument's next connection, the control mode to
  // return its controller to: it still owes the mode held, or it left the controller disabled.
  bool bControlModeKept() const;
  // How the engine's last write of the mode to give back to a controller ended; nothing before one.
  const std::optional<ControlModeLeaveResult>& LastControlModeLeave() const {
    return safeStateHold_.LastLeave();
  }
  // The serial numbers of the instruments something is owed to, as far as this run knows: a fluidset
  // lent and not given back, a write of the user's cut short, a controller left idling. The files of
  // what is owed keep it for the next start, but the user should hear of it first. The controller of
  // the instrument held now is not owed: closing the connection returns it, asking the user.
  std::vector<std::string> OwedInstruments() const;
  // What is owed to the instrument of that serial number, each item of work once, in the order
  // its next connection does it ("giving back fluidset 1, lent to a calculation", "finishing
  // removing fluidset 2", "activating fluidset 1 again", then the controller left idling).
  std::vector<std::string> OwedWork(const std::string& sSerialNr) const;
  // What is owed to each instrument, as the question at the program's close names it: to those of
  // OwedInstruments, and to the other instruments given the serial number of one whose file this run
  // read or wrote, whose records that file keeps for their own next connection.
  std::vector<WorkOwed> WorkOwedToEachInstrument() const;
  // The files of what is owed that could not be used at this connection and where each went, told
  // once: by the give-back, or where the user declined the safe state, by the connection.
  std::string TakeOwedNotUsed() { return owed_.TakeNotUsed(); }
  // What the last connection wrote into the instrument before the user agreed to its safe state,
  // each as a sentence; nothing where it wrote nothing.
  const std::vector<std::string>& WrittenBeforeSafeState() const {
    return safeStateHold_.WrittenBeforeSafeState();
  }
  // The connection ended (the bus closed, or another connection begins): the records of its
  // instrument are let go for the other copies of the program; the file keeps them, and the next
  // connection to it takes them from there.
  void EndConnection();
  // The file that keeps what is owed to the instrument of that serial number; raises when the
  // user's local application data folder cannot be found.
  std::string OwedFilePath(const std::string& sSerialNr) const { return OwedFile().Path(sSerialNr); }

 private:
  // Tests reach the dispatcher with action names that no public member passes.
  friend struct DispatcherAccess;
  // Tests set the state a connect and a conversion leave: the properties word, the read marks, the
  // capacity range.
  friend struct EngineStateAccess;

  // The sensor type's own bits, without the flag in bit 7.
  static void GetSensorTypeCode(std::int32_t lSensorType, std::int32_t& lSensorTypeCode);
  EngineComponent& Engine();
  // The fluidset's bits: bit 15 of the formula type, bits 0 and 1 of lFluidSetProp.
  static bool IsInstrumentConversion(const KVNDataClassic::FluidSet& oFluidSet);
  static bool IsFluidsetEnabled(const KVNDataClassic::FluidSet& oFluidSet);
  static bool IsFactorySet(const KVNDataClassic::FluidSet& oFluidSet);
  void StampPreparedFluidset(const KVNDataClassic::FluidSet& oSource, KVNDataClassic::FluidSet& oTarget,
                             const std::string& sFluidTo, const std::string& sCapUnitTo) const;
  // Why the fluid prepared in oTarget is not gas at its actual conditions, in the fluid engine's
  // words; "" where it is gas or the engine cannot tell.
  std::string NotGasReason(const KVNDataClassic::FluidSet& oTarget) const;
  // Whether the fluidset's fluid must be gas: a gas fluidset, or one that does not say on a gas
  // instrument.
  bool IsHeldToGas(const KVNDataClassic::FluidSet& oTarget) const;
  // The ends of GetFluidTemperatureEnds that the seals set, and the one the fluid's gas sets.
  std::string TakeSealingEnds(const KVNDataClassic::FluidSet& oFluidSet, double dPupBara,
                              Oxal3::FluidTemperatureEnds& ends);
  static void TakeGasEnd(KVNFluid2::Component& fluid, double dPupBara, Oxal3::FluidTemperatureEnds& ends);
  // Why the instrument's seals do not withstand the fluid of oTarget at its actual conditions (the
  // first of its fluids they do not), or why that cannot be checked; "" where they do or the
  // fluid is not one the sealing table knows.
  std::string SealingRefusal(const KVNDataClassic::FluidSet& oTarget);
  // The material codes of the instrument's sealing positions, in position order.
  std::string InstrumentSealingMaterials(std::vector<std::int32_t>& alCodes);
  // The fluid engine's fluid that the calculation takes for the fluid of oTarget: a mixture as the
  // mixture it holds, whatever it is called. None without the fluid engine, for a mixture without
  // components and for a fluid the engine does not know (a custom fluid, whose properties the user
  // gave).
  std::shared_ptr<KVNFluid2::Component> CalculatedFluid(const KVNDataClassic::FluidSet& oTarget) const;
  // The viscosity and thermal conductivity of the fluid the instrument converted oTarget for, which
  // it does not calculate itself and keeps as its fluidset held them for the fluid before.
  void TakeTransportProperties(KVNDataClassic::FluidSet& oTarget) const;
  void ConvertInPC(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                   const framework::TextProcedure& procedure, std::string& sText, std::string& sWarning);
  void ConvertInInstrument(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNrFrom,
                           std::int32_t lFluidNrTo, bool bLeaveInstrument,
                           const framework::TextProcedure& procedure, std::string& sText,
                           std::string& sWarning);
  void ConvertInInstrumentFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                   std::int32_t lFluidNrTo, const framework::TextProcedure& procedure,
                                   std::string& sText, std::string& sWarning, std::string& sDiagnostic);
  using LentFluidset = KVNFluidConfigDLL::LentFluidset;
  // What a give-back left: its failure and the failure of the activation after it, each empty when
  // that part was done. The give-back's failure comes in two parts, what its transfers answered and
  // what the program can say of it in words, which a box keeps apart.
  struct GiveBackResult {
    std::string sNotGivenBackAnswer;
    std::string sNotGivenBackTold;
    std::string sNotActivated;
    bool bGivenBack() const { return sNotGivenBackAnswer.empty() && sNotGivenBackTold.empty(); }
    // Both parts, one a line.
    std::string NotGivenBack() const;
  };
  std::string ConnectedSerialNr() const;
  // The instrument of that serial number is connected and held in its safe state now.
  bool IsHeldNow(const std::string& sSerialNr) const;
  // The model and ident of the instrument as read at connect.
  InstrumentIdentity ConnectedIdentity() const;
  // The same where its model was read: the identity a record made now is owed to.
  std::optional<InstrumentIdentity> KnownConnectedIdentity() const;
  // Whether a record made for one instrument is owed to the one connected: the same serial number, and
  // the same identity as far as both are known.
  template <typename Record>
  bool IsOwedToConnected(const Record& record) const;
  // Whether a lending or a write of the program's own was cut short at the instrument at the other
  // end, in this run or by the file an earlier run left: then what is owed to it. sReadError tells a
  // read that failed: the line is lost, and nothing is known of what is owed.
  std::optional<OwedRecords> WasGivenUpMidWork(KVNBusComTalnetDLL::IConversation& oCom,
                                               std::string& sReadError);
  // At connect, before the capability word is determined in the fluidset the instrument measures
  // with, and before the user agreed to the safe state, so by reads alone: whether work of the
  // program's own was cut short at the instrument, and whether it holds that fluidset, which may
  // then answer for capabilities the instrument has as if it lacked them (a curve unit name left
  // empty, say). Where such work exists the word is taken without the probe that writes. A read that
  // fails ends the connection: its text, the line being lost.
  std::string NoteOwedActiveAtConnect(KVNBusComTalnetDLL::IConversation& oCom);
  // Once the instrument is held in its safe state, where the word was taken by reads alone: taken
  // whole in the fluidset measured with where nothing owed holds it, else in an enabled fluidset
  // that nothing owed holds, else once the owed work is done and nothing owed holds the fluidset
  // measured with then (WholeCapabilityWordAfterTheOwedWork); the instrument record is read again
  // with it where it changed.
  std::string DetermineCapabilityWordAgain(KVNBusComTalnetDLL::IConversation& oCom);
  std::string WholeCapabilityWordAfterTheOwedWork(KVNBusComTalnetDLL::IConversation& oCom);
  // The word taken whole in the fluidset active now.
  std::string DetermineWholeCapabilityWord(KVNBusComTalnetDLL::IConversation& oCom);
  // The record the probe of parameter 352 keeps of the text its test text goes over, in what is owed
  // to the instrument the line holds, saved by save (its failure logged); none where the line saves
  // nothing.
  KVNMultiFluidWriteFB::CapabilityWord::TextProbeNotes TextProbeNotes(
      const std::function<std::string(const std::string& sSerialNr)>& save);
  // The same for the probe made once the instrument's record is read, which names it.
  KVNMultiFluidWriteFB::CapabilityWord::TextProbeNotes TextProbeNotesOfTheRecord();
  // The same for the probe at connect, before the record is read: its record names the instrument
  // only as far as the connection read it, never as the record of an earlier connection did.
  KVNMultiFluidWriteFB::CapabilityWord::TextProbeNotes TextProbeNotesAtConnect();
  // The writer's activation at connect, its warning logged.
  std::string ActivateAtConnect(KVNBusComTalnetDLL::IConversation& oCom, std::int32_t lFluidNr);
  // The lending of fluidset n owed to the connected instrument.
  std::optional<OwedLedger::Key> FindLent(std::int32_t lFluidNr) const;
  // What the user's own activation, once the instrument confirmed it, settles of what is owed to
  // the connected instrument: the fluidset activated is the one every record activates again.
  void UserActivated(std::int32_t lFluidNr);
  // What a write into fluidset n, ended without error (bClean: without a warning too), settles of
  // every record of that fluidset owed to the connected instrument, a lending's as well as a write's
  // cut short: a whole write or a removal settles what the record would put back or write, a
  // capacity or controller-speed write only when clean, and then the record takes what it wrote.
  // Only the records of writes cut short older than own's (than the action that runs now, where
  // none is given) are older than this write and settled by it.
  void SettleByWrite(std::string_view sAction, std::int32_t lFluidNr, bool bClean,
                     std::optional<OwedLedger::Key> own = std::nullopt);
  // The record of a write cut short, its write settled, made the record of the activation of its
  // fluidset to activate again alone, with lActiveNow the fluidset the instrument measures with;
  // false when the instrument can have been left on no other fluidset: nothing is owed.
  bool OweOnlyTheActivation(OwedLedger::Key key, std::int32_t lActiveNow);
  // Forgets every record of the connected instrument, older than the action that runs now, that
  // owes only the activation of that fluidset; how many.
  std::size_t ForgetActivationsOf(std::int32_t lActiveFluidNr);
  // The lending of fluidset lFluidNr owed before anything of it begins; refused (sRefused) where
  // its record cannot be written.
  std::string RecordLending(std::int32_t lFluidNr, std::string& sRefused);
  // Keeps fluidset lFluidNr as the instrument holds it now, unless an earlier lending that was not
  // settled kept it already; refused (sRefused) where what was kept cannot be recorded.
  std::string KeepBeforeLending(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                std::string& sWarning, std::string& sRefused);
  // The lending of that key given back, and the fluidset active before it activated again.
  GiveBackResult GiveBack(KVNBusComTalnetDLL::IConversation* oCom, OwedLedger::Key key);
  // The fluidset to activate again after a lending, activated.
  std::string ActivateAgain(KVNBusComTalnetDLL::IConversation* oCom, OwedLedger::Key key);
  std::string ActivateFluidsetAgain(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr);
  // A lent fluidset changed by other means keeps what it holds, as the user answered at connect
  // (bForget: he does not want it given back; else he decides at the next connection), and the
  // instrument measures with lMeasuresWith; the failure of that activation.
  std::string KeepWhatItHolds(KVNBusComTalnetDLL::IConversation* oCom, OwedLedger::Key key, bool bForget,
                              std::int32_t lMeasuresWith);
  // Before the prepared fluidset goes into lent fluidset n: it and its marks noted in the lending's
  // record, which is saved first; the failure refuses the write.
  std::string NoteLentMarks(std::int32_t lFluidNr);
  // Before the program's write of the switch that starts the instrument's own conversion of
  // fluidset n: noted in every record owed of it, and saved.
  void NoteConversionSwitchedOn(std::int32_t lFluidNr);
  // Before the program's write of that switch into the active fluidset n: noted so only where the
  // instrument's fluidset does not hold it yet, as read from it; the read's failure.
  std::string NoteWhereTheSwitchStartsAConversion(KVNBusComTalnetDLL::IConversation& oCom,
                                                  std::int32_t lFluidNr);
  // After the program read back fluidset n with that conversion switched on: what it read noted in
  // every record owed of it instead of the switch, and saved.
  void NoteConversionReadBack(std::int32_t lFluidNr, const KVNDataClassic::FluidSet& oRead);
  // note(record) on every record owed of the connected instrument's fluidset n that a write may leave
  // half written, true where it noted anything; saved then.
  void NoteInRecordsOf(std::int32_t lFluidNr, const auto& note);
  // Every fluidset the records of that instrument say the program's own work found in its fluidset n
  // or wrote there, and the marks of those written.
  OwnWork OwnWorkIn(const std::string& sSerialNr, std::int32_t lFluidNr,
                    std::vector<FluidsetMarks>& markings) const;
  // What the write, cut short or not, can have left in its fluidset.
  std::shared_ptr<const KVNDataClassic::FluidSet> LeftByTheWrite(const InterruptedWrite& write) const;
  // What fluidset n holds, read at connect before anything owed is written into it (into a copy of
  // oBase, with the raw words the program kept of it), compared word by word with what the program's
  // own work can have left there and with what the answer Yes writes over it.
  struct HeldCheck {
    std::string sError;
    // Where it holds what the program's own work cannot have left there: every value the question
    // lists (ChangedValues); nothing where the program's own work can have left all it holds.
    std::vector<ChangedValue> changed;
  };
  HeldCheck CheckHeld(KVNBusComTalnetDLL::IConversation* oCom, const std::string& sSerialNr,
                      std::int32_t lFluidNr, const KVNDataClassic::FluidSet& oBase, const YesWrites& yes);
  // "Fluidset changed": Yes writes what is owed over the change, No keeps it and forgets the record,
  // Cancel writes nothing and asks again at the next connection (ChangedFluidset names the fluidset
  // each leaves active).
  static automation::PromptAnswer AskAboutChange(const std::string& sQuestion);
  // A lending owed at connect: its fluidset given back unless it was changed by other means since,
  // then what the user chose about it; the fluidset to activate again activated. Told in sReport, the
  // first failure in sText unless it holds one. True when nothing of it is owed any more.
  bool SettleLentAtConnect(KVNBusComTalnetDLL::IConversation* oCom, OwedLedger::Key key, std::string& sReport,
                           std::string& sText);
  // The folder of the files of what is owed, under the user's local application data.
  OwedFluidsetsFile OwedFile() const;
  // What this run holds owed to the instrument, as its file keeps it.
  OwedRecords OwedTo(const std::string& sSerialNr) const;
  // The instrument's file written anew from what this run holds owed to it: before any work of the
  // program's that may be cut short begins, and after anything owed changed. The failure names the
  // file; it is the failure also where the line does not hold the records of that instrument, which
  // leaves the file as it is, and where the file cannot be written, after which what this run holds
  // stays unsaved until its next connection.
  std::string SaveOwed(std::string sSerialNr);
  // The same where what is owed changed after the work: its failure goes to the log.
  void SaveOwedOrLog(std::string sSerialNr);
  // The same where the user is told what failed, unless it is the failure the user chose to go on
  // without at this connection: that one goes to the log.
  std::string SaveOwedOrLogAsChosen(std::string sSerialNr);
  // The same before work of the program's, or of the user's, that may be cut short and leave a
  // fluidset half written or another one active: its failure, which refuses that work, also says
  // what a line lost part-way would then leave and what the user can do. The refusal is the
  // program's own: the callers give it as a warning, not as an error.
  std::string SaveOwedBeforeWork(std::string sSerialNr);
  void LogOwedNotSaved(const std::string& sUnsaved) const;
  // The work the records hold, each item once, in the order a connection does it; the controller
  // left idling only where bControlModeOwed; no activation of the fluidset the instrument measures
  // with now (MeasuresWithNow).
  std::vector<std::string> WorkIn(const OwedRecords& records, bool bControlModeOwed) const;
  // The work the records hold for the question at close, with the mode they keep for the controller
  // where that return is owed.
  WorkOwed WorkOwedIn(const std::string& sSerialNr, const std::optional<InstrumentIdentity>& identity,
                      const OwedRecords& records, bool bControlModeOwed) const;
  // The fluidset the instrument the records are owed to measures with, as this run read or activated
  // it since it connected to that instrument; nothing where this run is not connected to it or gave
  // it up.
  std::optional<std::int32_t> MeasuresWithNow(const OwedRecords& records) const;
  // The whole fluidset read into its slot by the writer's member `read`; the slot counts as read
  // when that succeeded.
  using WholeRead = std::string (KVNMultiFluidWriteFB::Application::*)(KVNBusComTalnetDLL::IConversation*,
                                                                       std::int32_t,
                                                                       KVNDataClassic::FluidSet*,
                                                                       std::string&);
  std::string ReadWholeFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                WholeRead read, std::string& sWarning);
  // A write of the user's, told as one story: kept as owed while it runs, and read back when it failed
  // (UserWriteSteps).
  std::string UserWrite(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr, const char* sAction,
                        std::string& sWarning);
  std::string UserWriteSteps(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                             const char* sAction, std::string& sWarning);
  // What the user's write sAction into fluidset n, ended without error, settles (SettleByWrite):
  // every record of that fluidset but the one of the write itself. bClean: it ended without a
  // warning too.
  void UserWrote(std::string_view sAction, std::int32_t lFluidNr, bool bClean);
  // Fluidset n activated; bOwedWhileRunning: kept as owed until the instrument confirmed it, as the
  // user's activation is, unlike the return to the fluidset active before that settles what is owed.
  std::string Activate(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning,
                       bool bOwedWhileRunning);
  // What an action of the user's on fluidset lFluidNr owes the instrument should it be cut short,
  // kept from before it begins (a write; an activation or a read of another fluidset than the
  // active one; the read of every fluidset), and dropped when it ends unless bKeep: the instrument
  // was given up while it ran. A write whose copy cannot be kept is not begun: the error says why.
  // Work whose record cannot be written is refused: sRefused says why.
  std::string BeginOwed(std::int32_t lFluidNr, const char* sAction, std::string& sRefused,
                        std::shared_ptr<KVNDataClassic::FluidSet> oHeldBefore = nullptr);
  // What a write or removal sAction of fluidset n finds there, for its record: the whole read of it
  // this connection made, or where it made none, a read now, before the record of the write is made
  // (a line lost meanwhile owes the read's activation alone). A write whose record cannot be written
  // reads nothing and is refused with the error; a fluidset that cannot be read leaves nothing, and
  // the write goes ahead.
  std::string ReadHeldBefore(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                             const char* sAction, std::shared_ptr<KVNDataClassic::FluidSet>& oHeldBefore,
                             std::string& sWarning);
  // A write or removal owed at connect, compared with what its fluidset holds before it is
  // finished: finish it; its fluidset could not be read (sFailed says why); or it was changed by
  // other means and the user chose to keep what it holds (the record forgotten with the return to
  // the fluidset active before) or to decide at the next connection (that activation waiting too);
  // either way the instrument measures with the fluidset it measured with before the compare, and
  // sFailed says why that could not be activated again. What the user chose is told in sReport.
  // The user chose to finish it over the change (kFinishOverAChange): asListed holds the values
  // the question listed, as it named them, which the finished write puts back to what the program kept.
  enum class OwedWriteChoice { kFinish, kFinishOverAChange, kNotCompared, kKeepWhatItHolds, kDecideLater };
  OwedWriteChoice CompareBeforeFinishing(KVNBusComTalnetDLL::IConversation* oCom,
                                         const InterruptedWrite& write, std::string& sReport,
                                         std::string& sFailed, std::vector<ChangedValue>& asListed);
  // After the write finished over a change by other means, what its fluidset holds (held, read again
  // whole): the values of asListed it holds as the user confirmed them (asBack, as the question named
  // them) and those it still holds otherwise (asStillOther, each beside what the program kept).
  void CheckConfirmedHeld(const KVNDataClassic::FluidSet& held, const InterruptedWrite& write,
                          const std::vector<ChangedValue>& asListed, std::vector<std::string>& asBack,
                          std::vector<std::string>& asStillOther) const;
  // Whether finishing the write writes the property-method letters into the instrument's calculation
  // words (a whole write, on an instrument with the calculation index).
  bool WritesCalculationWords(const InterruptedWrite& write) const;
  // The write the user chose to forget dropped from what is owed, but for the activation of
  // lMeasuresWith where it was not activated again.
  void ForgetWrite(const InterruptedWrite& write, std::int32_t lMeasuresWith, bool bActivated);
  // Unless kept, an action whose return to the active fluidset failed still owes that activation,
  // which sWarning then tells.
  void EndOwed(bool bKeep, std::string& sWarning);
  // The instrument confirmed that it measures with the active fluidset: every record of the
  // connected instrument that owes only the activation of that fluidset is settled, but the record
  // of the action that runs now.
  void ActivationConfirmed();
  // After a return to the active fluidset that failed: which fluidset the instrument measures with.
  void NoteFailedReturn(KVNBusComTalnetDLL::IConversation* oCom);
  // Such an action, kept from its start until the instrument answered it; on the active fluidset
  // when lFluidNr is empty.
  std::string OwedWhileRunning(KVNBusComTalnetDLL::IConversation* oCom, std::optional<std::int32_t> lFluidNr,
                               const char* sAction, std::string& sWarning);
  // At the next connection: a write cut short finished, the fluidset active before activated again,
  // and what the written fluidset holds now, or which one a read or an activation cut short left
  // active; the report says so.
  std::string SettleInterruptedWrites(KVNBusComTalnetDLL::IConversation* oCom, std::string& sReport);
  // bOverAChange: the user chose to finish it over a change by other means, which it then leaves as he
  // confirmed it.
  std::string FinishInterruptedWrite(KVNBusComTalnetDLL::IConversation* oCom, const InterruptedWrite& write,
                                     bool bOverAChange);
  // A whole copy of the fluidset that no slot holds, for a record of what is owed.
  static std::shared_ptr<KVNDataClassic::FluidSet> WholeCopy(const KVNDataClassic::FluidSet& oFluidSet);
  std::string CreateDependencies() override;
  std::string Initialize();
  void DetermineAppVariant();
  std::string CustomerWord() const;
  std::string ReadInitReset(KVNBusComTalnetDLL::IConversation& oCom, std::string& sWarning);
  // The files of what was owed to the instrument at the other end that the program did not use, and
  // its serial number; no files where none was refused.
  struct RecordsNotUsed {
    std::string sSerialNr;
    std::vector<std::string> asFiles;
  };
  RecordsNotUsed RecordsNotUsedOf(KVNBusComTalnetDLL::IConversation& oCom) const;
  // "InitReset" read and kept as the value at connect.
  std::string TakeInitReset(KVNBusComTalnetDLL::IConversation& oCom);
  // Why the instrument may answer "InitReset" 73 though no record of this run explains it: the
  // question, what the booting warning adds where the user answers No, and what the connection
  // wrote where he answers Yes.
  struct GroupLeftOpen {
    std::string sQuestion;
    std::string sWayOn;
    const char* sClosed;
    // The kinds of the program's own work the question names as what may have left the group open.
    std::span<const GroupWork> named;
  };
  // An instrument that answers "InitReset" 73 where such a record was refused, or that still
  // answers it after a wait, may have been left so by a write of a program's cut short: the user is
  // told so and may have the group closed, after which the connection goes on; else the booting
  // warning says it.
  std::string OfferToCloseTheGroup(KVNBusComTalnetDLL::IConversation& oCom, const GroupLeftOpen& why,
                                   std::string& sWarning);
  std::string ApplyCustomerPropertiesRule(KVNBusComTalnetDLL::IConversation& oCom);
  std::string GetInstrumentSealingMaterial(std::int32_t lPosition, std::int32_t& lCode);
  std::string GetCompatibleSealingMaterials(std::int32_t lPosition, const std::string& sFluid,
                                            double dTemperatureK, double dPressurePa,
                                            std::vector<std::int32_t>& alCodes);

  // What the connection check says when the user cancelled it: the instrument was given up.
  std::string GivenUpWarning() const;
  // The control mode kept for the next connection to an instrument given up while the engine held
  // it in its safe state; nothing where it did not hold it.
  std::optional<std::int32_t> ControlModeKeptAtGiveUp() const;
  // Where the line to the instrument was lost, what the program knows: that it was lost, and where
  // the program held the instrument in its safe state then, not what state it is in now.
  std::string LineLostText() const;
  // Whom the connection check runs for: an action of the user's, which may ask him, the main
  // window's poll, which only tells, or the leave of the safe state, which neither asks nor tells.
  enum class ConnectionCheckFor { kUsersAction, kPoll, kLeave };
  std::string VerifyConnection(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried, bool& bCancelled,
                               std::string& sWarning, ConnectionCheckFor purpose);
  // sWarning: what the user is told where the word is left as found. bCameBack: the instrument
  // answered again only after the user's Retry.
  std::string TidyInitReset(KVNBusComTalnetDLL::IConversation& oCom, ConnectionCheckFor purpose,
                            bool bCameBack, std::string& sWarning);
  // "InitReset" as read: the value where it holds something open (64 or 73), none where it holds
  // nothing open; the read's error text.
  struct InitResetRead {
    std::optional<std::int32_t> lOpen;
    std::string sError;
  };
  static InitResetRead ReadInitResetHeldOpen(KVNBusComTalnetDLL::IConversation& oCom);
  void NoteInitResetClosed();
  std::string CloseOwnInitReset(KVNBusComTalnetDLL::IConversation& oCom, std::int32_t lOpen);
  std::string AskAboutInitReset(KVNBusComTalnetDLL::IConversation& oCom, bool bCameBack,
                                std::string& sWarning);
  // Whether the program's own work on the instrument of that serial number, cut short in this run or
  // recorded as cut short by an earlier one, or left by this connection's writes
  // (alLeftByConversation, as its conversation tells them), may have left "InitReset" at lOpen.
  bool bInitResetLeftOpenByOwnWork(const std::string& sSerialNr, std::int32_t lOpen,
                                   const std::set<std::int32_t>& alLeftByConversation) const;
  // Every record held at the start of a connection was cut short before it.
  void NoteOwedCutShortBefore();
  // A read at connect that found "InitReset" holding nothing open, or the close that followed it,
  // goes into the records of the work owed then (WasGivenUpMidWork), in memory.
  void NoteInitResetSeenAtConnect(const OwedRecords& owed);
  // The records of the instrument with that serial number note that "InitReset" was seen closed
  // since their work was cut short (only those cut short before this connection can have been).
  // Whether any note changed, for the caller to save.
  bool NoteInitResetSeenClosed(const std::string& sSerialNr);
  // The records of the instrument with that serial number, given up, note the values the program's
  // own writes may have left open on it (alLeftOpen, as the conversation tells them). Whether any
  // note changed, for the caller to save.
  bool NoteInitResetLeftAtGiveUp(const std::string& sSerialNr, const std::set<std::int32_t>& alLeftOpen);
  // The records of this connection's work note what its conversation tells may be left open
  // (InitResetLeftOpenListener), and so does every record of work cut short before, from this
  // connection's first write that may leave one open (such as a give-back at connect): what that
  // write leaves is the program's own. The listener that notes it.
  void NoteInitResetLeftOpenNow(const std::set<std::int32_t>& alLeftOpen, bool bBeforeWrite);
  KVNBusComTalnetDLL::InitResetLeftOpenListener InitResetLeftOpenNoter();
  void PutBackIntoSafeState(KVNBusComTalnetDLL::IConversation& oCom, ConnectionCheckFor purpose,
                            std::string& sText, std::string& sWarning);
  std::string EnterInstrSafeState(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  // Whether the connected instrument's controller may be out of its held mode by the engine's doing;
  // its file follows, and what keeps it from following is the result. Before it is first so, what an
  // earlier run left owed to the instrument is taken from the file, which this write would replace
  // otherwise.
  std::string OweHeldControlMode(bool bOwed);
  // The controller owed its held mode before the engine idles it; where the record cannot be
  // written, only if the user agrees to go on without it: false where he did not, sDeclined saying so.
  bool OweHeldControlModeOrAsk(std::string& sDeclined);
  std::string LeaveInstrSafeState(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  // Writes the held control mode and reads it, also after a write that failed; the outcome, which
  // says whether the record of the mode to give back stays. sText takes the write's failure.
  ControlModeLeaveResult WriteHeldControlMode(KVNBusComTalnetDLL::IConversation& oCom, std::string& sText);
  // Where the connected instrument reads the mode the engine keeps a record of giving back, nothing is
  // owed to its controller any more.
  void SettleControlModeReadGivenBack(KVNBusComTalnetDLL::IConversation& oCom);
  // The record of the mode to give back to the connected instrument's controller, kept as `now` or
  // settled (none), and saved where it changed or bSave asks for it.
  void NoteControlModeLeft(const std::optional<ControlModeLeft>& now, bool bSave);
  // A read found the controller out of its safe state: not held, owed nothing.
  void ReleaseFoundController();
  // Reads the controller the engine holds, in the trace frame of sProcedure, and releases it where the
  // read found it out of its safe state; nothing is read where the engine does not hold it.
  ControllerRead ReadHeldController(KVNBusComTalnetDLL::IConversation* oCom, const char* sProcedure);
  // The instrument held in its safe state but found out of it goes there again; bActionStops: the
  // check runs for an action of the user's, which a warning stops.
  std::string ReenterInstrSafeState(KVNBusComTalnetDLL::IConversation& oCom, bool bActionStops,
                                    std::string& sWarning);
  // Reads whether the instrument still idles with its valve output closed, and where not, reenters;
  // a put-back goes into the notice the user is told, with what was written since the last read.
  std::string KeepInstrInSafeState(KVNBusComTalnetDLL::IConversation& oCom, bool bActionStops,
                                   std::string& sWarning);
  // Runs `run`, one action as the user asked for it (or a step of the program's own work), as one
  // story: the user is told once, at its end, what the reads of the safe state put back meanwhile,
  // where in the action the first of them found the instrument, and whether the action then did all
  // it was to do. An action run inside another is the other's story. The result is run's.
  std::string AsOneStory(std::string_view sAction, std::int32_t lFluidNr, const std::string& sWarning,
                         const std::function<std::string()>& run);
  // Shows that notice in a box, if any.
  void TellPutBack();
  std::string ReadDiagnosticWords(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                  std::string& sWarning, bool bActivate);

  // One public action: its trace frame around the dispatcher; no fluid number means the active one.
  std::string Action(const char* sMember, KVNBusComTalnetDLL::IConversation* oCom,
                     std::optional<std::int32_t> lFluidNr, const char* sAction, std::string& sWarning,
                     bool bReactivate, bool bVerifyConnection = true);
  std::string InstrumentAction_Internal(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                        const std::string& sAction, std::string& sWarning, bool bReactivate,
                                        bool bVerifyConnection);
  void TellInterruptedWrite(std::string& sWarning);
  std::string ActionPass(const framework::TextProcedure& procedure, KVNBusComTalnetDLL::IConversation* oCom,
                         std::int32_t lFluidNr, const std::string& sAction, std::string& sWarning,
                         bool bReactivate);
  // ActionPass with the instrument's "InitReset" watched: a pass that found the instrument other than
  // the program's own transfers left it, as after a power dip, wrote nothing more from there; the
  // instrument is checked, and the pass runs once more where the check let it.
  std::string WatchedPass(const framework::TextProcedure& procedure, KVNBusComTalnetDLL::IConversation* oCom,
                          std::int32_t lFluidNr, const std::string& sAction, std::string& sWarning,
                          bool bReactivate);
  // After such a pass: the time a booting instrument needs, "InitReset" read, an instrument held in
  // its safe state put back, and the user told with the put-back. True where the action may run again
  // (bMayRunAgain, nothing held open and the controller back in its safe state); sWarning says why not.
  bool CheckFoundOtherwise(KVNBusComTalnetDLL::IConversation& oCom,
                           const KVNBusComTalnetDLL::InitResetFoundOtherwise& found,
                           const std::string& sAction, std::int32_t lFluidNr, bool bMayRunAgain,
                           std::string& sWarning);
  std::string RunAction(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                        const std::string& sAction, std::string& sWarning);
  std::string ReadAllFluidsetsBasic(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  std::string ReadSourceCertificate(KVNBusComTalnetDLL::IConversation& oCom, std::string& sWarning);
  // Makes fluidset lFluidNr active for the engine's own writes into it; an instrument that stays
  // on another fluidset is an error, so that nothing lands there. A failed activation's warning,
  // which names lFluidNr, comes back in sWarning with its error.
  std::string ActivateForWriting(KVNBusComTalnetDLL::IConversation& oCom, std::int32_t lFluidNr,
                                 std::string& sWarning);
  std::string WriteFluidsetAction(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                  std::string& sWarning);
  std::string KeepFluidsetWordsAction(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                      std::string& sWarning);
  std::string RestoreFluidsetAction(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                    std::string& sWarning);
  std::string CheckGivenBack(KVNBusComTalnetDLL::IConversation* oCom, const KVNDataClassic::FluidSet& oKept,
                             std::vector<std::string>& asNotTaken);
  std::string WriteControllerSpeedAction(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                         std::string& sWarning);
  // The safe-state word's value before and after writes of the engine's own into a fluidset.
  struct WriteWords {
    std::int32_t lOpen;
    std::int32_t lClose;
  };
  static constexpr WriteWords kProtectedWrites{KVNMultiFluidWriteFB::kSafeState,
                                               KVNMultiFluidWriteFB::kNormalOperation};
  std::string WriteProtected(KVNBusComTalnetDLL::IConversation& oCom, std::int32_t lFluidNr,
                             std::string& sWarning, const std::function<std::string()>& writes,
                             WriteWords words = kProtectedWrites);
  std::string ChangeFieldbusAddressAction(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  KVNDataClassic::FluidSet& Slot(std::int32_t lFluidNr) const;
  KVNDataClassic::InstrData& InstrData() const;
  KVNMultiFluidWriteFB::Application& WriteFB() const;

  std::int32_t lApp_ = 0;
  std::string sCalCertString_;
  std::string sCustomer_;
  std::shared_ptr<KVNDataClassic::Data> oData_;
  // The engine component, the fieldbus writer, and the file, unit and fluid components of the variant.
  EngineComponents components_;
  std::int32_t lInstrProp_ = 0;
  // What was seen of "InitReset" at the connect, at the poll and closed since, and what a give-up left
  // open.
  InitResetSeen initResetSeen_;
  // How the capability word of this connection was taken before the user agreed to the safe state:
  // whole, or, where a record of work owed to the instrument exists, without the text probe, which
  // writes. After the consent it is taken whole: in the fluidset measured with where nothing owed
  // holds it, else in another enabled fluidset, else, where owed work holds every enabled fluidset,
  // once that work is done.
  enum class CapabilityWordTaken { kWhole, kWithoutTheTextProbe, kInOwedFluidset, kBeforeTheOwedWork };
  CapabilityWordTaken capabilityWordTaken_ = CapabilityWordTaken::kWhole;
  // The fluidsets read at this connection, what the read before a write found, and the fluidset the
  // fluidset editor opens on.
  FluidsetReads reads_;
  std::string sCalcInfo_;
  // The hold on the controller in its safe state and what the engine last knew of it, the mode owed
  // meanwhile, what the reads of the safe state put back until the user is told, and what the
  // connection wrote before the user agreed to the safe state.
  SafeStateHold safeStateHold_;
  // The action told as one story (AsOneStory), whether the last action reached the instrument, what
  // was written since a read of the safe state last answered, and the last write's read-back.
  CurrentAction action_;
  bool bInstrumentGone_ = false;
  // Whether the last action's return to the active fluidset failed: the instrument may measure with
  // another fluidset.
  ActiveFluidsetReturn activeReturn_;
  ProgressObserver* progressObserver_ = nullptr;
  StepObserver* stepObserver_ = nullptr;
  std::string sDiagnosticText_;
  // The fieldbus settings the user chose to write, from ChangeFieldbusAddress to its action.
  FieldbusSettingsChosen fieldbusChosen_;
  CapacityRange oRange_;
  // The raw words of the fluidset lent to a conversion in the instrument, from its keeping to its
  // give-back.
  KeptFluidsetWords keptWords_;
  // Every lending not yet settled and every write of the user's into a fluidset that is running or
  // was cut short, on any instrument of this run (the engine outlives connections), and by serial
  // number the control mode held for an instrument the engine left in its safe state at an earlier
  // connection, and why; and the files that keep them (see InstrumentRecords).
  InstrumentRecords owed_;
  // The line to the instrument connected and its records, held against the other copies of the
  // program.
  InstrumentLine line_;
  // How the last ConvertFluidset ended: where its error came from, what the instrument diagnosed.
  ConversionOutcome lastConversion_;
};

}  // namespace KVNFluidConfigDLL
