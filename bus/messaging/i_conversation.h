#pragma once
// What a conversation with one instrument node answers, whichever bus driver component made it:
// its node address and the reads and writes of instrument parameters by name or by number.
// Every text returned is an error text, empty on success. Callers hold conversations through this
// interface, so a driver component of another kind, or a test's double, can stand in.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "bus/messaging/init_reset_left_open.h"
#include "bus/messaging/init_reset_watch.h"
#include "bus/messaging/instrument_wait.h"

namespace KVNBusComTalnetDLL {

class IConversation {
 public:
  virtual ~IConversation() = default;

  virtual std::int32_t lAddress() const = 0;
  virtual automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) = 0;
  virtual std::vector<automation::Variant> ReadDataDirectMultiple(
      const std::vector<std::string>& asParameters, std::string& sError) = 0;
  virtual std::string WriteDataDirect(const std::string& sParameter, const automation::Variant& vntValue) = 0;
  virtual automation::Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) = 0;
  virtual std::string WriteParameterDirect(std::int32_t lParameter, const automation::Variant& vntValue) = 0;
  virtual bool IsParameterAvailable(std::int32_t lParameter) = 0;

  // One action of the user, between Begin and the matching End (they nest): after its first
  // transfer that went unanswered (the bus's own time-outs and retries ran out), its later transfers
  // fail at once as unanswered instead of each waiting as long again, until ListenAgain() or the end
  // of the outermost action. A conversation that cannot tell does nothing.
  virtual void BeginAction() {}
  virtual void EndAction() {}
  // The next transfer goes to the instrument and waits for its answer again.
  virtual void ListenAgain() {}
  // The listener is told the stages of each wait of this conversation's transfers.
  virtual void OnWaitingForInstrument(const InstrumentWaitListener& /*listener*/) {}
  // Tells that listener of a wait of the caller's own on the instrument, between two transfers.
  virtual void TellWaitingForInstrument(InstrumentWait /*stage*/) {}
  // The values of "InitReset" that hold the instrument open (64, 73) which this program's own writes
  // through this conversation may have left there, not closed since; none where it left none or
  // cannot tell its own from another program's.
  virtual std::set<std::int32_t> alInitResetLeftOpen() const { return {}; }
  // The listener (none: no one) is told those values before each write of "InitReset" and after
  // each read or write of it; the one told before. A conversation that cannot tell tells nothing.
  virtual InitResetLeftOpenListener OnInitResetLeftOpen(const InitResetLeftOpenListener& /*listener*/) {
    return {};
  }
  // While the program's work is watched (the stretches nest), the instrument found other than the
  // program's own transfers left "InitReset" holds every later write back until InstrumentChecked();
  // see InitResetWatch. Every conversation answers these itself: one that wraps another passes them
  // on to where its transfers go, or a power dip inside a write goes unseen while every transfer
  // works.
  virtual void BeginInitResetWatch() = 0;
  virtual void EndInitResetWatch() = 0;
  virtual std::optional<InitResetFoundOtherwise> FoundOtherwise() const = 0;
  virtual void InstrumentChecked() = 0;
};

// Watches a conversation's "InitReset" (none: nothing) for its lifetime.
class InitResetWatchScope {
 public:
  explicit InitResetWatchScope(IConversation* oCom) : oCom_(oCom) {
    if (oCom_ != nullptr) oCom_->BeginInitResetWatch();
  }
  ~InitResetWatchScope() {
    if (oCom_ != nullptr) oCom_->EndInitResetWatch();
  }
  InitResetWatchScope(const InitResetWatchScope&) = delete;
  InitResetWatchScope& operator=(const InitResetWatchScope&) = delete;

 private:
  IConversation* oCom_;
};

// Tells a listener of a conversation's "InitReset" left open (none: nothing) for its lifetime; the
// one told before is told again afterwards.
class InitResetLeftOpenScope {
 public:
  InitResetLeftOpenScope(IConversation* oCom, const InitResetLeftOpenListener& listener) : oCom_(oCom) {
    if (oCom_ != nullptr) before_ = oCom_->OnInitResetLeftOpen(listener);
  }
  ~InitResetLeftOpenScope() {
    if (oCom_ != nullptr) oCom_->OnInitResetLeftOpen(before_);
  }
  InitResetLeftOpenScope(const InitResetLeftOpenScope&) = delete;
  InitResetLeftOpenScope& operator=(const InitResetLeftOpenScope&) = delete;

 private:
  IConversation* oCom_;
  InitResetLeftOpenListener before_;
};

// Holds an action of the user open on a conversation (none: nothing) for its lifetime.
class ActionScope {
 public:
  explicit ActionScope(IConversation* oCom) : oCom_(oCom) {
    if (oCom_ != nullptr) oCom_->BeginAction();
  }
  ~ActionScope() {
    if (oCom_ != nullptr) oCom_->EndAction();
  }
  ActionScope(const ActionScope&) = delete;
  ActionScope& operator=(const ActionScope&) = delete;

 private:
  IConversation* oCom_;
};

}  // namespace KVNBusComTalnetDLL
