#pragma once
// Whether what the instrument holds can have been left there by the program's own work on it: its
// "InitReset" held open, and what a fluidset holds. For a fluidset, every value of the fluidset, and every
// raw word the program kept of it, is compared on its own, for a write cut short may leave any word old and
// any word new. A value that neither the fluidset held before that work nor any fluidset that work wrote
// holds was changed by other means.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/flow_unit_densities.h"
#include "config/owed/kept_fluidset_words.h"
#include "config/owed/owed_records.h"
#include "datamodel/fluid_set.h"

namespace KVNFluidConfigDLL {

// The fluidsets the program's own work may have left in one fluidset of the instrument.
struct OwnWork {
  // What the fluidset held before, as a read of it gives it (what a lending kept, what a write found).
  std::vector<std::shared_ptr<const KVNDataClassic::FluidSet>> before;
  // What each lending and each write of the user's wrote into it, as the program held it before the
  // write: the instrument keeps its numbers as singles, and in a fluidset it converts itself it works
  // out the sensor's and the valve's ranges on its own, and the capacity limits, the heat capacity
  // and the capacity unit types' densities where what was written leaves them to it.
  std::vector<std::shared_ptr<const KVNDataClassic::FluidSet>> written;
  // The unit of that name, to work out how the instrument re-expresses a capacity in another unit;
  // nothing for a unit the program cannot convert, and no function where it has no unit catalogue.
  std::function<std::optional<FlowUnit>(const std::string& sUnit)> flowUnit;
  // The work switched the instrument's own conversion of the fluidset on, and the program has not
  // read back what that conversion worked out: a fluidset the instrument converted before holds the
  // switch and the fluid before the work writes anything, so without this nothing in it counts as
  // that conversion's work. With it, what the conversion works out stays its work until written
  // over, whatever else the fluidset holds.
  bool bConversionSwitchedOn = false;
};

// What the program knows of its own work where the instrument answers "InitReset" holding something
// open (64 or 73).
struct InitResetOwnWork {
  // The value held open.
  std::int32_t lOpen = 0;
  // The conversation of this connection, or of one in this run whose instrument the user gave up,
  // saw the program write that value and not close it since.
  bool bWrittenAndNotClosed = false;
  // Every record of the program's lendings and writes at the instrument, this run's and those an
  // earlier run left, with what the program noted of "InitReset" for each. Only those whose work was
  // cut short before this connection count: what the work of this one leaves, its conversation sees.
  OwedRecords cutShort;
  // A read of "InitReset" in this connection showed it closed, or the program closed it.
  bool bSeenClosedSince = false;
};

// Whether the program's own work can have left "InitReset" at work.lOpen. A record of work cut short
// explains only a value that cut may have left (either, in a record that does not know), and only as
// the state that cut left, which a connection meets before anything closed it: once "InitReset" was
// seen closed after that cut, in this connection or an earlier one, a value held open again is
// another program's, however long the record stays.
bool InitResetLeftByOwnWork(const InitResetOwnWork& work);

// The instrument the lendings and writes of `owed` are owed to; it holds one at least.
const std::string& SerialNrOfWork(const OwedRecords& owed);

// The values of `held` (a read of the fluidset into a copy of one of work.before, so that what the
// read does not bring is that fluidset's) that the work cannot have left, each by its name in the
// record ("dCapacity"), or by its table's ("look-up table", "polynomial", "capacity unit types",
// "mixture"). The fluid, formula type and calibration date are the marks' to judge.
std::vector<std::string> ValuesNotLeftByOwnWork(const KVNDataClassic::FluidSet& held, const OwnWork& work);

// One value of a capacity unit type: the type's name and the value's place among the three a type
// holds (0 its density, 1 its temperature, 2 its pressure).
struct CapUnitTypePlace {
  std::string sType;
  std::size_t uPlace;
};

// The values of held's capacity unit types, each on its own, that the work cannot have left.
std::vector<CapUnitTypePlace> CapUnitTypeValuesNotLeft(const KVNDataClassic::FluidSet& held,
                                                       const OwnWork& work);

// Whether a value the instrument's own conversion works out (see OwnWork::written) holds what no
// fluidset of the work holds: that conversion ran, so the switch that starts it went in.
bool ConversionShowsItsWork(const KVNDataClassic::FluidSet& held, const OwnWork& work);

// The raw words of `kept` whose value `held` (the same words read again, nothing where a row was
// not taken) neither kept nor any fluidset of work.written can have left there, nor, in a word of the
// mixture, a give-back of a fluidset of work.before, each by its place in kept.Words().
std::vector<std::size_t> WordsNotLeftByOwnWork(const KeptFluidsetWords& kept,
                                               const std::vector<std::optional<RawWord>>& held,
                                               const OwnWork& work);

}  // namespace KVNFluidConfigDLL
