#include "bus/driver/line_timing.h"

namespace talnet32 {

// The one place that knows what kind of build this is: compiled with TALNET32_TEST_LINE_WAITS only
// where the CMake option MERVANE_TEST_LINE_WAITS is on, which only tools/test turns on.
LineTiming LineTiming::OfThisBuild() {
#ifdef TALNET32_TEST_LINE_WAITS
  return ShortenedByEnvironment();
#else
  return {};
#endif
}

}  // namespace talnet32
