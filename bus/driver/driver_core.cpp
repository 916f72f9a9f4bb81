#include "bus/driver/driver_core.h"

#include <algorithm>

namespace talnet32 {

void DriverCore::Drop(MessageList messages) {
  while (auto message = messages.TakeFirst()) pending.Lower(message->applicationId);
}

std::uint32_t DriverCore::SentStamp() const { return std::max<std::uint32_t>(clock.NowMs(), 1); }

}  // namespace talnet32
