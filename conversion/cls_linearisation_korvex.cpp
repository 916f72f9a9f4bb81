#include "conversion/cls_linearisation_korvex.h"

#include <vector>

#include "catalogues/units3/application.h"
#include "conversion/cls_linearisation.h"
#include "conversion/common_numbers.h"
#include "conversion/korvex_sensor_model.h"
#include "conversion/required.h"
#include "conversion/traced.h"
#include "datamodel/data.h"
#include "fluidobject/unit.h"
#include "sensor/classic/facade_fluid.h"

namespace KVNMultiFluidDLL {

namespace {

constexpr const char* kClsLinearisationKorvexModule = "KorvexConvModel";
constexpr double kZeroCelsiusK = 273.15;

// An array never set reads as an empty one.
std::vector<double> ArrayOf(const KVNDataClassic::SensorData::Array& values) {
  return values.value_or(std::vector<double>{});
}

struct SensorTables {
  std::vector<double> adTemperature;
  std::vector<double> adRsensor;
  std::vector<double> adRheater;
};

SensorTables TablesOf(const KVNDataClassic::Data& data) {
  const auto& sensorData = Required(data.oSensorData());
  return {ArrayOf(sensorData.adTemperature()), ArrayOf(sensorData.adRsensor()),
          ArrayOf(sensorData.adRheater())};
}

// The classic sensor model of the instrument's sensor, with the heater's temperature rise at
// dTempK; it is released with the returned object on every path.
std::shared_ptr<KorvexSensorModel> OpenSensorModel(const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                                                   const KVNDataClassic::Data& data, double dTempPotM,
                                                   double dTempK, double& dDeltaTh, std::string& sText) {
  const auto& instrument = Required(data.oInstrData());
  auto model = KorvexSensorModelCreator().Create();
  sText = model->Open(oDebug,
                      std::to_string(instrument.lSensorCode) + ";" + std::to_string(instrument.lSensorRev));
  if (sText.empty()) {
    SensorTables tables = TablesOf(data);
    sText = model->CalculateDeltaTh(tables.adTemperature, tables.adRsensor, tables.adRheater, dTempPotM,
                                    dTempK, dDeltaTh);
  }
  return model;
}

std::string NoMaximumFlowText(const KVNDataClassic::InstrData& instrument, const std::string& sFluid) {
  return "No maximum flow of sensor " + std::to_string(instrument.lSensorCode) + ";" +
         std::to_string(instrument.lSensorRev) + " with restriction " +
         std::to_string(instrument.lRestrictionCode) + " is known for fluid '" + sFluid + "'.";
}

}  // namespace

clsLinearisationKorvex::~clsLinearisationKorvex() {
  UnloadMe();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
}

std::string clsLinearisationKorvex::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  return Traced(oDebug_.get(), "Korvex_ConversionModel", "ClassInitialize",
                [&](std::string&) { lClassID_ = Required(oDebug_).LogClassInit("KorvexConvModel"); });
}

std::string clsLinearisationKorvex::UnloadMe() {
  oParent_.reset();
  return {};
}

clsLinearisationKorvex::FlowFractions clsLinearisationKorvex::GetFlowFractions() {
  return {0,    0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1, 0.125, 0.15, 0.2,
          0.25, 0.3,  0.35, 0.4,  0.5,  0.6,  0.7,  0.8, 0.9,   1};
}

std::string clsLinearisationKorvex::ConvertLUT(const std::shared_ptr<KVNDataClassic::Data>& oData,
                                               const clsCalculations::FluidSetRef& oFluidsetSource,
                                               const clsCalculations::FluidSetRef& oFluidsetDestination,
                                               const clsCalculations::FluidRef& oFluidTo,
                                               const clsCalculations::KVNFluidRef& oKVNFluidFrom,
                                               const clsCalculations::KVNFluidRef& oKVNFluidTo,
                                               const std::shared_ptr<KVNDataClassic::CalData>& oCalDataTo,
                                               const RestrictionLength& dRestrictionLengthM) {
  return Traced(oDebug_.get(), kClsLinearisationKorvexModule, "ConvertLUT", [&](std::string& sText) {
    const auto& data = Required(oData);
    double dSpanF = 0;
    double dFactorA = 0;
    sText = CalcConversionConstants(data, Required(oFluidsetSource), oKVNFluidFrom, dRestrictionLengthM,
                                    Required(oFluidsetSource).dTempPotM, dSpanF, dFactorA);
    if (!sText.empty()) return;
    sText = GenerateLut(data, Required(oFluidsetDestination), Required(oCalDataTo), oFluidTo, oKVNFluidTo,
                        dRestrictionLengthM, dSpanF, dFactorA, Required(oFluidsetSource).dTempPotM);
  });
}

std::string clsLinearisationKorvex::CalcConversionConstants(const KVNDataClassic::Data& oData,
                                                            const KVNDataClassic::FluidSet& source,
                                                            const clsCalculations::KVNFluidRef& oKVNFluidFrom,
                                                            const RestrictionLength& dRestrictionLengthM,
                                                            double dTempPotM, double& dSpanF,
                                                            double& dFactorA) {
  return Traced(oDebug_.get(), kClsLinearisationKorvexModule, "CalcConversionConstants",
                [&](std::string& sText) {
                  const auto& instrument = Required(oData.oInstrData());
                  const double dTempK = source.dFluidTemp + kZeroCelsiusK;
                  double dDeltaTh = 0;
                  const auto model = OpenSensorModel(oDebug_, oData, dTempPotM, dTempK, dDeltaTh, sText);
                  if (!sText.empty()) return;

                  const auto& parent = Required(oParent_);
                  const auto& calDataFrom = Required(parent.oCalDataFrom());
                  const std::int32_t m = calDataFrom.lMeasurePointElementCount();
                  // The fit's arrays run from 0 to m - 1: without points there are none to size them by.
                  if (m <= 0)
                    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kDeliverable);
                  std::vector<double> adX(static_cast<std::size_t>(m));
                  std::vector<double> adY(static_cast<std::size_t>(m));
                  auto& unit = Required(parent.oUnit());
                  for (std::int32_t i = 0; i < m; ++i) {
                    const auto& point = Required(calDataFrom.aoMeasurePoint(i));
                    double dFlowKgs = point.dCustFlow;
                    sText = unit.ConvertFlowUnit(source.sCapUnit, dFlowKgs, true, parent.oFluidFrom());
                    if (!sText.empty()) return;
                    adX[static_cast<std::size_t>(i)] = point.dOutputPercent;
                    adY[static_cast<std::size_t>(i)] = dFlowKgs;
                  }
                  sText = model->CalculateSpanAndFactor(instrument.lRestrictionCode, adX, adY, dDeltaTh,
                                                        oKVNFluidFrom, source.dPup * kPaPerBar, dTempK,
                                                        dRestrictionLengthM(), dSpanF, dFactorA);
                });
}

std::string clsLinearisationKorvex::GenerateLut(const KVNDataClassic::Data& oData,
                                                KVNDataClassic::FluidSet& destination,
                                                KVNDataClassic::CalData& calDataTo,
                                                const clsCalculations::FluidRef& oFluidTo,
                                                const clsCalculations::KVNFluidRef& oKVNFluidTo,
                                                const RestrictionLength& dRestrictionLengthM, double dSpanF,
                                                double dFactorA, double dTempPotM) {
  return Traced(oDebug_.get(), kClsLinearisationKorvexModule, "GenerateLut", [&](std::string& sText) {
    const auto& instrument = Required(oData.oInstrData());
    const double dTempK = destination.dFluidTemp + kZeroCelsiusK;
    double dDeltaTh = 0;
    const auto model = OpenSensorModel(oDebug_, oData, dTempPotM, dTempK, dDeltaTh, sText);
    if (!sText.empty()) return;
    double dMax = 0;
    std::string sFlowUnit;
    const std::string sFluid = KVNSensor::FacadeFluid(oKVNFluidTo).sFluid();
    sText = model->GetMaxFlow(instrument.lRestrictionCode, sFluid, dMax, sFlowUnit);
    if (!sText.empty()) return;
    // The probe's table has no maximum for some fluids: a table at fractions of it would fall.
    if (!(dMax > 0)) {
      sText = NoMaximumFlowText(instrument, sFluid);
      return;
    }

    const auto& parent = Required(oParent_);
    auto& unit = Required(parent.oUnit());
    double dCapMax = dMax;
    sText = unit.ConvertFlowUnit(sFlowUnit, dCapMax, true, oFluidTo);
    if (sText.empty()) sText = unit.ConvertFlowUnit(destination.sCapUnit, dCapMax, false, oFluidTo);
    if (!sText.empty()) return;
    double dMaxKgs = dMax;
    sText = unit.ConvertFlowUnit(sFlowUnit, dMaxKgs, true, oFluidTo);
    if (!sText.empty()) return;
    destination.sLUTUnit = "kg/s";
    sText = unit.ConvertFlowUnit(destination.sLUTUnit, dMaxKgs, false, oFluidTo);
    if (!sText.empty()) return;

    double dPressPa = 0;
    std::string sUnitWarning;
    sText = Required(Required(parent.oCalculations()).oKVNUnit3App())
                .ConvertUnit(destination.dPup, "bar (a)", "Pa (a)", dPressPa, sUnitWarning);
    if (sText.empty()) sText = sUnitWarning;
    if (!sText.empty()) return;

    const FlowFractions f = GetFlowFractions();
    destination.ClearLUTElements();
    // The destination's measure points start afresh, as with the other table methods; a validation
    // run overwrites its points in place.
    if (!oData.bRvAvalidation) calDataTo.ClearMeasurePointElements();
    std::string sTableWarning;
    for (std::size_t v = 0; v < f.size() && sText.empty() && sTableWarning.empty(); ++v) {
      double dFlowKgs = dMaxKgs * f[v];
      double dSignal = 0;
      sText = model->CalculateSignal(instrument.lRestrictionCode, oKVNFluidTo, dPressPa, dTempK, dDeltaTh,
                                     dSpanF, dFactorA, dRestrictionLengthM(), dFlowKgs, dSignal);
      if (!sText.empty()) break;
      destination.AddLUTElement(dSignal, dFlowKgs, sTableWarning);
      if (!sTableWarning.empty()) break;
      const std::int32_t k =
          oData.bRvAvalidation ? static_cast<std::int32_t>(v) : calDataTo.AddMeasurePointElement();
      auto& point = Required(calDataTo.aoMeasurePoint(k));
      point.dCustFlow = dCapMax * f[v];
      point.dLutFlowCustFlowCond = dFlowKgs;
      point.dOutputPercent = dSignal;
      point.dMassFactor = 1;
    }
    if (sText.empty()) sText = sTableWarning;
  });
}

}  // namespace KVNMultiFluidDLL
