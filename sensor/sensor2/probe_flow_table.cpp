#include "sensor/sensor2/probe_flow_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "automation/text.h"
#include "sensor/sensor2/probe_codes.h"

namespace KVNSensor2 {

namespace {

// The fluid columns of both tables, by upper-case name.
constexpr std::size_t kFluidColumns = 7;

std::optional<std::size_t> FluidColumn(std::string_view sFluidName) {
  struct Column {
    std::string_view sName;
    std::size_t lColumn;
  };
  static constexpr std::array kColumns{
      Column{"AIR", 0}, Column{"N2", 0},   Column{"O2", 0},       Column{"AR", 1},
      Column{"CH4", 2}, Column{"C3H8", 3}, Column{"C4H10 #1", 3}, Column{"CO2", 4},
      Column{"N2O", 4}, Column{"H2", 5},   Column{"HE", 6},
  };
  const std::string sUpper = automation::ToUpper(sFluidName);
  const auto column =
      std::find_if(kColumns.begin(), kColumns.end(), [&](const Column& c) { return c.sName == sUpper; });
  if (column == kColumns.end()) return std::nullopt;
  return column->lColumn;
}

using FluidValues = std::array<double, kFluidColumns>;

struct ProbeRow {
  ProbeCodes codes;
  FluidValues values;
  // The Zelvo probes' conversion constant does not depend on the fluid: every name gets 1.
  bool bEveryFluid;
};

// Columns: AIR, N2, O2 | AR | CH4 | C3H8, C4H10 #1 | CO2, N2O | H2 | HE.
const std::vector<ProbeRow>& ConversionConstants() {
  static const std::vector<ProbeRow> rows{
      {{286, 0, std::nullopt}, {1, 1, 1, 1, 1, 1, 1}, true},
      {{286, 1, std::nullopt}, {1, 1, 1, 1, 1, 1, 1}, true},
      {{294, 1, std::nullopt}, {1, 1, 1, 1, 1, 1, 1}, true},
      {{451, 0, 174},
       {1, 0.957402868785063, 0.876662320690202, 0.776432259743052, 1.08509988618664, 0.551942196183191,
        0.58063866005846},
       false},
      {{451, 0, 175},
       {1, 1.06950449658567, 0.910571627024197, 0.759706214876663, 1.05868440643654, 1.14730280824381,
        1.16688941657587},
       false},
      {{451, 1, 180}, {1, 1.15, 0.91, 0.85, 1.07, -1, -1}, false},
      {{451, 1, 181}, {1, 1.07, 0.95, 0.82, 1, -1, -1}, false},
  };
  return rows;
}

// Same columns, ln/min; argon on the Zelvo 74E depends on the revision.
const std::vector<ProbeRow>& MaxFlows() {
  static const std::vector<ProbeRow> rows{
      {{286, 0, std::nullopt}, {2, 4, 1, 1, 2, 1, 1}, false},
      {{286, 1, std::nullopt}, {2, 2, 1, 1, 2, 1, 1}, false},
      {{294, 1, std::nullopt}, {5, 5, 5, 5, 5, 5, 5}, false},
      {{451, 0, 174}, {20, 40, 10, 10, 20, -1, -1}, false},
      {{451, 0, 175}, {200, 400, 100, 100, 200, -1, -1}, false},
      {{451, 1, 180}, {50, 50, 25, 25, 50, -1, -1}, false},
      {{451, 1, 181}, {200, 50, 50, 50, 50, -1, -1}, false},
  };
  return rows;
}

const ProbeRow* FindRow(const std::vector<ProbeRow>& rows, std::int32_t lSensorCode,
                        std::int32_t lSensorRevCode, std::int32_t lRestrictionCode) {
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const ProbeRow& r) {
    return r.codes.Matches(lSensorCode, lSensorRevCode, lRestrictionCode);
  });
  return row == rows.end() ? nullptr : &*row;
}

}  // namespace

std::optional<double> ProbeMediumConversionConstant(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                                    std::int32_t lRestrictionCode,
                                                    std::string_view sFluidName) {
  const ProbeRow* row = FindRow(ConversionConstants(), lSensorCode, lSensorRevCode, lRestrictionCode);
  if (row == nullptr) return std::nullopt;
  if (row->bEveryFluid) return 1.0;
  const auto column = FluidColumn(sFluidName);
  if (!column) return std::nullopt;
  return row->values[*column];
}

double ProbeMaxFlow(std::int32_t lSensorCode, std::int32_t lSensorRevCode, std::int32_t lRestrictionCode,
                    std::string_view sFluidName) {
  const ProbeRow* row = FindRow(MaxFlows(), lSensorCode, lSensorRevCode, lRestrictionCode);
  const auto column = FluidColumn(sFluidName);
  if (row == nullptr || !column) return -1.0;
  return row->values[*column];
}

}  // namespace KVNSensor2
