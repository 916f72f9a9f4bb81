#include "config/owed/protected_group_texts.h"

#include "automation/text.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::kCrLf;

// The files, each on a line of its own.
std::string Files(const std::vector<std::string>& asFiles) {
  std::string sText;
  for (const std::string& sFile : asFiles) sText += std::string(kCrLf) + "- " + sFile;
  return sText;
}

}  // namespace

std::string GroupLeftOpenQuestion(const std::string& sSerialNr, const std::vector<std::string>& asFiles) {
  return "The instrument with serial number " + sSerialNr +
         " answers \"InitReset\" 73: it is booting or not in normal operating state. It may not be booting: "
         "an "
         "earlier run of the program may have left it so, when the line to it was lost while the program "
         "wrote the protected parameters of a fluidset (certificate number, calibration date, fluidset "
         "properties, formula type). The record of that work could not be used and is kept here:" +
         Files(asFiles) + kCrLf + kCrLf + "Close the group of protected parameters now?" + kCrLf +
         "Yes: the program sets \"InitReset\" to 82, as it does when it finishes such a write, and connects. "
         "The instrument then keeps what that write left: the fluidset it wrote may be only partly written; "
         "check it and write it again where needed." +
         kCrLf +
         "No: nothing is written and the connection ends. Where the instrument is booting, wait until its "
         "green LED is continuously on and connect again.";
}

std::string GroupLeftOpenWarning(const std::vector<std::string>& asFiles) {
  return "An earlier run of the program may have left the instrument so: the record of its work, which could "
         "not be used, is kept here:" +
         Files(asFiles) + kCrLf +
         "To go on, connect again and answer Yes to have the program close the group of protected "
         "parameters.";
}

}  // namespace KVNFluidConfigDLL
