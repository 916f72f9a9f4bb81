/*
 * Gives callers the control valves of the look-up database and works out the pressure difference
 * range a valve has to cover. CreateDependencies must run first, since the database methods go
 * through Lookup(), which raises an error until then. Create reads a valve's record and hands it
 * to a new Component, and the orifice lists are taken from such a component. The pressure
 * difference calculation reads no valve data and reports its practical rule through Debug().
 */
#include "valve/controlvalve2/application.h"

#include <algorithm>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "db/lookup/register_classes.h"
#include "framework/raising_procedure.h"
#include "valve/common/tagged_text.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/pressure_rule.h"
#include "valve/controlvalve2/record_items.h"

namespace KVNControlValve2 {

namespace {

// Links the look-up library's classes in, so that CreateDependencies can create its Application by
// name.
const automation::LinkedLibrary kLookupClasses(&KVNLookupDB::RegisterClasses);

constexpr std::int32_t kValveType = 400;
constexpr std::int32_t kOrificeType = 410;
constexpr std::int32_t kDeltaPmaxType = 420;
// The version of the look-up database this library asks for; the look-up library checks its own.
constexpr const char* kCompatibleDBVersion = "V1.00";

// Valve code 4 was given to the valve of code 5.
std::int32_t ValveCodeOf(std::int32_t lValveCode) { return lValveCode == 4 ? 5 : lValveCode; }

}  // namespace

Application::Application() : RaisingApplication(ThisLibrary(), "AppCV") {}

// Releases the look-up object before the other members and the base class are destroyed.
Application::~Application() { lookup_.reset(); }

// A missing object is raised as a run-time error here instead of being dereferenced as null.
KVNDebugDLL::Application& Application::Debug() const {
  if (!oDebug()) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug();
}

KVNLookupDB::Application& Application::Lookup() const {
  if (!lookup_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *lookup_;
}

// The look-up object has to be created and given the debug object before its database version is
// checked.
std::string Application::CreateDependencies() {
  lookup_ = automation::CreateObject<KVNLookupDB::Application>("KVNLookupDB.Application");
  lookup_->ClassInitialize(oDebug(), lClassID());
  lookup_->CheckDBVersion(std::string(kProductName) + " " + sFullVersion(), kCompatibleDBVersion);
  return {};
}

// The orifice and pressure limit types are asked for together with the valve, and the component
// takes over the record by move. Code 4 reads the record of code 5.
std::shared_ptr<Component> Application::Create(std::int32_t lValveCode, std::int32_t lValveRevCode) {
  return framework::RaisingProcedure(oDebug().get(), "Application.Create", [&] {
    auto record =
        Lookup().Create(kValveType, ValveCodeOf(lValveCode), lValveRevCode, {kOrificeType, kDeltaPmaxType});
    auto component = Component::New();
    component->ClassInitialize(oDebug(), lClassID(), std::move(record));
    return component;
  });
}

void Application::GetListControlValve(std::vector<std::string>& asName,
                                      std::vector<std::int32_t>& alValveCode) {
  automation::Variant avntName;
  Lookup().Find(kValveType, 0, "", false, avntName, alValveCode);
  asName.clear();
  // A name without a value still gets an entry, an empty text, so that the names keep their
  // positions beside the codes.
  for (const auto& name : avntName.Array()->elements) {
    asName.push_back(name.IsEmpty() ? std::string() : automation::CStr(name));
  }
}

void Application::GetListControlValveRev(std::int32_t lValveCode,
                                         std::vector<std::string>& asControlValveConfig,
                                         std::vector<std::int32_t>& alControlValveRevCode) {
  Lookup().GetListRevisions(kValveType, ValveCodeOf(lValveCode), asControlValveConfig, alControlValveRevCode);
}

void Application::GetListOrificeName(std::int32_t lValveCode, std::int32_t lValveRevCode,
                                     const std::string& sPhase, std::vector<std::string>& asName,
                                     std::vector<double>& adOrificeMtr) {
  // The component is built just for this list and released on return, so each call reads the
  // valve's record again.
  const auto component = Create(lValveCode, lValveRevCode);
  component->GetListOrifice(GetPhaseIndex(sPhase), asName, adOrificeMtr);
}

std::vector<double> Application::GetListOrifice(std::int32_t lValveCode, std::int32_t lValveRevCode,
                                                const std::string& sPhase) {
  std::vector<std::string> asName;
  std::vector<double> adOrificeMtr;
  GetListOrificeName(lValveCode, lValveRevCode, sPhase, asName, adOrificeMtr);
  return adOrificeMtr;
}

// Takes the differences at the ends of both pressure ranges and raises a too small minimum to the
// 20% value. Take an inlet of 8 to 10 bar and a rule value of 1.6 bar. An outlet of 2 to 5 bar
// gives 3 to 8 bar without a warning; 2 to 7 bar gives 1 bar, raised to 1.6, and the rule counts
// as used.
void Application::CalculateMinMaxPressureDifference(double dPress1LoPa, double dPress1HiPa,
                                                    double dPress2LoPa, double dPress2HiPa,
                                                    bool bWarningsBasedOnGauge, double& dPressDiffMinPa,
                                                    double& dPressDiffMaxPa) {
  framework::RaisingProcedure(oDebug().get(), "Application.CalculateMinMaxPressureDifference", [&] {
    // The rule is taken at the low end of the inlet range.
    const double dTwentyPercent = TwentyPercentRule(dPress1LoPa, bWarningsBasedOnGauge);
    double dMinimum = dPress1HiPa - dPress2LoPa;
    double dMaximum = dMinimum;
    const double dCorners = dPress1LoPa - dPress2HiPa;
    dMinimum = std::min(dMinimum, dCorners);
    dMaximum = std::max(dMaximum, dCorners);
    bool bRuleUsed = false;
    bool bRuleViolated = false;
    if (dMinimum < dTwentyPercent) {
      dMinimum = dTwentyPercent;
      bRuleUsed = true;
    }
    // A difference the ranges certainly reach below the rule's value breaks the rule.
    for (const double dDifference : {dPress1LoPa - dPress2LoPa, dPress1HiPa - dPress2HiPa}) {
      // With ranges given low to high, these differences lie between the two above, so they can
      // fall below the minimum only after the rule has raised it. An inlet of 8 to 10 bar and an
      // outlet of 5 to 9 bar give 3 and 1 bar; against a rule value of 1.6 the minimum becomes 1
      // and the rule counts as violated.
      if (dDifference < dMinimum) {
        dMinimum = dDifference;
        bRuleViolated = true;
        // Cleared so that one warning is given, not both: the minimum is no longer the rule's
        // value.
        bRuleUsed = false;
      }
      dMaximum = std::max(dMaximum, dDifference);
    }
    dPressDiffMinPa = dMinimum;
    dPressDiffMaxPa = dMaximum;
    // Formatted after the loop, so both warnings show the minimum that is returned.
    const std::string sMinimum = valve::ValueWithUnit(dMinimum, valve::kUnitPressureDifference);
    if (bRuleUsed) {
      Debug().AddWarning(
          kWarnPracticalRuleUsed.lLevel, kWarnPracticalRuleUsed.lNumber,
          "Practical rule is used: minimum valve pressure difference = 20% of valve pressure inlet (" +
              sMinimum + ")." + kPracticalRuleNote);
    } else if (bRuleViolated) {
      Debug().AddWarning(kWarnPracticalRuleViolated.lLevel, kWarnPracticalRuleViolated.lNumber,
                         "Practical rule is violated: minimum valve pressure difference (inlet-outlet = " +
                             sMinimum + ") is less than 20% of valve pressure inlet (" +
                             valve::ValueWithUnit(dTwentyPercent, valve::kUnitPressureDifference) + ")." +
                             kPracticalRuleNote);
    }
  });
}

}  // namespace KVNControlValve2
