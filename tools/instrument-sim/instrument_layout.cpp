#include "tools/instrument-sim/instrument_layout.h"

#include <algorithm>

namespace instrument_sim {
namespace {

// Parameters that address the active fluidset, among them the sensor and valve limits (355 to 358)
// the instrument calculates for each fluidset. Aliases of the same process and parameter (such as
// "SensorName" of "FluidName") follow their partner.
constexpr std::array<std::int32_t, 62> kFluidsetParameters{
    13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  25,  129, 167, 168, 169, 170, 171, 172, 178, 179,
    181, 183, 226, 227, 228, 229, 230, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251,
    252, 253, 254, 272, 342, 343, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 355, 356, 357, 358};

constexpr std::array<IndexedTable, 6> kTables{{
    {226, 21, {227, 228, 0, 0}, false},      // "LookI": the calibration curve, "LookX" and "LookY"
    {229, 21, {230, 0, 0, 0}, false},        // "LookTempI": temperature table, "LookTemp"
    {243, 7, {244, 245, 246, 170}, true},    // "CapUnitType": name, temperature, pressure, density
    {264, 10, {265, 266, 267, 268}, false},  // "LookFreqI": frequency, temperature, density, span
    {344, 4, {345, 0, 0, 0}, false},         // fluid-property calculation index and word
    {349, 5, {350, 351, 0, 0}, false},       // mixture component: fraction and fluid name
}};

// The warning and error words ("AlarmReg1", "AlarmReg2") of an instrument with nothing to report:
// bytes, all zero. A string left unset would go out padded with blanks, which read as bits set.
constexpr std::string_view kNoAlarms{"\0\0\0\0\0\0\0\0", 8};

constexpr std::array<DefaultValue, 25> kDefaults{{
    {5, -1, -1, 125, ""},
    {6, -1, -1, 3, ""},
    {21, -1, -1, 100, ""},
    {22, -1, -1, 3, ""},  // sensor type 3 and unit index 0: "ln/min"
    {61, -1, -1, 0, kNoAlarms},
    {62, -1, -1, 0, kNoAlarms},
    {105, -1, -1, 0, "V1.00"},
    {129, -1, -1, 0, "ln/min"},
    {170, -1, 2, 1.293, ""},
    {242, -1, -1, 0, "ln/min"},
    {244, -1, 0, 0, "Volume Flow"},
    {244, -1, 1, 0, "Custom Volume Flow"},
    {244, -1, 2, 0, "Normal Volume Flow"},
    {244, -1, 3, 0, "Standard Volume Flow"},
    {244, -1, 4, 0, "Pressure A"},
    {244, -1, 5, 0, "Pressure G"},
    {244, -1, 6, 0, "Pressure D"},
    {245, -1, 3, 20, ""},
    {246, -1, 2, 1.01325, ""},
    {246, -1, 3, 1.01325, ""},
    {246, -1, 4, 1.01325, ""},  // the pressure types at normal pressure, as a gas instrument leaves them
    {246, -1, 5, 1.01325, ""},
    {246, -1, 6, 1.01325, ""},
    {248, -1, -1, 100, ""},
    {252, -1, -1, 1.8e-5, ""},
}};

constexpr std::array<std::int32_t, 1> kReadOnly{8};  // "Measure"

// "CalCertNr", "CalDate", "FluidSetProperties", "FormulaType".
constexpr std::array<std::int32_t, 4> kProtected{171, 172, 238, 249};

template <std::size_t N>
bool Holds(const std::array<std::int32_t, N>& numbers, std::int32_t lNr) {
  return std::find(numbers.begin(), numbers.end(), lNr) != numbers.end();
}

}  // namespace

bool InstrumentLayout::IsFluidsetParameter(std::int32_t lNr) { return Holds(kFluidsetParameters, lNr); }

std::span<const IndexedTable> InstrumentLayout::Tables() { return kTables; }

const IndexedTable* InstrumentLayout::TableOfIndex(std::int32_t lNr) {
  const auto* table = std::find_if(kTables.begin(), kTables.end(),
                                   [lNr](const IndexedTable& t) { return t.lIndexNr == lNr; });
  return table != kTables.end() ? table : nullptr;
}

const IndexedTable* InstrumentLayout::TableOfRow(std::int32_t lNr) {
  const auto* table = std::find_if(kTables.begin(), kTables.end(), [lNr](const IndexedTable& t) {
    return lNr != 0 && Holds(t.alRowNrs, lNr);
  });
  return table != kTables.end() ? table : nullptr;
}

const DefaultValue* InstrumentLayout::FindDefault(std::int32_t lNr, int iFluidset, int iRow) {
  const auto* found = std::find_if(kDefaults.begin(), kDefaults.end(), [&](const DefaultValue& d) {
    return d.lNr == lNr && (d.iFluidset == -1 || d.iFluidset == iFluidset) &&
           (d.iRow == -1 || d.iRow == iRow);
  });
  return found != kDefaults.end() ? found : nullptr;
}

bool InstrumentLayout::IsReadOnlyByDefault(std::int32_t lNr) { return Holds(kReadOnly, lNr); }

bool InstrumentLayout::IsProtectedParameter(std::int32_t lNr) { return Holds(kProtected, lNr); }

}  // namespace instrument_sim
