// The records' layout is the callers' contract: sizes and the offsets they read and write.
#include "platform/pelorix/records.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "platform/pelorix/pelorix.h"

namespace {

TEST(PelorixRecords, SizesAndOffsetsAreThoseOfTheInterface) {
  EXPECT_EQ(sizeof(PelorixFluidName), 80u);
  EXPECT_EQ(offsetof(PelorixFluidName, longName), 15u);
  EXPECT_EQ(offsetof(PelorixFluidName, extra), 65u);

  EXPECT_EQ(sizeof(PelorixMixture), 408u);
  EXPECT_EQ(offsetof(PelorixMixture, temperatureK), 4u);
  EXPECT_EQ(offsetof(PelorixMixture, pressureBar), 12u);
  EXPECT_EQ(offsetof(PelorixMixture, mode), 20u);
  EXPECT_EQ(offsetof(PelorixMixture, items), 24u);
  // The fractions of the first two components sit at 40 and 64.
  EXPECT_EQ(offsetof(PelorixMixture, items) + offsetof(PelorixMixtureItem, fraction), 40u);
  EXPECT_EQ(
      offsetof(PelorixMixture, items) + sizeof(PelorixMixtureItem) + offsetof(PelorixMixtureItem, fraction),
      64u);

  EXPECT_EQ(sizeof(PelorixMix), 344u);
  EXPECT_EQ(offsetof(PelorixMix, items) + offsetof(PelorixMixItem, fraction), 36u);
  EXPECT_EQ(offsetof(PelorixMix, items) + sizeof(PelorixMixItem) + offsetof(PelorixMixItem, fraction), 56u);

  EXPECT_EQ(sizeof(PelorixIntrinsic), 452u);
  const struct {
    std::size_t offset;
    std::size_t expected;
  } intrinsic[] = {
      {offsetof(PelorixIntrinsic, boilingPointK), 0},
      {offsetof(PelorixIntrinsic, criticalTemperatureK), 8},
      {offsetof(PelorixIntrinsic, criticalPressureBar), 16},
      {offsetof(PelorixIntrinsic, acentricFactor), 24},
      {offsetof(PelorixIntrinsic, molarMassKgMol), 32},
      {offsetof(PelorixIntrinsic, cpA), 40},
      {offsetof(PelorixIntrinsic, cpD), 64},
      {offsetof(PelorixIntrinsic, criticalVolumeM3Mol), 72},
      {offsetof(PelorixIntrinsic, criticalCompressibility), 80},
      {offsetof(PelorixIntrinsic, dipoleMomentDebye), 88},
      {offsetof(PelorixIntrinsic, epsilonOverKK), 96},
      {offsetof(PelorixIntrinsic, sigmaAngstrom), 104},
      {offsetof(PelorixIntrinsic, associationFactor), 128},
      {offsetof(PelorixIntrinsic, vpA), 136},
      {offsetof(PelorixIntrinsic, vpD), 160},
      {offsetof(PelorixIntrinsic, lowestTemperatureK), 168},
      {offsetof(PelorixIntrinsic, highestTemperatureK), 176},
      {offsetof(PelorixIntrinsic, cplA), 184},
      {offsetof(PelorixIntrinsic, cplTx), 216},
      {offsetof(PelorixIntrinsic, enthalpyOfFormation), 224},
      {offsetof(PelorixIntrinsic, gibbsEnergyOfFormation), 232},
      {offsetof(PelorixIntrinsic, radiusOfGyration), 256},
      {offsetof(PelorixIntrinsic, kappaRadius), 264},
      {offsetof(PelorixIntrinsic, casNumber), 272},
      {offsetof(PelorixIntrinsic, longName), 283},
      {offsetof(PelorixIntrinsic, flags), 334},
      {offsetof(PelorixIntrinsic, lambdaA), 348},
      {offsetof(PelorixIntrinsic, lambdaT2), 380},
      {offsetof(PelorixIntrinsic, muA), 388},
      {offsetof(PelorixIntrinsic, muD), 412},
      {offsetof(PelorixIntrinsic, muT1), 420},
      {offsetof(PelorixIntrinsic, muT2), 428},
      {offsetof(PelorixIntrinsic, name), 436},
  };
  for (const auto& field : intrinsic) EXPECT_EQ(field.offset, field.expected);
}

TEST(PelorixRecords, NameFieldsEndAtTheirNulOrWidthAndLoseTheirBlanks) {
  const struct {
    const char* field;
    std::size_t width;
    const char* text;
  } cases[] = {
      {"N2\0             ", 16, "N2"},               // the callers' form: NUL then blanks
      {"C2Cl2F4 #2  \0xyz", 16, "C2Cl2F4 #2"},       // what follows the NUL is not read
      {"ABCDEFGHIJKLMNOP", 16, "ABCDEFGHIJKLMNOP"},  // a full field has no NUL
      {"  H2+10%HCl     ", 16, "H2+10%HCl"},
      {"                ", 16, ""},
      {"ABCDEFGHIJKLxxxx", 12, "ABCDEFGHIJKL"},  // the older record's width
  };
  for (const auto& c : cases) EXPECT_EQ(pelorix::FieldText(c.field, c.width), c.text) << c.text;
}

TEST(PelorixRecords, NameEntriesAreBlankPaddedWithTheLongNameFromTheSecondCharacter) {
  PelorixFluidName record;
  std::memset(&record, 'x', sizeof record);
  pelorix::FillNameEntry(record, {"C4H10 #1", "n-Butane"});
  EXPECT_EQ(std::string(record.name, sizeof record.name), "C4H10 #1       ");
  EXPECT_EQ(std::string(record.longName, sizeof record.longName),
            " n-Butane                                         ");
  EXPECT_EQ(std::string(record.extra, sizeof record.extra), std::string(15, ' '));
}

TEST(PelorixRecords, CopiesStayWithinTheBuffer) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  pelorix::CopyTerminated("longer than the buffer", buffer, 5);
  EXPECT_STREQ(buffer, "long");
  EXPECT_EQ(buffer[5], 'x');
  pelorix::CopyNulPadded("V6.00", buffer, 7);
  EXPECT_EQ(std::string(buffer, 7), std::string("V6.00\0\0", 7));
  EXPECT_EQ(buffer[7], 'x');
}

}  // namespace
