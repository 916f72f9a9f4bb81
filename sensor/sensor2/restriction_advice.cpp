// Restriction advice of the factory: which of a sensor's restrictions suits a process flow. The
// candidates are the factory's own components of the sensor with each restriction, made for the
// call and released with it, as are the two media of the technical-range advice.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/application.h"
#include "sensor/sensor2/cls_medium.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/library.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

constexpr std::int32_t kNoAdvice = -1;
// The sensor-only ranges are never candidates; the high range serves a sensor that has nothing else.
constexpr std::int32_t kSensorOnlyLowRange = 66;
constexpr std::int32_t kSensorOnlyHighRange = 68;
// The standard fluid as every sensor is specified in.
constexpr double kStandardTempK = 293.15;
constexpr double kStandardPressPa = 101325.0;
constexpr std::size_t kCalcInfoLength = 8;
constexpr double kLitresPerMinutePerCubicMetreSecond = 60000.0;

struct Candidate {
  std::int32_t lCode = 0;
  std::int32_t lRev = 0;
  std::shared_ptr<Component> component;
};

// The formula type of a candidate and the names its messages give.
struct FormulaType {
  std::int32_t lCode = 0;
  std::string sName;
  std::string sRestriction;
  std::string sRestrictionRev;
};

// The equivalent flows of the process flow in kg/s of the standard fluid, and the standard fluid's
// normal density.
struct EquivalentFlows {
  double qCp = 0.0;
  double qMix = 0.0;
  double dStandardDensityNormalKgm3 = 0.0;
};

std::string RelatedText(const SensorRecord& record, std::string_view sListKey, std::string_view sKey) {
  return automation::CStr(RelatedItemValue(record, sListKey, sKey));
}

double RecordDouble(const Candidate& candidate, std::string_view sKey) {
  return automation::CDbl(ItemValue(*candidate.component, sKey));
}

// The restrictions other than the sensor-only ranges, in input order. A code without a revision
// beside it is refused as the subscript it would read.
std::vector<Candidate> Filter(const std::vector<std::int32_t>& alRestriction,
                              const std::vector<std::int32_t>& alRestrictionRev) {
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < alRestriction.size(); ++i) {
    if (alRestriction[i] == kSensorOnlyLowRange || alRestriction[i] == kSensorOnlyHighRange) continue;
    if (i >= alRestrictionRev.size()) {
      throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
    }
    candidates.push_back({alRestriction[i], alRestrictionRev[i], nullptr});
  }
  return candidates;
}

FormulaType FormulaTypeOf(const Component& component) {
  return {automation::CLng(RelatedItemValue(component, "aoFormulaType", "lCompCode")),
          RelatedText(component, "aoFormulaType", "sName"), RelatedText(component, "aoRestriction", "sName"),
          RelatedText(component, "aoRestriction", "sRevName")};
}

// Builds each candidate's component and returns their common formula type; the sensor text names
// the sensor in the messages. Two formula types in one list raise 771.
FormulaType BuildCandidates(Application& factory, std::int32_t lSensorCode, std::int32_t lSensorRev,
                            std::vector<Candidate>& candidates, std::string& sSensor) {
  FormulaType previous;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    auto component = factory.Create(lSensorCode, lSensorRev, candidates[i].lCode, candidates[i].lRev);
    if (!component) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
    candidates[i].component = component;
    if (i == 0) {
      sSensor = "'" + RelatedText(*component, "aoSensor", "sName") + "' using configuration '" +
                RelatedText(*component, "aoSensor", "sRevName") + "'";
    }
    FormulaType current = FormulaTypeOf(*component);
    if (i > 0 && current.lCode != previous.lCode) {
      factory.oDebug()->RaiseUserError(
          771, kProductName,
          "Formula Type '" + current.sName + "' for restriction '" + current.sRestriction +
              "' using configuration '" + current.sRestrictionRev + "' does not match with formula type '" +
              previous.sName + "' for restriction '" + previous.sRestriction + "' using configuration '" +
              previous.sRestrictionRev + "' in combination with sensor " + sSensor + ".");
    }
    previous = std::move(current);
  }
  return previous;
}

// The flow as heat-capacity and as mixed equivalent of the standard fluid, from a medium of each
// fluid on the first candidate's record; the media end with the call.
EquivalentFlows Equivalents(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID,
                            const std::shared_ptr<const SensorRecord>& oRecord,
                            const std::shared_ptr<SensorFluid>& oFluid, double dTempK, double dPressPa,
                            std::string& sCalcInfo, double dFlowKgs,
                            const std::shared_ptr<SensorFluid>& oStandardFluid) {
  clsMedium process;
  process.ClassInitialize(oDebug, lParentID, oRecord, oFluid);
  process.CalcFluidProperties(dTempK, dPressPa, "g", sCalcInfo);
  if (process.dViscosityPas() < 0.0) {
    oDebug->RaiseUserError(716, kProductName,
                           "Viscosity of " + oFluid->sName() + " could not be calculated.");
  }
  if (process.dHeatCapJkgK() < 0.0) {
    oDebug->RaiseUserError(716, kProductName,
                           "Heat capacity of " + oFluid->sName() + " could not be calculated.");
  }
  clsMedium standard;
  standard.ClassInitialize(oDebug, lParentID, oRecord, oStandardFluid);
  std::string sStandardCalcInfo = kStandardCalcInfo;
  standard.CalcFluidProperties(kStandardTempK, kStandardPressPa, "g", sStandardCalcInfo);

  const double rCp = kVb.Divide(standard.dHeatCapJkgK(), process.dHeatCapJkgK());
  const double rMix =
      kVb.Sqr(kVb.Multiply(kVb.Divide(process.dViscosityPas(), standard.dViscosityPas()), rCp));
  return {kVb.Divide(dFlowKgs, rCp), kVb.Divide(dFlowKgs, rMix), standard.dDensityNormalKgm3()};
}

// Passes over neighbours until one swaps nothing; equal maxima keep their order.
void SortByTechMax(std::vector<Candidate>& candidates) {
  bool bSwapped = true;
  while (bSwapped) {
    bSwapped = false;
    for (std::size_t k = 0; k + 1 < candidates.size(); ++k) {
      if (RecordDouble(candidates[k], "dSensRestrTechMax") >
          RecordDouble(candidates[k + 1], "dSensRestrTechMax")) {
        std::swap(candidates[k], candidates[k + 1]);
        bSwapped = true;
      }
    }
  }
}

// Writes the candidates whose technical range covers the higher equivalent flow to the front of
// the caller's lists and advises one of them; returns how many matched. With the heat-capacity
// flow higher the last covering it is advised; else the last covering both flows, or when none
// does, the first covering the mixed flow.
std::size_t Match(const std::vector<Candidate>& candidates, const EquivalentFlows& flows,
                  std::vector<std::int32_t>& alRestriction, std::vector<std::int32_t>& alRestrictionRev,
                  std::int32_t& lRestriction, std::int32_t& lRestrictionRev) {
  const bool bCpHigher = flows.qCp > flows.qMix;
  std::size_t j = 0;
  for (const auto& candidate : candidates) {
    const double tMin = RecordDouble(candidate, "dSensRestrTechMin");
    const double tMax = RecordDouble(candidate, "dSensRestrTechMax");
    const bool inCp = tMin <= flows.qCp && flows.qCp <= tMax;
    const bool inMix = tMin <= flows.qMix && flows.qMix <= tMax;
    if (!(bCpHigher ? inCp : inMix)) continue;
    if (bCpHigher || inCp || lRestriction == kNoAdvice) {
      lRestriction = candidate.lCode;
      lRestrictionRev = candidate.lRev;
    }
    alRestriction[j] = candidate.lCode;
    alRestrictionRev[j] = candidate.lRev;
    ++j;
  }
  return j;
}

}  // namespace

void Application::AdviseRestriction(
    std::int32_t lSensorCode, std::int32_t lSensorRev, std::vector<std::int32_t>& alRestriction,
    std::vector<std::int32_t>& alRestrictionRev, const std::shared_ptr<SensorFluid>& oFluid, double dTempK,
    double dPressPa, std::string& sCalcInfo, double dFlowKgs,
    const std::shared_ptr<SensorFluid>& oStandardFluid, [[maybe_unused]] std::int32_t lFormulaType,
    [[maybe_unused]] double dSpecifiedMassFactor, std::int32_t& lRestriction, std::int32_t& lRestrictionRev) {
  framework::RaisingProcedure(oDebug().get(), std::string(kApplicationModule) + ".AdviseRestriction", [&] {
    lRestriction = kNoAdvice;
    std::vector<Candidate> candidates = Filter(alRestriction, alRestrictionRev);
    if (candidates.empty() && alRestriction.size() == 1) {
      lRestriction = kSensorOnlyHighRange;
      lRestrictionRev = 0;
      return;
    }
    // A list of sensor-only ranges alone leaves nothing to advise from.
    if (candidates.empty())
      throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
    std::string sSensor;
    const FormulaType type = BuildCandidates(*this, lSensorCode, lSensorRev, candidates, sSensor);
    switch (type.lCode) {
      case 0:
      case 3:
      case 11:
        if (candidates.size() > 1) {
          oDebug()->RaiseUserError(
              772, kProductName,
              "Can't give advise for nr of disks if more than one restrictions are available for sensor " +
                  sSensor + ".");
        }
        lRestriction = candidates.front().lCode;
        lRestrictionRev = candidates.front().lRev;
        return;
      case 4:
      case 8: {
        if (sCalcInfo.size() < kCalcInfoLength) {
          oDebug()->RaiseUserError(773, kProductName,
                                   "Advise Restriction: CalcInfo parameter must have at least 8 characters.");
        }
        const EquivalentFlows flows = Equivalents(oDebug(), lClassID(), candidates.front().component, oFluid,
                                                  dTempK, dPressPa, sCalcInfo, dFlowKgs, oStandardFluid);
        SortByTechMax(candidates);
        const std::size_t j =
            Match(candidates, flows, alRestriction, alRestrictionRev, lRestriction, lRestrictionRev);
        if (j == 0) {
          const double q = flows.qCp > flows.qMix ? flows.qCp : flows.qMix;
          oDebug()->RaiseUserError(
              774, kProductName,
              "Can't find restriction which match with Air equivalent flow (<value>" +
                  NumberText(kVb.Divide(kVb.Multiply(q, kLitresPerMinutePerCubicMetreSecond),
                                        flows.dStandardDensityNormalKgm3)) +
                  "</value> ln/min).");
        }
        alRestriction.resize(j);
        alRestrictionRev.resize(j);
        return;
      }
      default:
        oDebug()->RaiseUserError(775, kProductName,
                                 "Can't give advise for Formula Type '" + type.sName +
                                     "' which is related to sensor " + sSensor + ".");
    }
  });
}

}  // namespace KVNSensor2
