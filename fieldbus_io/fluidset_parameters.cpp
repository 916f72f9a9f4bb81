#include "fieldbus_io/fluidset_parameters.h"

#include <array>
#include <variant>
#include <vector>

#include "bus/messaging/parameter_table.h"
#include "fieldbus_io/mix_transfer.h"

namespace KVNMultiFluidWriteFB {

namespace {

using Key = std::variant<const char*, std::int32_t>;

// The parameters held by value: the array behind an initializer list in a member lives only as long
// as the temporary that initialised it.
struct ValueSource {
  std::string_view sValue;
  std::vector<Key> parameters;
};

// What the reader takes each value from; the sensor and valve limits, the range method, the primary
// fluid and the property calculation word are reached by number only.
const std::array kSources{
    ValueSource{"sCalCertNr", {"CalCertNr"}},
    ValueSource{"sCalDate", {"CalDate"}},
    ValueSource{"sCapUnit", {"CapUnitName"}},
    ValueSource{"sLUTUnit", {"LUTUnitName"}},
    ValueSource{"sFluid", {"FluidName"}},
    ValueSource{"dPup", {"Pupstream"}},
    ValueSource{"dPdown", {"Pdownstream"}},
    ValueSource{"dKp", {"PIDKp"}},
    ValueSource{"dTi", {"PIDTi"}},
    ValueSource{"dKspeed", {"Kspeed"}},
    ValueSource{"dNormMassFlow", {"NormalizedMassFlow"}},
    ValueSource{"dCapacity", {"Capacity"}},
    ValueSource{"dCapacity0", {"Capacity0"}},
    ValueSource{"dCapMin", {"CapacityMinimum"}},
    ValueSource{"dCapMax", {"CapacityMaximum"}},
    ValueSource{"dCapMinSensRestr", {355}},
    ValueSource{"dCapMaxSensRestr", {356}},
    ValueSource{"dCapMinValve", {357}},
    ValueSource{"dCapMaxValve", {358}},
    ValueSource{"dFluidTemp", {"FluidTemperature"}},
    ValueSource{"dThermCond", {"ThermCond"}},
    ValueSource{"dVisco", {"Viscosity"}},
    ValueSource{"dHeatCap", {"HeatCap"}},
    ValueSource{"lFluidSetProp", {"FluidSetProperties"}},
    ValueSource{"lFormulaType", {"FormulaType"}},
    ValueSource{"lRangeMethod", {343}},
    ValueSource{"lFluidNrPrimary", {342}},
    ValueSource{"dTempPotM", {"TemperaturePotmeter"}},
    // Which properties the instrument calculates: its word for each property.
    ValueSource{"sInfo", {345}},
    ValueSource{"look-up table", {"LookX", "LookY"}},
    ValueSource{"polynomial", {"Polycnst A", "Polycnst B", "Polycnst C", "Polycnst D"}},
    ValueSource{"capacity unit types",
                {"CapUnitTypeName", "CapUnitTypeDensity", "CapUnitTypeTemperature", "CapUnitTypePressure"}},
    ValueSource{"mixture",
                {MixTransfer::kFractionType, MixTransfer::kVolumeTemperature, MixTransfer::kVolumePressure,
                 MixTransfer::kComponentFraction, MixTransfer::kComponentFluidName}},
};

const ValueSource* SourceOf(std::string_view sValue) {
  for (const ValueSource& source : kSources) {
    if (source.sValue == sValue) return &source;
  }
  return nullptr;
}

const KVNBusComTalnetDLL::ParameterTableRow* RowOf(const Key& key) {
  if (const auto* lNr = std::get_if<std::int32_t>(&key))
    return KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(*lNr);
  return KVNBusComTalnetDLL::ParameterTable::FindRowByName(std::get<const char*>(key));
}

std::string NameOf(const Key& key) {
  if (const auto* lNr = std::get_if<std::int32_t>(&key)) return ParameterName(*lNr);
  const char* sName = std::get<const char*>(key);
  const auto lNr = KVNBusComTalnetDLL::ParameterTable::FindNumberByName(sName);
  return lNr ? ParameterName(*lNr) : std::string(sName);
}

// The fluidset's words that the parameter table reaches by number only, by what each holds, so that a
// user shown one of them knows it as he knows the others. The table keeps them nameless: no name
// reaches them on the bus.
struct NumberedWordName {
  std::int32_t lNr;
  std::string_view sName;
};
constexpr std::array<NumberedWordName, 14> kNumberedWordNames{{
    {342, "FluidNrPrimary"},
    {343, "RangeMethod"},
    {344, "FluidPropertyCalcIndex"},
    {345, "FluidPropertyCalcWord"},
    {346, "MixFractionType"},
    {347, "MixVolumeTemperature"},
    {348, "MixVolumePressure"},
    {349, "MixComponentIndex"},
    {350, "MixComponentFraction"},
    {351, "MixComponentFluidName"},
    {355, "CapacityMinimumSensor"},
    {356, "CapacityMaximumSensor"},
    {357, "CapacityMinimumValve"},
    {358, "CapacityMaximumValve"},
}};

std::string_view NameOfNumber(std::int32_t lNr) {
  const auto* row = KVNBusComTalnetDLL::ParameterTable::FindRowByNumber(lNr);
  if (row != nullptr && !row->sName.empty()) return row->sName;
  for (const NumberedWordName& word : kNumberedWordNames)
    if (word.lNr == lNr) return word.sName;
  return {};
}

}  // namespace

std::string ParameterName(std::int32_t lNr) {
  std::string sText = "parameter " + std::to_string(lNr);
  const std::string_view sName = NameOfNumber(lNr);
  if (!sName.empty()) sText += " (" + std::string(sName) + ")";
  return sText;
}

std::string ParametersOfValue(std::string_view sValue) {
  const ValueSource* source = SourceOf(sValue);
  if (source == nullptr) return std::string(sValue);
  std::string sText;
  for (const Key& key : source->parameters) sText += (sText.empty() ? "" : ", ") + NameOf(key);
  return sText;
}

bool IsHeldByTheInstrument(std::string_view sValue) { return SourceOf(sValue) != nullptr; }

std::size_t KeptTextLength(std::string_view sValue) {
  const ValueSource* source = SourceOf(sValue);
  if (source == nullptr || source->parameters.size() != 1) return 0;
  const auto* row = RowOf(*source->parameters.begin());
  return row != nullptr ? row->bytStrLen : 0;
}

}  // namespace KVNMultiFluidWriteFB
