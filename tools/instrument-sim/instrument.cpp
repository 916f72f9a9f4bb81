#include "tools/instrument-sim/instrument.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "tools/instrument-sim/gas_controller.h"
#include "tools/instrument-sim/instrument_layout.h"
#include "tools/instrument-sim/node_status.h"
#include "tools/instrument-sim/parameter_numbers.h"

namespace instrument_sim {
namespace {

using KVNBusComTalnetDLL::ParameterTable;
using KVNBusComTalnetDLL::ParameterType;

constexpr std::int32_t kPrimaryNodeAddressNr = 2;
constexpr std::int32_t kInitResetNr = 7;
constexpr std::int32_t kControlModeNr = 12;
constexpr std::int32_t kValveOutNr = 55;
constexpr std::int32_t kNextNodeAddressNr = 4;
constexpr std::int32_t kFluidNrNr = 24;
constexpr std::int32_t kCapUnitTypeNr = 243;
// The capacities of a fluidset, which it holds in its capacity unit: the full scale and its range,
// and the sensor's and the valve's range it calculated (355 to 358). A unit written alone leaves
// each standing for the same flow; a range left in the old unit would be read as one sixty times
// off after ln/min became ln/h.
constexpr std::int32_t kCapacityNrs[] = {21, 247, 248, 355, 356, 357, 358};

Bytes ZeroValue(std::uint8_t bytParmType) {
  switch (bytParmType) {
    case ParameterType::kChar:
      return Bytes(1, 0);
    case ParameterType::kInt:
      return Bytes(2, 0);
    case ParameterType::kString:
      return {};
    default:
      return Bytes(4, 0);
  }
}

Bytes TrimTrailingBlanks(Bytes text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string TextOf(const Bytes& raw) {
  std::string sText(raw.begin(), raw.end());
  sText.erase(std::find(sText.begin(), sText.end(), '\0'), sText.end());
  while (!sText.empty() && sText.back() == ' ') sText.pop_back();
  return sText;
}

template <class Key>
void Mark(std::set<Key>& marked, const Key& key, bool bMarked) {
  if (bMarked) {
    marked.insert(key);
  } else {
    marked.erase(key);
  }
}

}  // namespace

Instrument::Instrument(std::uint8_t bytAddress, bool bConverter)
    : bytAddress_(bytAddress), bConverter_(bConverter) {
  SetValue(kNextNodeAddressNr, std::int64_t{bytAddress < kHighestNodeAddress ? bytAddress + 1 : 0});
  for (const Row& row : ParameterTable::Rows()) {
    if (InstrumentLayout::IsReadOnlyByDefault(row.lNr)) readOnly_.insert(KeyOf(row));
  }
  GasController::Equip(*this);
}

const Instrument::Row* Instrument::FindRow(const WireKey& key) {
  for (const Row& row : ParameterTable::Rows()) {
    if (KeyOf(row) == key) return &row;
  }
  return nullptr;
}

const Instrument::Row& Instrument::RowOf(std::int32_t lNr) {
  const Row* row = ParameterTable::FindRowByNumber(lNr);
  if (row == nullptr)
    throw std::invalid_argument("parameter " + std::to_string(lNr) + " is not in the table");
  // Two names for one process and parameter reach one value: the lower number holds it.
  return *FindRow(KeyOf(*row));
}

Instrument::WireKey Instrument::KeyOf(const Row& row) {
  return {row.bytProc, row.bytParm, WireClassOfType(row.bytParmType)};
}

int Instrument::SelectedRow(std::int32_t lIndexNr, int iFluidset) const {
  const Row& index = RowOf(lIndexNr);
  return Load(index, {InstrumentLayout::IsFluidsetParameter(lIndexNr) ? iFluidset : -1, -1}).at(0);
}

Instrument::CellKey Instrument::CellOf(const Row& row, CellSelector selector) const {
  int iFluidset = -1;
  if (InstrumentLayout::IsFluidsetParameter(row.lNr)) {
    if (selector.iFluidset >= kFluidsetCount) throw std::invalid_argument("fluidset out of range");
    iFluidset = selector.iFluidset >= 0 ? selector.iFluidset : iActiveFluidset_;
  }
  int iRow = -1;
  if (const IndexedTable* table = InstrumentLayout::TableOfRow(row.lNr)) {
    if (selector.iRow >= table->iRows) throw std::invalid_argument("row out of range");
    iRow = selector.iRow >= 0 ? selector.iRow : SelectedRow(table->lIndexNr, iFluidset);
  }
  return {KeyOf(row), iFluidset, iRow};
}

Bytes Instrument::DefaultOf(const Row& row, const CellKey& cell) const {
  const DefaultValue* found = InstrumentLayout::FindDefault(row.lNr, std::get<1>(cell), std::get<2>(cell));
  if (found == nullptr) return ZeroValue(row.bytParmType);
  if (row.bytParmType == ParameterType::kString) return Bytes(found->sText.begin(), found->sText.end());
  return EncodeParameterValue(row.bytParmType, found->dNumber);
}

std::optional<Bytes> Instrument::VirtualValue(const Row& row) const {
  if (row.lNr == kPrimaryNodeAddressNr) return Bytes{bytAddress_};
  if (row.lNr == kFluidNrNr) return Bytes{static_cast<std::uint8_t>(iActiveFluidset_)};
  return std::nullopt;
}

Bytes Instrument::Load(const Row& row, CellSelector selector) const {
  if (auto value = VirtualValue(row)) return *value;
  const CellKey cell = CellOf(row, selector);
  auto found = cells_.find(cell);
  return found != cells_.end() ? found->second : DefaultOf(row, cell);
}

bool Instrument::IsReadOnly(const Row& row) const { return readOnly_.contains(KeyOf(row)); }

std::uint8_t Instrument::SelectRowByName(const Row& row, const Bytes& name) {
  const IndexedTable& table = *InstrumentLayout::TableOfRow(row.lNr);
  const Bytes wanted = TrimTrailingBlanks(name);
  for (int iRow = 0; iRow < RowCount(table); ++iRow) {
    if (TrimTrailingBlanks(Load(row, {-1, iRow})) == wanted) {
      cells_[CellOf(RowOf(table.lIndexNr), {})] = Bytes{static_cast<std::uint8_t>(iRow)};
      break;
    }
  }
  // A name the node does not hold leaves the selection as it was; the host sees it on reading back.
  return kStatusOk;
}

void Instrument::PowerUpAgain(Duration bootTime, ControllerStart start) {
  SetValue(kInitResetNr, std::int64_t{kProtectedGroupOpen});
  bControllerStartsOnceBooted_ = start == ControllerStart::kOnceBooted;
  if (!bControllerStartsOnceBooted_) StartController();
  bootLeft_ = bootTime;
  LetTimePass(Duration::zero());
}

void Instrument::StartController() {
  cells_[CellOf(RowOf(kControlModeNr), {})] = powerUpControlMode_;
  SetValue(kValveOutNr, kValveOutReleased);
}

void Instrument::LetTimePass(Duration elapsed) {
  if (!bBooting()) return;
  bootLeft_ -= elapsed;
  if (bBooting()) return;
  SetValue(kInitResetNr, std::int64_t{kNormalOperation});
  if (std::exchange(bControllerStartsOnceBooted_, false)) StartController();
}

// Another active fluidset needs the safe state (or the open group), the certificate group the
// open group; the node takes everything else whatever the word holds.
bool Instrument::IsLocked(const Row& row) const {
  const bool bProtected = InstrumentLayout::IsProtectedParameter(row.lNr);
  if (row.lNr != kFluidNrNr && !bProtected) return false;
  const std::uint8_t bytWord = Load(RowOf(kInitResetNr), {}).at(0);
  if (bProtected) return bytWord != kProtectedGroupOpen;
  return bytWord != kSafeState && bytWord != kProtectedGroupOpen;
}

std::uint8_t Instrument::WriteChecked(const Row& row, const Bytes& value) {
  if (IsReadOnly(row)) return kStatusReadOnly;
  if (IsLocked(row)) return kStatusLocked;
  if (row.lNr == kPrimaryNodeAddressNr) {
    // The host's configuration writes back the address a node already has (0 for a converter
    // that has none yet); that moves nothing and is no error.
    if (value.at(0) == bytAddress_) return kStatusOk;
    if (value.at(0) == 0 || value.at(0) > kHighestNodeAddress) return kStatusInvalidValue;
    pendingAddress_ = value.at(0);
    return kStatusOk;
  }
  if (row.lNr == kFluidNrNr) {
    if (value.at(0) >= kFluidsetCount) return kStatusInvalidValue;
    iActiveFluidset_ = value.at(0);
    CheckActiveFluidset();
    return kStatusOk;
  }
  if (const IndexedTable* table = InstrumentLayout::TableOfIndex(row.lNr);
      table && value.at(0) >= RowCount(*table)) {
    return kStatusInvalidValue;
  }
  if (const IndexedTable* table = InstrumentLayout::TableOfRow(row.lNr);
      table && table->bSelectByName && table->alRowNrs[0] == row.lNr) {
    return SelectRowByName(row, value);
  }
  const bool bConverts = SwitchesOwnConversionOn(row, value);
  if (row.lNr == kCapUnitNameNr) ExpressCapacitiesIn(TextOf(value));
  cells_[CellOf(row, {})] = value;
  if (bConverts) PlayOwnConversion();
  return kStatusOk;
}

bool Instrument::SwitchesOwnConversionOn(const Row& row, const Bytes& value) const {
  if (row.lNr != kFormulaTypeNr) return false;
  const auto bit = [&](const Bytes& raw) {
    return (std::get<std::int64_t>(DecodeParameterValue(row.bytParmType, raw)) & kOwnConversionBit) != 0;
  };
  return bit(value) && !bit(Load(row, {}));
}

std::optional<double> Instrument::KgsPerUnit(const FlowUnit& unit) const {
  if (unit.sUnitType.empty()) return unit.dBasePerUnit;
  const IndexedTable& types = *InstrumentLayout::TableOfIndex(kCapUnitTypeNr);
  for (int iRow = 0; iRow < RowCount(types); ++iRow) {
    if (TextOf(Load(RowOf(kCapUnitTypeNameNr), {-1, iRow})) != unit.sUnitType) continue;
    const Row& density = RowOf(kCapUnitTypeDensityNr);
    const double dDensity =
        std::get<double>(DecodeParameterValue(density.bytParmType, Load(density, {-1, iRow})));
    if (!(dDensity > 0)) return std::nullopt;
    return unit.dBasePerUnit * dDensity;
  }
  return std::nullopt;
}

// The capacities stand for the same flows in the new unit, converted through the densities the
// node holds for the active fluidset's capacity unit types. Where the node cannot convert (a unit
// it does not know, a unit type without a density) they stay as they are.
void Instrument::ExpressCapacitiesIn(const std::string& sNewUnit) {
  const auto from = FindFlowUnit(TextOf(Load(RowOf(kCapUnitNameNr), {})));
  const auto to = FindFlowUnit(sNewUnit);
  if (!from || !to) return;
  const auto fromKgs = KgsPerUnit(*from);
  const auto toKgs = KgsPerUnit(*to);
  if (!fromKgs || !toKgs) return;
  for (const std::int32_t lNr : kCapacityNrs) {
    const Row& row = RowOf(lNr);
    const double dValue = std::get<double>(DecodeParameterValue(row.bytParmType, Load(row, {})));
    cells_[CellOf(row, {})] = EncodeParameterValue(row.bytParmType, dValue * *fromKgs / *toKgs);
  }
}

void Instrument::PlayOwnConversion() {
  convertedFluidsets_.push_back(iActiveFluidset_);
  if (!ownConversion_) return;
  for (const auto& [lNr, value] : ownConversion_->values) SetValue(lNr, value, {iActiveFluidset_, -1});
  if (!ownConversion_->calculate) return;
  for (const auto& [lNr, iRow, value] : ownConversion_->calculate(*this, iActiveFluidset_))
    SetValue(lNr, value, {iActiveFluidset_, iRow});
}

void Instrument::CheckActiveFluidset() {
  if (!ownConversion_ || !ownConversion_->check) return;
  for (const auto& [lNr, iRow, value] : ownConversion_->check(*this, iActiveFluidset_))
    SetValue(lNr, value, {iActiveFluidset_, iRow});
}

std::optional<ReadResult> Instrument::ReadOutsideTable(const TelegramItem& item) const {
  if (item.bytProc != 0 || item.wireClass != WireClass::kChar) return std::nullopt;
  const auto answer = [&item](std::uint8_t bytValue) {
    return ReadResult{kStatusOk, {0, item.bytParm, WireClass::kChar, {bytValue}}};
  };
  if (item.bytParm == kChannelsParm) return answer(1);
  if (!bConverter_) return std::nullopt;
  if (item.bytParm == kHostBuffersParm) return answer(bytHostBuffers_);
  if (item.bytParm == kCloseParm) return ReadResult{kStatusUnknownParameter, {}};
  return std::nullopt;
}

std::optional<std::uint8_t> Instrument::WriteOutsideTable(const TelegramItem& item) {
  if (item.bytProc != 0 || item.wireClass != WireClass::kChar) return std::nullopt;
  if (item.bytParm == kChannelsParm) return kStatusReadOnly;
  if (!bConverter_) return std::nullopt;
  if (item.bytParm == kHostBuffersParm) return kStatusReadOnly;
  if (item.bytParm == kCloseParm) {
    ++iCloseCount_;
    return kStatusOk;
  }
  return std::nullopt;
}

ReadResult Instrument::Read(const TelegramItem& item) {
  if (auto outside = ReadOutsideTable(item)) return *outside;
  const WireKey key{item.bytProc, item.bytParm, item.wireClass};
  const Row* row = FindRow(key);
  if (row == nullptr || absent_.contains(key)) return {kStatusUnknownParameter, {}};
  if (auto queued = readQueues_.find(key); queued != readQueues_.end() && !queued->second.empty()) {
    cells_[CellOf(*row, {})] = std::move(queued->second.front());
    queued->second.pop_front();
  }
  Bytes value = Load(*row, {});
  if (item.wireClass == WireClass::kString) value = EncodeStringValue(value, item.bytExpectedLength);
  return {kStatusOk, {item.bytProc, item.bytParm, item.wireClass, std::move(value)}};
}

std::uint8_t Instrument::Write(const TelegramItem& item) {
  if (auto outside = WriteOutsideTable(item)) return *outside;
  const WireKey key{item.bytProc, item.bytParm, item.wireClass};
  const Row* row = FindRow(key);
  if (row == nullptr || absent_.contains(key)) return kStatusUnknownParameter;
  return WriteChecked(*row, item.abyValue);
}

std::optional<std::uint8_t> Instrument::TakeAddressChange() {
  return std::exchange(pendingAddress_, std::nullopt);
}

void Instrument::SetValue(std::string_view sName, const ParameterValue& value, CellSelector selector) {
  const Row* row = ParameterTable::FindRowByName(sName);
  if (row == nullptr)
    throw std::invalid_argument("parameter \"" + std::string(sName) + "\" is not in the table");
  SetValue(row->lNr, value, selector);
}

void Instrument::SetValue(std::int32_t lNr, const ParameterValue& value, CellSelector selector) {
  const Row& row = RowOf(lNr);
  Bytes raw = EncodeParameterValue(row.bytParmType, value);
  if (row.lNr == kPrimaryNodeAddressNr) throw std::invalid_argument("a node moves through the simulator");
  if (row.lNr == kFluidNrNr) {
    if (raw.at(0) >= kFluidsetCount) throw std::invalid_argument("fluidset out of range");
    iActiveFluidset_ = raw.at(0);
    return;
  }
  if (row.lNr == kControlModeNr) powerUpControlMode_ = raw;
  cells_[CellOf(row, selector)] = std::move(raw);
}

ParameterValue Instrument::GetValue(std::string_view sName, CellSelector selector) const {
  const Row* row = ParameterTable::FindRowByName(sName);
  if (row == nullptr)
    throw std::invalid_argument("parameter \"" + std::string(sName) + "\" is not in the table");
  return GetValue(row->lNr, selector);
}

ParameterValue Instrument::GetValue(std::int32_t lNr, CellSelector selector) const {
  // Names sharing one process, parameter and type bits share the value; it is shown in the type of the number
  // asked for.
  const Row* asked = ParameterTable::FindRowByNumber(lNr);
  const Row& row = RowOf(lNr);
  return DecodeParameterValue(asked->bytParmType, Load(row, selector));
}

void Instrument::QueueReadValues(std::int32_t lNr, const std::vector<ParameterValue>& values) {
  const Row& row = RowOf(lNr);
  std::deque<Bytes> queue;
  for (const ParameterValue& value : values) queue.push_back(EncodeParameterValue(row.bytParmType, value));
  readQueues_[KeyOf(row)] = std::move(queue);
}

void Instrument::SetReadOnly(std::int32_t lNr, bool bReadOnly) {
  Mark(readOnly_, KeyOf(RowOf(lNr)), bReadOnly);
}

void Instrument::SetRowCount(std::int32_t lIndexNr, int iRows) {
  const IndexedTable* table = InstrumentLayout::TableOfIndex(lIndexNr);
  if (table == nullptr || iRows < 1 || iRows > table->iRows)
    throw std::invalid_argument("parameter " + std::to_string(lIndexNr) +
                                " selects no table of that many rows");
  rowCounts_[lIndexNr] = iRows;
}

int Instrument::RowCount(const IndexedTable& table) const {
  auto found = rowCounts_.find(table.lIndexNr);
  return found != rowCounts_.end() ? found->second : table.iRows;
}

std::map<std::pair<std::int32_t, int>, Bytes> Instrument::FluidsetStore(int iFluidset) const {
  std::map<std::pair<std::int32_t, int>, Bytes> store;
  for (const Row& row : ParameterTable::Rows()) {
    // An alias reaches the value of the lower number, which is taken once.
    const bool bHolder = &RowOf(row.lNr) == &row;
    if (!bHolder || !InstrumentLayout::IsFluidsetParameter(row.lNr) ||
        InstrumentLayout::TableOfIndex(row.lNr))
      continue;
    const IndexedTable* table = InstrumentLayout::TableOfRow(row.lNr);
    if (table == nullptr) {
      store[{row.lNr, -1}] = Load(row, {iFluidset, -1});
      continue;
    }
    for (int iRow = 0; iRow < table->iRows; ++iRow) store[{row.lNr, iRow}] = Load(row, {iFluidset, iRow});
  }
  return store;
}

void Instrument::SetPresent(std::int32_t lNr, bool bPresent) { Mark(absent_, KeyOf(RowOf(lNr)), !bPresent); }

}  // namespace instrument_sim
