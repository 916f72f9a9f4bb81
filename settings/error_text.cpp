#include "settings/error_text.h"

namespace KVNSettings {

std::string RunTimeErrorText(std::int32_t number, std::string_view description) {
  return "Error: " + std::to_string(number) + "\r\nDescription: " + std::string(description);
}

std::string RunTimeErrorText(const automation::RuntimeError& error) {
  return RunTimeErrorText(error.Number(), error.Description());
}

}  // namespace KVNSettings

namespace KVNSettings {

namespace {

// The number a late-bound call reports for a failure of the called object that has none of its own.
constexpr std::int32_t kAutomationError = 440;

}  // namespace

std::string FailureTextOf(const std::function<void()>& step) {
  try {
    step();
    return "";
  } catch (const automation::RuntimeError& error) {
    return RunTimeErrorText(error);
  } catch (const std::exception& error) {
    return RunTimeErrorText(kAutomationError, error.what());
  }
}

}  // namespace KVNSettings
