#pragma once
// The driver's internal failure reports. They would stop a user with a modal box; here they
// become one line each through a replaceable sink (standard error unless one is set).

#include <functional>
#include <string_view>

namespace talnet32 {

using DebugSink = std::function<void(std::string_view caption, std::string_view text)>;

inline constexpr std::string_view kDebugCaption = "DEBUG";
inline constexpr std::string_view kExceptionCaption = "Exception";

void ShowDebugBox(std::string_view text, std::string_view caption = kDebugCaption);
// Replaces the sink; an empty function restores the standard-error line.
void SetDebugSink(DebugSink sink);

}  // namespace talnet32
