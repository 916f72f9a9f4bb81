// What the program owes each instrument, as the question at its close names it. Where two
// instruments were given one serial number, what is owed to the one not connected last waits in the
// file of that serial number, not in this run's memory: the file is read for it, so that the user
// hears of it before closing as well.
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
  std::set<std::string> asSerialNrs;
  for (const std::string& sSerialNr : OwedInstruments()) {
    std::optional<InstrumentIdentity> identity;
    // Records that name two instruments are named by the serial number alone.
    try {
      identity = OwedIdentity(sSerialNr);
    } catch (const KVNMultiFluidFile::Refusal&) {
    }
    owed.push_back({sSerialNr, identity, OwedWork(sSerialNr)});
    asSerialNrs.insert(sSerialNr);
  }
  for (const std::string& sSerialNr : owed_.SerialNrsSeenInFile()) asSerialNrs.insert(sSerialNr);
  for (const std::string& sSerialNr : asSerialNrs) {
    const OwedRecords held = OwedTo(sSerialNr);
    std::optional<InstrumentIdentity> heldFor;
    try {
      heldFor = OwedIdentity(sSerialNr);
    } catch (const KVNMultiFluidFile::Refusal&) {
      continue;
    }
    // The instrument held now keeps its own records in the file while it is held; closing the
    // connection gives it back what they hold.
    if (!heldFor && sSerialNr == ConnectedSerialNr()) heldFor = KnownConnectedIdentity();
    // What this run holds for an instrument it does not know cannot be told from the file's.
    if (!held.empty() && !heldFor) continue;
    try {
      for (const OwedRecords& entry : OwedFile().Entries(sSerialNr)) {
        if (!entry.identity || entry.empty() || (heldFor && entry.identity->IsOf(*heldFor))) continue;
        owed.push_back({sSerialNr, entry.identity, WorkIn(entry, true)});
      }
    } catch (const KVNMultiFluidFile::Refusal&) {
      // A file that cannot be used is told at the connection that finds it.
    } catch (const automation::RuntimeError&) {
    }
  }
  return owed;
}

}  // namespace KVNFluidConfigDLL
