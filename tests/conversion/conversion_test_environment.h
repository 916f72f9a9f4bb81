/*
 * Lets the orchestrator run without the physics layer by having the library's creators build
 * doubles. ConversionTest owns a journal and fills four creators, and each object made through
 * them shares that journal. A test writes the answers it wants into the journal, runs the
 * orchestrator, then reads back the calls and the object tree log. TreeMemberDouble does the
 * logging and noting for both kinds of double. Answers are looked up at the moment of the call, so
 * a test can change them between two steps.
 */
#pragma once
// The conversion service's tests: a diagnostics object that logs its object tree into a fresh
// temporary folder, and the library's private classes filled with doubles that register in that
// tree, note every call in one journal and can be told to fail their start.

#include <gtest/gtest.h>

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
#include "datamodel/fluid_set.h"
#include "diagnostics/application.h"
#include "tests/platform/temp_folder.h"

namespace KVNMultiFluidDLL::testing {

struct Journal {
  // One list for all doubles, so it also shows the order of calls between different objects. An
  // entry is the key, a dot and the operation, such as "clsLinLut.UnloadMe"; some operations add
  // their arguments in brackets.
  std::vector<std::string> calls;
  // The text a double's ClassInitialize returns, by its object-tree key ("clsCalc", "clsLinLut").
  std::map<std::string, std::string> initTexts;
  // As with the other result texts here, empty means success and is the default.
  std::string sCreateOxalObjectsText;
  // Arrives together with a successful result, since SetOxalObjects of the double returns an empty
  // text whatever the warning is.
  std::string sSetOxalObjectsWarning;
  std::string sSetDeltaTBooleansText;
  // The three results the reference conversions answer, in their argument order.
  double adConvertResults[3] = {11, 22, 33};
  // When set, ConvertRef2CustFlow answers by this function of the reference flow instead.
  std::function<void(double dRef, double& dCustFlowKgs, double& dCustFlow, double& dMassFactor)>
      convertRef2CustFlow;
  // ConvertCust2RefFlow's answer, as a function of the flow it is given (none: unchanged).
  std::function<double(double dCust)> convertCust2RefFlow;
  // When set, ConvertRef2CustPress answers by this function of the reference pressure.
  std::function<void(double dRef, double& dCustPressBara, double& dCustPress)> convertRef2CustPress;
  // The destination's range DetermineFluidCapacities answers, its text and the source fluid it
  // was given.
  double dMinFlowKgs = 0;
  double dMaxFlowKgs = 0;
  // Returned after the range has been written, so a test that sets it still hands the caller both
  // flows.
  std::string sDetermineFluidCapacitiesText;
  clsCalculations::FluidRef oCapacitySourceFluid;
  // The ranges the curve and the valve give, and the valve's note for the ignorable warnings.
  double adLUTRangeKgs[2] = {0, 0};
  double adValveRangeKgs[2] = {0, 0};
  std::string sValveNote;
  // The gain CalculateKp puts into the fluidset (with a warning of its own) and its text.
  double dKp = 0;
  std::string sCalculateKpText;
  // The potentiometer value of the temperature compensation and its text.
  double dDigPotValue = 0;
  std::string sTemperatureCompensationText;
  // The warning the fluidset-to-fluid property copy leaves.
  std::string sFluidset2FluidWarning;
  std::string sSetAdaptiveS0R1ConstantsText;
  // The phase GetPhaseString answers for every fluidset.
  std::string sPhaseString = "g";
  // The objects the physics layer hands out; none unless a test gives them.
  clsCalculations::FactoryRef oOxal;
  clsCalculations::FluidRef oFluidFrom;
  clsCalculations::FluidRef oFluidTo;
  clsCalculations::KVNFluidRef oKVNFluidFrom;
  clsCalculations::KVNFluidRef oKVNFluidTo;
  clsCalculations::UnitRef oUnit;
  clsCalculations::FlowConversionRef oFlowConv;
  clsCalculations::SensorRef oSensor;
  clsCalculations::RestrictionRef oRestriction;
  clsCalculations::PolynomialRef oPolynomial;
  std::shared_ptr<KVNUnit3::Application> oKVNUnit3App;
  std::shared_ptr<KVNMath::Application> oKVNMath;
};

// Registers under its key when initialised and leaves the tree when it ends.
class TreeMemberDouble {
 public:
  TreeMemberDouble(std::shared_ptr<Journal> journal, std::string sKey)
      : journal_(std::move(journal)), sKey_(std::move(sKey)) {}
  // An object that was made but never initialised has no debug object and no tree entry, so there
  // is nothing to log.
  ~TreeMemberDouble() {
    if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  }
  // A copy would hold the same class ID and log the end of one tree entry twice.
  TreeMemberDouble(const TreeMemberDouble&) = delete;
  TreeMemberDouble& operator=(const TreeMemberDouble&) = delete;

  // Registers before it answers, so a double told to fail its start has still entered the tree,
  // and leaves it when destroyed. Looking up a key without a text inserts an empty one, which
  // means success.
  std::string Initialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
    Note("ClassInitialize");
    oDebug_ = std::move(oDebug);
    lClassID_ = oDebug_->LogClassInit(sKey_);
    return journal_->initTexts[sKey_];
  }
  // Can be const because the list belongs to the shared journal, not to this object.
  void Note(const std::string& sCall) const { journal_->calls.push_back(sKey_ + "." + sCall); }
  Journal& journal() const { return *journal_; }

 private:
  std::shared_ptr<Journal> journal_;
  std::string sKey_;
  // Shared, so the debug object outlives this member and the destructor can still log. Null until
  // Initialize.
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  // The ID LogClassInit gave; the destructor hands it back to end the same entry.
  std::int32_t lClassID_ = 0;
};

// Stands in for the whole calculations class. It computes nothing: outputs come from the journal
// or stay as the caller passed them, and most operations leave an entry. The tree handling sits in
// a member, as the base class is already the library's own.
class CalculationsDouble : public clsCalculations {
 public:
  explicit CalculationsDouble(std::shared_ptr<Journal> journal) : member_(std::move(journal), "clsCalc") {}

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    return member_.Initialize(std::move(oDebug));
  }
  // Leaves no entry in the journal; a test checks the link through the const getter of the same
  // name instead.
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
  // The parent is held by a shared pointer, so it is released here; otherwise this double would
  // keep the orchestrator alive.
  std::string UnloadMe() override {
    member_.Note("UnloadMe");
    oParent_.reset();
    return {};
  }
  std::string SetDeltaTBooleans(std::shared_ptr<KVNDataClassic::Data>& /*oData*/) override {
    member_.Note("SetDeltaTBooleans");
    return member_.journal().sSetDeltaTBooleansText;
  }
  // The heating and the sensor name stay as the caller passed them, although the result reports
  // success.
  std::string GetSensorHeating(std::int32_t /*lSensorCode*/, std::int32_t /*lSensorRev*/,
                               Oxal3::SensorHeating& /*heating*/, std::string& /*sSensorName*/) override {
    member_.Note("GetSensorHeating");
    return {};
  }
  // This getter and those after it leave no entry, so however often the orchestrator asks for an
  // object, the list of calls stays the same.
  FactoryRef oOxal() const override { return member_.journal().oOxal; }
  clsCalculations::FluidRef oFluidFrom() const override { return member_.journal().oFluidFrom; }
  clsCalculations::FluidRef oFluidTo() const override { return member_.journal().oFluidTo; }
  std::shared_ptr<KVNFluid::Component> oKVNFluidFrom() const override {
    return member_.journal().oKVNFluidFrom;
  }
  std::shared_ptr<KVNFluid::Component> oKVNFluidTo() const override { return member_.journal().oKVNFluidTo; }
  SensorRef oSensor() const override { return member_.journal().oSensor; }
  RestrictionRef oRestriction() const override { return member_.journal().oRestriction; }
  UnitRef oUnit() const override { return member_.journal().oUnit; }
  FlowConversionRef oFlowConv() const override { return member_.journal().oFlowConv; }
  PolynomialRef oPolynomial() const override { return member_.journal().oPolynomial; }
  std::shared_ptr<KVNUnit3::Application> oKVNUnit3App() const override {
    return member_.journal().oKVNUnit3App;
  }
  std::shared_ptr<KVNMath::Application> oKVNMath() const override { return member_.journal().oKVNMath; }
  // The physics operations the orchestrator's steps call; each notes its call and succeeds.
  bool IsOxal3() const override { return true; }
  // Notes the fluid's name and the fluidset's property letters at the call.
  std::string SetFluidProperties(const std::string& sFluidName, const std::string&,
                                 const FluidSetRef& oFluidset, const SensorRef&, FluidRef&,
                                 std::string&) override {
    // Reads the fluidset, which must therefore not be null. The built text is a temporary that
    // lives until Called has returned, so passing its characters is valid.
    return Called(("SetFluidProperties(" + sFluidName + " " + oFluidset->sInfo + ")").c_str());
  }
  std::string CopyPhysicalFluidPropertiesFluidset2Fluid(const FluidSetRef&, const FluidRef&,
                                                        std::string& sWarning) override {
    sWarning = member_.journal().sFluidset2FluidWarning;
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
  std::string DetermineFluidCapacities(const FluidRef& oSourceFluid, const FluidRef&, double& dMinFlow,
                                       double& dMaxFlow, double&, double&, double&, double&) override {
    // The empty text Called returns is dropped here, because this operation answers with a text
    // from the journal. The last four outputs are not written.
    Called("DetermineFluidCapacities");
    member_.journal().oCapacitySourceFluid = oSourceFluid;
    dMinFlow = member_.journal().dMinFlowKgs;
    dMaxFlow = member_.journal().dMaxFlowKgs;
    return member_.journal().sDetermineFluidCapacitiesText;
  }
  std::string DetermineLUTCapacity(const FluidSetRef&, const FluidRef&, double& dMinFlow, double& dMaxFlow,
                                   std::string&) override {
    // Index 0 is the minimum and index 1 the maximum, here and in the valve's range.
    dMinFlow = member_.journal().adLUTRangeKgs[0];
    dMaxFlow = member_.journal().adLUTRangeKgs[1];
    return Called("DetermineLUTCapacity");
  }
  std::string DetermineValveCapacity(const FluidSetRef&, const FluidRef&, const KVNFluidRef&, double,
                                     double& dMinFlowKgs, double& dMaxFlowKgs, std::string&,
                                     std::string& sIgnorableWarning) override {
    dMinFlowKgs = member_.journal().adValveRangeKgs[0];
    dMaxFlowKgs = member_.journal().adValveRangeKgs[1];
    // Only the ignorable warning is written; the ordinary one keeps what the caller had in it.
    sIgnorableWarning = member_.journal().sValveNote;
    return Called("DetermineValveCapacity");
  }
  std::string SetAdaptiveS0R1Constants() override {
    Called("SetAdaptiveS0R1Constants");
    return member_.journal().sSetAdaptiveS0R1ConstantsText;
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
  // The returned text is the phase itself, not an error, so here a filled string is the normal
  // answer.
  std::string GetPhaseString(const FluidSetRef&) override {
    Called("GetPhaseString");
    return member_.journal().sPhaseString;
  }
  std::string CheckFluidInfo(const FluidSetRef&, std::string&) override { return Called("CheckFluidInfo"); }
  std::string ConvertRef2CustFlow(double dRef, const std::string& sUnit, double& dFirst, double& dSecond,
                                  double& dThird) override {
    // The fixed results go in first, so a function set by the test may change just some of the
    // three and leave, say, 22 and 33 in place.
    const double* results = member_.journal().adConvertResults;
    dFirst = results[0];
    dSecond = results[1];
    dThird = results[2];
    if (member_.journal().convertRef2CustFlow)
      member_.journal().convertRef2CustFlow(dRef, dFirst, dSecond, dThird);
    // The number is written with six decimals: 0.5 is noted as 0.500000, and a flow of 2e-7 as
    // 0.000000, so very small flows cannot be told apart in the journal.
    return Called(("ConvertRef2CustFlow(" + std::to_string(dRef) + " " + sUnit + ")").c_str());
  }
  // Uses the first two of the three shared results, 11 and 22 by default, unless the test's
  // function replaces them.
  std::string ConvertRef2CustPress(double dRef, const std::string& sUnit, double& dFirst,
                                   double& dSecond) override {
    const double* results = member_.journal().adConvertResults;
    dFirst = results[0];
    dSecond = results[1];
    if (member_.journal().convertRef2CustPress) member_.journal().convertRef2CustPress(dRef, dFirst, dSecond);
    return Called(("ConvertRef2CustPress(" + std::to_string(dRef) + " " + sUnit + ")").c_str());
  }
  std::string ConvertCust2RefFlow(double dCust, const std::string&, double& dRefFlowKgs) override {
    if (member_.journal().convertCust2RefFlow) dRefFlowKgs = member_.journal().convertCust2RefFlow(dCust);
    // The entry carries neither the flow nor the unit, unlike the conversions in the other
    // direction.
    return Called("ConvertCust2RefFlow");
  }
  void SetFullScaleCapacity(double dFullScaleCapacity) override {
    // Six decimals again, so a capacity of 1 is noted as SetFullScaleCapacity(1.000000).
    Called(("SetFullScaleCapacity(" + std::to_string(dFullScaleCapacity) + ")").c_str());
  }
  std::string ConvertTemp2Temp(double, const std::string&, double&, const std::string&) override {
    return Called("ConvertTemp2Temp");
  }
  std::string CalculateKp(const FluidSetRef& oFluidset, const FluidRef&, const KVNFluidRef&, double, double,
                          std::string& sGainWarning) override {
    Called("CalculateKp");
    // Written into the fluidset even when the text reports a failure, so a test can see what the
    // caller does with the gain afterwards. The fluidset must not be null.
    oFluidset->dKp = member_.journal().dKp;
    sGainWarning = "The gain is an estimate.";
    return member_.journal().sCalculateKpText;
  }
  std::string CalculatePrePressureForControllerOptimization(std::int32_t, std::int32_t, std::string&,
                                                            std::string&) override {
    return Called("CalculatePrePressureForControllerOptimization");
  }
  std::string CalculateTemperatureCompensation(double& dDigPotValue, std::string&) override {
    Called("CalculateTemperatureCompensation");
    // The value is delivered whether or not the text is empty; keeping or dropping it is left to
    // the caller.
    dDigPotValue = member_.journal().dDigPotValue;
    return member_.journal().sTemperatureCompensationText;
  }
  std::string SetRestr(bool bForceNxP) override {
    return Called(bForceNxP ? "SetRestr(True)" : "SetRestr(False)");
  }
  std::string SetMeasuredRestriction(const std::shared_ptr<KVNDataClassic::InstrData>&, const FluidSetRef&,
                                     const FluidRef&, std::string&, std::int32_t) override {
    return Called("SetMeasuredRestriction");
  }

  // Null before a parent is set and again after UnloadMe.
  const std::shared_ptr<clsLinearisation>& oParent() const { return oParent_; }

 private:
  // Notes the operation and returns the empty text for success, so an operation without an answer
  // of its own can return this call directly.
  std::string Called(const char* sOperation) const {
    member_.Note(sOperation);
    return {};
  }

  TreeMemberDouble member_;
  std::shared_ptr<clsLinearisation> oParent_;
};

// One class serves all three linearisation methods; only the key given at construction tells them
// apart in the journal and in the tree.
class MethodDouble : public LinearisationMethod {
 public:
  MethodDouble(std::shared_ptr<Journal> journal, std::string sKey)
      : member_(std::move(journal), std::move(sKey)) {}

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    return member_.Initialize(std::move(oDebug));
  }
  std::string PerformLinearisation(std::string& sWarning, std::string& sIgnorableWarning) override {
    member_.Note("PerformLinearisation");
    // Both warnings are emptied, so text from an earlier step does not survive a successful
    // linearisation.
    sWarning.clear();
    sIgnorableWarning.clear();
    return {};
  }
  std::string UnloadMe() override {
    member_.Note("UnloadMe");
    // The base class still does its own unloading; the double only adds the entry before it.
    return LinearisationMethod::UnloadMe();
  }

 private:
  TreeMemberDouble member_;
};

class ConversionTest : public ::testing::Test {
 protected:
  ConversionTest() {
    // Set while the fixture is being built, before a derived fixture's constructor or a test body
    // can initialise an object, so their tree entries reach the folder.
    debug_->bLogging(true);
    debug_->sLogDirectory(folder_.Path());
  }

  // The paths of the objects that entered (bInit) or left the object tree, in log order, each
  // without the ID digits of its keys ("MFDLL.clsLin.clsCalc").
  std::vector<std::string> TreePaths(bool bInit) const {
    // The spaces around the word are part of the marker, and the path is taken to start right
    // after it.
    const std::string marker = bInit ? " Init " : " Term ";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      std::ifstream file(entry.path());
      for (std::string line; std::getline(file, line);) {
        // The folder holds the whole log, so a line counts only if it is a tree line and also
        // carries the marker.
        if (line.find("ObjTree : ") == std::string::npos) continue;
        const auto at = line.find(marker);
        if (at == std::string::npos) continue;
        std::string path;
        for (const char c : line.substr(at + marker.size())) {
          // Lines are split at the line feed, so a carriage return may remain at the end and would
          // otherwise become part of the path.
          if (c == '\r') break;
          // Drops digits anywhere in the path: "MFDLL1.clsLin2.clsCalc3" becomes
          // "MFDLL.clsLin.clsCalc". Expected paths must therefore be written without digits.
          if (c < '0' || c > '9') path += c;
        }
        paths.push_back(path);
      }
    }
    return paths;
  }

  // Declared first and so destroyed last: the debug object and the journal are released before the
  // folder goes.
  mervane_test::TempFolder folder_;
  std::shared_ptr<KVNDebugDLL::Application> debug_ = std::make_shared<KVNDebugDLL::Application>();
  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  // Weak pointers, so that keeping this list does not itself keep a double alive.
  std::vector<std::weak_ptr<void>> made_;

  template <typename T, typename Double>
  typename InternalCreator<T>::Make Maker(std::string sKey) {
    // Captures the fixture itself, so the function may only be called while the fixture exists.
    // The key is copied, because the parameter is gone by the time an object is asked for.
    return [this, sKey]() -> std::shared_ptr<T> {
      std::shared_ptr<Double> made;
      // The calculations double has its key built in and takes the journal alone, so the key given
      // to Maker is not used for it.
      if constexpr (std::is_same_v<Double, CalculationsDouble>) {
        made = std::make_shared<Double>(journal_);
      } else {
        made = std::make_shared<Double>(journal_, sKey);
      }
      made_.push_back(made);
      return made;
    };
  }

  // The four fills must stay below the journal and the list of made objects, which their functions
  // use. Members are destroyed in reverse order, so the fills go first.
  ScopedFill<clsCalculations> calculations_{CalculationsCreator(),
                                            Maker<clsCalculations, CalculationsDouble>("clsCalc")};
  // The index must match the key: entry 0 of the method classes is filled as clsLinPoly, 1 as
  // clsLinLut and 2 as clsLinFreq. Reordering that table would put a double under another method's
  // key.
  ScopedFill<LinearisationMethod> poly_{MethodClasses()[0].creator,
                                        Maker<LinearisationMethod, MethodDouble>("clsLinPoly")};
  ScopedFill<LinearisationMethod> lut_{MethodClasses()[1].creator,
                                       Maker<LinearisationMethod, MethodDouble>("clsLinLut")};
  ScopedFill<LinearisationMethod> freq_{MethodClasses()[2].creator,
                                        Maker<LinearisationMethod, MethodDouble>("clsLinFreq")};

  // Every double made so far has ended.
  bool AllDoublesEnded() const {
    // A weak pointer expires when the last shared owner lets go, so one forgotten reference makes
    // this false. With no doubles made yet the answer is true, so a test should first make sure
    // that some were created.
    for (const auto& made : made_) {
      if (!made.expired()) return false;
    }
    return true;
  }
};

}  // namespace KVNMultiFluidDLL::testing
