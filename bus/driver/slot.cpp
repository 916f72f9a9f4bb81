#include "bus/driver/slot.h"

namespace talnet32 {

TelegramState Slot::State() const {
  const Message* first = messages.First();
  return first ? first->state : TelegramState::kNew;
}

void Slot::SetState(TelegramState state) {
  if (Message* first = messages.First()) first->state = state;
}

}  // namespace talnet32
