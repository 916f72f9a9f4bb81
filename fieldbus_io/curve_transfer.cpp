#include "fieldbus_io/curve_transfer.h"

#include "automation/conversions.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/safe_state.h"
#include "fieldbus_io/safe_state_word.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;

constexpr const char* kCurveTransferModule = "clsFBFluidSet";

struct Point {
  double dX = 0.0;
  double dY = 0.0;
};

// The row after the last point: the last point again where it has no positive x but a positive
// y, else (0, 0).
Point EndMarker(const Point& last) { return last.dX <= 0.0 && last.dY > 0.0 ? last : Point{}; }

}  // namespace

std::int32_t CurveTransfer::HighestRow(std::int32_t lInstrProp) {
  return CapabilityWord::IsLutOnly(lInstrProp) ? 14 : 20;
}

std::string CurveTransfer::ReadLUT(KVNBusComTalnetDLL::IConversation* oCommunication, std::int32_t lInstrProp,
                                   KVNDataClassic::FluidSet& oFluidSet, std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kCurveTransferModule, "ReadLUT");
  BusSteps steps(oCommunication, frame);
  SafeState safeState(steps);
  std::string sError;      // the safe-state word
  std::string sUnitError;  // the unit name
  std::string sLoopError;  // the rows
  sWarning.clear();
  steps.Run(sError, [&] { oFluidSet.ClearLUTElements(); });

  const bool bLutOnly = CapabilityWord::IsLutOnly(lInstrProp);
  if (bLutOnly) {
    safeState.Enter(kSafeState, sError);
    std::string sIgnored = sError;  // the temperature table's index only matters where it can be set
    steps.Write("LookTempI", Variant(std::int32_t{0}), sIgnored);
  }
  const std::int32_t lMax = HighestRow(lInstrProp);

  if (sError.empty() && (lInstrProp & CapabilityWord::kCurveUnitName)) {
    const Variant unit = steps.Read("LUTUnitName", sUnitError);
    steps.Run(sUnitError, [&] { oFluidSet.sLUTUnit = TrimEnd(automation::CStr(unit)); });
    if (!sUnitError.empty()) sWarning = "LUT unit name cannot be read from instrument.";
  }

  if (sError.empty() && sUnitError.empty()) {
    Point previous;
    std::int32_t lIndexRead = 0;  // a row that could not be read leaves the index where it was
    bool bRising = true;
    for (std::int32_t i = 0; i <= lMax && bRising && sLoopError.empty() && sWarning.empty(); ++i) {
      steps.Write("LookI", Variant(i), sLoopError);
      const auto values = steps.ReadMultiple({"LookI", "LookX", "LookY"}, sLoopError);
      Point row;
      steps.Run(sLoopError, [&] {
        lIndexRead = automation::CLng(values[0]);
        row = {framework::ToTenSignificantDigits(automation::CDbl(values[1])),
               framework::ToTenSignificantDigits(automation::CDbl(values[2]))};
      });
      if (lIndexRead != i) {
        if (sWarning.empty()) sWarning = "Lookup table index " + std::to_string(i) + " could not be set.";
        continue;
      }
      if (!sLoopError.empty()) break;  // nothing was read: nothing is added
      bRising = i == 0 || (row.dX > previous.dX && row.dY > previous.dY);
      if (bRising) {
        std::string sAddWarning;
        steps.Run(sLoopError, [&] { oFluidSet.AddLUTElement(row.dX, row.dY, sAddWarning); });
      }
      previous = row;
    }
  }

  if (bLutOnly) safeState.RestoreFound(sError);
  if (sWarning.empty() && !sLoopError.empty()) sWarning = "LUT element cannot be read from instrument.";
  if (!sWarning.empty() && !sError.empty())
    sWarning = "Initreset value cannot be read/written from/to instrument.";
  return FirstOf({sError, sUnitError, sLoopError});
}

std::string CurveTransfer::WriteLUT(KVNBusComTalnetDLL::IConversation* oCommunication,
                                    std::int32_t lInstrProp, const KVNDataClassic::FluidSet& oFluidSet,
                                    std::string& sWarning, std::string* psUnitError) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kCurveTransferModule, "WriteLUT");
  BusSteps steps(oCommunication, frame);
  SafeState safeState(steps);
  std::string sError;      // the safe-state word
  std::string sLoopError;  // the rows
  sWarning.clear();
  safeState.Enter(kProtectedGroupOpen, sError);
  const std::int32_t lMax = HighestRow(lInstrProp);

  if (sError.empty()) {
    // Failures of the unit and of the temperature table's index do not stop the curve.
    std::string sUnitError;
    if (lInstrProp & CapabilityWord::kCurveUnitName)
      steps.Write("LUTUnitName", Variant(oFluidSet.sLUTUnit), sUnitError);
    if (psUnitError != nullptr) *psUnitError = sUnitError;
    steps.Write("LookTempI", Variant(std::int32_t{0}), sUnitError);
  }

  std::int32_t lLast = -1;
  steps.Run(sError, [&] { lLast = oFluidSet.lLUTElementCount() - 1; });
  if (sError.empty() && lLast > lMax) {
    sWarning = "Number of elements in LUT is larger than maximum. Writing first " + std::to_string(lMax + 1) +
               " elements.";
    lLast = lMax;
  }

  Point previous;
  for (std::int32_t i = 0; sError.empty() && sLoopError.empty() && i <= lLast + 1; ++i) {
    std::string sIndexError;
    if (!steps.Select("LookI", i, sIndexError)) {
      // A full table has no row for the end marker.
      if (i == lMax + 1) break;
      sLoopError = sIndexError.empty()
                       ? "Lookup table index " + std::to_string(i) + " could not be set in the instrument."
                       : sIndexError;
      break;
    }
    Point point = i <= lLast ? Point{} : EndMarker(previous);
    if (i <= lLast) {
      std::string sPointWarning;  // the cut warning above stays for the caller
      steps.Run(sLoopError, [&] { oFluidSet.GetLUTElement(i, point.dX, point.dY, sPointWarning); });
    }
    steps.Write("LookX", Variant(point.dX), sLoopError);
    steps.Write("LookY", Variant(point.dY), sLoopError);
    previous = point;
  }

  safeState.Restore({kProtectedGroupClosed, safeState.lFound().value_or(0)}, sError);
  return FirstOf({sError, sLoopError});
}

}  // namespace KVNMultiFluidWriteFB
