#pragma once
// The texts of the library's error codes.

#include <cstdint>
#include <string>

namespace pelorix {

class Fluid;

// The text of `code`; with the fluid of the handle the call was made with (or nullptr) it names
// the fluid and its range where that helps. `dataError` is the last reason the data file failed.
std::string ErrorText(int32_t code, const Fluid* fluid, double lowestPressureBar, double highestPressureBar,
                      const std::string& dataError);

}  // namespace pelorix
