/*
 * Words the question and the warning for an instrument that still answers "InitReset" 73 after a
 * wait, where no record of this program's explains it. Both texts share one account of how a
 * program may have left the group open, followed by a sentence chosen by what the caller found in
 * the records. Nothing is looked up or written here; the caller does the waiting, the asking and
 * the closing.
 */
#include "config/owed/unexplained_group_texts.h"

#include "automation/text.h"
#include "config/owed/protected_group_texts.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::kCrLf;

// Starts in lower case because it continues a sentence in both texts, and ends with a full stop
// because the record's sentence follows it. Each of those begins with its own space.
constexpr const char* kWhoMayHaveLeftIt =
    "a program, on this computer or another, may have left it so when the line to it was lost while the "
    "program wrote the protected parameters of a fluidset (certificate number, calibration date, fluidset "
    "properties, formula type), for a write of a fluidset or for a calculation in the instrument.";
// What this program knows of such work of its own there.
constexpr const char* kNoRecord = " This program holds no record of such work for it.";
constexpr const char* kRecordSeenClosed =
    " This program holds a record of such work of its own for it, cut short, but did not leave it so: "
    "\"InitReset\" was found closed after that work.";
constexpr const char* kRecordLeftOtherValues =
    " This program holds a record of such work of its own for it, cut short, but did not leave it so: "
    "that work did not leave the group open.";

// Without a default label, a compiler that warns of unhandled enumerators can point here when one
// is added. Such a value would otherwise get kNoRecord, which denies that a record exists.
const char* WhatTheRecordSays(OwnRecordOfTheGroup record) {
  switch (record) {
    case OwnRecordOfTheGroup::kSeenClosedSince:
      return kRecordSeenClosed;
    case OwnRecordOfTheGroup::kLeftOtherValues:
      return kRecordLeftOtherValues;
    case OwnRecordOfTheGroup::kNone:
      break;
  }
  return kNoRecord;
}

}  // namespace

std::string UnexplainedGroupQuestion(const std::string& sSerialNr, OwnRecordOfTheGroup record) {
  // An empty serial number drops the whole phrase, so the sentence starts "The instrument answers"
  // and not with a gap where the number belongs.
  const std::string sInstrument =
      sSerialNr.empty() ? std::string("The instrument") : "The instrument with serial number " + sSerialNr;
  return sInstrument +
         " answers \"InitReset\" 73, and still does after a wait: it is booting or not in normal operating "
         "state. It may not be booting: " +
         kWhoMayHaveLeftIt + WhatTheRecordSays(record) + kCrLf + kCrLf + kAnotherProgramMayBeWriting + kCrLf +
         kCrLf + "Close the group of protected parameters now?" + kCrLf +
         "Yes: the program sets \"InitReset\" to 82, as a program does when it finishes such a write, and "
         "connects." +
         kUnlessClosedMeanwhile +
         " The instrument then keeps what that work left: the fluidset it wrote may be only partly "
         "written, or hold the values of the calculation; check it and write it again where needed." +
         kCrLf +
         "No: nothing is written and the connection ends. Where the instrument is booting, wait until its "
         "green LED is continuously on and connect again.";
}

// Which program left it so, if any did, the program does not know: the user is sent to none.
std::string UnexplainedGroupWarning(OwnRecordOfTheGroup record) {
  // The first piece must be a std::string, since two plain character pointers cannot be joined
  // with +. The text opens with "It", so it reads well only after a sentence that names the
  // instrument.
  return std::string("It still answered so after a wait. Where it is not booting, ") + kWhoMayHaveLeftIt +
         WhatTheRecordSays(record) + kCrLf +
         "To go on: where you know of another program that was connected to the instrument when its line "
         "was lost, connect again from that program, which puts right what it owes; otherwise connect "
         "again here and answer Yes to have this program close the group of protected parameters.";
}

}  // namespace KVNFluidConfigDLL
