#include "fluidobject/kvnfluid2_engine.h"

#include <utility>

#include "fluid/engine/application.h"
#include "fluidobject/kvnfluid2_engine_fluid.h"

namespace Oxal3 {

KVNFluid2Engine::KVNFluid2Engine(std::shared_ptr<KVNFluid2::Application> oApplication)
    : oApplication_(std::move(oApplication)) {}

std::vector<std::string> KVNFluid2Engine::FindName(const std::string& sFilter, bool bExactMatch) {
  return oApplication_->FindName(sFilter, bExactMatch);
}

std::shared_ptr<EngineFluid> KVNFluid2Engine::CreateName(std::string& sFluid,
                                                         const std::string& sCustomName) {
  return std::make_shared<KVNFluid2EngineFluid>(oApplication_->CreateName(sFluid, sCustomName));
}

std::shared_ptr<EngineFluid> KVNFluid2Engine::CreateName(std::string& sFluid, std::int32_t& lMixType,
                                                         std::vector<std::string>& asFluid,
                                                         std::vector<double>& adFraction, double& dTempK,
                                                         double& dPressPa, const std::string& sCustomName) {
  return std::make_shared<KVNFluid2EngineFluid>(
      oApplication_->CreateName(sFluid, lMixType, asFluid, adFraction, dTempK, dPressPa, sCustomName));
}

std::string KVNFluid2Engine::sPelorixVersion() const { return oApplication_->sPelorixVersion(); }

std::string KVNFluid2Engine::sPelorixDatabaseVersion() const {
  return oApplication_->sPelorixDatabaseVersion();
}

}  // namespace Oxal3
