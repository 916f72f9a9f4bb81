#pragma once
// The counter whose low five bits mark each request's destination byte. One per driver,
// shared by every telegram and node; it is never reset and wraps at 256.

#include <atomic>
#include <cstdint>

namespace talnet32 {

class RequestCounter {
 public:
  // The current value; the counter moves on by one.
  std::uint8_t Take() { return value_.fetch_add(1); }
  std::uint8_t Peek() const { return value_.load(); }

 private:
  std::atomic<std::uint8_t> value_{0};
};

}  // namespace talnet32
