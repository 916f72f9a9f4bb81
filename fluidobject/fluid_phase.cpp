// The phase found for each property position, the phase at the actual conditions and the
// colours a user interface shows for phases and status letters.
#include "automation/runtime_error.h"
#include "fluidobject/fluid.h"
#include "fluidobject/status_letters.h"
#include "framework/text_procedure.h"

namespace Oxal3 {
namespace {

constexpr const char* kFluidPhaseModule = "Oxal3::Fluid";
constexpr int kPhasePositions = 8;

}  // namespace

void Fluid::CalcPhase(int iPosition, double dTempK, double dPressBara, const std::string& sMethod) {
  const framework::TextProcedure procedure(DebugObject(), kFluidPhaseModule, "CalcPhase");
  if (iPosition < 1 || iPosition > kPhasePositions) return;
  PositionPhase phase;
  if (sMethod == "S" || sMethod == "A") {
    // A specified or approximated value is taken to be in the fluidset's phase.
    phase = PhaseOfEngineText(bGasInstrument_ ? "g" : "l");
  } else {
    std::string sEnginePhase;
    std::string sText;
    framework::Step(
        sText,
        [&] {
          std::string sPhaseMethod = sMethod + "bar";
          sEnginePhase = LoadedFluid().CalculatePhase(dTempK, dPressBara, sPhaseMethod);
        },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
    phase = sText.empty() ? PhaseOfEngineText(sEnginePhase) : PhaseNotAvailable(sText);
  }
  phases_[iPosition - 1] = phase;
  if (engineFluid_) lError_ = engineFluid_->lOxal23LastPelorixError();
}

std::string Fluid::sPhase() {
  const std::string sText = ConvertConditionsToSI(false);
  if (!sText.empty()) {
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall,
                                   std::string(kFluidPhaseModule) + ".sPhase", sText);
  }
  std::string sMethod = "Qbar";
  return LoadedFluid().CalculatePhase(dTempK_, dPressBara_, sMethod);
}

void Fluid::SetPhase(std::string& sInfo, std::int32_t& rgbColor, bool bIsGas) {
  SetPhase(sInfo, rgbColor, bIsGas, sPhase());
}

void Fluid::SetPhase(std::string& sInfo, std::int32_t& rgbColor, bool bIsGas, const std::string& sPhase) {
  DescribePhaseAgainstSpecified(sPhase, bIsGas, sInfo, rgbColor);
}

void Fluid::SetPhasePerProperty(std::vector<std::string>& asPhase, std::vector<std::string>& asPhaseToolTip,
                                std::vector<std::int32_t>& argbPhase) {
  const framework::TextProcedure procedure(DebugObject(), kFluidPhaseModule, "SetPhasePerProperty");
  asPhase.assign(kPhasePositions, {});
  asPhaseToolTip.assign(kPhasePositions, {});
  argbPhase.assign(kPhasePositions, 0);
  // A liquid fluidset has no normal or standard density.
  const int iLast = bGasInstrument_ ? kPhasePositions : 6;
  for (int i = 0; i < iLast; ++i) {
    PhaseCell cell = PhaseBesideFluidset(phases_[i], bGasInstrument_);
    asPhase[i] = std::move(cell.sPhase);
    asPhaseToolTip[i] = std::move(cell.sToolTip);
    argbPhase[i] = cell.rgbPhase;
  }
}

std::int32_t Fluid::ColourAt(int iPosition) const { return StatusColour(LetterAt(sInfo_, iPosition)); }
std::int32_t Fluid::rgbDensity() const { return ColourAt(1); }
std::int32_t Fluid::rgbHeatCapacity() const { return ColourAt(2); }
std::int32_t Fluid::rgbViscosity() const { return ColourAt(3); }
std::int32_t Fluid::rgbThermalCond() const { return ColourAt(4); }
std::int32_t Fluid::rgbDensityActual() const { return ColourAt(5); }
std::int32_t Fluid::rgbDensityCustom() const { return ColourAt(6); }
std::int32_t Fluid::rgbDensityNormal() const { return ColourAt(7); }
std::int32_t Fluid::rgbDensityStandard() const { return ColourAt(8); }

}  // namespace Oxal3
