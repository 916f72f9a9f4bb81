#include "app/core/capacity_edit.h"

#include "app/core/main_window_rules.h"
#include "app/core/number_texts.h"
#include "automation/conversions.h"
#include "automation/prompter.h"
#include "automation/text.h"

namespace Mervane {

std::string CapacityEditorCaption(std::int32_t lFluidsetIndex, CapacityRange range,
                                  const std::string& sCapUnit, const std::string& sFluid) {
  return "Edit fluidset " + std::to_string(lFluidsetIndex + 1) + " full scale capacity (" +
         Var2Str4GUI(range.dCapMin) + " - " + Var2Str4GUI(range.dCapMax) + " " + sCapUnit + " " + sFluid +
         ")";
}

LeftCapacity LeaveCapacityBox(const std::string& sText, double dLastAccepted, CapacityRange range) {
  const std::optional<double> typed = TypedNumber(sText);
  if (!typed) return {dLastAccepted, Var2Str4GUI(dLastAccepted)};
  double dCapacity = *typed;
  if (dCapacity > range.dCapMax) {
    dCapacity = range.dCapMax;
  } else if (dCapacity < range.dCapMin) {
    dCapacity = range.dCapMin;
  }
  if (dCapacity == *typed) return {dCapacity, sText};
  return {dCapacity, Var2Str4GUI(dCapacity)};
}

LeftCapacity LeaveHeldCapacityBox(const std::string& sText, double dLastAccepted, double dHeld,
                                  CapacityRange range) {
  const std::optional<double> typed = TypedNumber(sText);
  if (typed && IsEqualAsDisplayed(*typed, dHeld)) return {dHeld, sText};
  return LeaveCapacityBox(sText, dLastAccepted, range);
}

bool CapacityChanged(double dCapacity, const std::string& sCapUnit, double dStoredCapacity,
                     const std::string& sStoredCapUnit) {
  return !automation::EqualsNoCase(automation::TrimEnd(sCapUnit), automation::TrimEnd(sStoredCapUnit)) ||
         Var2Str4GUI(dCapacity) != Var2Str4GUI(dStoredCapacity);
}

EditorReport EditorReportOf(const std::string& sWarning, const std::string& sError, bool bFatal) {
  const Report report = ReportOf(sWarning, sError, kUnexpectedErrorText);
  if (report.sMessage.empty()) return {};
  return {report.sMessage, bFatal ? automation::msgbox::kCritical : report.lStyle};
}

}  // namespace Mervane
