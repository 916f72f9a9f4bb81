#include "config/found_otherwise_texts.h"

#include "config/safe_state_found_texts.h"

namespace KVNFluidConfigDLL {

std::string FoundOtherwiseText(const KVNBusComTalnetDLL::InitResetFoundOtherwise& found,
                               std::string_view sAction, std::int32_t lFluidNr, bool bHeld, bool bRunAgain) {
  const std::string sWrote = ActionWrote(sAction, lFluidNr).value_or("worked on the instrument");
  std::string sText =
      "While the program " + sWrote + ", the instrument answered \"InitReset\" " +
      KVNBusComTalnetDLL::FoundValueText(found) + " where the program had left " +
      std::to_string(found.lLeft) +
      ", as an instrument answers while it boots after its power dipped. What the program had "
      "written until then stays as the instrument took it; it wrote nothing more until the "
      "instrument had booted" +
      (bHeld ? " and was back in its safe state" : "");
  if (bRunAgain) return sText + ", and then " + sWrote + " again from the start.";
  return sText + ". What you asked for was not done.";
}

}  // namespace KVNFluidConfigDLL
