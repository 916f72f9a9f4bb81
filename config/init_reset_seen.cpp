#include "config/init_reset_seen.h"

#include "config/booting_wait.h"
#include "config/engine_numbers.h"
#include "config/init_reset_check_texts.h"
#include "fieldbus_io/text_values.h"

namespace KVNFluidConfigDLL {

void InitResetSeen::BeginConnection() {
  lAtConnect_.reset();
  bSeenClosed_ = false;
  openAtPoll_.reset();
}

bool InitResetSeen::bBootingAtConnect() const { return lAtConnect_ == kInitResetBooting; }

bool InitResetSeen::bInstrumentMayBeTouched() const {
  return lAtConnect_.has_value() && !bBootingAtConnect();
}

bool InitResetSeen::bSeenClosedAtThisConnection() const {
  return bSeenClosed_ || (lAtConnect_ && !bInitResetHoldsOpen(*lAtConnect_));
}

void InitResetSeen::NoteClosed(const std::string& sSerialNr) {
  lToldAtPoll_.reset();
  openAtPoll_.reset();
  leftAtGiveUp_.erase(KVNMultiFluidWriteFB::TrimEnd(sSerialNr));
  bSeenClosed_ = true;
}

void InitResetSeen::NoteLeftAtGiveUp(const std::string& sSerialNr, const std::set<std::int32_t>& alLeftOpen) {
  if (!alLeftOpen.empty())
    leftAtGiveUp_[KVNMultiFluidWriteFB::TrimEnd(sSerialNr)].insert(alLeftOpen.begin(), alLeftOpen.end());
}

bool InitResetSeen::bLeftAtGiveUp(const std::string& sSerialNr, std::int32_t lOpen) const {
  const auto left = leftAtGiveUp_.find(KVNMultiFluidWriteFB::TrimEnd(sSerialNr));
  return left != leftAtGiveUp_.end() && left->second.contains(lOpen);
}

void InitResetSeen::TellAtPoll(std::int32_t lOpen, bool bCameBack, automation::Clock::TimePoint now,
                               std::string& sWarning) {
  if (!openAtPoll_) openAtPoll_ = OpenAtPoll{now, bCameBack};
  if (now - openAtPoll_->since < kBootingWait || lToldAtPoll_ == lOpen) return;
  sWarning = InitResetNotOwnAtPollText(lOpen, openAtPoll_->bCameBack);
  lToldAtPoll_ = lOpen;
}

}  // namespace KVNFluidConfigDLL
