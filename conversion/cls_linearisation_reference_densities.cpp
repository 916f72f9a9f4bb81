// The reference fluid's densities that a converted calibration record carries: at the conditions
// of the calibration's reference flow unit, at those of the destination's capacity unit and, for a
// real calibration, at every measure point.
#include <cstdint>
#include <string>

#include "automation/conversions.h"
#include "catalogues/units3/application.h"
#include "conversion/cls_linearisation.h"
#include "conversion/common_numbers.h"
#include "conversion/required.h"
#include "conversion/water_density.h"
#include "datamodel/cal_data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/measure_point.h"
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/unit.h"

namespace KVNMultiFluidDLL {

namespace {

constexpr const char* kAlternativeMethod =
    "Densities calculated using alternative density calculation method.";
constexpr const char* kNormalVolumeFlow = "Normal Volume Flow";
constexpr double kNormalTemperatureC = 0;
constexpr double kNormalPressureBara = 1.01325;

std::string Trimmed(const std::string& sText) {
  const auto first = sText.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return sText.substr(first, sText.find_last_not_of(' ') - first + 1);
}

// A gauge reading a little below zero is a zero pressure that the library must not refuse.
double WithoutSmallVacuum(double dPressPa) { return dPressPa > -100 && dPressPa < 0 ? 0 : dPressPa; }

}  // namespace

// The reference fluid's density at the temperature and pressure stored for the unit type of sUnit
// in oFluidset; with bNormalFallback a missing Normal Volume Flow record means the normal
// conditions. Returns "" or the error text; a missing record leaves its warning in sWarning.
std::string clsLinearisation::DensityAtUnitConditions(
    const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidset, const std::string& sUnit,
    bool bNormalFallback, std::string& sWarning, double& dDensityKgm3) const {
  auto& calculations = Calculations();
  std::string sPhase = calculations.GetPhaseString(oFluidset);
  std::string sUnitType;
  std::string sText =
      Required(calculations.oKVNUnit3App()).GetUnitType(automation::Variant(sUnit), sUnitType);
  if (!sText.empty()) return sText;
  if (sPhase == "l" && sUnitType == "Custom Volume Flow") sUnitType = "Volume Flow";
  double dDensityStored = 0;
  double dTempC = 0;
  double dPressBara = 0;
  Required(oFluidset).GetCapUnitType(sUnitType, dDensityStored, dTempC, dPressBara, sWarning);
  if (!sWarning.empty()) {
    if (!bNormalFallback) return sText;
    if (Trimmed(sUnitType) != kNormalVolumeFlow) {
      sWarning += " (reference flow unit in source fluidset)";
      return sText;
    }
    dTempC = kNormalTemperatureC;
    dPressBara = kNormalPressureBara;
    sWarning.clear();
  }
  auto& unitCatalogue = Required(calculations.oKVNUnit3App());
  double dTempK = 0;
  double dPressPa = 0;
  sText = unitCatalogue.ConvertUnit(dTempC, "°C", "K", dTempK, sWarning);
  if (sText.empty() && sWarning.empty())
    sText = unitCatalogue.ConvertUnit(dPressBara, "bar (a)", "Pa (a)", dPressPa, sWarning);
  if (!sText.empty() || !sWarning.empty()) return sText;
  std::string sMethod = "Q";
  return Required(calculations.oKVNFluidFrom())
      .CalculateDensity(dTempK, dPressPa, sMethod, sPhase, dDensityKgm3);
}

std::string clsLinearisation::CalculateReferenceDensities(std::string& sWarning) {
  sWarning.clear();
  return Traced("CalculateReferenceDensities", [&](std::string& sText) {
    auto& calFrom = Required(oCalDataFrom_);
    auto& calTo = Required(oCalDataTo_);
    if (!calFrom.sReferenceFlowUnit.empty()) {
      double dDensity = 0;
      sText = DensityAtUnitConditions(oFluidsetSource_, calFrom.sReferenceFlowUnit, true, sWarning, dDensity);
      if (!sText.empty() || !sWarning.empty()) return;
      calTo.dDensityRefFluidRefFlowUnitCond = dDensity;
    }
    double dDensity = 0;
    sText = DensityAtUnitConditions(oFluidsetDestination_, Required(oFluidsetDestination_).sCapUnit, false,
                                    sWarning, dDensity);
    if (!sText.empty() || !sWarning.empty()) return;
    calTo.dDensityRefFluidCustFlowUnitCond = dDensity;
    if (!Required(oData_).bCalibration) return;
    bool bStandardDensity = true;
    sText = MeasurePointDensities(bStandardDensity);
    if (sText.empty() && !bStandardDensity) calTo.sDensityCalculationMethod = kAlternativeMethod;
  });
}

// The actual density of the reference fluid at each measure point's supply pressure and
// temperature; water on a Coriolis instrument by the maker's relation where it holds.
std::string clsLinearisation::MeasurePointDensities(bool& bStandardDensity) const {
  auto& calculations = Calculations();
  std::string sPhase = calculations.GetPhaseString(oFluidsetDestination_);
  auto& calFrom = Required(oCalDataFrom_);
  auto& calTo = Required(oCalDataTo_);
  auto& unit = Required(calculations.oUnit());
  auto& kvnFluidFrom = Required(calculations.oKVNFluidFrom());
  const bool bWater = automation::CStr(Required(kvnFluidFrom.oData("sFluid")).vntValue()) == "H2O";
  const bool bLiquidSource = Required(oFluidsetSource_).lFluidPhase != kGasPhase;
  std::string sText;
  for (std::int32_t i = 0; i < calTo.lMeasurePointElementCount() && sText.empty(); ++i) {
    const auto& point = Required(calFrom.aoMeasurePoint(i));
    double dPressPa = point.dSupplyPress;
    double dTempK = bIsCori_ && point.dDutTemperature != 0 ? point.dDutTemperature : point.dTemp;
    sText = unit.ConvertUnit(calFrom.sPressureUnit, dPressPa, true, kAnyUnitType);
    if (sText.empty()) sText = unit.ConvertUnit("Pa (a)", dPressPa, false, kAnyUnitType);
    if (sText.empty()) sText = unit.ConvertUnit(calFrom.sTemperatureUnit, dTempK, true, kAnyUnitType);
    if (!sText.empty()) break;
    double dDensityKgm3 = 0;
    if (bWater && bIsCori_ && bLiquidSource && WaterDensity::Holds(dTempK, dPressPa)) {
      dDensityKgm3 = WaterDensity::Kgm3(dTempK, dPressPa);
      bStandardDensity = false;
    } else {
      std::string sMethod = "Q";
      std::string sPointPhase = sPhase;
      sText = kvnFluidFrom.CalculateDensity(dTempK, WithoutSmallVacuum(dPressPa), sMethod, sPointPhase,
                                            dDensityKgm3);
    }
    if (sText.empty()) Required(calTo.aoMeasurePoint(i)).dDensityActualCalc = dDensityKgm3;
  }
  return sText;
}

}  // namespace KVNMultiFluidDLL
