#pragma once
// What the engine has seen of the instrument's "InitReset", the word that holds protected writes
// open: the value the connect read, what the window's poll waited for and told of a value held open
// by another than the program, whether this connection saw it holding nothing open, and what the
// program's own writes may have left open on an instrument the user gave up in this run. What the
// records of work owed note of the word lives with those records.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "automation/clock.h"

namespace KVNFluidConfigDLL {

class InitResetSeen {
 public:
  // A connection begins: nothing read at its connect yet, nothing seen closed, nothing waited for at
  // the poll. What the poll told and what a give-up left outlive the connection.
  void BeginConnection();
  // The value the connect read, or the one the program closed it to then.
  void TakeAtConnect(std::int32_t lValue) { lAtConnect_ = lValue; }
  // The value of the last connect; empty before the first connect and after a failed read, so that a
  // value of 0 read from the instrument stays apart from no value at all.
  std::optional<std::int32_t> AtConnect() const { return lAtConnect_; }
  // Whether the connect read the value of an instrument that is booting.
  bool bBootingAtConnect() const;
  // Neither the connection check nor the safe state touches an instrument that was booting at
  // connect or whose "InitReset" could not be read then.
  bool bInstrumentMayBeTouched() const;
  // A read of "InitReset" in this connection, at connect or since, found it holding nothing open, or
  // the program closed it.
  bool bSeenClosedAtThisConnection() const;
  // Nothing is held open now on the instrument of that serial number: what the poll told or waited
  // for is over, and what a give-up left is closed.
  void NoteClosed(const std::string& sSerialNr);
  // The user gave up the instrument of that serial number while the program's own writes may have left
  // alLeftOpen open on it: added to what an earlier give-up left, since a close that met silence again
  // may not have arrived.
  void NoteLeftAtGiveUp(const std::string& sSerialNr, const std::set<std::int32_t>& alLeftOpen);
  // Whether the program's own writes may have left lOpen open on the instrument of that serial number
  // when the user gave it up in this run, and it was not seen closed since.
  bool bLeftAtGiveUp(const std::string& sSerialNr, std::int32_t lOpen) const;
  // The poll found lOpen held open by another than the program at `now`; bCameBack: the instrument
  // answered again only after the user's Retry. The poll does not hold the window for the wait: it
  // tells only once the value has been held open for as long, at a later poll, and once for each
  // value; sWarning then says it, and is left as it is otherwise.
  void TellAtPoll(std::int32_t lOpen, bool bCameBack, automation::Clock::TimePoint now,
                  std::string& sWarning);

 private:
  std::optional<std::int32_t> lAtConnect_;
  // The value held open by another program that the poll told the user of, until the instrument
  // answers otherwise.
  std::optional<std::int32_t> lToldAtPoll_;
  // Since when the poll has found "InitReset" held open by another than the program, and whether the
  // instrument answered again only after a Retry then; none while it holds nothing open.
  struct OpenAtPoll {
    automation::Clock::TimePoint since;
    bool bCameBack = false;
  };
  std::optional<OpenAtPoll> openAtPoll_;
  // A read in this connection showed it holding nothing open, or the program closed it: the records an
  // earlier run left explain no value held open from then on.
  bool bSeenClosed_ = false;
  // By serial number, trailing blanks aside: the values the program's own writes may have left open on
  // an instrument the user gave up in this run, until the instrument answers a closed value or the
  // program's close is confirmed.
  std::map<std::string, std::set<std::int32_t>> leftAtGiveUp_;
};

}  // namespace KVNFluidConfigDLL
