#pragma once
// What a fluid object asks of the fluid-property engine (KVNFluid2.Application): the fluid names
// that match a filter, a component by name or by mixture text (the engine corrects the name and
// fills the mixture arguments it parsed), and the version texts of the fluid-property library.
// Failures are raised as automation run-time errors.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fluidobject/engine_fluid.h"

namespace Oxal3 {

class FluidEngine {
 public:
  virtual ~FluidEngine() = default;

  virtual std::vector<std::string> FindName(const std::string& sFilter, bool bExactMatch) = 0;
  virtual std::shared_ptr<EngineFluid> CreateName(std::string& sFluid, const std::string& sCustomName) = 0;
  virtual std::shared_ptr<EngineFluid> CreateName(std::string& sFluid, std::int32_t& lMixType,
                                                  std::vector<std::string>& asFluid,
                                                  std::vector<double>& adFraction, double& dTempK,
                                                  double& dPressPa, const std::string& sCustomName) = 0;
  virtual std::string sPelorixVersion() const = 0;
  virtual std::string sPelorixDatabaseVersion() const = 0;
};

}  // namespace Oxal3
