// The settings a caller's tests give the library through the environment before loading it.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/pelorix/loaded_library.h"

namespace {

using mervane_test::ScopedEnvironment;
using pelorix_test::LoadedLibrary;

TEST(PelorixTestHooks, TheFirstHandleNumberIsSetAndTheLowestFreeOneStillComesFirst) {
  const ScopedEnvironment first("PELORIX_TEST_FIRST_HANDLE", "949");
  LoadedLibrary library;
  int32_t a = library.Handle("N2");
  const int32_t b = library.Handle("N2");
  EXPECT_EQ(a, 949);
  EXPECT_EQ(b, 950);
  EXPECT_EQ(library.DisposeFluidHandle(&a), 0);
  EXPECT_EQ(library.Handle("CO2"), 949);
  EXPECT_EQ(library.GetNrOfFluidHandles(), 2);
  double value = 0.0;
  EXPECT_EQ(library.Calculate(0, PELORIX_DENSITY_GAS, 300, 1, &value), PELORIX_ERROR_INVALID_HANDLE);
}

TEST(PelorixTestHooks, TheVersionTextIsSet) {
  for (const char* version : {"V5.73", "V5.74", "V10.00"}) {
    const ScopedEnvironment text("PELORIX_TEST_VERSION", version);
    LoadedLibrary library;
    char buffer[PELORIX_VERSION_CAPACITY];
    library.PelorixVersion(buffer);
    EXPECT_EQ(std::string(buffer, strnlen(buffer, sizeof buffer)), version);
  }
}

TEST(PelorixTestHooks, EveryCreationFailsWithTheCodeGiven) {
  const ScopedEnvironment failure("PELORIX_TEST_CREATION_FAILURE", "-7");
  LoadedLibrary library;
  EXPECT_EQ(library.CreateNewFluidHandle("N2"), -7);
  PelorixMixture mixture{};
  mixture.count = 1;
  mixture.mode = PELORIX_MIX_MOLE;
  std::memcpy(mixture.items[0].name, "N2", 3);
  mixture.items[0].fraction = 1.0;
  EXPECT_EQ(library.CreateMixture(&mixture), -7);
  EXPECT_EQ(library.GetNrOfFluidHandles(), 0);
  // The failed "handle" still gets the code's text.
  EXPECT_EQ(library.ErrorText(-7, -7),
            "Pressure outside the range of the fluid data (1e-06 bar to 400 bar).");
}

TEST(PelorixTestHooks, MalformedSettingsAreIgnored) {
  const ScopedEnvironment first("PELORIX_TEST_FIRST_HANDLE", "-5");
  const ScopedEnvironment version("PELORIX_TEST_VERSION", "V123456789");
  const ScopedEnvironment failure("PELORIX_TEST_CREATION_FAILURE", "3");
  LoadedLibrary library;
  EXPECT_EQ(library.Handle("N2"), 0);
  char buffer[PELORIX_VERSION_CAPACITY];
  library.PelorixVersion(buffer);
  EXPECT_STREQ(buffer, "V6.00");
}

}  // namespace
