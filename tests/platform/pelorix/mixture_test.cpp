// Mixture records as the callers fill them, the mixtures they make, and the mixture text read
// back the way the fluid engine reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/pelorix/loaded_library.h"

namespace {

using pelorix_test::LoadedLibrary;

struct Component {
  const char* name;
  double fraction;
};

// A record filled as the engine fills it: each name, a NUL and blanks to the field's width.
template <class Record>
Record MakeRecord(int32_t mode, const std::vector<Component>& components, double temperatureK = 0.0,
                  double pressureBar = 0.0) {
  Record record;
  std::memset(&record, 0, sizeof record);
  record.count = static_cast<int32_t>(components.size());
  record.temperatureK = temperatureK;
  record.pressureBar = pressureBar;
  record.mode = mode;
  for (std::size_t i = 0; i < 16; ++i) {
    auto& item = record.items[i];
    std::memset(item.name, ' ', sizeof item.name);
    const std::string name = i < components.size() ? components[i].name : "";
    std::memcpy(item.name, name.data(), std::min(name.size(), sizeof item.name));
    if (name.size() < sizeof item.name) item.name[name.size()] = '\0';
    item.fraction = i < components.size() ? components[i].fraction : 0.0;
  }
  return record;
}

int32_t Create(LoadedLibrary& library, const PelorixMixture& record) {
  return library.CreateMixture(&record);
}
int32_t Create(LoadedLibrary& library, const PelorixMix& record) { return library.CreateMix(&record); }

// The engine's reading of a mixture text: the markers, two characters behind the first "=", the
// items split at " + " and each at "% ".
struct ParsedText {
  int type = 0;
  double temperatureK = -1.0;
  double pressurePa = -1.0;
  std::vector<std::string> names;
  std::vector<double> fractions;
};

ParsedText Parse(const std::string& text) {
  ParsedText parsed;
  const std::string volume = "** Mix [vol % at ";
  const std::string degree = std::string(" ") + PELORIX_DEGREE_SIGN + "C, ";
  if (const auto at = text.find(volume); at != std::string::npos) {
    parsed.type = 1;
    const std::string rest = text.substr(at + volume.size());
    parsed.temperatureK = std::stod(rest.substr(0, rest.find(degree))) + 273.15;
    const std::string behind = rest.substr(rest.find(degree) + degree.size());
    parsed.pressurePa = std::stod(behind.substr(0, behind.find(" hPa"))) * 100.0;
  } else if (text.find("** Mix [mass %]") != std::string::npos) {
    parsed.type = 2;
  } else if (text.find("** Mix [mol %]") != std::string::npos) {
    parsed.type = 3;
  } else {
    return parsed;
  }
  std::string list = text.substr(text.find('=') + 2);
  for (std::size_t start = 0;;) {
    const auto end = list.find(" + ", start);
    const std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const auto split = item.find("% ");
    parsed.fractions.push_back(std::stod(item.substr(0, split)) / 100.0);
    parsed.names.push_back(item.substr(split + 2));
    if (end == std::string::npos) break;
    start = end + 3;
  }
  return parsed;
}

TEST(PelorixMixtures, MoleMassAndVolumeRecordsGiveTheMixturesTheyDescribe) {
  LoadedLibrary library;
  const int32_t mole =
      Create(library, MakeRecord<PelorixMixture>(PELORIX_MIX_MOLE, {{"N2", 0.5}, {"O2", 0.5}}));
  const int32_t mass =
      Create(library, MakeRecord<PelorixMixture>(PELORIX_MIX_MASS, {{"N2", 0.5}, {"O2", 0.5}}));
  const int32_t older = Create(library, MakeRecord<PelorixMix>(PELORIX_MIX_MOLE, {{"N2", 0.5}, {"O2", 0.5}}));
  ASSERT_GE(mole, 0);
  ASSERT_GE(mass, 0);
  ASSERT_GE(older, 0);
  const double mN2 = library.Value(library.Handle("N2"), PELORIX_MOLAR_MASS, 300, 1);
  const double mO2 = library.Value(library.Handle("O2"), PELORIX_MOLAR_MASS, 300, 1);
  EXPECT_NEAR(library.Value(mole, PELORIX_MOLAR_MASS, 300, 1), 0.5 * mN2 + 0.5 * mO2, 1e-12);
  EXPECT_NEAR(library.Value(mass, PELORIX_MOLAR_MASS, 300, 1), 1.0 / (0.5 / mN2 + 0.5 / mO2), 1e-12);
  EXPECT_DOUBLE_EQ(library.Value(older, PELORIX_DENSITY_GAS, 300, 1),
                   library.Value(mole, PELORIX_DENSITY_GAS, 300, 1));
  // Volume fractions of near-ideal gases are nearly mole fractions.
  const int32_t volume = Create(
      library, MakeRecord<PelorixMixture>(PELORIX_MIX_VOLUME, {{"N2", 0.5}, {"O2", 0.5}}, 293.15, 1.01325));
  EXPECT_NEAR(library.Value(volume, PELORIX_MOLAR_MASS, 300, 1), 0.5 * mN2 + 0.5 * mO2, 2e-5);
  // A built-in mixture as a component counts with its own composition: air and nitrogen.
  const int32_t airWithN2 =
      Create(library, MakeRecord<PelorixMixture>(PELORIX_MIX_MOLE, {{"AiR", 0.5}, {"N2", 0.5}}));
  const double mAir = library.Value(library.Handle("AiR"), PELORIX_MOLAR_MASS, 300, 1);
  EXPECT_NEAR(library.Value(airWithN2, PELORIX_MOLAR_MASS, 300, 1), 0.5 * mAir + 0.5 * mN2, 1e-12);
  // A one-component mixture is that fluid.
  const int32_t single = Create(library, MakeRecord<PelorixMixture>(PELORIX_MIX_MASS, {{"CO2", 1.0}}));
  EXPECT_DOUBLE_EQ(library.Value(single, PELORIX_DENSITY_GAS, 300, 1),
                   library.Value(library.Handle("CO2"), PELORIX_DENSITY_GAS, 300, 1));
}

TEST(PelorixMixtures, FractionsThatDoNotSumToOneCountInProportionToTheirSum) {
  LoadedLibrary library;
  const struct {
    int32_t mode;
    double temperatureK;
    double pressureBar;
  } modes[] = {{PELORIX_MIX_MOLE, 0, 0}, {PELORIX_MIX_MASS, 0, 0}, {PELORIX_MIX_VOLUME, 293.15, 1.01325}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    auto density = [&](double n2, double o2) {
      const int32_t handle = Create(library, MakeRecord<PelorixMixture>(m.mode, {{"N2", n2}, {"O2", o2}},
                                                                        m.temperatureK, m.pressureBar));
      EXPECT_GE(handle, 0) << n2 << " " << o2;
      return library.Value(handle, PELORIX_DENSITY_GAS, 300, 5);
    };
    const double normalised = density(5.0 / 9.0, 4.0 / 9.0);
    EXPECT_GT(normalised, 5);
    EXPECT_NEAR(density(0.5, 0.4), normalised, 1e-9);
    EXPECT_NEAR(density(50, 40), normalised, 1e-9);
  }
}

TEST(PelorixMixtures, FaultyRecordsAreRefusedWithTheirCode) {
  LoadedLibrary library;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    PelorixMixture record;
    int32_t status;
  } cases[] = {
      {"no component", MakeRecord<PelorixMixture>(PELORIX_MIX_MOLE, {}), PELORIX_ERROR_MIXTURE_COUNT},
      {"mode 2", MakeRecord<PelorixMixture>(2, {{"N2", 1.0}}), PELORIX_ERROR_MIXTURE_MODE},
      {"mode 0", MakeRecord<PelorixMixture>(0, {{"N2", 1.0}}), PELORIX_ERROR_MIXTURE_MODE},
      {"unknown name", MakeRecord<PelorixMixture>(PELORIX_MIX_MOLE, {{"N2", 0.5}, {"Unobtainium", 0.5}}),
       PELORIX_ERROR_MIXTURE_COMPONENT},
      {"negative", MakeRecord<PelorixMixture>(PELORIX_MIX_MOLE, {{"N2", 1.1}, {"O2", -0.1}}),
       PELORIX_ERROR_MIXTURE_FRACTION},
      {"not a number", MakeRecord<PelorixMixture>(PELORIX_MIX_MOLE, {{"N2", nan}, {"O2", 0.5}}),
       PELORIX_ERROR_MIXTURE_FRACTION},
      {"all 0", MakeRecord<PelorixMixture>(PELORIX_MIX_MOLE, {{"N2", 0.0}, {"O2", 0.0}}),
       PELORIX_ERROR_MIXTURE_SUM},
      {"volume at 100 K",
       MakeRecord<PelorixMixture>(PELORIX_MIX_VOLUME, {{"N2", 0.5}, {"O2", 0.5}}, 100.0, 1.0),
       PELORIX_ERROR_MIXTURE_CONDITIONS},
      {"volume at no pressure",
       MakeRecord<PelorixMixture>(PELORIX_MIX_VOLUME, {{"N2", 0.5}, {"O2", 0.5}}, 293.15, nan),
       PELORIX_ERROR_MIXTURE_CONDITIONS},
  };
  for (const auto& c : cases) EXPECT_EQ(library.CreateMixture(&c.record), c.status) << c.what;
  PelorixMixture seventeen = MakeRecord<PelorixMixture>(PELORIX_MIX_MOLE, {{"N2", 1.0}});
  seventeen.count = 17;
  EXPECT_EQ(library.CreateMixture(&seventeen), PELORIX_ERROR_MIXTURE_COUNT);
  seventeen.count = -1;
  EXPECT_EQ(library.CreateMixture(&seventeen), PELORIX_ERROR_MIXTURE_COUNT);
  EXPECT_EQ(library.CreateMixture(nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(library.CreateMix(nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(library.GetNrOfFluidHandles(), 0);
}

TEST(PelorixMixtures, TheMixtureTextReadsBackToTheRecord) {
  LoadedLibrary library;
  const struct {
    PelorixMixture record;
    const char* text;
    int type;
  } cases[] = {
      {MakeRecord<PelorixMixture>(PELORIX_MIX_MOLE, {{"N2", 0.79}, {"O2", 0.21}}),
       "** Mix [mol %] = 79% N2 + 21% O2", 3},
      {MakeRecord<PelorixMixture>(PELORIX_MIX_MASS, {{"H2+10%HCl", 0.125}, {"C4H10 #1", 0.875}}),
       "** Mix [mass %] = 12.5% H2+10%HCl + 87.5% C4H10 #1", 2},
      {MakeRecord<PelorixMixture>(PELORIX_MIX_VOLUME, {{"N2", 0.5}, {"O2", 0.5}}, 293.15, 1.01325),
       "** Mix [vol % at 20 \xB0"
       "C, 1013.25 hPa] = 50% N2 + 50% O2",
       1},
  };
  for (const auto& c : cases) {
    char text[PELORIX_MIX_INFO_CAPACITY];
    ASSERT_EQ(library.CreateMixtureInfo(text, &c.record), 0);
    EXPECT_EQ(std::string(text), c.text);
    const ParsedText parsed = Parse(text);
    EXPECT_EQ(parsed.type, c.type);
    ASSERT_EQ(parsed.names.size(), static_cast<std::size_t>(c.record.count));
    for (int32_t i = 0; i < c.record.count; ++i) {
      EXPECT_EQ(parsed.names[i], std::string(c.record.items[i].name));
      EXPECT_NEAR(parsed.fractions[i], c.record.items[i].fraction, 1e-12);
    }
    if (c.type == 1) {
      EXPECT_NEAR(parsed.temperatureK, 293.15, 1e-9);
      EXPECT_NEAR(parsed.pressurePa, 101325.0, 1e-6);
    }
  }
  // The degree sign is one byte, the same both ways.
  char text[PELORIX_MIX_INFO_CAPACITY];
  const auto older = MakeRecord<PelorixMix>(PELORIX_MIX_VOLUME, {{"CO2", 1.0}}, 273.15, 1.0);
  library.CreateMixInfo(text, &older);
  EXPECT_EQ(std::string(text),
            "** Mix [vol % at 0 \xB0"
            "C, 1000 hPa] = 100% CO2");
  EXPECT_EQ(std::count(text, text + std::strlen(text), PELORIX_DEGREE_SIGN), 1);
}

TEST(PelorixMixtures, TheMixtureTextStaysWithinItsBufferAndRefusesFaultyRecords) {
  LoadedLibrary library;
  std::vector<Component> many;
  for (int i = 0; i < 16; ++i) many.push_back({"ABCDEFGHIJKLMNOP", 1.0 / 3.0});
  PelorixMixture record = MakeRecord<PelorixMixture>(PELORIX_MIX_VOLUME, many, 1e300, -1e300);
  std::vector<char> text(PELORIX_MIX_INFO_CAPACITY + 16, 'x');
  ASSERT_EQ(library.CreateMixtureInfo(text.data(), &record), 0);
  EXPECT_LT(std::strlen(text.data()), static_cast<std::size_t>(PELORIX_MIX_INFO_CAPACITY));
  EXPECT_EQ(text[PELORIX_MIX_INFO_CAPACITY], 'x');
  record.count = 0;
  EXPECT_EQ(library.CreateMixtureInfo(text.data(), &record), PELORIX_ERROR_MIXTURE_COUNT);
  record = MakeRecord<PelorixMixture>(4, {{"N2", 1.0}});
  EXPECT_EQ(library.CreateMixtureInfo(text.data(), &record), PELORIX_ERROR_MIXTURE_MODE);
  EXPECT_EQ(library.CreateMixtureInfo(nullptr, &record), PELORIX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(library.CreateMixtureInfo(text.data(), nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
}

}  // namespace
