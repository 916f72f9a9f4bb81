#pragma once
// Which value of the instrument's word "InitReset" (parameter 7) that holds it open this program
// left there through one conversation: 64 (a single protected parameter) or 73 (the group of
// protected parameters), written and not closed since. A value the program found there and did not
// write itself is not its own, not even after it writes that value back as it found it: the program
// cannot tell whose it was.

#include <cstdint>
#include <optional>

namespace KVNBusComTalnetDLL {

inline constexpr std::int32_t kInitResetParameterNr = 7;

class InitResetLeftOpen {
 public:
  // The instrument answered lValue; none: an answer that is no whole number.
  void Read(std::optional<std::int32_t> lValue);
  // The program wrote lValue; bAnswered: the instrument confirmed it. A write that met silence may
  // have arrived all the same.
  void Written(std::int32_t lValue, bool bAnswered);
  const std::optional<std::int32_t>& lOwn() const { return lOwn_; }

 private:
  std::optional<std::int32_t> lOwn_;
  std::optional<std::int32_t> lFoundNotOwn_;
};

}  // namespace KVNBusComTalnetDLL
