// The four single-pass calculations: each resets what it reports, runs the calculation frame and
// then its formulas while no error and no blocking warning stands.
#include <string>

#include "valve/controlvalve/component.h"
#include "valve/controlvalve/library.h"

namespace KVNControlValve {

namespace {

// The caller's ignorable warnings, or a local text when the caller gave none.
std::string& IgnorableOf(std::string* sIgnorableWarning, std::string& sLocal) {
  // The result may refer to sLocal, so the caller has to declare that text in its own body, where
  // it outlives the whole calculation.
  return sIgnorableWarning != nullptr ? *sIgnorableWarning : sLocal;
}

}  // namespace

// Goes from orifice to Kv to flow. A step runs only while both the error text and sWarning are
// empty, so a stop on the way leaves dFlowValveKgs at -1 unless the flow had already been worked
// out.
std::string Component::CalculateFlow(double dTempK, double dPress1Pa, double dPress2Pa, double& dOrificeMtr,
                                     std::string& sCalcInfo, KVNFluid::Component* oFluid,
                                     double& dFlowValveKgs, std::string& sWarning,
                                     std::string* sIgnorableWarning) {
  std::string sLocal;
  std::string& sIgnorable = IgnorableOf(sIgnorableWarning, sLocal);
  return Procedure("Component", "CalculateFlow", [&](std::string& sText) {
    dFlowValveKgs = -1;
    dKv_ = -1;
    // The flow is what is sought, so -1 stands in its place. The caller's orifice does go in,
    // unlike in the other calculations here, which pass -1 for it.
    sText = InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, -1, sCalcInfo, oFluid, sWarning, sIgnorable,
                                  dOrificeMtr);
    double dKv = -1;
    if (sText.empty() && sWarning.empty()) {
      // With true the Kv is held to dKvMax before the flow is worked out from it.
      sText = CalcKvBasedOnOrifice(dPress1Pa, dPress2Pa, dOrificeMtr, dKv, true, sWarning, sIgnorable);
    }
    if (sText.empty() && sWarning.empty()) {
      sText = CalcFlowBasedOnKv(dTempK, dPress1Pa, dPress2Pa, dKv, dOrificeMtr, dFlowValveKgs, sWarning,
                                sIgnorable);
    }
  });
}

std::string Component::CalculateKvUsingFlow(double dTempK, double dPress1Pa, double dPress2Pa,
                                            double dFlowKgS, std::string& sCalcInfo,
                                            KVNFluid::Component* oFluid, double& dKv, std::string& sWarning,
                                            std::string* sIgnorableWarning) {
  std::string sLocal;
  std::string& sIgnorable = IgnorableOf(sIgnorableWarning, sLocal);
  std::string sResult = Procedure("Component", "CalculateKvUsingFlow", [&](std::string& sText) {
    // This calculation yields no advised orifice and no flow range, so these are reset; otherwise
    // the values of an earlier calculation would still be read as belonging to this one.
    dAdvisedOrifice_ = -1;
    dMinFlowKgs_ = -1;
    dMaxFlowKgs_ = -1;
    dKv = -1;
    double dOrificeMtr = -1;
    sText = InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, dFlowKgS, sCalcInfo, oFluid, sWarning,
                                  sIgnorable, dOrificeMtr);
    if (sText.empty() && sWarning.empty()) {
      sText = CalcKvBasedOnFlow(dTempK, dPress1Pa, dPress2Pa, dFlowKgS, dKv, sWarning, sIgnorable);
    }
  });
  // Set after the frame has returned, so the member agrees with the reported Kv and is -1 when the
  // calculation stopped early.
  dKv_ = dKv;
  return sResult;
}

// Needs no flow, so -1 is passed for it. The pressures matter only to formula 2, but the frame
// takes them whatever the formula.
std::string Component::CalculateKvUsingOrifice(double dTempK, double dPress1Pa, double dPress2Pa,
                                               double dOrificeMtr, std::string& sCalcInfo,
                                               KVNFluid::Component* oFluid, double& dKv,
                                               std::string& sWarning, std::string* sIgnorableWarning) {
  std::string sLocal;
  std::string& sIgnorable = IgnorableOf(sIgnorableWarning, sLocal);
  std::string sResult = Procedure("Component", "CalculateKvUsingOrifice", [&](std::string& sText) {
    dAdvisedOrifice_ = -1;
    dMinFlowKgs_ = -1;
    dMaxFlowKgs_ = -1;
    dKv = -1;
    sWarning.clear();
    // The frame checks no orifice here: the one given is the one whose Kv is asked for.
    double dUnchecked = -1;
    sText = InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, -1, sCalcInfo, oFluid, sWarning, sIgnorable,
                                  dUnchecked);
    if (sText.empty() && sWarning.empty()) {
      // With false an orifice too large for the valve reports its own Kv instead of dKvMax, and
      // CheckKvMinMax is called with that Kv in dKv_.
      sText = CalcKvBasedOnOrifice(dPress1Pa, dPress2Pa, dOrificeMtr, dKv, false, sWarning, sIgnorable);
    }
  });
  // CalcKvBasedOnOrifice sets dKv_ too, but not when the frame stops the calculation before it or
  // no formula applies; this makes the member -1 then.
  dKv_ = dKv;
  return sResult;
}

// Goes from flow to needed Kv, to the calculated and advised orifice, and to the flow range of the
// advice. The order is fixed, as each step takes results of the ones before, and the first error
// text or warning ends the chain.
std::string Component::CalculateOrifice(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgS,
                                        std::string& sCalcInfo, KVNFluid::Component* oFluid,
                                        double& dOrificeMtr, std::string& sWarning,
                                        std::string* sIgnorableWarning) {
  std::string sLocal;
  std::string& sIgnorable = IgnorableOf(sIgnorableWarning, sLocal);
  return Procedure("CompCV", "CalculateOrifice", [&](std::string& sText) {
    dOrificeMtr = -1;
    dAdvisedOrifice_ = -1;
    dKv_ = -1;
    sWarning.clear();
    double dUnchecked = -1;
    sText = InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, dFlowKgS, sCalcInfo, oFluid, sWarning,
                                  sIgnorable, dUnchecked);
    // Captures by reference, so each call sees the text and warning as the latest step left them.
    const auto goesOn = [&] { return sText.empty() && sWarning.empty(); };
    // The needed Kv goes straight into dKv_, from which CalcOrifice reads it; the Kv of the
    // advised orifice is held apart in dAdvisedKv.
    if (goesOn())
      sText = CalcKvBasedOnFlow(dTempK, dPress1Pa, dPress2Pa, dFlowKgS, dKv_, sWarning, sIgnorable);
    double dAdvisedKv = 0;
    if (goesOn()) sText = CalcOrifice(dKv_, dOrificeMtr, dAdvisedOrifice_, dAdvisedKv, sWarning, sIgnorable);
    // This flow is not reported: CalcFlowBasedOnKv is called for the range it leaves in
    // dMinFlowKgs_ and dMaxFlowKgs_.
    double dAdvisedFlowKgs = -1;
    // The flow range is that of the advised orifice's Kv; without one it stays not available.
    if (goesOn() && dAdvisedKv >= 0) {
      sText = CalcFlowBasedOnKv(dTempK, dPress1Pa, dPress2Pa, dAdvisedKv, dOrificeMtr, dAdvisedFlowKgs,
                                sWarning, sIgnorable);
    }
    // Again with the orifice found, so that its maximum pressure difference is checked.
    if (goesOn()) sText = CheckPressures(dPress1Pa, dPress2Pa, sWarning, sIgnorable, dOrificeMtr);
  });
}

}  // namespace KVNControlValve
