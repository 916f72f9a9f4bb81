#pragma once
// The question the window asks when it is closed while the program still owes instruments what its
// own work there, cut short, left them without.

#include <string>
#include <vector>

namespace Mervane {

// An instrument something is owed to, each item of work owed ("finishing removing fluidset 2"), and
// its model and ident ("model ..., ident 7"; empty where not known), which name it where another
// instrument owed work was given the same serial number.
struct OwedInstrument {
  std::string sSerialNr;
  std::vector<std::string> asWork;
  std::string sModelAndIdent = {};
};

// The question for these instruments, naming what is owed to each: Yes keeps the program open to
// connect one now, No closes it and leaves the rest to the next start.
std::string OwedAtCloseQuestion(const std::vector<OwedInstrument>& instruments);

}  // namespace Mervane
