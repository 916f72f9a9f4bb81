#pragma once
// The demonstration data set: a gas controller with two configured fluidsets (air in slot 8,
// nitrogen in slot 0) that the program can be shown with when no instrument is at hand. Loading
// it sets only the members the set names, so everything else in the data object keeps its value,
// and never touches the scratch slot 9. Its serial number marks the data as demonstration data.

#include <cstdint>
#include <string>

#include "datamodel/data.h"

namespace Mervane {

inline constexpr const char* kDemoSerialNr = "_DEMO";

// Said after a change to the demonstration data: no instrument took it, and the next connect loads
// the set as it was.
inline constexpr const char* kDemoDataOnlyChangedText =
    "Only the demonstration data changed; connecting again loads them anew.";

// Writes the demonstration set into oData: slot 8, slot 0, the empty slots 1 to 7, then the
// instrument record. Each point of a look-up table that does not rise adds a line to sWarning.
void LoadDemoData(KVNDataClassic::Data& oData, std::string& sWarning);

}  // namespace Mervane
