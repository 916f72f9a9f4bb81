// The fluid temperatures a calculation takes for a fluidset's fluid at an inlet pressure, known
// before calculating it: what the instrument's seals withstand, where a pure fluid is gas with its
// margin, and where the fluid's records reach less the sensor's heating.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/required_object.h"
#include "config/sealing_materials.h"
#include "fluid/engine/component.h"
#include "fluidobject/sensor_heating_reason.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kApplicationTemperatureEndsModule = "Application";
// The digits a temperature is typed and kept with.
constexpr int kKeptDigits = 6;
// How far the end where the fluid is gas is looked for around where it condenses, in steps of its
// last kept digit.
constexpr int kMostSteps = 50;

// One unit of the last kept digit of the value.
double LastDigitStep(double dValue) {
  const double dMagnitude = std::max(std::abs(dValue), 1.0);
  return std::pow(10.0, std::floor(std::log10(dMagnitude)) - (kKeptDigits - 1));
}

}  // namespace

// The temperature a pure fluid condenses at, at the inlet pressure raised by its margin, is where it
// is gas with the margin; the end is that temperature in the digits the box takes, stepped until the
// check the calculation makes takes it and refuses the step below.
void Application::TakeGasEnd(KVNFluid2::Component& fluid, double dPupBara,
                             Oxal3::FluidTemperatureEnds& ends) {
  if (fluid.bMixture()) return;
  const double dPressPa = dPupBara * kPaPerBar;
  std::string sMethod = "F";
  double dCondensesK = 0;
  if (automation::Attempt([&] {
        dCondensesK = fluid.CalculateVaporTempK(dPressPa / (1.0 - fluid.CondensingMargin()), sMethod);
      }) ||
      sMethod != "F" || !(dCondensesK > 0))
    return;
  const auto isGas = [&](double dTempC) {
    bool bGas = false;
    automation::Attempt([&] { bGas = fluid.NotGasReason(dTempC + kZeroCelsiusK, dPressPa).empty(); });
    return bGas;
  };
  const double dStepC = LastDigitStep(dCondensesK - kZeroCelsiusK);
  double dTempC = std::ceil((dCondensesK - kZeroCelsiusK) / dStepC) * dStepC;
  for (int i = 0; i < kMostSteps && !isGas(dTempC); ++i) dTempC += dStepC;
  for (int i = 0; i < kMostSteps && isGas(dTempC - dStepC); ++i) dTempC -= dStepC;
  if (!isGas(dTempC) || isGas(dTempC - dStepC)) return;
  ends.TakeLowest({dTempC, 0, dTempC, Oxal3::TemperatureBound::kGas, fluid.sName()});
}

// For each of the fluidset's fluids, where the materials of both sealing positions withstand it at
// the pressure. A fluid the table does not know, or one the seals withstand at no temperature
// there, sets no end: the check refuses the latter at any temperature.
std::string Application::TakeSealingEnds(const KVNDataClassic::FluidSet& oFluidSet, double dPupBara,
                                         Oxal3::FluidTemperatureEnds& ends) {
  std::vector<std::int32_t> alCodes;
  for (const std::int32_t lPosition : {kSealingPositionInstrument, kSealingPositionPlunger}) {
    std::int32_t lCode = kUnknownSealingMaterial;
    if (std::string sText = GetInstrumentSealingMaterial(lPosition, lCode); !sText.empty()) return sText;
    alCodes.push_back(lCode);
  }
  for (const std::string& sFluid : SealedFluids(oFluidSet)) {
    Oxal3::FluidTemperatureEnds fluidEnds;
    bool bWithstood = true;
    for (const std::int32_t lPosition : {kSealingPositionInstrument, kSealingPositionPlunger}) {
      const auto span =
          SealingTemperatureSpanOf(lPosition, alCodes[lPosition - 1], sFluid, dPupBara * kPaPerBar);
      bWithstood = bWithstood && span;
      if (!span) continue;
      const auto take = [&](const std::optional<double>& dEndC, bool bLowest) {
        if (!dEndC) return;
        const Oxal3::FluidTemperatureEnd end{*dEndC, 0, *dEndC, Oxal3::TemperatureBound::kSeals, sFluid};
        bLowest ? fluidEnds.TakeLowest(end) : fluidEnds.TakeHighest(end);
      };
      take(span->dLowestC, true);
      take(span->dHighestC, false);
    }
    if (!bWithstood) continue;
    if (fluidEnds.lowest) ends.TakeLowest(*fluidEnds.lowest);
    if (fluidEnds.highest) ends.TakeHighest(*fluidEnds.highest);
  }
  return {};
}

std::string Application::GetFluidTemperatureEnds(std::int32_t lFluidNr, double dPupBara,
                                                 Oxal3::FluidTemperatureEnds& ends) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationTemperatureEndsModule,
                                           "GetFluidTemperatureEnds");
  std::string sText;
  ends = {};
  framework::Step(
      sText,
      [&] {
        const KVNDataClassic::FluidSet& oFluidSet = Slot(lFluidNr);
        sText = TakeSealingEnds(oFluidSet, dPupBara, ends);
        if (!sText.empty()) return;
        const std::shared_ptr<KVNFluid2::Component> oFluid = CalculatedFluid(oFluidSet);
        if (!oFluid) return;
        if (IsHeldToGas(oFluidSet)) TakeGasEnd(*oFluid, dPupBara, ends);
        // Without calculations in the PC, or where the instrument calculates the fluidset itself,
        // where the properties hold is not the program's to know.
        if (!Engine().bConverts() || IsInstrumentConversion(oFluidSet)) return;
        Oxal3::SensorHeating heating;
        sText = Engine().GetSensorHeating(Required(Required(oData_.get()).oInstrData().get()), heating);
        if (!sText.empty()) return;
        const Oxal3::FluidTemperatureEnds records =
            Oxal3::ActualTemperatureEnds(*oFluid, oFluidSet.sInfo, heating, dPupBara);
        if (records.lowest) ends.TakeLowest(*records.lowest);
        if (records.highest) ends.TakeHighest(*records.highest);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNFluidConfigDLL
