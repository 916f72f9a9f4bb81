#include "app/core/report_texts.h"

namespace Mervane {

void RenderReportTexts(clsWarning& oWarning, const std::shared_ptr<KVNFluid::Component>& oKVNFluid,
                       std::string& sWarning, std::string& sError) {
  oWarning.oKVNFluid(oKVNFluid);
  const std::string sRenderError = oWarning.ProcessWarning(sWarning);
  if (sError.empty()) {
    sError = sRenderError;
    return;
  }
  const std::string sErrorRenderError = oWarning.ProcessWarning(sError);
  if (sError.empty()) sError = sErrorRenderError;
}

}  // namespace Mervane
