// Numbered warnings of the diagnostics object.
#include <algorithm>

#include "diagnostics/application.h"
#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

void Application::AddWarning(std::int32_t lLevel, std::int32_t lWarning, const std::string& sWarning) {
  try {
    warnings_.Store(lLevel, lWarning, sWarning);
  } catch (const automation::RuntimeError& failure) {
    SetError(failure);
    throw;
  }
  LogMsg("Warning" + DecimalText(lLevel), sWarning);
}

void Application::AddWarnings(const std::vector<std::int32_t>& alLevel,
                              const std::vector<std::int32_t>& alWarning,
                              const std::vector<std::string>& asWarning) {
  // One element numbered 0 is the empty list as GetWarnings hands it out.
  if (alWarning.empty() || alWarning.front() == 0) return;
  if (alLevel.size() < alWarning.size() || asWarning.size() < alWarning.size()) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, "AddWarnings");
  }
  for (std::size_t i = 0; i < alWarning.size(); ++i) {
    try {
      warnings_.Store(alLevel[i], alWarning[i], asWarning[i]);
    } catch (const automation::RuntimeError& failure) {
      SetError(failure);
      throw;
    }
  }
}

void Application::GetWarnings(std::vector<std::int32_t>& alLevel, std::vector<std::int32_t>& alWarning,
                              std::vector<std::string>& asWarning) const {
  alLevel.assign(1, 0);
  alWarning.assign(1, 0);
  asWarning.assign(1, std::string());
  if (warnings_.Items().empty()) return;
  alLevel.clear();
  alWarning.clear();
  asWarning.clear();
  for (const auto& held : warnings_.Items()) {
    alLevel.push_back(held.lLevel);
    alWarning.push_back(held.lWarning);
    asWarning.push_back(held.sWarning);
  }
}

void Application::ClearWarning(std::int32_t lLevel, std::int32_t lWarning) {
  warnings_.Remove(lLevel, lWarning);
}

void Application::ClearWarningText(std::int32_t lLevel, std::int32_t lWarning, const std::string& sWarning) {
  warnings_.Remove(lLevel, lWarning, sWarning);
}

bool Application::IsWarning(std::int32_t lLevel, std::int32_t lWarning) const {
  return warnings_.IsWarning(lLevel, lWarning);
}

bool Application::GetWarning(std::int32_t lLevel, std::int32_t lWarning, std::string& sWarning) {
  return GetMsg(false, lLevel, lWarning, sWarning);
}

bool Application::GetProcessedWarning(std::int32_t lLevel, std::int32_t lWarning, std::string& sWarning) {
  return GetMsg(true, lLevel, lWarning, sWarning);
}

bool Application::GetMsg(bool bProcessMsg, std::int32_t lLevel, std::int32_t lWarning,
                         std::string& sWarning) {
  const auto found = warnings_.Find(lLevel, lWarning);
  sWarning = found ? found->sWarning : std::string();
  if (found && bProcessMsg) Render(sWarning);
  return found.has_value();
}

bool Application::GetProcessedWarnings(std::int32_t lLevel, std::vector<std::int32_t>& alWarning,
                                       std::vector<std::string>& asWarning) {
  alWarning.clear();
  asWarning.clear();
  for (const auto& held : warnings_.Items()) {
    if (held.lLevel != lLevel) continue;
    alWarning.push_back(held.lWarning);
    asWarning.push_back(held.sWarning);
    Render(asWarning.back());
  }
  if (!alWarning.empty()) return true;
  // None of that level: as many empty elements as there are warnings, at least one.
  const std::size_t size = std::max<std::size_t>(warnings_.Items().size(), 1);
  alWarning.assign(size, 0);
  asWarning.assign(size, std::string());
  return false;
}

// A text that cannot be rendered whole is handed out as far as it was rendered; the failure goes
// to the log rather than taking the text from its caller.
void Application::Render(std::string& sText) {
  if (!oWarning_ || !oWarning_->oUnit4App()) return;
  try {
    oWarning_->ProcessWarning(sText);
  } catch (const automation::RuntimeError& failure) {
    LogMsg("Error", failure.Source() + failure.Description());
  }
}

}  // namespace KVNDebugDLL
