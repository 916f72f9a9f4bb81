#pragma once
// A test whose numbers are told with a decimal point and a comma between thousands, whatever the
// user's own regional settings.

#include <gtest/gtest.h>

#include <optional>

#include "automation/regional_settings.h"

namespace KVNFluidConfigDLL {

class WithDecimalPoint : public ::testing::Test {
 protected:
  WithDecimalPoint() { automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","}); }
  ~WithDecimalPoint() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

}  // namespace KVNFluidConfigDLL
