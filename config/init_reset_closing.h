#pragma once
// The question whether to set the instrument's "InitReset" from a value that holds it open to the
// value that closes it, and on Yes the write: the instrument is asked again just before, and the
// closing value is written only where it still answers the value asked about. Another program
// may have closed it while the user was asked; writing then would cut into its next write.

#include <cstdint>
#include <optional>
#include <string>

#include "bus/messaging/i_conversation.h"

namespace KVNFluidConfigDLL {

struct InitResetClosing {
  bool bAgreed = false;
  // What the instrument answered just before the write; none where the user declined or the read
  // failed.
  std::optional<std::int32_t> lReadAgain;
  // The error text of the read or of the write.
  std::string sText;
};

InitResetClosing CloseInitResetWhereAgreed(KVNBusComTalnetDLL::IConversation& oCom,
                                           const std::string& sQuestion, std::int32_t lOpen,
                                           std::int32_t lClose);

}  // namespace KVNFluidConfigDLL
