// The 17 exports as a caller sees them: versions, the name table, handles, error codes and texts,
// ranges and buffers.
#include <elf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/pelorix/loaded_library.h"

namespace {

using pelorix_test::LoadedLibrary;

// Every name of the fluid lists the program offers (large, medium, customer and basic) and the
// fluids other parts of it name.
const std::vector<std::string> kListedNames = {
    "AiR",      "Ar",       "AsH3",     "B2H6",    "BCl3",      "BF3",        "C2Cl2F4 #2", "C2Cl3F3",
    "C2ClF5",   "C2F4",     "C2F6",     "C2H2",    "C2H2F2 #1", "C2H3Br",     "C2H3Cl",     "C2H3F",
    "C2H4",     "C2H4O #2", "C2H5Cl",   "C2H6",    "C2H6O #1",  "C2H7N #2",   "C2H7N #3",   "C2N2",
    "C3F8",     "C3H4 #1",  "C3H4 #2",  "C3H6 #1", "C3H6 #2",   "C3H8",       "C3H9N #3",   "C4F8",
    "C4H10 #1", "C4H10 #2", "C4H6 #3",  "C4H6 #4", "C4H8 #1",   "C4H8 #2",    "C4H8 #3",    "C4H8 #4",
    "C4H8 #5",  "C5H12 #2", "C5H12 #3", "CBr2F2",  "CBrF3",     "CCl2F2",     "CCl3F",      "CClF3",
    "CF4",      "CH3Br",    "CH3Cl",    "CH3F",    "CH4",       "CH4S",       "CH5N",       "CHCl2F",
    "CHClF2",   "CHF3",     "Cl2",      "ClCN",    "ClF3",      "CO",         "CO2",        "COCl2",
    "COF2",     "COS",      "CS2",      "D2 #1",   "F2",        "GeH4",       "H2",         "H2S",
    "H2Se",     "HBr",      "HCl",      "HCN",     "He",        "HF",         "HI",         "Kr",
    "MoF6",     "N2",       "N2O",      "Ne",      "NF3",       "NH3",        "NO",         "O2",
    "OF2",      "PH3",      "SF4",      "SF6",     "Si2H6",     "SiH2Cl2",    "SiH4",       "SiHCl3",
    "SO2",      "WF6",      "Xe",       "SbH3",    "H2+10%HCl", "H2+10%AsH3", "H2+20%AsH3", "H2+10%PH3",
    "H2O"};

std::vector<PelorixFluidName> NameTable(LoadedLibrary& library) {
  std::vector<PelorixFluidName> table(static_cast<std::size_t>(library.GetNumberOfFluidNames()));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(library.GetFluidNameStruct(&table[i], static_cast<int32_t>(i)), 0);
  }
  return table;
}

std::string Trimmed(const char* field, std::size_t width) {
  std::string text(field, width);
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The names of the defined global symbols in the dynamic symbol table of an ELF shared object.
std::set<std::string> ExportedNames(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header;
  std::memcpy(&header, bytes.data(), sizeof header);
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  std::memcpy(sections.data(), bytes.data() + header.e_shoff, sections.size() * sizeof(Elf64_Shdr));
  std::set<std::string> names;
  for (const auto& section : sections) {
    if (section.sh_type != SHT_DYNSYM) continue;
    const char* strings = bytes.data() + sections[section.sh_link].sh_offset;
    for (std::size_t offset = 0; offset < section.sh_size; offset += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, bytes.data() + section.sh_offset + offset, sizeof symbol);
      const int binding = ELF64_ST_BIND(symbol.st_info);
      if (symbol.st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_GNU_UNIQUE)) {
        names.insert(strings + symbol.st_name);
      }
    }
  }
  return names;
}

TEST(PelorixInterface, ExportsTheSeventeenCallsAndNothingElse) {
  LoadedLibrary library;  // binds all 17 or throws
  const std::set<std::string> expected = {
      "SetFluidDir",        "PelorixVersion",       "PelorixDatabaseVersion", "GetNumberOfFluidNames",
      "GetFluidNameStruct", "CreateNewFluidHandle", "CreateMixture",          "CreateMix",
      "DisposeFluidHandle", "GetNrOfFluidHandles",  "GetMaxFluidHandles",     "Calculate",
      "GetFluidPhase",      "GetFLEString",         "GetIntrinsicProperties", "CreateMixtureInfo",
      "CreateMixInfo"};
  EXPECT_EQ(ExportedNames(pelorix_test::LibraryFolder() + "/libpelorix.so"), expected);
}

TEST(PelorixInterface, VersionsAreNulPaddedTexts) {
  LoadedLibrary library;
  char version[PELORIX_VERSION_CAPACITY + 1];
  std::memset(version, 'x', sizeof version);
  EXPECT_EQ(library.PelorixVersion(version), 0);
  EXPECT_EQ(std::string(version, PELORIX_VERSION_CAPACITY), std::string("V6.00\0\0\0\0\0", 10));
  EXPECT_EQ(version[PELORIX_VERSION_CAPACITY], 'x');
  EXPECT_EQ(library.PelorixDatabaseVersion(version), 0);
  EXPECT_STREQ(version, "D1.00");
  EXPECT_EQ(library.PelorixVersion(nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
}

TEST(PelorixInterface, NameTableHoldsEveryListedNameWithItsLongNameAndABlankThirdField) {
  LoadedLibrary library;
  const auto table = NameTable(library);
  std::set<std::string> names;
  for (const auto& entry : table) {
    names.insert(Trimmed(entry.name, sizeof entry.name));
    EXPECT_EQ(entry.longName[0], ' ');
    EXPECT_FALSE(Trimmed(entry.longName + 1, sizeof entry.longName - 1).empty()) << entry.name;
    EXPECT_EQ(Trimmed(entry.extra, sizeof entry.extra), "") << entry.name;
  }
  for (const auto& name : kListedNames) {
    EXPECT_TRUE(names.count(name)) << name;
    const int32_t handle = library.CreateNewFluidHandle(name.c_str());
    EXPECT_GE(handle, 0) << name;
    library.DisposeFluidHandle(const_cast<int32_t*>(&handle));
  }
  // The spelling is the table's: "AiR" has a lower-case i, and "AIR" is the same fluid.
  EXPECT_TRUE(names.count("AiR"));
  EXPECT_FALSE(names.count("Air"));
  PelorixFluidName entry;
  EXPECT_EQ(library.GetFluidNameStruct(&entry, static_cast<int32_t>(table.size())), PELORIX_ERROR_NAME_INDEX);
  EXPECT_EQ(library.GetFluidNameStruct(&entry, -1), PELORIX_ERROR_NAME_INDEX);
  EXPECT_EQ(library.GetFluidNameStruct(nullptr, 0), PELORIX_ERROR_INVALID_ARGUMENT);
}

TEST(PelorixInterface, NamesMatchExactlyOrByCaseWhenThatIsUnambiguous) {
  LoadedLibrary library;
  int32_t exact = library.Handle("AiR");
  int32_t byCase = library.Handle("AIR");
  EXPECT_DOUBLE_EQ(library.Value(exact, PELORIX_MOLAR_MASS, 300, 1),
                   library.Value(byCase, PELORIX_MOLAR_MASS, 300, 1));
  EXPECT_EQ(library.CreateNewFluidHandle("C4H10"), PELORIX_ERROR_UNKNOWN_FLUID);
  EXPECT_EQ(library.CreateNewFluidHandle(" N2"), PELORIX_ERROR_UNKNOWN_FLUID);
  EXPECT_EQ(library.CreateNewFluidHandle(""), PELORIX_ERROR_UNKNOWN_FLUID);
  EXPECT_EQ(library.CreateNewFluidHandle(nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
}

TEST(PelorixInterface, WithoutItsDataTheLibrarySaysSo) {
  LoadedLibrary library(false);
  EXPECT_EQ(library.GetNumberOfFluidNames(), 0);
  EXPECT_EQ(library.CreateNewFluidHandle("N2"), PELORIX_ERROR_NO_FLUID_DATA);
  mervane_test::TempFolder empty;
  EXPECT_EQ(library.SetFluidDir(empty.Path().c_str()), PELORIX_ERROR_DATA_FILE);
  EXPECT_NE(library.ErrorText(-1, PELORIX_ERROR_DATA_FILE).find(empty.Path() + "/pelorix-fluids.json"),
            std::string::npos);
  empty.Write("pelorix-fluids.json", "{ not json");
  EXPECT_EQ(library.SetFluidDir(empty.Path().c_str()), PELORIX_ERROR_DATA_FILE);
  EXPECT_EQ(library.SetFluidDir(nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(library.SetFluidDir((pelorix_test::LibraryFolder() + "/").c_str()), 0);
  EXPECT_GT(library.GetNumberOfFluidNames(), 100);
}

TEST(PelorixInterface, TheLowestFreeHandleIsGivenOutAgain) {
  LoadedLibrary library;
  EXPECT_EQ(library.GetMaxFluidHandles(), 1000);
  int32_t first = library.Handle("N2");
  int32_t second = library.Handle("CO2");
  int32_t third = library.Handle("N2");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 2);
  EXPECT_EQ(library.GetNrOfFluidHandles(), 3);
  EXPECT_EQ(library.DisposeFluidHandle(&second), 0);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(library.GetNrOfFluidHandles(), 2);
  EXPECT_EQ(library.Handle("He"), 1);
  EXPECT_EQ(library.Handle("He"), 3);
}

TEST(PelorixInterface, AllHandlesInUseIsAnErrorAndFreeingOneHelps) {
  LoadedLibrary library;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(library.CreateNewFluidHandle("N2"), i);
  EXPECT_EQ(library.CreateNewFluidHandle("N2"), PELORIX_ERROR_NO_FREE_HANDLE);
  int32_t handle = 500;
  EXPECT_EQ(library.DisposeFluidHandle(&handle), 0);
  EXPECT_EQ(library.CreateNewFluidHandle("CO2"), 500);
}

TEST(PelorixInterface, StaleNegativeAndUnknownHandlesAreRefused) {
  LoadedLibrary library;
  int32_t disposed = library.Handle("N2");
  int32_t copy = disposed;
  ASSERT_EQ(library.DisposeFluidHandle(&disposed), 0);
  PelorixIntrinsic record;
  for (int32_t handle : {copy, -1, -7, 5, 999, 1000, std::numeric_limits<int32_t>::min(),
                         std::numeric_limits<int32_t>::max()}) {
    double value = 123.0;
    EXPECT_EQ(library.Calculate(handle, PELORIX_DENSITY_GAS, 300, 1, &value), PELORIX_ERROR_INVALID_HANDLE);
    EXPECT_EQ(value, 123.0);
    EXPECT_EQ(library.GetFluidPhase(handle, 300, 1), -1);
    EXPECT_EQ(library.GetIntrinsicProperties(handle, &record), PELORIX_ERROR_INVALID_HANDLE);
    int32_t again = handle;
    EXPECT_EQ(library.DisposeFluidHandle(&again), PELORIX_ERROR_INVALID_HANDLE);
    EXPECT_EQ(again, handle);
    EXPECT_FALSE(library.ErrorText(handle, PELORIX_ERROR_INVALID_HANDLE).empty());
  }
  EXPECT_EQ(library.DisposeFluidHandle(nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
  const int32_t live = library.Handle("N2");
  EXPECT_EQ(library.Calculate(live, PELORIX_DENSITY_GAS, 300, 1, nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(library.GetIntrinsicProperties(live, nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
}

TEST(PelorixInterface, EveryErrorCodeHasATextOfItsOwnWithinTheBuffer) {
  LoadedLibrary library;
  std::set<std::string> texts;
  for (int32_t code = PELORIX_ERROR_INTERNAL; code <= PELORIX_ERROR_INVALID_HANDLE; ++code) {
    char text[PELORIX_ERROR_TEXT_CAPACITY + 8];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(library.GetFLEString(-1, code, text), 0);
    const std::size_t length = std::strlen(text);
    EXPECT_GT(length, 10u) << code;
    EXPECT_LT(length, static_cast<std::size_t>(PELORIX_ERROR_TEXT_CAPACITY)) << code;
    EXPECT_EQ(text[PELORIX_ERROR_TEXT_CAPACITY], 'x');
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(-PELORIX_ERROR_INTERNAL));
  EXPECT_EQ(library.ErrorText(-1, -999), "Unknown error code -999.");
  EXPECT_EQ(library.GetFLEString(-1, -1, nullptr), PELORIX_ERROR_INVALID_ARGUMENT);
  // With the handle of the call the text names the fluid and its range.
  const int32_t handle = library.Handle("N2");
  EXPECT_EQ(library.ErrorText(handle, PELORIX_ERROR_TEMPERATURE_RANGE),
            "Temperature outside the range of the fluid data of N2 (200 K to 500 K).");
  EXPECT_EQ(library.ErrorText(handle, PELORIX_ERROR_PRESSURE_RANGE),
            "Pressure outside the range of the fluid data (1e-06 bar to 400 bar).");
  // A long reason for a data file failure is cut, never written past the buffer.
  mervane_test::TempFolder folder;
  library.SetFluidDir(folder.Path(std::string(250, 'f')).c_str());
  char text[PELORIX_ERROR_TEXT_CAPACITY + 8];
  std::memset(text, 'x', sizeof text);
  library.GetFLEString(-1, PELORIX_ERROR_DATA_FILE, text);
  EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(PELORIX_ERROR_TEXT_CAPACITY - 1));
  EXPECT_EQ(text[PELORIX_ERROR_TEXT_CAPACITY], 'x');
}

TEST(PelorixInterface, ConditionsOutsideTheRangeAreRefusedWithTheirCode) {
  LoadedLibrary library;
  const int32_t handle = library.Handle("N2");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int32_t property;
    double temperatureK;
    double pressureBar;
    int32_t status;
  } cases[] = {
      {PELORIX_DENSITY_GAS, 200.0, 1e-6, 0},
      {PELORIX_DENSITY_GAS, 500.0, 400.0, 0},
      {PELORIX_DENSITY_GAS, 199.99, 1.0, PELORIX_ERROR_TEMPERATURE_RANGE},
      {PELORIX_DENSITY_GAS, 500.01, 1.0, PELORIX_ERROR_TEMPERATURE_RANGE},
      {PELORIX_DENSITY_LIQUID, 300.0, 400.01, PELORIX_ERROR_PRESSURE_RANGE},
      {PELORIX_VISCOSITY_GAS, 300.0, 9e-7, PELORIX_ERROR_PRESSURE_RANGE},
      {PELORIX_CP_GAS, 300.0, 0.0, PELORIX_ERROR_PRESSURE_RANGE},
      {PELORIX_CP_GAS, 300.0, -1.0, PELORIX_ERROR_PRESSURE_RANGE},
      {PELORIX_CP_GAS, nan, 1.0, PELORIX_ERROR_INVALID_ARGUMENT},
      {PELORIX_CP_GAS, 300.0, std::numeric_limits<double>::infinity(), PELORIX_ERROR_INVALID_ARGUMENT},
      {4, 300.0, 1.0, PELORIX_ERROR_UNKNOWN_PROPERTY},
      {-3, 300.0, 1.0, PELORIX_ERROR_UNKNOWN_PROPERTY},
      // The molar mass uses neither; the vapour pressure only the temperature, the vapour
      // temperature only the pressure (its callers pass 1 K).
      {PELORIX_MOLAR_MASS, 1.0, 1e6, 0},
      {PELORIX_VAPOUR_PRESSURE, 100.0, 1.0, PELORIX_ERROR_TEMPERATURE_RANGE},
      {PELORIX_VAPOUR_PRESSURE, 120.0, 1.0, PELORIX_ERROR_TEMPERATURE_RANGE},
      {PELORIX_VAPOUR_TEMPERATURE, 1.0, 1.0, PELORIX_ERROR_TEMPERATURE_RANGE},  // N2 boils at 77 K
  };
  for (const auto& c : cases) {
    double value = -1.0;
    EXPECT_EQ(library.Calculate(handle, c.property, c.temperatureK, c.pressureBar, &value), c.status)
        << c.property << " at " << c.temperatureK << " K, " << c.pressureBar << " bar";
    if (c.status == 0) {
      EXPECT_GT(value, 0.0);
    }
    EXPECT_EQ(library.GetFluidPhase(handle, c.temperatureK, c.pressureBar) == PELORIX_PHASE_OUTSIDE_RANGE,
              c.status == PELORIX_ERROR_TEMPERATURE_RANGE || c.status == PELORIX_ERROR_PRESSURE_RANGE ||
                  (c.property == PELORIX_MOLAR_MASS))
        << c.temperatureK << " K, " << c.pressureBar << " bar";
  }
}

TEST(PelorixInterface, VapourDataStopAtTheCriticalPointAndAreNotGivenForMixtures) {
  LoadedLibrary library;
  const int32_t co2 = library.Handle("CO2");
  const double pressure = library.Value(co2, PELORIX_VAPOUR_PRESSURE, 290.0, 1.0);
  EXPECT_NEAR(library.Value(co2, PELORIX_VAPOUR_TEMPERATURE, 1.0, pressure), 290.0, 1e-3);
  EXPECT_GT(library.Value(co2, PELORIX_VAPOUR_ENTHALPY, 290.0, 1.0), 100.0);
  double value = 0.0;
  EXPECT_EQ(library.Calculate(co2, PELORIX_VAPOUR_PRESSURE, 310.0, 1.0, &value),
            PELORIX_ERROR_ABOVE_CRITICAL);
  EXPECT_EQ(library.Calculate(co2, PELORIX_VAPOUR_ENTHALPY, 310.0, 1.0, &value),
            PELORIX_ERROR_ABOVE_CRITICAL);
  EXPECT_EQ(library.Calculate(co2, PELORIX_VAPOUR_TEMPERATURE, 1.0, 80.0, &value),
            PELORIX_ERROR_ABOVE_CRITICAL);
  const int32_t air = library.Handle("AiR");
  EXPECT_EQ(library.Calculate(air, PELORIX_VAPOUR_PRESSURE, 300.0, 1.0, &value),
            PELORIX_ERROR_MIXTURE_PROPERTY);
  EXPECT_EQ(library.Calculate(air, PELORIX_VAPOUR_TEMPERATURE, 1.0, 1.0, &value),
            PELORIX_ERROR_MIXTURE_PROPERTY);
  EXPECT_NEAR(library.Value(air, PELORIX_MOLAR_MASS, 300.0, 1.0), 0.0289586, 2e-6);
}

TEST(PelorixInterface, KinematicViscosityAndLiquidCvHaveCodesOfTheirOwn) {
  LoadedLibrary library;
  const int32_t propane = library.Handle("C3H8");
  // Gas at 1 bar, liquid at 20 bar (above its vapour pressure of 8.4 bar at 20 C).
  EXPECT_NEAR(library.Value(propane, PELORIX_KINEMATIC_VISCOSITY, 293.15, 1.0),
              library.Value(propane, PELORIX_VISCOSITY_GAS, 293.15, 1.0) /
                  library.Value(propane, PELORIX_DENSITY_GAS, 293.15, 1.0),
              1e-12);
  EXPECT_NEAR(library.Value(propane, PELORIX_KINEMATIC_VISCOSITY, 293.15, 20.0),
              library.Value(propane, PELORIX_VISCOSITY_LIQUID, 293.15, 20.0) /
                  library.Value(propane, PELORIX_DENSITY_LIQUID, 293.15, 20.0),
              1e-12);
  const double cvLiquid = library.Value(propane, PELORIX_CV_LIQUID, 293.15, 20.0);
  EXPECT_GT(cvLiquid, 1.0);
  EXPECT_LT(cvLiquid, library.Value(propane, PELORIX_CP_LIQUID, 293.15, 20.0));
  EXPECT_LT(library.Value(propane, PELORIX_CV_GAS, 293.15, 1.0),
            library.Value(propane, PELORIX_CP_GAS, 293.15, 1.0));
}

TEST(PelorixInterface, GasCodesGiveValuesInTheLiquidRegionAndLiquidCodesInTheGasRegion) {
  LoadedLibrary library;
  const int32_t propane = library.Handle("C3H8");
  // 20 C: the vapour pressure is about 8.4 bar.
  const double gasAt1 = library.Value(propane, PELORIX_DENSITY_GAS, 293.15, 1.0);
  const double gasAt20 = library.Value(propane, PELORIX_DENSITY_GAS, 293.15, 20.0);
  const double liquidAt1 = library.Value(propane, PELORIX_DENSITY_LIQUID, 293.15, 1.0);
  const double liquidAt20 = library.Value(propane, PELORIX_DENSITY_LIQUID, 293.15, 20.0);
  EXPECT_GT(gasAt20, gasAt1);
  EXPECT_LT(gasAt20, 100.0);  // still a gas's density
  EXPECT_GT(liquidAt1, 400.0);
  EXPECT_GE(liquidAt20, liquidAt1);
  for (int32_t property : {PELORIX_CP_GAS, PELORIX_VISCOSITY_GAS, PELORIX_CONDUCTIVITY_GAS, PELORIX_CV_GAS}) {
    EXPECT_GT(library.Value(propane, property, 293.15, 20.0), 0.0);
  }
  for (int32_t property :
       {PELORIX_CP_LIQUID, PELORIX_VISCOSITY_LIQUID, PELORIX_CONDUCTIVITY_LIQUID, PELORIX_CV_LIQUID}) {
    EXPECT_GT(library.Value(propane, property, 293.15, 1.0), 0.0);
  }
  // Above the critical temperature both sides are the one fluid.
  const int32_t nitrogen = library.Handle("N2");
  EXPECT_DOUBLE_EQ(library.Value(nitrogen, PELORIX_DENSITY_GAS, 300, 50),
                   library.Value(nitrogen, PELORIX_DENSITY_LIQUID, 300, 50));
}

TEST(PelorixInterface, IntrinsicRecordHoldsTheFluidsConstants) {
  LoadedLibrary library;
  const int32_t handle = library.Handle("C3H8");
  PelorixIntrinsic record;
  std::memset(&record, 0xAB, sizeof record);
  ASSERT_EQ(library.GetIntrinsicProperties(handle, &record), 0);
  EXPECT_NEAR(record.criticalTemperatureK, 369.8, 0.5);
  EXPECT_NEAR(record.criticalPressureBar, 42.5, 0.2);
  EXPECT_NEAR(record.molarMassKgMol, 0.044097, 1e-5);
  EXPECT_NEAR(record.boilingPointK, 231.1, 0.5);
  EXPECT_EQ(record.lowestTemperatureK, 200.0);
  EXPECT_EQ(record.highestTemperatureK, 500.0);
  EXPECT_EQ(Trimmed(record.name, sizeof record.name), "C3H8");
  EXPECT_EQ(Trimmed(record.casNumber, sizeof record.casNumber), "74-98-6");
  EXPECT_EQ(Trimmed(record.longName, sizeof record.longName), "Propane");
  // The fitted heat capacity gives back the library's own ideal-gas value.
  const double t = 300.0;
  const double cp = record.cpA + record.cpB * t + record.cpC * t * t + record.cpD * t * t * t;
  EXPECT_NEAR(cp, library.Value(handle, PELORIX_CP_GAS, t, 1e-6), 0.01);
  // And the fitted vapour pressure the library's.
  const double reduced = t / record.criticalTemperatureK, tau = 1.0 - reduced;
  const double vapour = record.criticalPressureBar *
                        std::exp((record.vpA * tau + record.vpB * std::pow(tau, 1.5) +
                                  record.vpC * std::pow(tau, 2.5) + record.vpD * std::pow(tau, 5)) /
                                 reduced);
  EXPECT_NEAR(vapour / library.Value(handle, PELORIX_VAPOUR_PRESSURE, t, 1.0), 1.0, 0.01);
}

}  // namespace
