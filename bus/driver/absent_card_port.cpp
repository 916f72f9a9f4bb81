#include "bus/driver/absent_card_port.h"

#include <utility>

#include "bus/driver/codes.h"

namespace talnet32 {

int AbsentCardPort::Open() {
  lastError_ = kNotOpen;
  return lastError_;
}

int AbsentCardPort::Close() {
  lastError_ = kCloseFailed;
  return lastError_;
}

int AbsentCardPort::Reopen() { return kSuccess; }

bool AbsentCardPort::Write() {
  lastError_ = kWriteFailed;
  return false;
}

int AbsentCardPort::TakeError() { return std::exchange(lastError_, 0); }

}  // namespace talnet32
