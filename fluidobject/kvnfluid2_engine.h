#pragma once
// The fluid-property engine (KVNFluid2.Application) as a fluid object asks it; the components it
// makes come wrapped for the fluid object.

#include <memory>

#include "fluidobject/fluid_engine.h"

namespace KVNFluid2 {
class Application;
}

namespace Oxal3 {

class KVNFluid2Engine : public FluidEngine {
 public:
  explicit KVNFluid2Engine(std::shared_ptr<KVNFluid2::Application> oApplication);

  std::vector<std::string> FindName(const std::string& sFilter, bool bExactMatch) override;
  std::shared_ptr<EngineFluid> CreateName(std::string& sFluid, const std::string& sCustomName) override;
  std::shared_ptr<EngineFluid> CreateName(std::string& sFluid, std::int32_t& lMixType,
                                          std::vector<std::string>& asFluid, std::vector<double>& adFraction,
                                          double& dTempK, double& dPressPa,
                                          const std::string& sCustomName) override;
  std::string sPelorixVersion() const override;
  std::string sPelorixDatabaseVersion() const override;

 private:
  std::shared_ptr<KVNFluid2::Application> oApplication_;
};

}  // namespace Oxal3
