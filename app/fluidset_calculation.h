#pragma once
// The fluidset editor's calculation and writing, free of windows: the scratch copy of the fluidset
// converted for the working fluid and unit through the configuration engine, the capacity range
// derived from the sensor's and the valve's limits, and OK's write of the whole fluidset or only of
// the changed speed and capacity. What the editor's window does around these steps (status text,
// pointer, controls, range display, reports, the actual-conditions check) it answers through
// FluidsetEditorSteps.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/core/box_refusals.h"
#include "app/fluid_config_port.h"
#include "app/slot_write.h"

namespace Mervane {

// True for controllers, as the instrument's identity number and sensor type say.
bool IsController(const KVNDataClassic::InstrData& oInstrData);
// True when the instrument converts the fluidset itself (bit 15 of its formula type).
bool IsInstrumentConversion(const KVNDataClassic::FluidSet& oFluidSet);
// "QIIIIIII" for a fluidset the instrument converts, else the handed-over calculation mode.
std::string GetCalcInfo(const KVNDataClassic::FluidSet& oFluidSet, const std::string& sCalcMode);
// Takes the actual density away, its record left at the fluidset's own conditions: a density belongs
// to the fluid and the conditions it was calculated or given for, and the calculation for other
// conditions or another fluid gives its own, never takes that one over.
void DropActualDensity(KVNDataClassic::FluidSet& oFluidSet);

// The common scale of the sensor and valve gauges: from a tenth of the sensor maximum below the
// sensor minimum (never below 0) to a tenth above the sensor maximum, stretched so that a valve
// range wholly outside stays visible.
struct GaugeScale {
  double dMin = 0;
  double dMax = 0;
};
GaugeScale RangeGaugeScale(double dSensorMin, double dSensorMax, double dValveMin, double dValveMax,
                           bool bStretchForValve);

// A capacity and its range in one unit.
struct CapacityInUnit {
  std::string sUnit;
  double dCapacity = 0;
  double dCapMin = 0;
  double dCapMax = 0;
  bool operator==(const CapacityInUnit&) const = default;
};

// What the units the user chose last converted: the capacity and range in the unit they were set in
// (held), and what the last unit chosen made of them (shown).
struct UnitsLookedAt {
  CapacityInUnit held;
  CapacityInUnit shown;
};

// The working values of the editor, in the working capacity unit.
struct EditorValues {
  std::string sFluid;
  std::string sCapUnit;
  std::string sPrevCapUnit;
  double dCapacity = 0;
  double dCapMin = 0;
  double dCapMax = 0;
  double dKspeed = 0;
  double dSensorMin = 0;
  double dSensorMax = 0;
  double dValveMin = 0;
  double dValveMax = 0;
  // False after a conversion that failed: the range values then belong to no fluid and are 0.
  bool bRangeKnown = true;
  // The fluid temperature the last refusal of a fluid's calculation named as the one to type; kept
  // until a calculation goes beyond it or calculates another fluid.
  std::optional<FluidTemperatureLimit> fluidLimit = std::nullopt;
  // While the capacity and range are still what the last unit chosen made of them, the next unit
  // converts the held ones again, so that no digits shown are converted in their place.
  std::optional<UnitsLookedAt> unitsLookedAt = std::nullopt;
};

// What a long step of the editor does while the window waits.
enum class EditorWork { kCalculation, kPartialWrite, kWholeWrite };

class FluidsetEditorSteps {
 public:
  virtual ~FluidsetEditorSteps() = default;
  virtual void SetStatusInfo(const std::string& sStatus) = 0;
  // The hourglass; for a calculation every editing control, OK and Cancel disabled; for a write of
  // the whole fluidset the main window's progress bar running without an end.
  virtual void BeginBusy(EditorWork work) = 0;
  virtual void EndBusy() = 0;
  // The actual-conditions check in its reporting form; corrects nothing.
  virtual std::string CheckActualConditions(std::string& sWarning) = 0;
  // The control state after a calculation; bValid when it left a valid result.
  virtual void SetCalculationValid(bool bValid) = 0;
  virtual void ShowRanges(const std::string& sDiagnostic) = 0;
  virtual void ShowControllerSpeed() = 0;
  virtual void Report(const std::string& sWarning, const std::string& sError) = 0;
};

struct EditorSession {
  FluidConfigPort* oFluidConfig = nullptr;
  std::shared_ptr<KVNDataClassic::Data> oData;
  KVNBusComTalnetDLL::IConversation* oConversation = nullptr;
  std::shared_ptr<KVNDebugDLL::Application> oDebug;
  std::int32_t lFluidsetIndex = 0;
  std::int32_t lSourceFluidNr = 0;
};

class FluidsetCalculation {
 public:
  FluidsetCalculation(EditorSession session, FluidsetEditorSteps& steps);

  EditorValues values;
  bool bLoading = false;
  bool bFullWrite = false;
  // Set when the instrument did not take back its fluidset lent to a calculation: the edited
  // fluidset in the instrument may hold anything.
  bool bInstrumentFluidsetUnknown = false;
  // What the last step said of a capacity it put into the working values in place of the one
  // there (clamped into the range, converted into another unit); "" when it left the capacity.
  std::string sCapacityNotice;
  // The notice is of a capacity moved into the range, which weighs as a typed one moved: a box too.
  bool bCapacityMoved = false;

  std::string CalculateFluidset(std::string& sWarning, bool bReport, bool bShowRanges,
                                bool bFullWriteRequest);
  std::string ConvertFluidset(std::string& sWarning);
  // The capacity, and the range, in the unit values.sCapUnit, from values.sPrevCapUnit; with
  // bChosenUnit (a unit the user chose), the capacity and range held, converted.
  std::string CalculateNewCapacities(std::string& sWarning, bool bChosenUnit = false);
  void RestoreCapacity(double dCapacity);
  // Why the working values hold no capacity range, in words; "" when they hold one.
  std::string NoRangeReason() const;

  // OK: writes what the last valid calculation asks for and gives the texts for the main window,
  // and how the edited slot was left: kNone when OK did not touch it.
  struct WriteResult {
    std::string sError;
    std::string sWarning;
    SlotWrite slot = SlotWrite::kNone;
  };
  WriteResult WriteChanges(bool bCalcValid);

  bool bDemo() const;

 private:
  std::shared_ptr<KVNDataClassic::FluidSet> Scratch() const;
  std::shared_ptr<KVNDataClassic::FluidSet> Target() const;
  // Whether OK writes the fluidset whole, or only what the user changed of one the instrument holds.
  bool WritesWhole() const;
  void ReadDiagnostic(std::string& sError, std::string& sWarning);
  void TakeCapacityRange(bool bController);
  std::string ConvertHeldCapacity(const CapacityInUnit& held, CapacityInUnit& converted, std::int32_t lIndex,
                                  std::string& sWarning);
  void ForgetRange();
  using EngineWrite = std::string (FluidConfigPort::*)(KVNBusComTalnetDLL::IConversation*, std::int32_t,
                                                       std::string&);
  std::string GuiWrite(EditorWork work, const char* sStatus, const char* sRoutine, EngineWrite write,
                       std::string& sWarning);
  std::string ReadBackConverted(std::string& sWarning);
  void Keep(WriteResult& result, const std::string& sError, const std::string& sWarning);

  EditorSession session_;
  FluidsetEditorSteps& steps_;
};

}  // namespace Mervane
