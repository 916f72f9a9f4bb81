/*
 * Opening a line reads the instrument's serial number and tries to hold its records; the other
 * methods answer from the state this leaves. The conversation pointer tells whether the line is
 * open, and the hold, or the reason there is none, tells whether records may be saved. A hold can
 * be lost after it was taken, so it is asked again at each question instead of being remembered as
 * good.
 */
#include "config/instrument_line.h"

#include <sys/stat.h>

#include <string>
#include <utility>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "config/multifluidfile/refusal.h"

namespace KVNFluidConfigDLL {

using KVNBusComTalnetDLL::IConversation;

void InstrumentLine::Open(IConversation& oBus, const std::function<OwedFluidsetsFile()>& fileOf,
                          Refused& refused) {
  // The early returns below rely on this: they leave the line closed, with no hold or reason kept
  // from the instrument before.
  Close();
  refused = {};
  std::string sError;
  const std::string sSerialNr(automation::TrimEnd(automation::CStr(oBus.ReadDataDirect("SerialNr", sError))));
  if (!sError.empty()) {
    refused.sLost = sError;
    return;
  }
  // An instrument without a serial number has no records: nothing could tell it from another.
  if (!sSerialNr.empty()) {
    try {
      const OwedFluidsetsFile file = fileOf();
      try {
        std::optional<InstrumentHold> held = file.HoldInstrument(sSerialNr);
        if (!held) {
          refused.sHeldElsewhere = HeldByAnotherCopyText(sSerialNr);
          return;
        }
        hold_.emplace(std::move(*held));
      } catch (const KVNMultiFluidFile::Refusal& notHeld) {
        sNotHeld_ = notHeld.what();
        struct stat status {};
        const std::string sHeldPath = file.HeldPath(sSerialNr);
        // lstat does not follow symbolic links, so even a link that leads nowhere counts as
        // standing in the way.
        if (::lstat(sHeldPath.c_str(), &status) == 0) sInTheWay_ = sHeldPath;
      }
    } catch (const automation::RuntimeError& noFolder) {
      sNotHeld_ = noFolder.Description();
    }
  }
  // Set last, and also where no hold was taken: the line is then open, and SaveRefusal gives
  // sNotHeld_ as the reason.
  sSerialNr_ = sSerialNr;
  oOpenedOn_ = &oBus;
}

void InstrumentLine::Close() {
  oOpenedOn_ = nullptr;
  sSerialNr_.clear();
  hold_.reset();
  sNotHeld_.clear();
  sInTheWay_.reset();
}

IConversation* InstrumentLine::Writing(IConversation* oCom) const {
  return oCom != nullptr && oCom == oOpenedOn_ ? oCom : nullptr;
}

bool InstrumentLine::Holds(const std::string& sSerialNr) const {
  return hold_ && hold_->SerialNr() == sSerialNr && !hold_->Lost();
}

// False for an instrument without a serial number, though its line is open without a hold too: no
// hold was tried for it.
bool InstrumentLine::SavesNothing() const { return oOpenedOn_ != nullptr && !sSerialNr_.empty() && !hold_; }

bool InstrumentLine::IsOpenTo(const std::string& sSerialNr) const {
  return oOpenedOn_ != nullptr && sSerialNr == sSerialNr_;
}

std::optional<std::string> InstrumentLine::SaveRefusal(const std::string& sSerialNr) const {
  // Checked first, since sNotHeld_ and hold_ speak only of the serial number the line opened on.
  if (!IsOpenTo(sSerialNr)) return "this copy of the program is not connected to that instrument";
  if (!hold_) {
    return "it cannot be held against other copies of the program: " + sNotHeld_ +
           ". Until it can, the program saves nothing of it, and another copy of the program may be "
           "connected to this instrument unseen";
  }
  if (const std::optional<std::string> sLost = hold_->Lost()) {
    return "this copy of the program no longer holds it against the other copies: " + *sLost +
           ", and another copy may hold it now";
  }
  return std::nullopt;
}

std::optional<std::string> InstrumentLine::HoldLost() const {
  if (!hold_) return std::nullopt;
  return hold_->Lost();
}

std::optional<std::string> InstrumentLine::ToFree() const {
  if (oOpenedOn_ == nullptr || hold_ || sSerialNr_.empty()) return std::nullopt;
  if (sInTheWay_) return "move away what stands at " + *sInTheWay_ + " in place of the program's own file";
  return std::nullopt;
}

}  // namespace KVNFluidConfigDLL
