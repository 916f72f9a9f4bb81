#include "diagnostics/error_report.h"

#include <string_view>
#include <vector>

#include "automation/text.h"
#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

namespace {

using automation::kCrLf;
constexpr std::size_t kReportRule = 75;
constexpr std::size_t kRowNumberDigits = 8;

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string Field(std::string_view label, const std::string& value) {
  return FixWidth(label, 20, 2, 0, 20) + value;
}

// "module.procedure" becomes a numbered row; a name without a point stays as it is.
std::string TraceRow(const std::string& procedure, std::size_t number) {
  const std::vector<std::string> pieces = Split(procedure, '.');
  if (pieces.size() < 2) return procedure;
  std::string label = DecimalText(static_cast<std::int64_t>(number));
  if (label.size() > kRowNumberDigits) label = "#" + label.substr(label.size() - (kRowNumberDigits - 1));
  const int lead = 10 - static_cast<int>(label.size());
  return FixWidth(label, 8, lead, 0, 10) + FixWidth(pieces[0], 33, 2, 0, 35) + pieces[1];
}

}  // namespace

ErrorReport BuildErrorReport(const std::string& sSource, std::int32_t lNumber,
                             const std::string& sDescription) {
  std::vector<std::string> parts = Split(sSource, ':');
  const std::size_t origin = parts.size() - 1;
  ErrorReport report;
  if (origin > 0) report.sOrigin = parts[origin] + "." + parts[origin - 1];
  const std::vector<std::string> heading{
      "",
      std::string(kReportRule, '-'),
      "Error Information:",
      Field("Source", parts[origin]),
      Field("Number", DecimalText(lNumber)),
      Field("Description", sDescription),
      "Trace:",
      FixWidth("Nr", 10, 7, 0, 10) + FixWidth("Module", 35, 2, 0, 35) + "Procedure"};
  for (std::size_t k = 0; k < origin; ++k) parts[k] = TraceRow(parts[k], k + 1);
  parts[origin] = std::string(kReportRule, '-');
  report.sText = JoinLines(heading) + std::string(kCrLf) + JoinLines(parts);
  return report;
}

}  // namespace KVNDebugDLL
