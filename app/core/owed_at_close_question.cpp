#include "app/core/owed_at_close_question.h"

#include <algorithm>

namespace Mervane {

namespace {

// "a", "a and b", "a, b and c"; where an item holds a comma of its own, the last joins with ", and"
// ("giving back fluidset 2, lent to a calculation, and activating fluidset 1 again"), so that it
// does not read as part of that item.
std::string Listed(const std::vector<std::string>& asItems) {
  const bool bCommaWithin = std::any_of(
      asItems.begin(), asItems.end(), [](const std::string& sItem) { return sItem.find(',') != sItem.npos; });
  std::string sText;
  for (std::size_t i = 0; i < asItems.size(); ++i) {
    if (i > 0) sText += i + 1 < asItems.size() ? ", " : bCommaWithin ? ", and " : " and ";
    sText += asItems[i];
  }
  return sText;
}

// The work owed to one instrument; an instrument whose record names no work is still owed its
// fluidsets' check.
std::string Work(const OwedInstrument& instrument) {
  return instrument.asWork.empty() ? "putting its fluidsets right" : Listed(instrument.asWork);
}

// " (model ..., ident 7)" where another instrument of the list has the same serial number.
std::string NamedBeside(const OwedInstrument& instrument, const std::vector<OwedInstrument>& instruments) {
  const auto shared = std::count_if(instruments.begin(), instruments.end(), [&](const OwedInstrument& other) {
    return other.sSerialNr == instrument.sSerialNr;
  });
  if (shared < 2 || instrument.sModelAndIdent.empty()) return {};
  return " (" + instrument.sModelAndIdent + ")";
}

}  // namespace

std::string OwedAtCloseQuestion(const std::vector<OwedInstrument>& instruments) {
  const bool bOne = instruments.size() == 1;
  std::string sText =
      std::string("The program did not finish its work on the instrument") + (bOne ? "" : "s");
  if (bOne) {
    sText += " with serial number " + instruments.front().sSerialNr + ": " + Work(instruments.front()) + ".";
  } else {
    sText += ":";
    for (const OwedInstrument& instrument : instruments)
      sText += "\r\n- serial number " + instrument.sSerialNr + NamedBeside(instrument, instruments) + ": " +
               Work(instrument) + ".";
  }
  return sText + (bOne ? " " : "\r\n") + "The program puts that right when it next connects to " +
         (bOne ? "it" : "each") +
         ", also after a new start.\r\n\r\nConnect now and put it right?\r\n"
         "Yes: the program stays open and connects; connect the instrument first.\r\n"
         "No: the program closes and puts it right at the next connection.";
}

}  // namespace Mervane
