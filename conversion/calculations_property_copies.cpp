// The physics layer's property copies between a fluidset and the objects that compute with its
// fluid: a Fluid's computed properties and densities into the fluidset, and the fluidset's given
// properties and capacity-unit-type densities into a Fluid or a fluid-property component.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/required.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluid/facade/component.h"
#include "fluidobject/interfaces/fluid.h"
#include "framework/text_procedure.h"

namespace KVNMultiFluidDLL {
namespace {

// The conditions every normal-density and pressure record holds (°C, bar (a)).
constexpr double kNormalTempC = 0;
constexpr double kStandardTempC = 20;
// One standard atmosphere, 101325 Pa. Normal and standard records share it and differ only in
// temperature.
constexpr double kNormPressBara = 1.01325;

// Where a capacity-unit type's density belongs.
enum class CapUnitKind {
  // Density at the fluid's working temperature and pressure; letter 5 of sInfo tells how it was
  // obtained.
  kMassFlow,
  // Density at the separate density temperature and pressure; letter 6.
  kCustomVolumeFlow,
  // Density at 0 °C; letter 7.
  kNormalVolumeFlow,
  // Density at 20 °C; letter 8.
  kStandardVolumeFlow,
  // Has no letter of its own: its density counts as a normal density and follows letter 7.
  kPressure,
  // No density belongs to it; the copies answer it with a warning and go on with the next name.
  kOther
};

// The comparison is exact, including case and blanks: "Mass Flow " with a trailing blank gives
// kOther, so padded names have to be trimmed before the call.
CapUnitKind KindOf(std::string_view sName) {
  struct Entry {
    std::string_view sName;
    CapUnitKind kind;
  };
  static constexpr Entry kKinds[] = {
      {"Mass Flow", CapUnitKind::kMassFlow},
      {"Custom Volume Flow", CapUnitKind::kCustomVolumeFlow},
      {"Volume Flow", CapUnitKind::kCustomVolumeFlow},
      {"Normal Volume Flow", CapUnitKind::kNormalVolumeFlow},
      {"Standard Volume Flow", CapUnitKind::kStandardVolumeFlow},
      {"Pressure A", CapUnitKind::kPressure},
      {"Pressure G", CapUnitKind::kPressure},
      {"Pressure D", CapUnitKind::kPressure},
  };
  for (const Entry& entry : kKinds) {
    if (entry.sName == sName) return entry.kind;
  }
  return CapUnitKind::kOther;
}

// The result is a view into the caller's string and must not outlive it. Only blanks at the end
// go; a name of nothing but blanks becomes empty.
std::string_view WithoutTrailingBlanks(std::string_view sName) {
  const auto end = sName.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : sName.substr(0, end + 1);
}

std::string NoDensityFor(std::string_view sName) {
  return "Density cannot be set for capacity unit type " + std::string(WithoutTrailingBlanks(sName)) +
         ". It must be a flow capacity unit type.";
}

// The method letter at position k (1 to 8) of a fluidset's sInfo; "" beyond its end.
std::string Letter(const std::string& sInfo, std::size_t k) {
  // k counts from 1 and must not be 0, as k - 1 would wrap around. For "QSCI", k = 2 gives "S" and
  // k = 5 gives "", which neither of the two tests below accepts as given.
  return k <= sInfo.size() ? sInfo.substr(k - 1, 1) : "";
}

// A property is given to a Fluid by the letters S, C and I; to a fluid-property component only
// by S and C.
bool GivenToFluid(const std::string& sLetter) { return sLetter == "S" || sLetter == "C" || sLetter == "I"; }
bool GivenToComponent(const std::string& sLetter) { return sLetter == "S" || sLetter == "C"; }

}  // namespace

// The choice between the two pressures belongs to the instrument in the working data, not to the
// fluidset passed in.
double Calculations::MeasuringPressureBara(const KVNDataClassic::FluidSet& fluidSet) const {
  return Required(WorkingData().oInstrData()).bIsMeasPressP1 ? fluidSet.dPup : fluidSet.dPdown;
}

// Copies the computed properties first, then one density for each capacity-unit type the fluidset
// lists, and last the method letters that describe them. Errors come back as the return value. A
// warning does not stop the loop, but it ends the look-ups for the names that follow, which leaves
// later pressure records unchanged.
std::string Calculations::CopyPhysicalFluidPropertiesFluid2Fluidset(const FluidRef& oFluid,
                                                                    const FluidSetRef& oFluidset,
                                                                    std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule,
                                           "CopyPhysicalFluidPropertiesFluid2Fluidset");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  sWarning.clear();
  framework::Step(
      sText,
      [&] {
        FluidObject::Fluid& fluid = Required(oFluid);
        KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
        // Viscosity and thermal conductivity are kept per phase in the Fluid, so the instrument
        // kind picks the getter; heat capacity has a single one.
        const bool bGas = fluid.bGasInstrument();
        fluidSet.dHeatCap = fluid.dHeatCapacitySI();
        fluidSet.dVisco = bGas ? fluid.dGasViscosity() : fluid.dLiquidViscosity();
        fluidSet.dThermCond = bGas ? fluid.dGasThermalCond() : fluid.dLiquidThermalCond();
      },
      onFailure);
  // The names are fetched before the loop, which writes to the fluidset's records. If fetching
  // fails, the list stays empty and the loop does nothing.
  std::vector<std::string> asNames;
  framework::Step(
      sText, [&] { asNames = Required(oFluidset).GetListCapUnitType(); }, onFailure);
  // One density from entry to entry: a pressure type writes what the look-up left in it.
  double dDensity = 0;
  for (const std::string& sName : asNames) {
    framework::Step(
        sText,
        [&] {
          FluidObject::Fluid& fluid = Required(oFluid);
          KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
          // Taken before the look-up, which can itself set sWarning: true means that the look-up
          // was made, not that it went without a warning.
          const bool bLookedUp = sWarning.empty();
          double dTemp = 0;
          double dPress = 0;
          // Only a pressure entry stores the density read here; the flow types pass dDensity on to
          // a getter of the fluid. The temperature and pressure read are not used, as each record
          // gets its conditions from the fluid or from the constants.
          if (bLookedUp) fluidSet.GetCapUnitType(sName, dDensity, dTemp, dPress, sWarning);
          switch (KindOf(sName)) {
            case CapUnitKind::kMassFlow:
              // The units are compared as text and nothing is converted. A fluid set to another
              // unit gives the warning, and its record stays as it was, because records hold °C
              // and bar (a).
              if (fluid.sTempUnit() == "°C" && fluid.sPressUnit() == "bar (a)") {
                fluid.GetDensityActual(dDensity);
                fluidSet.SetCapUnitType(sName, dDensity, fluid.dTemp(), fluid.dPress());
              } else {
                sWarning = "Temperature or pressure not in correct unit for actual density.";
              }
              break;
            case CapUnitKind::kCustomVolumeFlow:
              // Tests the units of the density conditions, which are separate from the units of
              // the working conditions above.
              if (fluid.sDensityTempUnit() == "°C" && fluid.sDensityPressUnit() == "bar (a)") {
                fluid.GetDensityCustom(dDensity);
                fluidSet.SetCapUnitType(sName, dDensity, fluid.dDensityTemp(), fluid.dDensityPress());
              } else {
                sWarning = "Temperature or pressure not in correct unit for custom density.";
              }
              break;
            case CapUnitKind::kNormalVolumeFlow:
              // No unit test is needed here: the conditions stored are constants, not values read
              // from the fluid.
              fluid.GetDensityNormal(dDensity);
              fluidSet.SetCapUnitType(sName, dDensity, kNormalTempC, kNormPressBara);
              break;
            case CapUnitKind::kStandardVolumeFlow:
              fluid.GetDensityStandard(dDensity);
              fluidSet.SetCapUnitType(sName, dDensity, kStandardTempC, kNormPressBara);
              break;
            case CapUnitKind::kPressure:
              // Without its own look-up the density would be an earlier entry's: the record stays.
              if (bLookedUp) fluidSet.SetCapUnitType(sName, dDensity, kNormalTempC, kNormPressBara);
              break;
            case CapUnitKind::kOther:
              sWarning = NoDensityFor(sName);
              break;
          }
        },
        onFailure);
  }
  // The letters have to go with the values just copied, since the copies in the other direction
  // decide by them which values to hand over.
  framework::Step(
      sText, [&] { Required(oFluidset).sInfo = Required(oFluid).Info(); }, onFailure);
  // Checked only when all went well, so that the check cannot replace an earlier warning with its
  // own.
  if (sText.empty() && sWarning.empty()) sText = CheckFluidInfo(oFluidset, sWarning);
  return sText;
}

// Hands the fluidset's values to a Fluid and then has it calculate the rest. A value is handed
// over only if it is above 0 and its letter in sInfo marks it as given; the others are left to the
// calculation. Conditions are set whatever the letter says.
std::string Calculations::CopyPhysicalFluidPropertiesFluidset2Fluid(const FluidSetRef& oFluidset,
                                                                    const FluidRef& oFluid,
                                                                    std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule,
                                           "CopyPhysicalFluidPropertiesFluidset2Fluid");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  sWarning.clear();
  std::string sInfo;
  framework::Step(
      sText,
      [&] {
        FluidObject::Fluid& fluid = Required(oFluid);
        const KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
        sInfo = fluidSet.sInfo;
        fluid.SetCalcInfo(sInfo);
        // Letters 2, 3 and 4 stand for heat capacity, viscosity and thermal conductivity. With
        // "QSQQ" only the heat capacity is handed over, and only if it is above 0.
        if (fluidSet.dHeatCap > 0 && GivenToFluid(Letter(sInfo, 2))) fluid.dHeatCapacitySI(fluidSet.dHeatCap);
        if (fluidSet.dVisco > 0 && GivenToFluid(Letter(sInfo, 3))) fluid.dViscosity(fluidSet.dVisco);
        if (fluidSet.dThermCond > 0 && GivenToFluid(Letter(sInfo, 4)))
          fluid.dThermalCond(fluidSet.dThermCond);
      },
      onFailure);
  std::vector<std::string> asNames;
  framework::Step(
      sText, [&] { asNames = Required(oFluidset).GetListCapUnitType(); }, onFailure);
  // These three keep their values from one name to the next, so after a failed look-up dDensity
  // may still be an earlier entry's. That is why found() also asks for an empty sWarning.
  double dDensity = 0;
  double dTemp = 0;
  double dPress = 0;
  for (const std::string& sName : asNames) {
    framework::Step(
        sText,
        [&] {
          FluidObject::Fluid& fluid = Required(oFluid);
          const KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
          const auto lookUp = [&] {
            fluidSet.GetCapUnitType(WithoutTrailingBlanks(sName), dDensity, dTemp, dPress, sWarning);
          };
          const auto found = [&] { return dDensity > 0 && sWarning.empty(); };
          switch (KindOf(WithoutTrailingBlanks(sName))) {
            case CapUnitKind::kMassFlow:
              // Looked up whatever letter 5 says, because the record also supplies the fluid's
              // temperature and pressure.
              lookUp();
              fluid.dTemp(dTemp);
              fluid.dPress(dPress);
              // The units are set along with the numbers; a Fluid left in other units would
              // misread the record's °C and bar (a).
              fluid.sTempUnit("°C");
              fluid.sPressUnit("bar (a)");
              if (found() && GivenToFluid(Letter(sInfo, 5))) fluid.dDensityActual(dDensity);
              break;
            case CapUnitKind::kCustomVolumeFlow:
              lookUp();
              fluid.dDensityTemp(dTemp);
              fluid.dDensityPress(dPress);
              fluid.sDensityTempUnit("°C");
              fluid.sDensityPressUnit("bar (a)");
              if (found() && GivenToFluid(Letter(sInfo, 6))) fluid.dDensityCustom(dDensity);
              break;
            case CapUnitKind::kNormalVolumeFlow:
              // The letter is tested before the look-up, since only the density is wanted from
              // this record. A density that is not given thus cannot raise a look-up warning,
              // which would prevent the calculation at the end.
              if (!GivenToFluid(Letter(sInfo, 7))) break;
              lookUp();
              if (!found()) break;
              fluid.dDensityNormal(dDensity);
              // With only the normal density specified, the engine takes it for its gas at those
              // conditions too.
              if (sInfo.size() >= 8 && sInfo.compare(4, 4, "QQSQ") == 0) {
                // The pattern covers letters 5 to 8: only letter 7, the normal density, is S.
                // Temperature and pressure are converted to K and Pa here: 0 °C and 1.01325 bar
                // become 273.15 K and 101325 Pa.
                fluid.SetSpecifiedDensity(dTemp + 273.15, dPress * 100000, "g", dDensity);
              }
              break;
            case CapUnitKind::kStandardVolumeFlow:
              if (!GivenToFluid(Letter(sInfo, 8))) break;
              lookUp();
              if (found()) fluid.dDensityStandard(dDensity);
              break;
            case CapUnitKind::kPressure:
              lookUp();
              // The conditions come from the fluidset, not from the record, which only supplies
              // the density. A mass-flow entry writes the same two fields, so if the list holds
              // both types, the later one decides.
              fluid.dTemp(fluidSet.dFluidTemp);
              fluid.dPress(MeasuringPressureBara(fluidSet));
              fluid.sTempUnit("°C");
              fluid.sPressUnit("bar (a)");
              if (found() && GivenToFluid(Letter(sInfo, 7))) fluid.dDensityNormal(dDensity);
              break;
            case CapUnitKind::kOther:
              sWarning = NoDensityFor(sName);
              break;
          }
        },
        onFailure);
  }
  // Any error or warning leaves the Fluid uncalculated, so no results are derived from an
  // incomplete set of inputs.
  if (sText.empty() && sWarning.empty()) {
    framework::Step(
        sText, [&] { Required(oFluid).CalculateProperties(); }, onFailure);
  }
  return sText;
}

// Replaces the specified values of a fluid-property component with those of the fluidset. Each
// value goes in with the temperature, pressure and phase it holds for, and with its method letter.
// Heat capacity, viscosity and thermal conductivity use the fluidset's own conditions; each
// density uses those of its record.
std::string Calculations::CopyPhysicalFluidPropertiesFluidset2KVNFluid(const FluidSetRef& oFluidset,
                                                                       const KVNFluidRef& oKVNFluid,
                                                                       std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule,
                                           "CopyPhysicalFluidPropertiesFluidset2KVNFluid");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  sWarning.clear();
  // For calls that return their error as text. As an earlier error skips the statement, the
  // assignment cannot overwrite that error with an empty text.
  const auto guarded = [&](const std::function<std::string()>& statement) {
    framework::GuardedStep(
        sText, [&] { sText = statement(); }, onFailure);
  };
  // The four resets come first because the steps below specify only what is above 0 and given by
  // its letter; they would not touch a value left from an earlier fluidset.
  guarded([&] { return Required(oKVNFluid).ResetSpecifiedDensities(); });
  guarded([&] { return Required(oKVNFluid).ResetSpecifiedHeatCaps(); });
  guarded([&] { return Required(oKVNFluid).ResetSpecifiedViscosities(); });
  guarded([&] { return Required(oKVNFluid).ResetSpecifiedThermConds(); });
  std::string sInfo;
  double dTemp = 0;
  double dPress = 0;
  std::string sPhase;
  framework::Step(
      sText,
      [&] {
        const KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
        sInfo = fluidSet.sInfo;
        dTemp = fluidSet.dFluidTemp;
        dPress = MeasuringPressureBara(fluidSet);
        sPhase = GetPhaseString(oFluidset);
      },
      onFailure);
  // Converts both in place, 20 °C and 1.01325 bar to 293.15 K and 101325 Pa. It has to run exactly
  // once, before the three properties below use the values.
  guarded([&] { return ConvertTempCAndPressBaraToSI(dTemp, dPress); });
  // Skips a value that is 0 or not given, so the component keeps no specified value for it after
  // the reset. The letter is passed on, so the component can tell S from C.
  const auto specifiedProperty = [&](double dValue, std::size_t k, const auto& specify) {
    const std::string sLetter = Letter(sInfo, k);
    if (dValue > 0 && GivenToComponent(sLetter)) guarded([&] { return specify(dValue, sLetter); });
  };
  framework::Step(
      sText,
      [&] {
        const KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
        KVNFluid::Component& component = Required(oKVNFluid);
        specifiedProperty(fluidSet.dHeatCap, 2, [&](double dValue, const std::string& sLetter) {
          return component.SetSpecifiedHeatCap(dTemp, dPress, sPhase, dValue, sLetter);
        });
        specifiedProperty(fluidSet.dVisco, 3, [&](double dValue, const std::string& sLetter) {
          return component.SetSpecifiedViscosity(dTemp, dPress, sPhase, dValue, sLetter);
        });
        specifiedProperty(fluidSet.dThermCond, 4, [&](double dValue, const std::string& sLetter) {
          return component.SetSpecifiedThermCond(dTemp, dPress, sPhase, dValue, sLetter);
        });
      },
      onFailure);
  std::vector<std::string> asNames;
  framework::Step(
      sText, [&] { asNames = Required(oFluidset).GetListCapUnitType(); }, onFailure);
  // Kept apart from dTemp and dPress because each look-up refills them with the conditions of its
  // record.
  double dDensity = 0;
  double dRecordTemp = 0;
  double dRecordPress = 0;
  for (const std::string& sName : asNames) {
    framework::Step(
        sText,
        [&] {
          const KVNDataClassic::FluidSet& fluidSet = Required(oFluidset);
          const auto lookUp = [&] {
            fluidSet.GetCapUnitType(WithoutTrailingBlanks(sName), dDensity, dRecordTemp, dRecordPress,
                                    sWarning);
          };
          // The record's density at its own conditions, in K and Pa (a); an earlier error text
          // skips it.
          const auto specify = [&](std::size_t k) {
            // Converts in place, so specify may run only once after each look-up. If the
            // conversion reports an error, the next step is skipped and no density is specified at
            // unconverted conditions.
            guarded([&] { return ConvertTempCAndPressBaraToSI(dRecordTemp, dRecordPress); });
            guarded([&] {
              return Required(oKVNFluid).SetSpecifiedDensity(dRecordTemp, dRecordPress, sPhase, dDensity,
                                                             Letter(sInfo, k));
            });
          };
          const auto given = [&](std::size_t k) { return GivenToComponent(Letter(sInfo, k)); };
          switch (KindOf(WithoutTrailingBlanks(sName))) {
            case CapUnitKind::kMassFlow:
              lookUp();
              if (given(5) && dDensity > 0) specify(5);
              break;
            case CapUnitKind::kCustomVolumeFlow:
              // The look-up comes before the letter test, so its warning reaches the caller even
              // when the density is not given.
              lookUp();
              if (given(6) && dDensity > 0 && sWarning.empty()) specify(6);
              break;
            case CapUnitKind::kNormalVolumeFlow:
            // Treated like a normal density, with letter 7. Unlike the copy into a Fluid, this one
            // takes the conditions from the record as well, not from the fluidset. If the list
            // holds both types, each specifies its density in turn.
            case CapUnitKind::kPressure:
              if (!given(7)) break;
              lookUp();
              if (dDensity > 0 && sWarning.empty()) specify(7);
              break;
            case CapUnitKind::kStandardVolumeFlow:
              // As with letter 7, a density that is not given is not looked up and so cannot bring
              // a warning.
              if (!given(8)) break;
              lookUp();
              if (dDensity > 0 && sWarning.empty()) specify(8);
              break;
            case CapUnitKind::kOther:
              sWarning = NoDensityFor(sName);
              break;
          }
        },
        onFailure);
  }
  // No calculation follows here, unlike the copy into a Fluid: the component is only given its
  // specified values.
  return sText;
}

}  // namespace KVNMultiFluidDLL
