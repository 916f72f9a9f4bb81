#pragma once
// The text by which the settings library reports a caught run-time failure.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "automation/runtime_error.h"

namespace KVNSettings {

// "Error: " number CR LF "Description: " description.
std::string RunTimeErrorText(std::int32_t number, std::string_view description);
std::string RunTimeErrorText(const automation::RuntimeError& error);

}  // namespace KVNSettings

namespace KVNSettings {

// Runs one step and returns "" when it succeeds, else the run-time error text of its failure.
std::string FailureTextOf(const std::function<void()>& step);

}  // namespace KVNSettings
