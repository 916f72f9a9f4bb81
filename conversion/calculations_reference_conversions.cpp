// Fluid information and the conversions between the reference (source) and the customer
// (destination) fluid: the phase text, the list of properties the engine could not supply, flows
// and pressures from one fluid to the other and back, and temperature units.

#include <cstdint>
#include <string>
#include <vector>

#include "automation/finite_number.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/mod_main.h"
#include "conversion/required.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/unit.h"
#include "framework/text_procedure.h"

namespace KVNMultiFluidDLL {
namespace {

// A property line of the missing-property list and the method letter (1-based) it stands for.
struct PropertyLine {
  int iLetter;
  const char* sLine;
};

// The numbers are positions in the fluidset's sInfo, counted from 1; the density letters follow
// heat capacity (2), viscosity (3) and thermal conductivity (4), which CheckFluidInfo tests by
// itself.
constexpr PropertyLine kActualDensity{5, "- Actual density"};
constexpr PropertyLine kCustomDensity{6, "- Custom denstity"};
constexpr PropertyLine kNormalDensity{7, "- Normal density"};
constexpr PropertyLine kStandardDensity{8, "- Standard density"};

// The density lines an instrument's density set (sensor type And 127) asks for, in order.
std::vector<PropertyLine> DensityLinesOf(std::int32_t lDensitySet) {
  // The order within a list is the order of the lines in the warning. A set outside 0 to 3 gives
  // an empty list, so no density line is added for it.
  switch (lDensitySet) {
    case 0:
      return {kNormalDensity};
    case 1:
      return {kActualDensity, kCustomDensity};
    case 2:
      return {kActualDensity};
    case 3:
      return {kActualDensity, kCustomDensity, kNormalDensity, kStandardDensity};
    default:
      return {};
  }
}

bool IsCoriolis(std::int32_t lIdentNr) { return lIdentNr == 27 || lIdentNr == 28; }

// Letter 5 is read at index 4. std::string::compare throws when the start lies past the end, so
// CheckFluidInfo turns back an sInfo of fewer than eight letters before it calls this.
bool LetterIsN(const std::string& sInfo, int iLetter) { return sInfo.compare(iLetter - 1, 1, "N") == 0; }

}  // namespace

KVNDataClassic::Data& Calculations::WorkingData() const { return Required(Required(oParent_).oData()); }

std::string Calculations::GetPhaseString(const FluidSetRef& oFluidset) {
  // A phase stated by the fluidset wins: 1 gives "g" and any other positive value, such as 2,
  // gives "l". At zero or below, the instrument's own gas flag decides. No step wraps these reads,
  // so a missing object raises to the caller instead of becoming a returned text.
  const std::int32_t lFluidPhase = Required(oFluidset).lFluidPhase;
  if (lFluidPhase > 0) return lFluidPhase == 1 ? "g" : "l";
  return Required(WorkingData().oInstrData()).bGasInstrument ? "g" : "l";
}

// There are two separate results: the return value carries errors met while reading, and sWarning
// carries the list for the user, left empty when no tested property is missing.
std::string Calculations::CheckFluidInfo(const FluidSetRef& oFluidset, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "CheckFluidInfo");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  sWarning.clear();
  std::int32_t lDensitySet = 0;
  framework::Step(
      sText,
      [&] {
        const KVNDataClassic::InstrData& instrument = Required(WorkingData().oInstrData());
        const std::int32_t lFluidNr = Required(oFluidset).lFluidNr;
        // In slots 7 and 8 a Coriolis instrument is judged by density set 2, whatever its sensor
        // type, so only the actual density is asked for.
        const bool bCoriolisSlot = (lFluidNr == 7 || lFluidNr == 8) && IsCoriolis(instrument.lIdentNr);
        // The mask drops the bits from 128 up: a sensor type of 131 becomes 3 and asks for all
        // four densities.
        lDensitySet = (bCoriolisSlot ? 2 : instrument.lSensorType) & 127;
      },
      onFailure);
  std::string sInfo;
  std::int32_t lFormulaType = 0;
  framework::Step(
      sText,
      [&] {
        sInfo = Required(oFluidset).sInfo;
        lFormulaType = Required(oFluidset).lFormulaType;
      },
      onFailure);
  if (sInfo.size() < 8) {
    sWarning = "An error occurred in calculating the physical fluid properties.";
    return sText;
  }
  // With formula type 16, heat capacity and thermal conductivity stay off the list even when their
  // letters are N; viscosity and the densities are tested for every formula type.
  const bool bThermalModel = lFormulaType != 16;
  if (LetterIsN(sInfo, 2) && bThermalModel) sWarning = AddLine(sWarning, "- Heat capacity");
  if (LetterIsN(sInfo, 3)) sWarning = AddLine(sWarning, "- Viscosity");
  if (LetterIsN(sInfo, 4) && bThermalModel) sWarning = AddLine(sWarning, "- Thermal conductvity");
  for (const PropertyLine& line : DensityLinesOf(lDensitySet)) {
    if (LetterIsN(sInfo, line.iLetter)) sWarning = AddLine(sWarning, line.sLine);
  }
  if (!sWarning.empty())
    sWarning = "The following physical fluid properties could not be calculated:" + sWarning;
  return sText;
}

std::string Calculations::ConvertRef2CustFlow(double dRefFlow, const std::string& sRefFlowUnit,
                                              double& dCustFlowKgs, double& dCustFlow, double& dMassFactor) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "ConvertRef2CustFlow");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  framework::Step(
      sText, [&] { automation::RequireFinite(kModule, "The reference flow", dRefFlow); }, onFailure);
  if (!sText.empty()) {
    // What a flow the conversion refuses comes back as.
    dCustFlowKgs = dCustFlow = -1;
    dMassFactor = 0;
    return sText;
  }
  // ConvertCust2RefFlow turns this same converter object round, so the direction is set again here
  // before converting.
  framework::Step(
      sText, [&] { Required(oFlowConv_).SetFluids(oFluidFrom_, oFluidTo_); }, onFailure);
  framework::Step(
      sText, [&] { dCustFlowKgs = Required(oFlowConv_).Convert(dRefFlow, sRefFlowUnit); }, onFailure);
  framework::Step(
      sText, [&] { dMassFactor = Required(oFlowConv_).dMassFactorCorrect(); }, onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        // ConvertFlowUnit overwrites its argument, so it works on a copy and dCustFlowKgs keeps
        // the kg/s value. The flag false asks for the way from the base unit to the named one.
        dCustFlow = dCustFlowKgs;
        sText =
            Required(oUnit_).ConvertFlowUnit(Required(oFluidTo_).sFlowUnit(), dCustFlow, false, oFluidTo_);
      },
      onFailure);
  return sText;
}

std::string Calculations::ConvertRef2CustPress(double dRefPress, const std::string& sRefPressUnit,
                                               double& dCustPressBara, double& dCustPress) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "ConvertRef2CustPress");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  dCustPress = dRefPress;
  framework::Step(
      sText, [&] { sText = Required(oUnit_).ConvertPressUnit(sRefPressUnit, dCustPress, true); }, onFailure);
  // Taken before the next step, which may rewrite dCustPress. Outside a calibration run both
  // outputs hold the same bar (a) value.
  dCustPressBara = dCustPress;
  framework::GuardedStep(
      sText,
      [&] {
        // A calibration run states its pressures in the capacity unit; elsewhere they stay in bar (a).
        if (!WorkingData().bCalibration) return;
        const std::string& sCapUnit = Required(Required(oParent_).oFluidsetDestination()).sCapUnit;
        sText = Required(oUnit_).ConvertPressUnit(sCapUnit, dCustPress, false);
      },
      onFailure);
  return sText;
}

// Borrows the converter for the opposite direction: swap the fluids, convert, swap back. Code
// added here must not return between the swap and the last step, or the converter would stay
// reversed for its next user.
std::string Calculations::ConvertCust2RefFlow(double dCustFlow, const std::string& sCustFlowUnit,
                                              double& dRefFlowKgs) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "ConvertCust2RefFlow");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  framework::Step(
      sText, [&] { automation::RequireFinite(kModule, "The flow", dCustFlow); }, onFailure);
  if (!sText.empty()) {
    // -1 marks a refused flow, as in ConvertRef2CustFlow. The converter has not been turned yet,
    // so nothing needs restoring.
    dRefFlowKgs = -1;
    return sText;
  }
  framework::Step(
      sText, [&] { Required(oFlowConv_).SetFluids(oFluidTo_, oFluidFrom_); }, onFailure);
  framework::Step(
      sText, [&] { dRefFlowKgs = Required(oFlowConv_).Convert(dCustFlow, sCustFlowUnit); }, onFailure);
  // The flow conversion always stays set for the reference-to-customer direction.
  framework::Step(
      sText, [&] { Required(oFlowConv_).SetFluids(oFluidFrom_, oFluidTo_); }, onFailure);
  return sText;
}

// Both arguments are changed in place and must come in as °C and bar (a). The flags differ because
// °C is the unit being left, while Pa (a) is the unit being reached from bar (a): 1.5 becomes
// 150000.
std::string Calculations::ConvertTempCAndPressBaraToSI(double& dTemp, double& dPress) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "ConvertTempCAndPressBaraToSI");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  framework::GuardedStep(
      sText, [&] { sText = Required(oUnit_).ConvertUnit("°C", dTemp, true, Oxal3::untTemperature); },
      onFailure);
  framework::GuardedStep(
      sText, [&] { sText = Required(oUnit_).ConvertUnit("Pa (a)", dPress, false, Oxal3::untPressure); },
      onFailure);
  return sText;
}

std::string Calculations::ConvertTemp2Temp(double dTempFrom, const std::string& sTempUnitFrom,
                                           double& dTempTo, const std::string& sTempUnitTo) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "ConvertTemp2Temp");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // The value passes through the base temperature unit: the first call leaves sTempUnitFrom and
  // the second reaches sTempUnitTo, both working in place on dTempTo.
  dTempTo = dTempFrom;
  framework::GuardedStep(
      sText,
      [&] { sText = Required(oUnit_).ConvertUnit(sTempUnitFrom, dTempTo, true, Oxal3::untTemperature); },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] { sText = Required(oUnit_).ConvertUnit(sTempUnitTo, dTempTo, false, Oxal3::untTemperature); },
      onFailure);
  return sText;
}

}  // namespace KVNMultiFluidDLL
