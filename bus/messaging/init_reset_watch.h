#pragma once
// Whether the instrument's word "InitReset" (parameter 7) is as this program's own transfers through
// one conversation left it: the value it last wrote and the instrument confirmed, or last read. While
// a stretch of the program's work is watched, a read that answers otherwise (73, as an instrument
// answers while it boots after its power dipped, where the program left 0, 64 or 82) shows that the
// instrument changed underneath; so does a write the instrument refused while the program held
// "InitReset" open, where a read of "InitReset" right after answers otherwise. From then on the
// conversation sends no write until the program has checked the instrument: nothing a booting
// instrument showed is written back, and nothing goes into an instrument that may still boot.

#include <cstdint>
#include <optional>
#include <string>

namespace KVNBusComTalnetDLL {

// What the program's own transfers left in "InitReset", and what the instrument answered instead
// (none: an answer that is no whole number).
struct InitResetFoundOtherwise {
  std::int32_t lLeft = 0;
  std::optional<std::int32_t> lFound;
};

// What the instrument answered, within a sentence.
std::string FoundValueText(const InitResetFoundOtherwise& found);

// The failure of a write held back because the instrument was found as `found` says.
std::string WriteHeldBackText(const InitResetFoundOtherwise& found);

class InitResetWatch {
 public:
  // Watched stretches nest; the watch holds until the outermost ends.
  void Begin() { ++iWatches_; }
  void End();
  // The instrument answered lValue; none: an answer that is no whole number.
  void Read(std::optional<std::int32_t> lValue);
  // The program wrote lValue; bAnswered: the instrument confirmed it. One that met silence may have
  // arrived or not: nothing is known of "InitReset" until it is read again.
  void Written(std::int32_t lValue, bool bAnswered);
  // Whether a write of another parameter that the instrument refused is to be followed by a read of
  // "InitReset": while watched, where the program left it holding something open (64 or 73), a
  // refusal may come from an instrument that booted meanwhile.
  bool bReadAfterRefusal() const;
  const std::optional<InitResetFoundOtherwise>& found() const { return found_; }
  // The program checked the instrument: writes go again, and the next read of "InitReset" tells what
  // it holds.
  void Checked();

 private:
  int iWatches_ = 0;
  std::optional<std::int32_t> lLeft_;
  std::optional<InitResetFoundOtherwise> found_;
};

}  // namespace KVNBusComTalnetDLL
