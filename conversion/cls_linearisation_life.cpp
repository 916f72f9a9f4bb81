// The orchestrator's life: its start with the method objects and the physics layer, their release
// and its end. Each method object and the physics layer hold the orchestrator until they are
// unloaded, so the release below is what lets the orchestrator end.
#include "conversion/cls_linearisation.h"
#include "conversion/internal_creators.h"
#include "conversion/required.h"

namespace KVNMultiFluidDLL {

std::string clsLinearisation::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  const auto procedure = Procedure("ClassInitialize");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  framework::Step(
      sText, [&] { lClassID_ = Required(oDebug_).LogClassInit("clsLin"); }, onFailure);
  framework::GuardedStep(
      sText, [&] { sText = CreateObjects(); }, onFailure);
  return sText;
}

std::string clsLinearisation::CreateObjects() {
  const auto procedure = Procedure("CreateObjects");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  framework::GuardedStep(
      sText, [&] { sText = CreateLinearisationTypes(); }, onFailure);
  framework::GuardedStep(
      sText, [&] { Required(oDebug_).SetParentClass(lClassID_); }, onFailure);
  framework::GuardedStep(
      sText, [&] { clsCalculations_ = CalculationsCreator().Create(); }, onFailure);
  framework::GuardedStep(
      sText, [&] { sText = Calculations().ClassInitialize(oDebug_); }, onFailure);
  framework::GuardedStep(
      sText, [&] { Calculations().oParent(shared_from_this()); }, onFailure);
  return sText;
}

std::string clsLinearisation::CreateLinearisationTypes() {
  return Traced("CreateLinearisationTypes", [&](std::string& sText) {
    if (!colLinearisationTypes_) colLinearisationTypes_.emplace();
    for (const auto& method : MethodClasses()) {
      Required(oDebug_).SetParentClass(lClassID_);
      auto oMethod = method.creator.Create();
      sText = oMethod->ClassInitialize(oDebug_);
      if (!sText.empty()) return;
      oMethod->oParent(shared_from_this());
      colLinearisationTypes_->Add(oMethod, method.sKey);
    }
  });
}

std::string clsLinearisation::TerminateLinearisationTypes() {
  return Traced("TerminateLinearisationTypes", [&](std::string&) {
    if (colLinearisationTypes_) {
      for (auto& entry : *colLinearisationTypes_) {
        if (entry.item) entry.item->UnloadMe();
      }
    }
    colLinearisationTypes_.reset();
  });
}

std::string clsLinearisation::TerminateObjects() {
  return Traced("TerminateObjects", [&](std::string&) {
    TerminateLinearisationTypes();
    if (clsCalculations_) clsCalculations_->UnloadMe();
    clsCalculations_.reset();
    oData_.reset();
    oFluidsetSource_.reset();
    oFluidsetDestination_.reset();
    oCalDataFrom_.reset();
    oCalDataTo_.reset();
  });
}

clsLinearisation::~clsLinearisation() {
  TerminateObjects();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
}

}  // namespace KVNMultiFluidDLL
