// Linearisation dispatch: the destination fluidset's calibration-method code chooses how its curve
// is made, by a method object or as the identity table.
#include <array>
#include <vector>

#include "conversion/cls_linearisation.h"
#include "conversion/identity_table.h"
#include "conversion/required.h"

namespace KVNMultiFluidDLL {

namespace {

enum class CurveAction {
  kPolynomialMethod,
  kLookUpTableMethod,
  kCoriolisMethod,
  kRelativeIdentity,
  kSourceUnitIdentity,
  kMassFlowIdentity,
};

struct CodeRow {
  std::vector<std::int32_t> alCodes;
  CurveAction perform;
  CurveAction fallback;
};

// What each calibration-method code does on an instrument other than a Coriolis one.
const std::array<CodeRow, 4> kCodeTable{{
    {{0, 1, 2, 128, 129, 130}, CurveAction::kPolynomialMethod, CurveAction::kRelativeIdentity},
    {{3, 131}, CurveAction::kRelativeIdentity, CurveAction::kRelativeIdentity},
    {{997}, CurveAction::kLookUpTableMethod, CurveAction::kLookUpTableMethod},
    {{998, 999}, CurveAction::kLookUpTableMethod, CurveAction::kSourceUnitIdentity},
}};

// A Coriolis instrument knows only its frequency table.
constexpr std::int32_t kCoriolisCode = 999;
const CodeRow kCoriolisRow{{kCoriolisCode}, CurveAction::kCoriolisMethod, CurveAction::kMassFlowIdentity};

const char* const kCoriolisMessage =
    "Linearization method other than LUT not supported for QUENTAR instruments. Please check linearization "
    "method in Pruvex.";

std::string UnknownCodeMessage(std::int32_t lCode) {
  return "Unknown linearization method: code " + std::to_string(lCode) +
         ". Please check linearization method in Pruvex.";
}

const CodeRow* RowOf(std::int32_t lCode, bool bIsCori) {
  if (bIsCori) return lCode == kCoriolisCode ? &kCoriolisRow : nullptr;
  for (const CodeRow& row : kCodeTable) {
    for (const std::int32_t lRowCode : row.alCodes) {
      if (lRowCode == lCode) return &row;
    }
  }
  return nullptr;
}

// The four unit texts of the calibration record go over whatever happens to the curve.
void CopyCalibrationUnits(const KVNDataClassic::CalData& from, KVNDataClassic::CalData& to) {
  to.sReferenceFlowUnit = from.sReferenceFlowUnit;
  to.sPressureUnit = from.sPressureUnit;
  to.sTemperatureUnit = from.sTemperatureUnit;
  to.sAtmPressureUnit = from.sAtmPressureUnit;
}

std::string RunMethod(const clsLinearisation::MethodCollection* colMethods, const char* sKey,
                      std::string& sWarning, std::string& sIgnorableWarning) {
  if (!colMethods) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
  return Required(colMethods->Item(sKey)).PerformLinearisation(sWarning, sIgnorableWarning);
}

std::string MakeCurve(const clsLinearisation& orchestrator, CurveAction action, std::string& sWarning,
                      std::string& sIgnorableWarning) {
  const auto* colMethods = orchestrator.colLinearisationTypes();
  auto& destination = Required(orchestrator.oFluidsetDestination());
  switch (action) {
    case CurveAction::kPolynomialMethod:
      return RunMethod(colMethods, "1", sWarning, sIgnorableWarning);
    case CurveAction::kLookUpTableMethod:
      return RunMethod(colMethods, "2", sWarning, sIgnorableWarning);
    case CurveAction::kCoriolisMethod:
      return RunMethod(colMethods, "3", sWarning, sIgnorableWarning);
    case CurveAction::kRelativeIdentity:
      return WriteIdentityTable(destination, "*");
    case CurveAction::kSourceUnitIdentity:
      return WriteIdentityTable(destination, Required(orchestrator.oFluidsetSource()).sLUTUnit);
    case CurveAction::kMassFlowIdentity:
      return WriteIdentityTable(destination, "kg/s");
  }
  return {};
}

}  // namespace

std::string WriteIdentityTable(KVNDataClassic::FluidSet& fluidSet, const std::string& sUnit) {
  std::string sText;
  fluidSet.ClearLUTElements();
  fluidSet.AddLUTElement(0, 0, sText);
  if (sText.empty()) fluidSet.AddLUTElement(1.3, 1.3, sText);
  if (sText.empty()) fluidSet.sLUTUnit = sUnit;
  return sText;
}

std::string clsLinearisation::PerformLinearisation(std::string& sWarning, std::string& sIgnorableWarning) {
  return Linearise("PerformLinearisation", false, sWarning, sIgnorableWarning);
}

std::string clsLinearisation::DefaultLinearisation(std::string& sWarning, std::string& sIgnorableWarning) {
  return Linearise("DefaultLinearisation", true, sWarning, sIgnorableWarning);
}

std::string clsLinearisation::Linearise(const char* sSubName, bool bDefault, std::string& sWarning,
                                        std::string& sIgnorableWarning) {
  const auto procedure = Procedure(sSubName);
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // Curve steps run only while neither the result nor the warning holds a text.
  const auto guarded = [&](auto&& statement) {
    if (sWarning.empty()) framework::GuardedStep(sText, statement, onFailure);
  };
  std::int32_t lCode = 0;
  framework::Step(
      sText, [&] { lCode = Required(oFluidsetDestination_).lCalibrationMethod; }, onFailure);
  framework::Step(
      sText, [&] { CopyCalibrationUnits(Required(oCalDataFrom_), Required(oCalDataTo_)); }, onFailure);
  if (bDefault) guarded([&] { Required(oFluidsetDestination_).ClearLUTElements(); });
  guarded([&] {
    const CodeRow* row = RowOf(lCode, bIsCori_);
    if (!row) {
      sText = bIsCori_ ? kCoriolisMessage : UnknownCodeMessage(lCode);
      return;
    }
    sText = MakeCurve(*this, bDefault ? row->fallback : row->perform, sWarning, sIgnorableWarning);
  });
  framework::GuardedStep(
      sText, [&] { sText = CopyMeasurePointUnitData(oCalDataFrom_, oCalDataTo_); }, onFailure);
  return sText;
}

}  // namespace KVNMultiFluidDLL
