#pragma once
// The conversion service's tests: a diagnostics object that logs its object tree into a fresh
// temporary folder, and the library's private classes filled with doubles that register in that
// tree, note every call in one journal and can be told to fail their start.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "conversion/cls_calculations.h"
#include "conversion/internal_creators.h"
#include "conversion/linearisation_method.h"
#include "diagnostics/application.h"
#include "tests/platform/temp_folder.h"

namespace KVNMultiFluidDLL::testing {

struct Journal {
  std::vector<std::string> calls;
  // The text a double's ClassInitialize returns, by its object-tree key ("clsCalc", "clsLinLut").
  std::map<std::string, std::string> initTexts;
  std::string sCreateOxalObjectsText;
  std::string sSetOxalObjectsWarning;
  std::string sSetDeltaTBooleansText;
  // The three results the reference conversions answer, in their argument order; when
  // convertResultsOf is set, it answers them for the reference value instead.
  double adConvertResults[3] = {11, 22, 33};
  std::function<std::array<double, 3>(double dRef)> convertResultsOf;
  // The model objects the physics layer hands out; none unless a test puts them here.
  struct {
    clsCalculations::FluidRef oFluidFrom;
    clsCalculations::FluidRef oFluidTo;
    clsCalculations::FlowConversionRef oFlowConv;
    clsCalculations::UnitRef oUnit;
    clsCalculations::PolynomialRef oPolynomial;
    clsCalculations::KVNFluidRef oKVNFluidFrom;
    clsCalculations::KVNFluidRef oKVNFluidTo;
    std::shared_ptr<KVNUnit3::Application> oKVNUnit3App;
  } objects;

  std::array<double, 3> ConvertResults(double dRef) const {
    if (convertResultsOf) return convertResultsOf(dRef);
    return {adConvertResults[0], adConvertResults[1], adConvertResults[2]};
  }
};

// Registers under its key when initialised and leaves the tree when it ends.
class TreeMemberDouble {
 public:
  TreeMemberDouble(std::shared_ptr<Journal> journal, std::string sKey)
      : journal_(std::move(journal)), sKey_(std::move(sKey)) {}
  ~TreeMemberDouble() {
    if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  }
  TreeMemberDouble(const TreeMemberDouble&) = delete;
  TreeMemberDouble& operator=(const TreeMemberDouble&) = delete;

  std::string Initialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
    Note("ClassInitialize");
    oDebug_ = std::move(oDebug);
    lClassID_ = oDebug_->LogClassInit(sKey_);
    return journal_->initTexts[sKey_];
  }
  void Note(const std::string& sCall) const { journal_->calls.push_back(sKey_ + "." + sCall); }
  Journal& journal() const { return *journal_; }

 private:
  std::shared_ptr<Journal> journal_;
  std::string sKey_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
};

class CalculationsDouble : public clsCalculations {
 public:
  explicit CalculationsDouble(std::shared_ptr<Journal> journal) : member_(std::move(journal), "clsCalc") {}

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    return member_.Initialize(std::move(oDebug));
  }
  void oParent(std::shared_ptr<clsLinearisation> oParent) override { oParent_ = std::move(oParent); }
  std::string CreateOxalObjects(const std::string& sInfo) override {
    member_.Note("CreateOxalObjects(" + sInfo + ")");
    return member_.journal().sCreateOxalObjectsText;
  }
  std::string SetOxalObjects(std::string& sWarning) override {
    member_.Note("SetOxalObjects");
    sWarning = member_.journal().sSetOxalObjectsWarning;
    return {};
  }
  std::string UnloadMe() override {
    member_.Note("UnloadMe");
    oParent_.reset();
    return {};
  }
  std::string SetDeltaTBooleans(std::shared_ptr<KVNDataClassic::Data>& /*oData*/) override {
    member_.Note("SetDeltaTBooleans");
    return member_.journal().sSetDeltaTBooleansText;
  }
  clsCalculations::FluidRef oFluidFrom() const override { return member_.journal().objects.oFluidFrom; }
  clsCalculations::FluidRef oFluidTo() const override { return member_.journal().objects.oFluidTo; }
  std::shared_ptr<KVNFluid::Component> oKVNFluidFrom() const override {
    return member_.journal().objects.oKVNFluidFrom;
  }
  std::shared_ptr<KVNFluid::Component> oKVNFluidTo() const override {
    return member_.journal().objects.oKVNFluidTo;
  }
  SensorRef oSensor() const override { return nullptr; }
  RestrictionRef oRestriction() const override { return nullptr; }
  UnitRef oUnit() const override { return member_.journal().objects.oUnit; }
  FlowConversionRef oFlowConv() const override { return member_.journal().objects.oFlowConv; }
  PolynomialRef oPolynomial() const override { return member_.journal().objects.oPolynomial; }
  std::shared_ptr<KVNUnit3::Application> oKVNUnit3App() const override {
    return member_.journal().objects.oKVNUnit3App;
  }
  // The physics operations the orchestrator's steps call; each notes its call and succeeds.
  bool IsOxal3() const override { return true; }
  std::string SetFluidProperties(const std::string&, const std::string&, const FluidSetRef&, const SensorRef&,
                                 FluidRef&, std::string&) override {
    return Called("SetFluidProperties");
  }
  std::string CopyPhysicalFluidPropertiesFluidset2Fluid(const FluidSetRef&, const FluidRef&,
                                                        std::string&) override {
    return Called("CopyPhysicalFluidPropertiesFluidset2Fluid");
  }
  std::string CopyPhysicalFluidPropertiesFluidset2KVNFluid(const FluidSetRef&, const KVNFluidRef&,
                                                           std::string&) override {
    return Called("CopyPhysicalFluidPropertiesFluidset2KVNFluid");
  }
  std::string CopyPhysicalFluidPropertiesFluid2Fluidset(const FluidRef&, const FluidSetRef&,
                                                        std::string&) override {
    return Called("CopyPhysicalFluidPropertiesFluid2Fluidset");
  }
  std::string DetermineFluidCapacities(const FluidRef&, const FluidRef&, double&, double&, double&, double&,
                                       double&, double&) override {
    return Called("DetermineFluidCapacities");
  }
  std::string DetermineLUTCapacity(const FluidSetRef&, const FluidRef&, double&, double&,
                                   std::string&) override {
    return Called("DetermineLUTCapacity");
  }
  std::string DetermineValveCapacity(const FluidSetRef&, const FluidRef&, const KVNFluidRef&, double, double&,
                                     double&, std::string&, std::string&) override {
    return Called("DetermineValveCapacity");
  }
  std::string SetNormalisedMassFlow(const FluidSetRef&, const FluidRef&, std::string&) override {
    return Called("SetNormalisedMassFlow");
  }
  std::string CalculateFullscaleDeviation(const std::shared_ptr<KVNDataClassic::InstrData>&,
                                          const FluidSetRef&, const std::shared_ptr<KVNDataClassic::CalData>&,
                                          const std::shared_ptr<KVNDataClassic::MeasurePoint>&) override {
    return Called("CalculateFullscaleDeviation");
  }
  std::string CalculateSensorCapacity(const RestrictionRef&, const FluidRef&, double&, double, double&,
                                      double&) override {
    return Called("CalculateSensorCapacity");
  }
  std::string GetPhaseString(const FluidSetRef&) override {
    Called("GetPhaseString");
    return "g";
  }
  std::string CheckFluidInfo(const FluidSetRef&, std::string&) override { return Called("CheckFluidInfo"); }
  std::string ConvertRef2CustFlow(double dRef, const std::string& sUnit, double& dFirst, double& dSecond,
                                  double& dThird) override {
    const auto results = member_.journal().ConvertResults(dRef);
    dFirst = results[0];
    dSecond = results[1];
    dThird = results[2];
    return Called(("ConvertRef2CustFlow(" + std::to_string(dRef) + " " + sUnit + ")").c_str());
  }
  std::string ConvertRef2CustPress(double dRef, const std::string& sUnit, double& dFirst,
                                   double& dSecond) override {
    const auto results = member_.journal().ConvertResults(dRef);
    dFirst = results[0];
    dSecond = results[1];
    return Called(("ConvertRef2CustPress(" + std::to_string(dRef) + " " + sUnit + ")").c_str());
  }
  std::string ConvertCust2RefFlow(double, const std::string&, double&) override {
    return Called("ConvertCust2RefFlow");
  }
  void SetFullScaleCapacity(double) override { Called("SetFullScaleCapacity"); }
  std::string ConvertTemp2Temp(double, const std::string&, double&, const std::string&) override {
    return Called("ConvertTemp2Temp");
  }
  std::string CalculateKp(const FluidSetRef&, const FluidRef&, const KVNFluidRef&, double, double,
                          std::string&) override {
    return Called("CalculateKp");
  }
  std::string CalculatePrePressureForControllerOptimization(std::int32_t, std::int32_t, std::string&,
                                                            std::string&) override {
    return Called("CalculatePrePressureForControllerOptimization");
  }
  std::string CalculateTemperatureCompensation(double&, std::string&) override {
    return Called("CalculateTemperatureCompensation");
  }
  std::string SetMeasuredRestriction(const std::shared_ptr<KVNDataClassic::InstrData>&, const FluidSetRef&,
                                     const FluidRef&, std::string&, std::int32_t) override {
    return Called("SetMeasuredRestriction");
  }

  const std::shared_ptr<clsLinearisation>& oParent() const { return oParent_; }

 private:
  std::string Called(const char* sOperation) const {
    member_.Note(sOperation);
    return {};
  }

  TreeMemberDouble member_;
  std::shared_ptr<clsLinearisation> oParent_;
};

class MethodDouble : public LinearisationMethod {
 public:
  MethodDouble(std::shared_ptr<Journal> journal, std::string sKey)
      : member_(std::move(journal), std::move(sKey)) {}

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    return member_.Initialize(std::move(oDebug));
  }
  std::string PerformLinearisation(std::string& sWarning, std::string& sIgnorableWarning) override {
    member_.Note("PerformLinearisation");
    sWarning.clear();
    sIgnorableWarning.clear();
    return {};
  }
  std::string UnloadMe() override {
    member_.Note("UnloadMe");
    return LinearisationMethod::UnloadMe();
  }

 private:
  TreeMemberDouble member_;
};

// The fixture over the test base given (one with databases and a fluid-object factory, for the
// method objects that use the model objects).
template <typename Base = ::testing::Test>
class ConversionTestOn : public Base {
 protected:
  ConversionTestOn() {
    debug_->bLogging(true);
    debug_->sLogDirectory(folder_.Path());
  }

  // The paths of the objects that entered (bInit) or left the object tree, in log order, each
  // without the ID digits of its keys ("MFDLL.clsLin.clsCalc").
  std::vector<std::string> TreePaths(bool bInit) const {
    const std::string marker = bInit ? " Init " : " Term ";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      std::ifstream file(entry.path());
      for (std::string line; std::getline(file, line);) {
        if (line.find("ObjTree : ") == std::string::npos) continue;
        const auto at = line.find(marker);
        if (at == std::string::npos) continue;
        std::string path;
        for (const char c : line.substr(at + marker.size())) {
          if (c == '\r') break;
          if (c < '0' || c > '9') path += c;
        }
        paths.push_back(path);
      }
    }
    return paths;
  }

  mervane_test::TempFolder folder_;
  std::shared_ptr<KVNDebugDLL::Application> debug_ = std::make_shared<KVNDebugDLL::Application>();
  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  std::vector<std::weak_ptr<void>> made_;

  template <typename T, typename Double>
  typename InternalCreator<T>::Make Maker(std::string sKey) {
    return [this, sKey]() -> std::shared_ptr<T> {
      std::shared_ptr<Double> made;
      if constexpr (std::is_same_v<Double, CalculationsDouble>) {
        made = std::make_shared<Double>(journal_);
      } else {
        made = std::make_shared<Double>(journal_, sKey);
      }
      made_.push_back(made);
      return made;
    };
  }

  ScopedFill<clsCalculations> calculations_{CalculationsCreator(),
                                            Maker<clsCalculations, CalculationsDouble>("clsCalc")};
  ScopedFill<LinearisationMethod> poly_{MethodClasses()[0].creator,
                                        Maker<LinearisationMethod, MethodDouble>("clsLinPoly")};
  ScopedFill<LinearisationMethod> lut_{MethodClasses()[1].creator,
                                       Maker<LinearisationMethod, MethodDouble>("clsLinLut")};
  ScopedFill<LinearisationMethod> freq_{MethodClasses()[2].creator,
                                        Maker<LinearisationMethod, MethodDouble>("clsLinFreq")};

  // Every double made so far has ended.
  bool AllDoublesEnded() const {
    for (const auto& made : made_) {
      if (!made.expired()) return false;
    }
    return true;
  }
};

using ConversionTest = ConversionTestOn<>;

}  // namespace KVNMultiFluidDLL::testing
