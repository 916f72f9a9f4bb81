#pragma once
// The capacity editor's rules that need no window: its caption, what the capacity box shows when
// the user leaves it, whether OK changes the fluidset, and the report of a write.

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/number_texts.h"

namespace Mervane {

// The capacity range a fluidset holds, in its capacity unit.
struct CapacityRange {
  double dCapMin = 0.0;
  double dCapMax = 0.0;
};

// Every window judges a capacity against the range held by the digits it shows of each: a capacity
// lies outside where the digits kept of it lie beyond those kept of an end. So an end typed as
// shown is inside, and a capacity within the range held never shows beyond an end shown.
bool OutsideRange(double dCapacity, CapacityRange range);
// The capacity a window takes for a number, or sets at an end: the number within the range held, or
// the nearer end itself. A number that shows an end and lies a hair beyond it is that end, so what
// is taken lies within the range held in every unit both are converted to.
double CapacityWithin(double dCapacity, CapacityRange range);
// A capacity converted with its range into another unit (dConverted, the flow it was): where it
// shows an end of the range (the digits kept of it are those kept of the end, by the rule above), it
// stays at that end, shown and held. The flow is kept where its digits are the converted end's;
// where they lie a step beyond or short of them, the capacity is the converted end itself.
double ConvertedCapacity(double dCapacity, CapacityRange range, double dConverted, CapacityRange converted);
// A range's end as the windows show it, with every digit kept ("20.3294", not "20.33"), each to its
// nearest: the range the rule judges by, the one the messages name.
std::string RangeEndText(double dEnd);

// "Edit fluidset <slot + 1> full scale capacity (<min> - <max> <unit> <fluid>)".
std::string CapacityEditorCaption(std::int32_t lFluidsetIndex, CapacityRange range,
                                  const std::string& sCapUnit, const std::string& sFluid);

// What leaving a number box (or Enter in it) did with what was typed: the value taken, the text
// the box shows then, and the message that tells the user so ("" when the number was taken as
// typed).
struct LeftNumber {
  double dValue = 0.0;
  std::string sText;
  std::string sMessage;
};
// A box whose number must lie from dMin to dMax: a text that is no number (empty, letters, "nan",
// "inf") gives the last value back with "<quantity> must be a number." (one too large for a Double
// with "<quantity> <typed> is a number beyond range."),
// and so does a number with more digits than the box keeps, with the refusal that says so; a number
// outside is set to the nearer end with "<quantity> <typed> <unit> was set to the range's end <max>
// <unit>." (or its start); the typed text stays when the number was taken, a negative zero as "0"
// (NormalizeNumberText). `shown` formats a value as the box shows it.
LeftNumber LeaveRangeBox(const std::string& sText, double dLastAccepted, double dMin, double dMax,
                         const std::string& sQuantity, const std::string& sUnit, std::string (*shown)(double),
                         KeptDigits kept = {});
// The full scale capacity's box within the capacity range, in the capacity unit sUnit, by the rule
// above: a number outside is set to the nearer end, and one taken lies within the range held.
LeftNumber LeaveCapacityBox(const std::string& sText, double dLastAccepted, CapacityRange range,
                            const std::string& sUnit);
// The box of a capacity the fluidset holds (dHeld, none when the box edits another unit): as
// LeaveCapacityBox, but a number that shows the held capacity takes it and the box shows it as
// held, so that what the box shows is what OK writes or leaves alone. A held capacity outside the
// range is no exception: OK writes no capacity outside the range the window shows.
LeftNumber LeaveHeldCapacityBox(const std::string& sText, double dLastAccepted, std::optional<double> dHeld,
                                CapacityRange range, const std::string& sUnit);

// True for a range a capacity can lie in: its end above 0 and not below its start.
bool IsCapacityRange(CapacityRange range);

// What the status line says when the program itself puts a capacity into the box in place of the
// one there: dFrom, outside the range, set to its nearer end dTo ("Full scale capacity 60 ln/h lies
// outside the range of C2H6 (1.195 - 49.7 ln/h); set to 49.7 ln/h."), or converted into another
// unit ("Full scale capacity 1.5 ln/min converted to 90 ln/h."); "" where it shows the same.
std::string CapacityClampedNotice(double dFrom, double dTo, CapacityRange range, const std::string& sUnit,
                                  const std::string& sFluid);
std::string CapacityConvertedNotice(double dFrom, const std::string& sUnitFrom, double dTo,
                                    const std::string& sUnit);
// Where no capacity stood before (a unit chosen after a refused calculation): "Full scale capacity
// set to 0.97 ln/min, in the range of N2 (0.34 - 1.54 ln/min)."
std::string CapacityTakenNotice(double dTo, CapacityRange range, const std::string& sUnit,
                                const std::string& sFluid);
// What OK does while the box shows a held capacity outside the range: it is closed until a capacity
// within the range is typed (the fluidset editor), or it sets the box to the range's nearer end (the
// capacity editor).
enum class OkOutsideRange { kClosed, kSetsTheNearerEnd };
// What the box's mark and the status line say of a held capacity outside the range the editor
// calculated, which it shows as held but OK does not write: "The fluidset holds 1950 ln/h, outside
// the range of N2 (20.33 - 83.94 ln/h): type a capacity within it." where OK is closed, "...: OK
// writes a capacity within it." where it sets one.
std::string HeldCapacityOutsideNotice(double dHeld, CapacityRange range, const std::string& sUnit,
                                      const std::string& sFluid, OkOutsideRange ok);

// True when the capacity or its unit differ from the fluidset's as the user sees them: numbers as
// IsHeldAsShown has them, units without trailing blanks and in any letter case.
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
