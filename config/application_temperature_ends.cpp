// The fluid temperatures a calculation takes for a fluidset's fluid at an inlet pressure, known
// before calculating it: what the instrument's seals withstand, where the fluid is gas with its
// margin, and where the fluid's records reach less the sensor's heating.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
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
// Where a mixture's dew point is sought: down from above any temperature an instrument meets to far
// below, in coarse steps, then halved to a small part of the box's last digit. Beyond, the fluid
// engine may not tell the phase, where the calculation takes the fluid as gas.
constexpr double kWarmestSoughtK = 500;
constexpr double kColdestSoughtK = 200;
constexpr double kCoarseStepK = 5;
constexpr double kDewPointResolutionK = 1e-6;

// One unit of the last kept digit of the value.
double LastDigitStep(double dValue) {
  const double dMagnitude = std::max(std::abs(dValue), 1.0);
  return std::pow(10.0, std::floor(std::log10(dMagnitude)) - (kKeptDigits - 1));
}

// Whether the calculation takes the fluid as gas there: with the margin its records keep.
bool IsGasWithMargin(KVNFluid2::Component& fluid, double dTempK, double dPressPa) {
  bool bGas = false;
  automation::Attempt([&] { bGas = fluid.NotGasReason(dTempK, dPressPa).empty(); });
  return bGas;
}

// Where the fluid condenses at the inlet pressure raised by its margin, which is where it is gas with
// the margin: a pure fluid's vapour temperature there; for a mixture its dew point, below which the
// calculation refuses it, its dew pressure rising with the temperature: the highest temperature
// refused is found stepping down from where it is gas, then halved against the step above. None
// where the fluid is gas at every temperature an instrument meets, or at none.
std::optional<double> CondensingTempK(KVNFluid2::Component& fluid, double dPressPa) {
  if (!fluid.bMixture()) {
    std::string sMethod = "F";
    double dCondensesK = 0;
    if (automation::Attempt([&] {
          dCondensesK = fluid.CalculateVaporTempK(dPressPa / (1.0 - fluid.CondensingMargin()), sMethod);
        }) ||
        sMethod != "F" || !(dCondensesK > 0))
      return std::nullopt;
    return dCondensesK;
  }
  double dGasK = kWarmestSoughtK;
  if (!IsGasWithMargin(fluid, dGasK, dPressPa)) return std::nullopt;
  double dNotGasK = dGasK - kCoarseStepK;
  for (; IsGasWithMargin(fluid, dNotGasK, dPressPa); dNotGasK -= kCoarseStepK) {
    if (dNotGasK <= kColdestSoughtK) return std::nullopt;
    dGasK = dNotGasK;
  }
  while (dGasK - dNotGasK > kDewPointResolutionK) {
    const double dMiddleK = (dNotGasK + dGasK) / 2;
    (IsGasWithMargin(fluid, dMiddleK, dPressPa) ? dGasK : dNotGasK) = dMiddleK;
  }
  return dGasK;
}

}  // namespace

// The end where the fluid is gas with its margin is where it condenses, in the digits the box takes,
// stepped until the check the calculation makes takes it and refuses the step below.
void Application::TakeGasEnd(KVNFluid2::Component& fluid, double dPupBara,
                             Oxal3::FluidTemperatureEnds& ends) {
  const double dPressPa = dPupBara * kPaPerBar;
  const std::optional<double> dCondensesK = CondensingTempK(fluid, dPressPa);
  if (!dCondensesK) return;
  const auto isGas = [&](double dTempC) { return IsGasWithMargin(fluid, dTempC + kZeroCelsiusK, dPressPa); };
  const double dStepC = LastDigitStep(*dCondensesK - kZeroCelsiusK);
  double dTempC = std::ceil((*dCondensesK - kZeroCelsiusK) / dStepC) * dStepC;
  for (int i = 0; i < kMostSteps && !isGas(dTempC); ++i) dTempC += dStepC;
  for (int i = 0; i < kMostSteps && isGas(dTempC - dStepC); ++i) dTempC -= dStepC;
  if (!isGas(dTempC) || isGas(dTempC - dStepC)) return;
  const Oxal3::TemperatureBound bound =
      fluid.bMixture() ? Oxal3::TemperatureBound::kDewPoint : Oxal3::TemperatureBound::kGas;
  ends.TakeLowest({dTempC, 0, dTempC, bound, fluid.sName()});
}

// For each of the fluidset's fluids, where the materials of both sealing positions withstand it at
// the pressure. A fluid the table does not know sets no end; one the seals withstand at no
// temperature there sets a highest end below every temperature, as the check refuses it at any.
std::string Application::TakeSealingEnds(const KVNDataClassic::FluidSet& oFluidSet, double dPupBara,
                                         Oxal3::FluidTemperatureEnds& ends) {
  std::vector<std::int32_t> alCodes;
  if (std::string sText = InstrumentSealingMaterials(alCodes); !sText.empty()) return sText;
  for (const std::string& sFluid : SealedFluids(oFluidSet)) {
    const auto seals = SealsTemperatureSpanOf(alCodes, sFluid, dPupBara * kPaPerBar);
    if (!seals) continue;
    const auto take = [&](const std::optional<double>& dEndC, bool bLowest,
                          Oxal3::TemperatureBound bound = Oxal3::TemperatureBound::kSeals) {
      if (!dEndC) return;
      const Oxal3::FluidTemperatureEnd end{*dEndC, 0, *dEndC, bound, sFluid};
      bLowest ? ends.TakeLowest(end) : ends.TakeHighest(end);
    };
    if (seals->bAtNoTemperature) {
      take(-std::numeric_limits<double>::infinity(), false, Oxal3::TemperatureBound::kSealsAtNoTemperature);
      continue;
    }
    take(seals->dLowestC, true);
    take(seals->dHighestC, false);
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
      sText, [&] { sText = GetFluidTemperatureEnds(Slot(lFluidNr), dPupBara, ends); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::GetFluidTemperatureEnds(const KVNDataClassic::FluidSet& oFluidSet, double dPupBara,
                                                 Oxal3::FluidTemperatureEnds& ends) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationTemperatureEndsModule,
                                           "GetFluidTemperatureEnds");
  std::string sText;
  ends = {};
  framework::Step(
      sText,
      [&] {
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
