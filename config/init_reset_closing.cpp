#include "config/init_reset_closing.h"

#include "automation/conversions.h"
#include "automation/prompter.h"
#include "config/owed/protected_group_texts.h"

namespace KVNFluidConfigDLL {

InitResetClosing CloseInitResetWhereAgreed(KVNBusComTalnetDLL::IConversation& oCom,
                                           const std::string& sQuestion, std::int32_t lOpen,
                                           std::int32_t lClose) {
  InitResetClosing closing;
  closing.bAgreed = automation::MsgBox(sQuestion,
                                       automation::msgbox::kYesNo | automation::msgbox::kExclamation |
                                           automation::msgbox::kDefaultButton2,
                                       kConnectionTitle) == automation::PromptAnswer::Yes;
  if (!closing.bAgreed) return closing;
  const automation::Variant vntValue = oCom.ReadDataDirect("InitReset", closing.sText);
  if (!closing.sText.empty()) return closing;
  closing.lReadAgain = automation::CLng(vntValue);
  if (*closing.lReadAgain == lOpen)
    closing.sText = oCom.WriteDataDirect("InitReset", automation::Variant(lClose));
  return closing;
}

}  // namespace KVNFluidConfigDLL
