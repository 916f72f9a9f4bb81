#pragma once
// One simulated instrument node: a value for every parameter of the table, nine fluidsets
// of which one is active, indexed tables selected by their index parameter, the safe-state
// word "Initreset" that guards the choice of the active fluidset and the certificate group, and the
// converter's own host parameters when the node carries the RS232 converter. Like an instrument it
// keeps the capacities of a fluidset in the fluidset's capacity unit, converting them when the
// unit changes.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bus/messaging/parameter_table.h"
#include "tools/instrument-sim/flow_units.h"
#include "tools/instrument-sim/instrument_layout.h"
#include "tools/instrument-sim/parameter_value.h"
#include "tools/instrument-sim/telegram.h"

namespace instrument_sim {

// Which copy of a value a test means: -1 picks what the bus would see now
// (the active fluidset, the row the index parameter selects).
struct CellSelector {
  int iFluidset = -1;
  int iRow = -1;
};

// What a node does when the host switches a fluidset's own conversion on again (a formula-type
// write over the bus that sets bit 15 where it was clear): the values it leaves, by parameter
// number, in that fluidset (its capacities, valve and sensor limits, properties) and, for the
// node's own parameters, in the node (the alarm words it then reports).
struct OwnConversion {
  // A value the node calculates for a cell of the converted fluidset: parameter number, row (-1 for
  // a parameter without rows) and value.
  struct Calculated {
    std::int32_t lNr;
    int iRow;
    ParameterValue value;
  };

  std::vector<std::pair<std::int32_t, ParameterValue>> values;
  // Calculates, after those values are set, from what the node holds for the converted fluidset.
  std::function<std::vector<Calculated>(const class Instrument& node, int iFluidset)> calculate = {};
  // What the node sets each time the host activates a fluidset ("FluidNr" written over the bus), from
  // what it holds for that fluidset: the alarm words of its check of the fluidset it now measures
  // with. Without it, an activation leaves them as they were.
  std::function<std::vector<Calculated>(const class Instrument& node, int iFluidset)> check = {};
};

struct ReadResult {
  std::uint8_t bytStatus = 0;
  AnswerValue value;
};

class Instrument {
 public:
  using Duration = std::chrono::steady_clock::duration;

  // Process-0 char parameters outside the parameter table. Only the converter has 26 (host
  // buffers, read) and 17 (the host's closing telegram, write); every node has 18 (its channel
  // count, read by a bus scan).
  static constexpr std::uint8_t kHostBuffersParm = 26;
  static constexpr std::uint8_t kCloseParm = 17;
  static constexpr std::uint8_t kChannelsParm = 18;

  Instrument(std::uint8_t bytAddress, bool bConverter);

  std::uint8_t Address() const { return bytAddress_; }
  void MoveTo(std::uint8_t bytAddress) { bytAddress_ = bytAddress; }
  bool IsConverter() const { return bConverter_; }
  int ActiveFluidset() const { return iActiveFluidset_; }
  void SetHostBuffers(std::uint8_t bytCount) { bytHostBuffers_ = bytCount; }
  // Times the host sent its closing telegram to this converter.
  int CloseCount() const { return iCloseCount_; }

  // The bus side: one item of a host telegram; the status says whether it was taken. Writes
  // follow the safe-state word (SafeStateWord in instrument_layout.h); the test side does not.
  // A read of a parameter with queued values takes the next of them (see QueueReadValues).
  ReadResult Read(const TelegramItem& item);
  std::uint8_t Write(const TelegramItem& item);
  // A write of the primary node address asks the node to move once it has answered.
  std::optional<std::uint8_t> TakeAddressChange();

  // The test side, by parameter name (any letter case) or number. Throws
  // std::invalid_argument for a parameter the table lacks or a value its type cannot hold.
  void SetValue(std::string_view sName, const ParameterValue& value, CellSelector selector = {});
  void SetValue(std::int32_t lNr, const ParameterValue& value, CellSelector selector = {});
  ParameterValue GetValue(std::string_view sName, CellSelector selector = {}) const;
  ParameterValue GetValue(std::int32_t lNr, CellSelector selector = {}) const;
  // Each of the next reads of the parameter from the bus takes the next of the values as the
  // parameter's value (a status that changes between reads, such as busy and then done); once
  // they are used up, the last one stays. Throws as SetValue does.
  void QueueReadValues(std::int32_t lNr, const std::vector<ParameterValue>& values);
  // A read-only parameter refuses writes with status 13.
  void SetReadOnly(std::int32_t lNr, bool bReadOnly);
  // An absent parameter is refused as unknown, as on an instrument that lacks it.
  void SetPresent(std::int32_t lNr, bool bPresent);
  // A node with a smaller table: the index parameter lIndexNr refuses rows from iRows on (a curve
  // table of 15 rows, fewer capacity unit types). Throws std::invalid_argument beyond the layout.
  void SetRowCount(std::int32_t lIndexNr, int iRows);
  // Plays the conversion each time a fluidset's own conversion is switched on again; without
  // one, the switch changes only the formula type.
  void SetOwnConversion(OwnConversion conversion) { ownConversion_ = std::move(conversion); }
  // Its power cut for a moment, or plugged in again: the node answers "Initreset" 73 while it
  // boots, until bootTime of the time let pass on it has passed, and then holds its normal
  // operating state (0). A value set or written meanwhile is overwritten when it has booted. Its
  // controller runs again at once, as an instrument powers it up: in the control mode the test
  // side set last (a mode the host wrote lasts only until the power goes), its valve output
  // released (kValveOutReleased); or, kOnceBooted, an instrument that keeps its controller as it was
  // until it has booted and only then starts it so.
  enum class ControllerStart { kAtPowerUp, kOnceBooted };
  void PowerUpAgain(Duration bootTime, ControllerStart start = ControllerStart::kAtPowerUp);
  // The node's time moves on by `elapsed`: a node that boots finishes booting once its boot time
  // has passed.
  void LetTimePass(Duration elapsed);
  bool bBooting() const { return bootLeft_ > Duration::zero(); }
  // The fluidsets the node converted itself, in order.
  const std::vector<int>& ConvertedFluidsets() const { return convertedFluidsets_; }
  // Every value the node keeps for fluidset iFluidset, raw as the wire carries it: each fluidset
  // parameter, and each row of a table the fluidset keeps, by parameter number and row (-1 for a
  // parameter without rows). The index parameters are left out: they only select a row.
  std::map<std::pair<std::int32_t, int>, Bytes> FluidsetStore(int iFluidset) const;

 private:
  using Row = KVNBusComTalnetDLL::ParameterTableRow;
  // Process, parameter and type bits: what the wire addresses.
  using WireKey = std::tuple<std::uint8_t, std::uint8_t, WireClass>;
  // Wire key, fluidset, row; -1 where the parameter has neither.
  using CellKey = std::tuple<WireKey, int, int>;

  static const Row* FindRow(const WireKey& key);
  static const Row& RowOf(std::int32_t lNr);
  static WireKey KeyOf(const Row& row);

  CellKey CellOf(const Row& row, CellSelector selector) const;
  Bytes Load(const Row& row, CellSelector selector) const;
  Bytes DefaultOf(const Row& row, const CellKey& cell) const;
  int SelectedRow(std::int32_t lIndexNr, int iFluidset) const;
  int RowCount(const IndexedTable& table) const;
  bool IsReadOnly(const Row& row) const;
  bool IsLocked(const Row& row) const;
  std::optional<Bytes> VirtualValue(const Row& row) const;
  std::uint8_t WriteChecked(const Row& row, const Bytes& value);
  std::uint8_t SelectRowByName(const Row& row, const Bytes& name);
  bool SwitchesOwnConversionOn(const Row& row, const Bytes& value) const;
  void PlayOwnConversion();
  // Its controller as the instrument powers it up.
  void StartController();
  void CheckActiveFluidset();
  std::optional<double> KgsPerUnit(const FlowUnit& unit) const;
  void ExpressCapacitiesIn(const std::string& sNewUnit);
  std::optional<ReadResult> ReadOutsideTable(const TelegramItem& item) const;
  std::optional<std::uint8_t> WriteOutsideTable(const TelegramItem& item);

  std::uint8_t bytAddress_;
  bool bConverter_;
  std::uint8_t bytHostBuffers_ = 5;
  int iCloseCount_ = 0;
  int iActiveFluidset_ = 0;
  std::optional<std::uint8_t> pendingAddress_;
  std::map<CellKey, Bytes> cells_;
  std::set<WireKey> readOnly_;
  std::set<WireKey> absent_;
  std::map<std::int32_t, int> rowCounts_;  // by index parameter, where smaller than the layout
  std::map<WireKey, std::deque<Bytes>> readQueues_;
  std::optional<OwnConversion> ownConversion_;
  std::vector<int> convertedFluidsets_;
  Duration bootLeft_{0};
  // The controller starts in its powered-up mode when the node has booted.
  bool bControllerStartsOnceBooted_ = false;
  // The control mode the node powers up in: the one the test side set last.
  Bytes powerUpControlMode_{0};
};

}  // namespace instrument_sim
