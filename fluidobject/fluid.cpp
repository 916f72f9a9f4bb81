#include "fluidobject/fluid.h"

#include <utility>

#include "automation/runtime_error.h"
#include "fluidobject/application.h"
#include "fluidobject/unit.h"
#include "framework/text_procedure.h"

namespace Oxal3 {
namespace {

constexpr const char* kModule = "Oxal3::Fluid";

}  // namespace

Fluid::~Fluid() {
  oKVNFluid2App_.reset();
  if (oUnit_ && oApplication_) oApplication_->TerminateUnit(oUnit_);
  oUnit_.reset();
  oApplication_.reset();
}

void Fluid::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                            std::shared_ptr<KVNFluid2::Application> oKVNFluid2App) {
  const framework::TextProcedure procedure(oDebug.get(), kModule, "ClassInitialize");
  std::string sIgnored;
  framework::Step(
      sIgnored,
      [&] {
        Register(std::move(oDebug), "Fluid");
        oKVNFluid2App_ = std::move(oKVNFluid2App);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
}

void Fluid::SetApplication(const std::shared_ptr<Oxal3::Application>& oApplication) {
  oApplication_ = oApplication;
  oUnit_ = oApplication_ ? oApplication_->CreateUnit() : nullptr;
}

void Fluid::CloseFluid() {}

}  // namespace Oxal3
