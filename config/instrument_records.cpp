#include "config/instrument_records.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/runtime_error.h"
#include "config/multifluidfile/refusal.h"
#include "framework/mod_main.h"

namespace KVNFluidConfigDLL {

namespace {

std::string RecordName(const std::string& sSerialNr, const std::string& sPath) {
  return "The record of what the program owes the instrument with serial number " + sSerialNr + ", " + sPath +
         ",";
}

}  // namespace

InstrumentRecords::InstrumentRecords(std::function<OwedFluidsetsFile()> fileOf,
                                     std::function<void(const std::string&)> logError)
    : fileOf_(std::move(fileOf)), logError_(std::move(logError)) {}

// What the line refuses to save this run does not hold alone: the file, as it is, is the record.
std::string InstrumentRecords::Save(const std::string& sSerialNr, const InstrumentLine& line,
                                    const std::function<void(OwedRecords&)>& addOfTheConnected) {
  if (sSerialNr.empty()) return {};
  std::string sPath;
  try {
    const OwedFluidsetsFile file = fileOf_();
    sPath = file.Path(sSerialNr);
    // No copy saving the records of another instrument given the serial number writes between this
    // run's read of the file and its replace. A folder that cannot be held is told before the hold
    // on the instrument it took with it.
    const FolderHold held = file.Hold();
    if (const std::optional<std::string> sRefused = line.SaveRefusal(sSerialNr))
      return RecordName(sSerialNr, sPath) + " cannot be written: " + *sRefused + ".";
    const std::optional<InstrumentIdentity> identity = Identity(sSerialNr);
    RefuseOverALeftFile(sSerialNr);
    OwedRecords records = To(sSerialNr);
    records.identity = identity;
    addOfTheConnected(records);
    // The records of other instruments of the serial number that the file keeps are read to keep
    // them: a file that cannot be used is moved aside and told, as at the connection.
    try {
      file.Save(sSerialNr, records);
    } catch (const RefusedRecord& refusal) {
      TellNotUsed(SetAside(file, sSerialNr, refusal), refusal.Detail());
      RefuseOverALeftFile(sSerialNr);
      file.Save(sSerialNr, records);
    }
    asUnsaved_.erase(sSerialNr);
    asFilesKnown_.insert(sSerialNr);
  } catch (const KVNMultiFluidFile::Refusal& refusal) {
    asUnsaved_.insert(sSerialNr);
    return RecordName(sSerialNr, sPath) + " cannot be written: " + refusal.what() + ".";
  } catch (const automation::RuntimeError& failure) {
    asUnsaved_.insert(sSerialNr);
    return RecordName(sSerialNr, sPath) + " cannot be written: " + failure.Description();
  }
  return {};
}

void InstrumentRecords::Load(const std::string& sSerialNr, const InstrumentIdentity& instrument,
                             const InstrumentLine& line) {
  if (sSerialNr.empty() || asLeftInPlace_.contains(sSerialNr) || sTakenAtConnect_ == sSerialNr) return;
  // Where the line does not hold the records, the file is no record of this run's: another copy may
  // hold it, unseen.
  if (!line.Holds(sSerialNr)) return;
  try {
    const OwedFluidsetsFile file = fileOf_();
    sTakenAtConnect_ = sSerialNr;
    identityTakenAtConnect_ = instrument;
    asFilesKnown_.insert(sSerialNr);
    try {
      const OwedRecords inFile = file.Load(sSerialNr, instrument).value_or(OwedRecords());
      Replace(sSerialNr, inFile, instrument, asUnsaved_.contains(sSerialNr));
      for (const InstrumentIdentity& other : inFile.othersWaiting) {
        TellWithTheNotUsed(RecordName(sSerialNr, file.Path(sSerialNr)) +
                           " also keeps what the program owes another instrument with serial number " +
                           sSerialNr + " (" + other.Named() +
                           "): it waits there for that instrument's next connection, and nothing of "
                           "it was applied to this one.");
      }
    } catch (const RefusedRecord& refusal) {
      // Nothing in the folder tells what is owed: what this run holds is, and is written anew.
      TellNotUsed(SetAside(file, sSerialNr, refusal), refusal.Detail());
    }
  } catch (const automation::RuntimeError& failure) {
    TellNotUsed(RecordName(sSerialNr, "") + " cannot be read: " + failure.Description(), "");
  }
}

std::optional<InstrumentIdentity> InstrumentRecords::IdentityTakenAtConnect(
    const std::string& sSerialNr) const {
  if (sTakenAtConnect_ != sSerialNr) return std::nullopt;
  return identityTakenAtConnect_;
}

bool InstrumentRecords::HeldHere(const std::string& sSerialNr, const InstrumentLine& line) const {
  return line.Holds(sSerialNr) || asUnsaved_.contains(sSerialNr);
}

std::optional<InstrumentIdentity> InstrumentRecords::Identity(const std::string& sSerialNr) const {
  const OwedRecords records = To(sSerialNr);
  std::optional<InstrumentIdentity> identity;
  const auto take = [&](const std::optional<InstrumentIdentity>& noted) {
    if (!noted) return;
    if (identity && !identity->IsOf(*noted) && !noted->IsOf(*identity)) {
      throw KVNMultiFluidFile::Refusal(
          "the program holds work owed to two instruments with serial number " + sSerialNr + " (" +
          identity->Named() + "; " + noted->Named() +
          "), which one record cannot keep apart: connect the instrument again, so that the program leaves "
          "the other's record in the file for that instrument");
    }
    if (!identity) identity = noted;
  };
  for (const LentFluidset& lending : records.lent) take(lending.identity);
  for (const InterruptedWrite& write : records.writes) take(write.identity);
  return identity;
}

std::vector<OwedRecords> InstrumentRecords::InFile(const std::string& sSerialNr) const {
  return fileOf_().Entries(sSerialNr);
}

bool InstrumentRecords::AnyRecord() const {
  bool bAnyRecord = HoldsAny();
  if (!bAnyRecord) automation::Attempt([&] { bAnyRecord = fileOf_().HoldsAny(); });
  return bAnyRecord;
}

bool InstrumentRecords::AnyRefused() const {
  const OwedFluidsetsFile file = fileOf_();
  return !asLeftInPlace_.empty() || !file.SetAsideFiles(std::nullopt).empty();
}

std::vector<std::string> InstrumentRecords::RefusedFiles(const std::string& sSerialNr) const {
  const OwedFluidsetsFile file = fileOf_();
  std::vector<std::string> asFiles = file.SetAsideFiles(sSerialNr);
  if (asLeftInPlace_.contains(sSerialNr)) asFiles.insert(asFiles.begin(), file.Path(sSerialNr));
  return asFiles;
}

std::string InstrumentRecords::FolderToFree(const std::string& sSerialNr, const InstrumentLine& line) const {
  if (const std::optional<std::string> sToFree = line.ToFree()) return *sToFree;
  std::string sFolder;
  automation::Attempt(
      [&] { sFolder = std::filesystem::path(fileOf_().Path(sSerialNr)).parent_path().string(); });
  return sFolder.empty() ? "give the program a local application data folder of yours to write in"
                         : "make " + sFolder +
                               " a folder of your own that you may write in, with room on its disk (move "
                               "away a file that stands in its place, or a record in it the program could "
                               "not move aside)";
}

void InstrumentRecords::TellWithTheNotUsed(const std::string& sText) {
  sNotUsed_ = framework::JoinWithNewLine(sNotUsed_, sText);
}

std::string InstrumentRecords::TakeNotUsed() { return std::exchange(sNotUsed_, {}); }

void InstrumentRecords::NewConnection() {
  sUnsavedGoneOnWithout_.clear();
  sNotUsed_.clear();
}

void InstrumentRecords::TellNotUsed(const std::string& sNotUsed, const std::string& sDetail) {
  logError_(sDetail.empty() ? sNotUsed : sNotUsed + " What failed in it: " + sDetail + ".");
  TellWithTheNotUsed(sNotUsed);
}

// A record the program does not use may still hold the only copy of a lent fluidset's words (one of
// a later version, say): it is kept where the user finds it, and what this run owes gets a file of
// its own. One that cannot be moved is left where it is, and nothing is written over it.
std::string InstrumentRecords::SetAside(const OwedFluidsetsFile& file, const std::string& sSerialNr,
                                        const RefusedRecord& refusal) {
  const std::string sNotUsed =
      RecordName(sSerialNr, file.Path(sSerialNr)) + " cannot be used: " + refusal.what() + ".";
  try {
    const std::string sAside = file.SetAside(sSerialNr, refusal.Why());
    return sNotUsed + " It was moved aside to " + sAside +
           ", and nothing of it was applied to the instrument.";
  } catch (const KVNMultiFluidFile::Refusal& notMoved) {
    asLeftInPlace_.insert(sSerialNr);
    return sNotUsed + " It cannot be moved aside (" + notMoved.what() +
           "): it was left as it is, nothing of it was applied to the instrument, and the program writes "
           "nothing over it.";
  }
}

void InstrumentRecords::RefuseOverALeftFile(const std::string& sSerialNr) const {
  if (asLeftInPlace_.contains(sSerialNr))
    throw KVNMultiFluidFile::Refusal("a record the program could not use, nor move aside, stands there");
}

}  // namespace KVNFluidConfigDLL
