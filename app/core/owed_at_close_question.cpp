#include "app/core/owed_at_close_question.h"

namespace Mervane {

std::string OwedAtCloseQuestion(const std::vector<std::string>& asSerialNrs) {
  std::string sInstruments;
  for (std::size_t i = 0; i < asSerialNrs.size(); ++i) {
    if (i > 0) sInstruments += i + 1 == asSerialNrs.size() ? " and " : ", ";
    sInstruments += asSerialNrs[i];
  }
  const bool bOne = asSerialNrs.size() == 1;
  const std::string sThem = bOne ? "it" : "each";
  return std::string("The program did not finish its work on the instrument") + (bOne ? "" : "s") +
         " with serial number" + (bOne ? " " : "s ") + sInstruments +
         ": a fluidset may still hold a calculation's values or a write that was cut short, or another "
         "fluidset may be active than the one chosen. The program puts that right when it next connects to " +
         sThem +
         ", also after a new start.\r\n\r\nConnect now and put it right?\r\n"
         "Yes: the program stays open and connects; connect the instrument first.\r\n"
         "No: the program closes and puts it right at the next connection.";
}

}  // namespace Mervane
