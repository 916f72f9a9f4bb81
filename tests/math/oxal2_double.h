#pragma once
// A recording double of the older fluid-object component, registered as "Oxal2.Application" for
// a test: every call on the application, its unit objects and its fluids goes into one journal.
// Units convert linearly to their base (value × factor + offset); volume flows take the fluid's
// density as the double holds it (gas or liquid) and normal volume flows its normal density.

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/class_registry.h"
#include "math/oxal2_application.h"

namespace KVNMath::testing {

struct Oxal2Journal {
  std::vector<std::string> calls;
  // Units whose conversion returns an error text, with that text.
  std::map<std::string, std::string> failingUnits;
  // The fluids the double made and has not taken back.
  int liveFluids = 0;
  // Fluids fail at their density conditions (error 438) or at their name.
  bool bFluidLacksDensityConditions = false;
  bool bFluidRejectsName = false;

  bool Called(const std::string& call) const {
    for (const auto& c : calls) {
      if (c == call) return true;
    }
    return false;
  }
};

class FluidDouble : public Oxal2Fluid {
 public:
  explicit FluidDouble(std::shared_ptr<Oxal2Journal> journal) : journal_(std::move(journal)) {}

  void sFluid(const std::string& sName) override {
    Note("sFluid=" + sName);
    if (journal_->bFluidRejectsName) {
      throw automation::RuntimeError(automation::error::kUserErrorBase | 700, "Fluid",
                                     "Unknown fluid " + sName);
    }
    name = sName;
  }
  bool bGasInstrument() const override { return bGas; }
  void bGasInstrument(bool bValue) override {
    Note(std::string("bGasInstrument=") + (bValue ? "True" : "False"));
    bGas = bValue;
  }
  double dDensityTemp() const override { return conditions.dTemp; }
  void dDensityTemp(double dValue) override {
    if (journal_->bFluidLacksDensityConditions) {
      throw automation::RuntimeError(automation::error::kMemberNotFound, "Fluid");
    }
    Note("dDensityTemp=" + Text(dValue));
    conditions.dTemp = dValue;
  }
  std::string sDensityTempUnit() const override { return conditions.sTempUnit; }
  void sDensityTempUnit(const std::string& sValue) override {
    Note("sDensityTempUnit=" + sValue);
    conditions.sTempUnit = sValue;
  }
  double dDensityPress() const override { return conditions.dPress; }
  void dDensityPress(double dValue) override {
    Note("dDensityPress=" + Text(dValue));
    conditions.dPress = dValue;
  }
  std::string sDensityPressUnit() const override { return conditions.sPressUnit; }
  void sDensityPressUnit(const std::string& sValue) override {
    Note("sDensityPressUnit=" + sValue);
    conditions.sPressUnit = sValue;
  }
  // The normal density at 0 °C and 0 bar (g), the actual density at any other conditions.
  double dGasDensity() override {
    Note("dGasDensity");
    return AtNormalConditions() ? dNormalDensity : dDensity;
  }
  double dLiquidDensity() override {
    Note("dLiquidDensity");
    return dDensity;
  }
  bool bIsDensitySpecified() override { return bSpecified; }

  struct Conditions {
    double dTemp = 20.0;
    std::string sTempUnit = "°C";
    double dPress = 1.5;
    std::string sPressUnit = "bar (a)";
    bool operator==(const Conditions&) const = default;
  };

  std::string name;
  bool bGas = true;
  Conditions conditions;
  double dDensity = 1.2;
  double dNormalDensity = 1.25;
  bool bSpecified = false;

 private:
  bool AtNormalConditions() const {
    return conditions.dTemp == 0.0 && conditions.sTempUnit == "°C" && conditions.dPress == 0.0 &&
           conditions.sPressUnit == "bar (g)";
  }
  static std::string Text(double dValue) {
    std::string text = std::to_string(dValue);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
  }
  void Note(const std::string& call) { journal_->calls.push_back("Fluid." + call); }

  std::shared_ptr<Oxal2Journal> journal_;
};

class UnitDouble : public Oxal2Unit {
 public:
  explicit UnitDouble(std::shared_ptr<Oxal2Journal> journal) : journal_(std::move(journal)) {}

  std::string ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                              const std::shared_ptr<Oxal2Fluid>& oFluid) override {
    journal_->calls.push_back("Unit.ConvertFlowUnit " + sUnit + (bToBase ? " to base" : " from base"));
    auto* fluid = dynamic_cast<FluidDouble*>(oFluid.get());
    double dDensity = 1.0;
    if (sUnit == "l/min") dDensity = fluid->dDensity;
    if (sUnit == "ln/min") dDensity = fluid->dNormalDensity;
    if (sUnit == "l/min" || sUnit == "ln/min") {
      // The conditions the fluid was at when asked, for tests of who set them.
      conditionsSeen.push_back(fluid->conditions);
    }
    return Convert(sUnit, dValue, bToBase, dDensity);
  }
  std::string ConvertUnit(const std::string& sUnit, double& dValue, bool bToBase,
                          std::int16_t nUnitType) override {
    journal_->calls.push_back("Unit.ConvertUnit " + sUnit + (bToBase ? " to base" : " from base") + " type " +
                              std::to_string(nUnitType));
    return Convert(sUnit, dValue, bToBase, 1.0);
  }
  std::string ConvertUnit2Unit(const std::string& sFromUnit, const std::string& sToUnit, std::int16_t nFlag,
                               bool bFlag, double& dValue) override {
    journal_->calls.push_back("Unit.ConvertUnit2Unit " + sFromUnit + " to " + sToUnit + " " +
                              std::to_string(nFlag) + (bFlag ? " True" : " False"));
    std::string sError = Convert(sFromUnit, dValue, true, 1.0);
    if (sError.empty()) sError = Convert(sToUnit, dValue, false, 1.0);
    return sError;
  }

  std::vector<FluidDouble::Conditions> conditionsSeen;

 private:
  struct Scale {
    double dFactor;
    double dOffset;
  };
  std::string Convert(const std::string& sUnit, double& dValue, bool bToBase, double dDensity) const {
    if (const auto failing = journal_->failingUnits.find(sUnit); failing != journal_->failingUnits.end()) {
      return failing->second;
    }
    static const std::map<std::string, Scale> kScales{
        {"kg/s", {1, 0}},          {"g/h", {1 / 3.6e6, 0}},     {"g/min", {1 / 6e4, 0}},
        {"l/min", {1 / 6e4, 0}},   {"ln/min", {1 / 6e4, 0}},    {"bar (a)", {1, 0}},
        {"mbar (a)", {1e-3, 0}},   {"hPa (a)", {1e-3, 0}},      {"Pa (a)", {1e-5, 0}},
        {"bar (g)", {1, 1.01325}}, {"Pa (g)", {1e-5, 1.01325}}, {"K", {1, 0}},
        {"°C", {1, 273.15}}};
    const auto scale = kScales.find(sUnit);
    if (scale == kScales.end()) return "Unknown unit '" + sUnit + "'";
    const double dFactor = scale->second.dFactor * dDensity;
    dValue = bToBase ? dValue * dFactor + scale->second.dOffset : (dValue - scale->second.dOffset) / dFactor;
    return {};
  }

  std::shared_ptr<Oxal2Journal> journal_;
};

class ApplicationDouble : public Oxal2Application {
 public:
  explicit ApplicationDouble(std::shared_ptr<Oxal2Journal> journal)
      : unit(std::make_shared<UnitDouble>(journal)), journal_(std::move(journal)) {}

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> /*oDebug*/) override {
    journal_->calls.push_back("Application.ClassInitialize");
  }
  std::shared_ptr<Oxal2Unit> CreateUnit() override {
    journal_->calls.push_back("Application.CreateUnit");
    return unit;
  }
  void TerminateUnit(std::shared_ptr<Oxal2Unit>& oUnit) override {
    journal_->calls.push_back("Application.TerminateUnit");
    oUnit.reset();
  }
  std::shared_ptr<Oxal2Fluid> CreateFluid() override {
    journal_->calls.push_back("Application.CreateFluid");
    ++journal_->liveFluids;
    return std::make_shared<FluidDouble>(journal_);
  }
  void TerminateFluid(std::shared_ptr<Oxal2Fluid>& oFluid) override {
    journal_->calls.push_back("Application.TerminateFluid");
    if (oFluid) --journal_->liveFluids;
    oFluid.reset();
  }

  std::shared_ptr<UnitDouble> unit;

 private:
  std::shared_ptr<Oxal2Journal> journal_;
};

// The double registered under the component's name for the lifetime of a test; every application
// it makes shares one journal.
class RegisteredOxal2 {
 public:
  RegisteredOxal2()
      : registration_(
            Oxal2Application::kName,
            automation::ScopedRegistration::Double<ApplicationDouble>(Oxal2Application::kName, [this] {
              auto application = std::make_shared<ApplicationDouble>(journal);
              made = application;
              return application;
            })) {}

  std::shared_ptr<Oxal2Journal> journal = std::make_shared<Oxal2Journal>();
  // The last application made.
  std::shared_ptr<ApplicationDouble> made;

 private:
  automation::ScopedRegistration registration_;
};

}  // namespace KVNMath::testing
