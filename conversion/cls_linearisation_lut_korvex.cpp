// ConvertKorvex_LUT: the table of a KORVEX instrument, which is calibrated on air, nitrogen or
// oxygen. Another gas of that group differs from the calibration gas by its normal density alone,
// so ConvertLUT converts by that ratio as a specified factor; any other fluid needs the KORVEX
// conversion model.
#include <array>
#include <cstdint>
#include <string_view>

#include "automation/checked_arithmetic.h"
#include "automation/text.h"
#include "conversion/cls_linearisation.h"
#include "conversion/cls_linearisation_korvex.h"
#include "conversion/cls_linearisation_lut.h"
#include "conversion/common_numbers.h"
#include "conversion/library.h"
#include "conversion/required.h"
#include "conversion/restriction_constants.h"
#include "datamodel/fluid_set.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"

namespace KVNMultiFluidDLL {

namespace {

// The formula type under which the flow conversion is given dSpecifiedFactor;
// ConvertBySpecifiedFactor sets it on the destination and on oFlowConv.
constexpr std::int32_t kSpecifiedFactorFormulaType = 12;
constexpr std::array<std::string_view, 3> kCalibrationGases{"AIR", "N2", "O2"};

// The list is in upper case because the name is trimmed and raised to upper case first: " n2 "
// matches, while a written-out "Nitrogen" does not.
bool IsCalibrationGas(const std::string& sFluid) {
  const std::string sName = automation::ToUpper(automation::Trim(sFluid));
  for (const std::string_view sGas : kCalibrationGases) {
    if (sName == sGas) return true;
  }
  return false;
}

}  // namespace

// Chooses the route by the two fluid names. The source is tested first, so a source outside the
// group is refused whatever the destination is. A failure while reading the names returns before
// that test, since both flags would still be false and give a misleading message.
std::string clsLinearisationLut::ConvertKorvex_LUT(std::string& sWarning, std::string& sIgnorableWarning) {
  const auto procedure = Procedure("ConvertKorvex_LUT");
  std::string sText;
  bool bSourceInGroup = false;
  bool bDestinationInGroup = false;
  framework::Step(
      sText,
      [&] {
        const auto& parent = Required(oParent());
        bSourceInGroup = IsCalibrationGas(Required(parent.oFluidsetSource()).sFluid);
        bDestinationInGroup = IsCalibrationGas(Required(parent.oFluidsetDestination()).sFluid);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  if (!sText.empty()) return sText;
  if (!bSourceInGroup) return "Calibration gas has not been AiR, conversion is not possible.";
  return bDestinationInGroup ? ConvertBySpecifiedFactor(procedure, sWarning, sIgnorableWarning)
                             : ConvertByKorvexModel(procedure);
}

// Lends the destination formula type 12 while ConvertLUT runs and puts the former type back
// afterwards. The factor itself stays in the destination's dSpecifiedFactor.
std::string clsLinearisationLut::ConvertBySpecifiedFactor(const framework::TextProcedure& procedure,
                                                          std::string& sWarning,
                                                          std::string& sIgnorableWarning) {
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  const auto parent = [&]() -> clsLinearisation& { return Required(oParent()); };
  const auto destination = [&]() -> KVNDataClassic::FluidSet& {
    return Required(parent().oFluidsetDestination());
  };
  std::int32_t lKeptFormulaType = 0;
  framework::Step(
      sText,
      [&] {
        // Must be read before the next line overwrites it, as the last step restores the type from
        // this copy.
        lKeptFormulaType = destination().lFormulaType;
        destination().lFormulaType = kSpecifiedFactorFormulaType;
      },
      onFailure);
  if (!sText.empty()) return sText;
  double r = 0;
  framework::Step(
      sText,
      [&] {
        r = Required(parent().oFluidTo()).dDensityNormal();
        // Written as a negated comparison so that a NaN is refused together with zero and negative
        // densities.
        if (!(r > 0)) {
          sText = "Normal density of AiR incorrect.";
          return;
        }
        // Destination over source: from nitrogen at 1.250 to air at 1.293 the factor is about
        // 1.034.
        r = kArithmetic.Divide(r, Required(parent().oFluidFrom()).dDensityNormal());
        if (!(r > 0)) sText = "Normal density of " + destination().sFluid + "  incorrect.";
      },
      onFailure);
  // The factor is written whatever the check found, the failing value too.
  framework::Step(
      sText,
      [&] {
        // The destination is written first, because the flow conversion then takes both its
        // formula type and its factor from there.
        auto& target = destination();
        target.dSpecifiedFactor = r;
        Required(parent().oFluidTo()).bSpeficifiedFactorUsed(true);
        auto& flowConversion = Required(parent().oFlowConv());
        flowConversion.lFormulaType(target.lFormulaType);
        flowConversion.dSpecifiedFactor(target.dSpecifiedFactor);
      },
      onFailure);
  // A density error skips the conversion, but the step below still runs, so the borrowed formula
  // type does not stay on the destination.
  if (sText.empty()) sText = ConvertLUT(sWarning, sIgnorableWarning);
  framework::Step(
      sText, [&] { destination().lFormulaType = lKeptFormulaType; }, onFailure);
  return sText;
}

// The model has to be registered, initialised and given its parent before it converts. This route
// takes no warning arguments, so problems come back in the returned text alone.
std::string clsLinearisationLut::ConvertByKorvexModel(const framework::TextProcedure& procedure) {
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  const auto guarded = [&](auto&& statement) { framework::GuardedStep(sText, statement, onFailure); };
  std::shared_ptr<clsLinearisationKorvex> model;
  // The model registers below this object.
  guarded([&] { Required(oDebug()).SetParentClass(lClassID()); });
  guarded([&] {
    // Assigned before ClassInitialize is called, so a model whose initialisation fails is still
    // there to be unloaded at the end.
    model = std::make_shared<clsLinearisationKorvex>();
    sText = model->ClassInitialize(oDebug());
  });
  guarded([&] { model->oParent(oParent()); });
  guarded([&] {
    const auto& parent = Required(oParent());
    const auto oRestriction = parent.oRestriction();
    // The restriction of either fluid-object component gives its channel.
    const bool bOxal3 = Required(parent.oCalculations()).IsOxal3();
    // The last argument is a callback, so R1 is read when the model asks for it. It captures its
    // own copies of the restriction handle and the component flag, and a missing restriction shows
    // up at that call, not here.
    sText = model->ConvertLUT(
        parent.oData(), parent.oFluidsetSource(), parent.oFluidsetDestination(), parent.oFluidTo(),
        parent.oKVNFluidFrom(), parent.oKVNFluidTo(), parent.oCalDataTo(),
        [oRestriction, bOxal3] { return RestrictionConstantsOf(Required(oRestriction), bOxal3).dR1; });
  });
  // Outside the guarded steps, so that the model is also unloaded after a failed conversion. The
  // pointer is null if the model was never created.
  if (model) model->UnloadMe();
  return sText;
}

}  // namespace KVNMultiFluidDLL
