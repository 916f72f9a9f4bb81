// The look-up-table method's choice of converter and its reading of the instrument's own table.
#include "conversion/cls_linearisation_lut.h"

#include "automation/finite_number.h"
#include "automation/runtime_error.h"
#include "conversion/cls_linearisation.h"
#include "conversion/cls_lut_table.h"
#include "conversion/common_numbers.h"
#include "conversion/required.h"
#include "datamodel/cal_data.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/unit.h"

namespace KVNMultiFluidDLL {

namespace {

// Formula type of a KORVEX instrument, whose table has a converter of its own.
constexpr std::int32_t kKorvexFormulaType = 17;

const char* const kNoInstrumentTable =
    "The instrument table cannot be computed from the look-up table of the fluidset.";

// The points of a calibration in progress: each measure point's output and reference flow, the flow
// in kg/s with the fluid at the point's own conditions (bar (a), °C); the first failure ends it.
std::string CalibrationPoints(const KVNDataClassic::CalData& calData, FluidObject::Unit& unit,
                              const clsCalculations::FluidRef& oFluid, BoundedDoubles& adX,
                              BoundedDoubles& adY) {
  std::string sText;
  const std::int32_t lCount = calData.lMeasurePointElementCount();
  adX.adValues.assign(static_cast<std::size_t>(lCount), 0);
  adY.adValues.assign(static_cast<std::size_t>(lCount), 0);
  for (std::int32_t i = 0; i < lCount && sText.empty(); ++i) {
    const auto& point = Required(calData.aoMeasurePoint(i));
    double& dY = adY.adValues[static_cast<std::size_t>(i)];
    adX.adValues[static_cast<std::size_t>(i)] = point.dOutputPercent;
    dY = point.dReferenceFlow;
    double dTemperature = point.dTemp;
    double dPressure = point.dSupplyPress;
    sText = unit.ConvertUnit(calData.sPressureUnit, dPressure, true, Oxal3::untPressure);
    if (sText.empty()) sText = unit.ConvertUnit("bar (a)", dPressure, false, Oxal3::untPressure);
    if (sText.empty())
      sText = unit.ConvertUnit(calData.sTemperatureUnit, dTemperature, true, Oxal3::untTemperature);
    if (sText.empty()) sText = unit.ConvertUnit("°C", dTemperature, false, Oxal3::untTemperature);
    if (!sText.empty()) break;
    auto& fluid = Required(oFluid);
    fluid.dTemp(dTemperature);
    fluid.dPress(dPressure);
    sText = unit.ConvertFlowUnit(calData.sReferenceFlowUnit, dY, true, oFluid);
  }
  return sText;
}

// The points of the fluidset's table, the outputs in kg/s with the fluid as it stands.
std::string TablePoints(const KVNDataClassic::FluidSet& fluidSet, FluidObject::Unit& unit,
                        const clsCalculations::FluidRef& oFluid, BoundedDoubles& adX, BoundedDoubles& adY) {
  std::string sText;
  const std::int32_t lCount = fluidSet.lLUTElementCount();
  adX.adValues.assign(static_cast<std::size_t>(lCount), 0);
  adY.adValues.assign(static_cast<std::size_t>(lCount), 0);
  for (std::int32_t i = 0; i < lCount && sText.empty(); ++i) {
    double& dY = adY.adValues[static_cast<std::size_t>(i)];
    fluidSet.GetLUTElement(i, adX.adValues[static_cast<std::size_t>(i)], dY, sText);
    if (sText.empty()) sText = unit.ConvertFlowUnit(fluidSet.sLUTUnit, dY, true, oFluid);
  }
  return sText;
}

}  // namespace

std::string clsLinearisationLut::PerformLinearisation(std::string& sWarning, std::string& sIgnorableWarning) {
  const auto procedure = Procedure("PerformLinearisation");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  sWarning.clear();
  sIgnorableWarning.clear();
  framework::Step(
      sText,
      [&] {
        const auto& parent = Required(oParent());
        const auto& destination = Required(parent.oFluidsetDestination());
        if (destination.lFormulaType == kKorvexFormulaType) {
          sText = ConvertKorvex_LUT(sWarning, sIgnorableWarning);
        } else if (!Required(parent.oData()).bCalibration &&
                   destination.lCalibrationMethod == kCalculatedTableMethod) {
          sText = ConvertCalculatedLUT(sWarning, sIgnorableWarning);
        } else {
          sText = ConvertLUT(sWarning, sIgnorableWarning);
        }
      },
      onFailure);
  // The instrument's temperature potentiometer follows the source, whatever the converter gave.
  framework::Step(
      sText,
      [&] {
        const auto& parent = Required(oParent());
        Required(parent.oFluidsetDestination()).dTempPotM = Required(parent.oFluidsetSource()).dTempPotM;
      },
      onFailure);
  return sText;
}

std::string clsLinearisationLut::LookupMeasure(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidset,
                                               const clsCalculations::FluidRef& oFluid, double dFlowKgs,
                                               double& dMeasure) {
  return Traced("LookupMeasure", [&](std::string& sText) {
    automation::RequireFinite(kModule, "The flow", dFlowKgs);
    const auto& fluidSet = Required(oFluidset);
    BoundedDoubles adPolynome{0, std::vector<double>(clsLUTtable::kCoefficients, 0)};
    for (std::int32_t i = 0; i < clsLUTtable::kCoefficients; ++i) {
      fluidSet.GetPolUs(i, adPolynome.adValues[static_cast<std::size_t>(i)]);
    }
    const auto& parent = Required(oParent());
    auto& unit = Required(parent.oUnit());
    BoundedDoubles adX;
    BoundedDoubles adY;
    sText = Required(parent.oData()).bCalibration
                ? CalibrationPoints(Required(parent.oCalDataFrom()), unit, oFluid, adX, adY)
                : TablePoints(fluidSet, unit, oFluid, adX, adY);
    if (!sText.empty()) return;
    clsLUTtable table;
    table.write_lut(adX, adY, adPolynome);
    // A table flattened where it did not rise is still the one the instrument works with; without
    // a table there is no measure value to give.
    if (!table.bComputed()) {
      sText = kNoInstrumentTable;
      return;
    }
    dMeasure = table.perform_lut_linearization_inv(dFlowKgs);
  });
}

}  // namespace KVNMultiFluidDLL
