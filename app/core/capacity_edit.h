#pragma once
// The capacity editor's rules that need no window: its caption, what the capacity box shows when
// the user leaves it, whether OK changes the fluidset, and the report of a write.

#include <cstdint>
#include <string>

namespace Mervane {

// The capacity range a fluidset holds, in its capacity unit.
struct CapacityRange {
  double dCapMin = 0.0;
  double dCapMax = 0.0;
};

// "Edit fluidset <slot + 1> full scale capacity (<min> - <max> <unit> <fluid>)".
std::string CapacityEditorCaption(std::int32_t lFluidsetIndex, CapacityRange range,
                                  const std::string& sCapUnit, const std::string& sFluid);

// Leaving the box (or Enter): the accepted capacity, clamped into the range, and the text the box
// shows then; the text stays as typed when the typed number was accepted unchanged.
struct LeftCapacity {
  double dCapacity = 0.0;
  std::string sText;
};
LeftCapacity LeaveCapacityBox(const std::string& sText, double dLastAccepted, CapacityRange range);
// The capacity editor's box, which edits a capacity the fluidset holds: as LeaveCapacityBox, but a
// number that shows the held capacity is left alone, also where it lies outside the range, so that
// OK writes only a capacity the user changed.
LeftCapacity LeaveHeldCapacityBox(const std::string& sText, double dLastAccepted, double dHeld,
                                  CapacityRange range);

// True when the capacity or its unit differ from the fluidset's as the user sees them: numbers as
// displayed, units without trailing blanks and in any letter case.
bool CapacityChanged(double dCapacity, const std::string& sCapUnit, double dStoredCapacity,
                     const std::string& sStoredCapUnit);

// The box an editor shows after a write, from the rendered warning and error texts: the warning,
// else a plain sentence when only an error came back, followed by the error; nothing when both are
// empty. The stop icon with an error or a fatal outcome, else the exclamation icon.
struct EditorReport {
  std::string sMessage;  // "" when no box is shown
  std::int32_t lStyle = 0;
};
EditorReport EditorReportOf(const std::string& sWarning, const std::string& sError, bool bFatal);

}  // namespace Mervane
