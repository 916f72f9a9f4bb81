#include "conversion/cls_linearisation_freq.h"

#include "automation/conversions.h"
#include "automation/vb_double.h"
#include "conversion/cls_linearisation.h"
#include "conversion/common_numbers.h"
#include "conversion/library.h"
#include "conversion/required.h"
#include "conversion/water_density.h"
#include "datamodel/cal_data.h"
#include "datamodel/cori.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/unit.h"

namespace KVNMultiFluidDLL {

namespace {

using Vb = automation::VbDouble<kArithmetic>;

constexpr double kFullScalePoint = 100;

// The phase code of a fluidset for this method: its own lFluidPhase, or, where that is 0 (nothing
// that reads an instrument sets it), the code of the phase the physics layer gives it.
std::int32_t PhaseCode(clsCalculations& calculations,
                       const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidset) {
  const std::int32_t lPhase = Required(oFluidset).lFluidPhase;
  if (lPhase != 0) return lPhase;
  return calculations.GetPhaseString(oFluidset) == "g" ? 1 : 2;
}

// The Coriolis record of a phase code; a code without a record fails as a missing object does.
KVNDataClassic::Cori& CoriOf(const KVNDataClassic::Data& data, std::int32_t lPhase) {
  return Required(data.aoCori(lPhase - 1));
}

}  // namespace

std::string clsLinearisationFreq::PerformLinearisation(std::string& sWarning,
                                                       std::string& sIgnorableWarning) {
  return Traced("PerformLinearisation", [&](std::string& sText) {
    sWarning.clear();
    sIgnorableWarning.clear();
    sText = ConvertMeasurePoints(sWarning, sIgnorableWarning);
    if (sText.empty() && sWarning.empty()) sText = CalculateCoriTable(sWarning, sIgnorableWarning);
  });
}

std::string clsLinearisationFreq::ConvertMeasurePoints(std::string& sWarning,
                                                       std::string& /*sIgnorableWarning*/) {
  return Traced("ConvertMeasurePoints", [&](std::string& sText) {
    auto& parent = Required(oParent());
    auto& calculations = Required(parent.oCalculations());
    sText = calculations.SetOxalObjects(sWarning);
    if (!sText.empty() || !sWarning.empty()) return;
    auto& destination = Required(parent.oFluidsetDestination());
    const auto& data = Required(parent.oData());
    auto& calTo = Required(parent.oCalDataTo());
    destination.sLUTUnit = "kg/s";
    destination.ClearLUTElements();
    if (!data.bRvAvalidation) calTo.ClearMeasurePointElements();
    auto& flowConv = Required(parent.oFlowConv());
    flowConv.SetFluids(parent.oFluidFrom(), parent.oFluidTo());
    // A refused point's text is the method's error.
    destination.AddLUTElement(0, 0, sText);
    if (sText.empty()) destination.AddLUTElement(1.3, 1.3, sText);
    if (!sText.empty()) return;
    if (flowConv.FluidProperties3FOK(sText)) sText.clear();
    if (!sText.empty()) return;
    const auto& calFrom = Required(parent.oCalDataFrom());
    const std::int32_t lCount = data.bCalibration ? calFrom.lMeasurePointElementCount()
                                                  : Required(parent.oFluidsetSource()).lLUTElementCount();
    for (std::int32_t i = 0; i < lCount && sText.empty(); ++i) {
      double x = 0;
      double dReferenceFlow = 0;
      double dConvertedFlow = 0;
      double dCustFlow = 0;
      double dMassFactor = 0;
      sText = parent.ConvertRef2Lut(parent.oFluidsetSource(), parent.oCalDataFrom(), i, x, dReferenceFlow,
                                    dConvertedFlow, dCustFlow, dMassFactor);
      if (!sText.empty()) break;
      const std::int32_t k = data.bRvAvalidation ? i : calTo.AddMeasurePointElement();
      auto& written = Required(calTo.aoMeasurePoint(k));
      // A measure point keeps the conditions of the source point it was converted from.
      const auto& from = Required(calFrom.aoMeasurePoint(i));
      written.dCustFlow = dCustFlow;
      written.dMassFactor = dMassFactor;
      written.dOutputPercent = x;
      written.dSetPoint = from.dSetPoint;
      written.dNominalPoint = from.dNominalPoint;
      written.dTemp = from.dTemp;
      written.dSupplyPress = from.dSupplyPress;
      written.dReferenceFlow = dReferenceFlow;
    }
    if (!sText.empty()) return;
    // The passes may have put the source fluid at measure points' conditions; the fluidsets' own
    // data goes back into the fluid objects.
    std::string sReloadWarning;
    sText = calculations.SetOxalObjects(sReloadWarning);
    if (sWarning.empty()) sWarning = sReloadWarning;
  });
}

std::string clsLinearisationFreq::CalculateCoriTable(std::string& sWarning,
                                                     std::string& /*sIgnorableWarning*/) {
  return Traced("CalculateCoriTable", [&](std::string& sText) {
    auto& parent = Required(oParent());
    auto& calculations = Required(parent.oCalculations());
    const auto& data = Required(parent.oData());
    const auto& calFrom = Required(parent.oCalDataFrom());
    const auto& source = Required(parent.oFluidsetSource());
    const std::int32_t lCount = calFrom.lMeasurePointElementCount();
    std::shared_ptr<KVNDataClassic::MeasurePoint> oZero;
    std::shared_ptr<KVNDataClassic::MeasurePoint> oFullScale;
    for (std::int32_t i = 0; i < lCount; ++i) {
      const auto oPoint = calFrom.aoMeasurePoint(i);
      if (Required(oPoint).dNominalPoint == 0) {
        oZero = oPoint;
      } else if (oPoint->dNominalPoint == kFullScalePoint) {
        oFullScale = oPoint;
      }
    }
    if (!oZero || !oFullScale) {
      oZero = calFrom.aoMeasurePoint(0);
      oFullScale = calFrom.aoMeasurePoint(lCount - 1);
    }
    const auto& zero = Required(oZero);
    const auto& fullScale = Required(oFullScale);
    const Vb a = Vb(1) / fullScale.dOutputPercent;
    const Vb b = (Vb(source.dCapacity) - source.dCapacity0) / fullScale.dCustFlow;
    const std::int32_t lDestinationPhase = PhaseCode(calculations, parent.oFluidsetDestination());
    CoriOf(data, lDestinationPhase).dSpanAdjust = (Vb(calFrom.dLFSpanAdj) / (a / b)).value();
    const auto& conditions = lDestinationPhase == kGasPhase ? zero : fullScale;
    double dTempK = conditions.dDutTemperature;
    double dPressPa = conditions.dSupplyPress;
    if (!sWarning.empty()) return;
    auto& unit = Required(parent.oUnit());
    sText = unit.ConvertUnit(calFrom.sPressureUnit, dPressPa, true, Oxal3::untPressure);
    if (sText.empty()) sText = unit.ConvertUnit("Pa (a)", dPressPa, false, Oxal3::untPressure);
    if (sText.empty())
      sText = unit.ConvertUnit(calFrom.sTemperatureUnit, dTempK, true, Oxal3::untTemperature);
    if (!sText.empty()) return;
    auto& kvnFluidFrom = Required(parent.oKVNFluidFrom());
    const std::int32_t lSourcePhase = PhaseCode(calculations, parent.oFluidsetSource());
    const bool bWater = automation::CStr(Required(kvnFluidFrom.oData("sFluid")).vntValue()) == "H2O";
    double dDensityKgm3 = 0;
    if (bWater && lSourcePhase != kGasPhase && WaterDensity::Holds(dTempK, dPressPa)) {
      dDensityKgm3 = WaterDensity::Kgm3(dTempK, dPressPa);
    } else {
      std::string sMethod = "Q";
      std::string sPhase = calculations.GetPhaseString(parent.oFluidsetSource());
      sText = kvnFluidFrom.CalculateDensity(dTempK, dPressPa, sMethod, sPhase, dDensityKgm3);
    }
    if (sText.empty()) CoriOf(data, lSourcePhase).dDensity = dDensityKgm3;
  });
}

}  // namespace KVNMultiFluidDLL
