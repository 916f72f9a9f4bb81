// The line lost inside the lending's write of the calculation's mixture, nobody else at the
// instrument: the mixture holds some of its words as the calculation wrote them and the rest as
// before, a component's row perhaps with its fraction new and its fluid old. The program started
// again connects without the question "Fluidset changed", gives back what it owes and leaves every
// word of every fluidset as before the calculation. A mixture and a pure gas as the calculation's
// fluid (a pure gas writes no conditions and clears every row), and a mixture over a fluidset whose
// rows an earlier mixture left with its fluid, which only the words kept raw know.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fieldbus_io/mix_transfer.h"
#include "tests/config/owed/calculation_cut_test.h"

namespace KVNFluidConfigDLL {
namespace {

using KVNMultiFluidWriteFB::MixTransfer;

constexpr int kRows = MixTransfer::kMaxComponents;
// The lending's read of the words it keeps selects each row of the mixture's components once
// before the write selects them again.
constexpr int kRowsSelectedByTheKeptRead = kRows;

// A write of the mixture the line is lost after: the n-th write of its parameter in the calculation.
struct MixtureWrite {
  std::string sName;
  std::int32_t lParameter;
  int iWritesBefore;
};
void PrintTo(const MixtureWrite& write, std::ostream* os) { *os << write.sName; }

// Every write of the mixture in the order the writer makes them: the fraction type and the two
// conditions, then each row selected and given its fraction and its fluid.
std::vector<MixtureWrite> EveryMixtureWrite() {
  std::vector<MixtureWrite> writes{{"FractionType", MixTransfer::kFractionType, 0},
                                   {"Temperature", MixTransfer::kVolumeTemperature, 0},
                                   {"Pressure", MixTransfer::kVolumePressure, 0}};
  for (int iRow = 0; iRow < kRows; ++iRow) {
    const std::string sRow = "Row" + std::to_string(iRow);
    writes.push_back({sRow + "Selected", MixTransfer::kComponentIndex, kRowsSelectedByTheKeptRead + iRow});
    writes.push_back({sRow + "Fraction", MixTransfer::kComponentFraction, iRow});
    writes.push_back({sRow + "Fluid", MixTransfer::kComponentFluidName, iRow});
  }
  return writes;
}

// What the lending writes, the source fluidset's mixture (which the calculation keeps) or a pure gas,
// and over what: the fluid an earlier mixture left in row 0 of the lent fluidset, whose fraction 0
// ends its list; none where empty.
struct MixtureLending {
  const char* sName;
  bool bMixtureCalculated;
  const char* sFluidLeftInRowZero;
};
void PrintTo(const MixtureLending& lending, std::ostream* os) { *os << lending.sName; }

using Cut = std::tuple<MixtureLending, MixtureWrite>;

class MixtureWriteCutTest : public testing::CalculationCutTest<Cut> {
 public:
  static std::string Name(const ::testing::TestParamInfo<Cut>& info) {
    return std::string(std::get<0>(info.param).sName) + "_After" + std::get<1>(info.param).sName;
  }
};

TEST_P(MixtureWriteCutTest, NothingIsAskedAndEveryWordComesBack) {
  const auto& [lending, write] = GetParam();
  if (!lending.bMixtureCalculated) SetMixture({0, 0.0, 0.0, {}}, testing::kSource);
  SetCell(kMixFluidNr, 0, std::string(lending.sFluidLeftInRowZero), testing::kEdited);
  ExpectTheNextConnectionToGiveEverythingBack(
      {.iAfter = write.iWritesBefore, .lParameter = write.lParameter});
}

INSTANTIATE_TEST_SUITE_P(
    EveryWrite, MixtureWriteCutTest,
    ::testing::Combine(::testing::Values(MixtureLending{"Mixture", true, ""},
                                         MixtureLending{"PureGas", false, ""},
                                         MixtureLending{"MixtureOverAnEarlierMixturesFluid", true, "N2"}),
                       ::testing::ValuesIn(EveryMixtureWrite())),
    MixtureWriteCutTest::Name);

}  // namespace
}  // namespace KVNFluidConfigDLL
