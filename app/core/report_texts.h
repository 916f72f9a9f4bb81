#pragma once
// The tagged values of a warning and an error text rendered in place before a window reports them:
// the renderer first takes the engine's fluid, so volume flows are converted with its densities.
// A failure of the warning's rendering stands in for an empty error; a failure of the error's own
// rendering only when the rendered error came back empty.

#include <memory>
#include <string>

#include "app/core/cls_warning.h"

namespace Mervane {

void RenderReportTexts(clsWarning& oWarning, const std::shared_ptr<KVNFluid::Component>& oKVNFluid,
                       std::string& sWarning, std::string& sError);

}  // namespace Mervane
