#pragma once
// Which values of the instrument's word "InitReset" (parameter 7) that hold it open this program's
// own writes through one conversation may have left there: 64 (a single protected parameter) or 73
// (the group of protected parameters), written and not closed since. A write the instrument did
// not confirm may have arrived or not, so more than one value may be the program's own until the
// instrument is read again. A value the program found there and did not write itself is not its
// own, not even after it writes that value back as it found it: the program cannot tell whose it
// was.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

namespace KVNBusComTalnetDLL {

inline constexpr std::int32_t kInitResetParameterNr = 7;

// 64 holds the instrument for a single protected parameter, 73 opens the protected group.
inline bool InitResetHoldsOpen(std::int32_t lValue) { return lValue == 64 || lValue == 73; }

// Told, before each write of "InitReset" goes out, the values the program's own writes may have left
// open once it is sent, so that what a kill at that step leaves can be known; and after each read
// and write of it, the values left open.
using InitResetLeftOpenListener =
    std::function<void(const std::set<std::int32_t>& alLeftOpen, bool bBeforeWrite)>;

class InitResetLeftOpen {
 public:
  // The instrument answered lValue; none: an answer that is no whole number.
  void Read(std::optional<std::int32_t> lValue);
  // The program wrote lValue; bAnswered: the instrument confirmed it. A write that met silence may
  // have arrived all the same, or not.
  void Written(std::int32_t lValue, bool bAnswered);
  const std::set<std::int32_t>& alOwn() const { return alOwn_; }
  // What alOwn() may hold once a write of lValue has gone out, whether the instrument confirms it or
  // not.
  std::set<std::int32_t> alOwnOnceWritten(std::int32_t lValue) const;

 private:
  std::set<std::int32_t> alOwn_;
  std::optional<std::int32_t> lFoundNotOwn_;
};

}  // namespace KVNBusComTalnetDLL
