// What the program owes each instrument, as the question at its close names it: what is owed to an
// instrument this run is no longer connected to is what its file keeps. Where two instruments were
// given one serial number, what is owed to the one not connected last waits in the file of that
// serial number, not in this run's memory: the file is read for it, so that the user hears of it
// before closing as well.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/multifluidfile/refusal.h"

namespace KVNFluidConfigDLL {

std::vector<WorkOwed> Application::WorkOwedToEachInstrument() const {
  std::vector<WorkOwed> owed;
  const std::vector<std::string> asHeld = OwedInstruments();
  std::set<std::string> asSerialNrs = owed_.FilesKnown();
  asSerialNrs.insert(asHeld.begin(), asHeld.end());
  for (const std::string& sSerialNr : asSerialNrs) {
    // Another copy of the program may have worked on an instrument since this run left it: its file
    // tells what is owed to it, unless it cannot be read. What this run could not save it holds alone.
    if (!owed_.HeldHere(sSerialNr, line_)) {
      std::vector<WorkOwed> inFile;
      try {
        for (const OwedRecords& entry : owed_.InFile(sSerialNr))
          if (!entry.empty()) inFile.push_back(WorkOwedIn(sSerialNr, entry.identity, entry, true));
        owed.insert(owed.end(), inFile.begin(), inFile.end());
        continue;
      } catch (const KVNMultiFluidFile::Refusal&) {
        // A file that cannot be used is told at the connection that finds it; this run tells what it
        // holds.
      } catch (const automation::RuntimeError&) {
      }
    }
    const OwedRecords held = OwedTo(sSerialNr);
    const bool bOwedHere = std::find(asHeld.begin(), asHeld.end(), sSerialNr) != asHeld.end();
    std::optional<InstrumentIdentity> heldFor;
    try {
      heldFor = owed_.Identity(sSerialNr);
    } catch (const KVNMultiFluidFile::Refusal&) {
      // Records that name two instruments are named by the serial number alone.
      if (bOwedHere) owed.push_back(WorkOwedIn(sSerialNr, std::nullopt, held, !IsHeldNow(sSerialNr)));
      continue;
    }
    if (bOwedHere) owed.push_back(WorkOwedIn(sSerialNr, heldFor, held, !IsHeldNow(sSerialNr)));
    // The instrument held now keeps its own records in the file while it is held; closing the
    // connection gives it back what they hold.
    if (!heldFor && sSerialNr == ConnectedSerialNr()) heldFor = KnownConnectedIdentity();
    // What this run holds for an instrument it does not know cannot be told from the file's.
    if (!held.empty() && !heldFor) continue;
    try {
      for (const OwedRecords& entry : owed_.InFile(sSerialNr)) {
        if (!entry.identity || entry.empty() || (heldFor && entry.identity->IsOf(*heldFor))) continue;
        owed.push_back(WorkOwedIn(sSerialNr, entry.identity, entry, true));
      }
    } catch (const KVNMultiFluidFile::Refusal&) {
      // A file that cannot be used is told at the connection that finds it.
    } catch (const automation::RuntimeError&) {
    }
  }
  return owed;
}

WorkOwed Application::WorkOwedIn(const std::string& sSerialNr,
                                 const std::optional<InstrumentIdentity>& identity,
                                 const OwedRecords& records, bool bControlModeOwed) const {
  return {sSerialNr, identity, WorkIn(records, bControlModeOwed),
          bControlModeOwed ? records.lControlMode : std::nullopt};
}

}  // namespace KVNFluidConfigDLL
