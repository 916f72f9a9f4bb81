#pragma once
// The line to the instrument a connection talks to and its hold on that instrument's records, the
// one gate every connection passes before anything is written into an instrument: the line opens on
// the bus's conversation with the instrument chosen, reads its serial number, and holds the records
// of that serial number against every other copy of the program; only a line so opened hands out
// the conversation that writes. A serial number that cannot be read is a lost line, and another copy
// holding the records ends the connection there, both before anything is written. Where the hold
// cannot be taken for any other reason, the line opens without it and fails closed: no record of the
// instrument is saved, so the work that needs one is refused, and the reason is told with the first
// save refused. A hold whose file was removed or replaced since is no hold any more.

#include <functional>
#include <optional>
#include <string>

#include "bus/messaging/i_conversation.h"
#include "config/owed/owed_fluidsets_file.h"

namespace KVNFluidConfigDLL {

class InstrumentLine {
 public:
  // What the caller of a write is told whose conversation did not pass the gate.
  static constexpr const char* kNotOnThisLine =
      "The program is not connected to the instrument on this line: nothing was written to it.";

  // Why an opening wrote nothing and went no further; both empty where the line opened.
  struct Refused {
    // The serial number's read failed: the line is lost.
    std::string sLost;
    // Another copy of the program holds the records of that serial number.
    std::string sHeldElsewhere;
  };

  // Closes the line opened before, reads the serial number through oBus and holds the records of
  // that serial number in the folder of the file that fileOf gives (it may raise where there is
  // none). Where refused tells nothing, the line stands open on oBus, held or failed closed.
  void Open(KVNBusComTalnetDLL::IConversation& oBus, const std::function<OwedFluidsetsFile()>& fileOf,
            Refused& refused);
  // The connection ended: the records are let go for the other copies of the program.
  void Close();
  // oCom where the line was opened on it, else nothing: what writes into an instrument is only what
  // passed the gate.
  KVNBusComTalnetDLL::IConversation* Writing(KVNBusComTalnetDLL::IConversation* oCom) const;
  // The serial number read as the line opened; empty where it is not open.
  const std::string& SerialNr() const { return sSerialNr_; }
  // Whether the records of that serial number are held by this line now.
  bool Holds(const std::string& sSerialNr) const;
  // Whether the line opened on an instrument whose records it cannot save: no hold could be taken.
  bool SavesNothing() const;
  // Why the records of that serial number may not be saved now, as a reason after a colon; nothing
  // where they may.
  std::optional<std::string> SaveRefusal(const std::string& sSerialNr) const;
  // Why the hold this line took is no hold any more; nothing while it is, or where it took none.
  std::optional<std::string> HoldLost() const;
  // What the user can do where the hold could not be taken because something else stands at the name
  // of its file; nothing otherwise.
  std::optional<std::string> ToFree() const;

 private:
  // Whether the line opened on that serial number, held or failed closed.
  bool IsOpenTo(const std::string& sSerialNr) const;

  const KVNBusComTalnetDLL::IConversation* oOpenedOn_ = nullptr;
  std::string sSerialNr_;
  std::optional<InstrumentHold> hold_;
  // Why the hold could not be taken; the file it is taken on, where something else stands at its name.
  std::string sNotHeld_;
  std::optional<std::string> sInTheWay_;
};

}  // namespace KVNFluidConfigDLL
