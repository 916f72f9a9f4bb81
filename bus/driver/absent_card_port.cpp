#include "bus/driver/absent_card_port.h"

#include "bus/driver/codes.h"

namespace talnet32 {

int AbsentCardPort::Open() {
  SetError(kNotOpen);
  return kNotOpen;
}

int AbsentCardPort::Close() {
  SetError(kCloseFailed);
  return kCloseFailed;
}

int AbsentCardPort::Reopen() { return kSuccess; }

bool AbsentCardPort::Write() {
  SetError(kWriteFailed);
  return false;
}

}  // namespace talnet32
