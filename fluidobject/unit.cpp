/*
 * Converts values between a unit and its base unit with factors read from the unit catalogue, for
 * general units, pressures and flows. A call looks up the unit's record, which is kept by name for
 * later calls, applies the factors to the caller's value in place and returns an empty text on
 * success or the reason for failure. Flow units also carry a flow norm in their type code, which
 * selects the fluid density that links volume flow to mass flow. ClassInitialize must have run
 * first, since it creates the catalogue.
 */
#include "fluidobject/unit.h"

#include <cmath>
#include <utility>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/finite_number.h"
#include "automation/object_ref.h"
#include "automation/runtime_error.h"
#include "catalogues/conversion/unit_conversion.h"
#include "catalogues/units3/application.h"
#include "catalogues/units3/register_classes.h"
#include "catalogues/units3/unit_records.h"
#include "fluidobject/fluid.h"
#include "fluidobject/library.h"
#include "fluidobject/own_object.h"
#include "fluidobject/saved_density_conditions.h"
#include "framework/text_procedure.h"

namespace Oxal3 {
namespace {

// Nothing refers to this object by name: its construction during static initialisation hands over
// the catalogue's class registration, and ClassInitialize later creates the catalogue by class
// name.
const automation::LinkedLibrary kUnit3Classes(&KVNUnit3::RegisterClasses);

constexpr const char* kUnitModule = "Unit";
constexpr std::int32_t kMassFlowTypeCode = 700;

automation::RuntimeError MissingUnit(const std::string& sWhat) {
  return {automation::error::kObjectNotSet, kUnitModule, sWhat};
}

// The value of an item of a catalogue record.
template <typename Record>
automation::Variant ItemValue(Record& record, const char* sKey) {
  const auto item = record.oData(automation::Variant(sKey));
  if (!item) throw MissingUnit("The unit record holds no " + std::string(sKey) + ".");
  return item->vntValue();
}

// The factors are returned by value, so a caller may alter them without touching the kept record.
catalogues::UnitFactors FactorsOf(KVNUnit3::Component& record) {
  const auto read = [&](const char* sKey) {
    // Invariant separators keep the reading of catalogue numbers independent of the user's
    // regional settings.
    return automation::CDbl(ItemValue(record, sKey), automation::InvariantSeparators());
  };
  catalogues::UnitFactors factors;
  factors.dMultiply = read("dMultiply");
  factors.dDivide = read("dDivide");
  factors.dOffset = read("dOffSet");
  return factors;
}

std::int32_t UnitTypeCodeOf(KVNUnit3::Component& record) {
  const automation::Variant type = ItemValue(record, "cUnitType");
  const auto* object = type.If<automation::ObjectRef>();
  // A type item that holds no object, or an object of another class, ends as null and is reported
  // as missing.
  const auto unitType = object ? object->As<KVNUnit3::ComponentType>() : nullptr;
  if (!unitType) throw MissingUnit("The unit record holds no cUnitType.");
  return automation::CLng(ItemValue(*unitType, "lCompCode"));
}

// One direction of a record's conversion; a factor that would divide by zero is the text.
std::string Converted(bool bToBase, const std::string& sUnit, const catalogues::UnitFactors& factors,
                      double& dValue) {
  const catalogues::UnitConversion conversion(catalogues::FactorComparison::Exact(), false, kDeliverable);
  const catalogues::UnitSide side{sUnit, 0, [&] { return factors; }};
  // The value is rewritten in place; sUnit serves the conversion as the unit's name, and the
  // factors come from the callback.
  const auto finding = bToBase ? conversion.ToBase(dValue, side) : conversion.FromBase(dValue, side);
  return finding ? std::string(finding->sWords()) : std::string();
}

// The name of a flow norm's density in the text of a missing one.
constexpr const char* kDensityNames[] = {"", "Normal ", "Standard ", "Custom "};
constexpr std::int32_t kCustomNorm = 3;

// DensityByNorm uses the norm as an index into kDensityNames, so this check has to come before
// that call.
bool IsFlowNorm(std::int32_t lFlowNorm) { return lFlowNorm >= 0 && lFlowNorm <= kCustomNorm; }

}  // namespace

Unit::~Unit() {
  // The records are terminated through the catalogue, so they must go while it still exists.
  ReleaseRecords();
  oUnit3_.reset();
}

void Unit::ReleaseRecords() {
  for (auto& [sUnit, record] : records_) {
    if (oUnit3_) oUnit3_->Terminate(record);
  }
  records_.clear();
}

// The tens above 700 are the norm: 700 gives 0 (mass flow), 710 gives 1, 720 gives 2 and 730 gives
// 3, while 740 gives 4, which IsFlowNorm refuses.
std::int32_t Unit::FlowNormOf(std::int32_t lUnitTypeCode) { return (lUnitTypeCode - kMassFlowTypeCode) / 10; }

void Unit::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  Register(std::move(oDebug), "Unit");
  // A negative density stands for none specified; ConvertFlowUnit then reports the missing density
  // instead of calculating with it.
  dSpecifiedRho_ = -1.0;
  SetDefaultConditions();
  // On a repeated call, the kept records belong to the old catalogue and must be ended through it
  // before it is replaced.
  ReleaseRecords();
  oUnit3_ = automation::CreateObject<KVNUnit3::Application>("KVNUnit3.Application");
  if (Debug()) Debug()->SetParentClass(lClassID());
  oUnit3_->ClassInitialize(Debug());
}

void Unit::SetDefaultConditions() {
  dTemperature_ = 0.0;
  dPressure_ = 1.0;
  sTempUnit_ = "°C";
  sPressUnit_ = "atm (a)";
  sVolumeFlowUnit_ = "l/h";
}

// Norms 1 and 2 overwrite the object's conditions with 0 °C or 20 °C at 1013.25 hPa. Norm 3 keeps
// the conditions already set, and the result is true for every positive norm.
bool Unit::CheckConditions(std::int32_t& lFlowNorm) {
  const framework::TextProcedure procedure(Debug().get(), kUnitModule, "CheckConditions");
  if (lFlowNorm == 1 || lFlowNorm == 2) {
    dTemperature_ = lFlowNorm == 1 ? 0.0 : 20.0;
    sTempUnit_ = "°C";
    dPressure_ = 1013.25;
    sPressUnit_ = "hPa (a)";
  }
  return lFlowNorm > 0;
}

std::string Unit::WithRecord(const char* sProcedure, const std::string& sUnit,
                             const std::function<std::string(KVNUnit3::Component&)>& use) {
  const framework::TextProcedure procedure(Debug().get(), kUnitModule, sProcedure);
  std::string sText;
  UseRecord(procedure, sText, sUnit, use);
  return sText;
}

void Unit::UseRecord(const framework::TextProcedure& procedure, std::string& sText, const std::string& sUnit,
                     const std::function<std::string(KVNUnit3::Component&)>& use) {
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  // Lookup and use are separate steps because a failed lookup leaves this pointer null with the
  // reason in sText; use must not run then.
  KVNUnit3::Component* record = nullptr;
  framework::GuardedStep(
      sText, [&] { record = Record(sUnit, sText); }, onFailure);
  framework::GuardedStep(
      sText, [&] { sText = use(*record); }, onFailure);
}

// The returned pointer is owned by records_ and holds until ReleaseRecords. A failed creation is
// not kept, so the next call for that unit asks the catalogue again.
KVNUnit3::Component* Unit::Record(const std::string& sUnit, std::string& sText) {
  if (const auto kept = records_.find(sUnit); kept != records_.end()) return kept->second.get();
  if (!oUnit3_) throw MissingUnit("The unit object has no unit catalogue.");
  std::shared_ptr<KVNUnit3::Component> record;
  sText = oUnit3_->Create(automation::Variant(sUnit), record);
  if (!sText.empty()) return nullptr;
  return records_.emplace(sUnit, std::move(record)).first->second.get();
}

std::string Unit::ConvUnit(bool bToBase, KVNUnit3::Component& record, double& dValue) {
  automation::RequireFinite(kUnitModule, "The value", dValue);
  return Converted(bToBase, automation::CStr(ItemValue(record, "sName")), FactorsOf(record), dValue);
}

std::string Unit::ConvertUnit(const std::string& sUnit, double& dValue, bool bToBase,
                              untUnitType /*unitType*/, automation::Variant* /*vntFlowNorm*/) {
  return WithRecord("ConvertUnit", sUnit,
                    [&](KVNUnit3::Component& record) { return ConvUnit(bToBase, record, dValue); });
}

std::string Unit::ConvertPressUnit(const std::string& sUnit, double& dValue, bool bToBase,
                                   const automation::Variant& dAtmPressBara) {
  return WithRecord("ConvertPressUnit", sUnit, [&](KVNUnit3::Component& record) {
    catalogues::UnitFactors factors = FactorsOf(record);
    // An atmosphere of 0 is one nobody set (and a negative one none at all): the record's own
    // offset stands then.
    automation::RequireFinite(kUnitModule, "The pressure", dValue);
    const double dAtmosphere = automation::CDbl(dAtmPressBara);
    // Only a unit with a positive offset is counted from the atmosphere, so others ignore the
    // argument. With an offset of 1.01325 and an atmosphere of 0.95, the conversion uses 0.95.
    if (factors.dOffset > 0.0 && dAtmosphere > 0.0) factors.dOffset = dAtmosphere;
    return Converted(bToBase, sUnit, factors, dValue);
  });
}

std::string Unit::ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                                  const std::shared_ptr<FluidObject::Fluid>& roFluid) {
  const framework::TextProcedure procedure(Debug().get(), kUnitModule, "ConvertFlowUnit");
  const auto report = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // This runs before the kg/s shortcut, so a value that is not finite is refused for that unit
  // too.
  framework::Step(
      sText, [&] { automation::RequireFinite(kUnitModule, "The flow", dValue); }, report);
  // The mass-flow base itself needs neither the catalogue nor a fluid.
  if (sText.empty() && sUnit == "kg/s") return {};
  std::string sFluidPhrase;
  std::shared_ptr<Fluid> fluid;
  framework::GuardedStep(
      sText,
      [&] {
        if (!roFluid) throw MissingUnit("No fluid was given for the flow unit '" + sUnit + "'.");
        fluid = OwnObject<Fluid>(roFluid, kUnitModule);
        sFluidPhrase = " for fluid '" + fluid->sFluid() + "'.";
      },
      report);
  UseRecord(procedure, sText, sUnit, [&](KVNUnit3::Component& record) {
    // The unit's factors are applied before the density in both directions; the two steps can be
    // swapped without changing the result as long as the unit's offset is 0.
    std::string sScaleText = ConvUnit(bToBase, record, dValue);
    if (!sScaleText.empty()) return sScaleText;
    const std::int32_t lFlowNorm = FlowNormOf(UnitTypeCodeOf(record));
    if (!IsFlowNorm(lFlowNorm)) return "Unknown flow unit '" + sUnit + "'" + sFluidPhrase;
    std::string sDensityName;
    double dRho = DensityByNorm(lFlowNorm, *fluid, sDensityName);
    // Only a negative density falls back to the specified one; a density of 0 does not, and is
    // reported as missing below.
    if (dRho < 0) dRho = dSpecifiedRho_;
    // Written as a negated comparison so that NaN is refused together with 0 and negative
    // densities.
    if (!(dRho > 0)) return sDensityName + "Density needed" + sFluidPhrase;
    // To base, a scaled flow of 0.002 m³/s at 1.2 kg/m³ gives 0.0024 kg/s; from base, the division
    // undoes it.
    const double dConverted = bToBase ? dValue * dRho : dValue / dRho;
    if (!std::isfinite(dConverted)) {
      throw automation::RuntimeError(automation::error::kOverflow, kUnitModule);
    }
    dValue = dConverted;
    return std::string();
  });
  // By now dValue may already have been scaled, so every failure that reaches this point replaces
  // it with -1 rather than leaving a half-converted number.
  if (!sText.empty()) dValue = -1;
  return sText;
}

double Unit::DensityByNorm(std::int32_t lFlowNorm, Fluid& oFluid, std::string& sDensityName) {
  // In this mode the custom density is calculated at this object's own conditions instead of being
  // read from the fluid, and sDensityName stays as the caller passed it.
  if (bAsk_ && lFlowNorm == kCustomNorm) return DensityAtConditions(lFlowNorm, oFluid);
  sDensityName = kDensityNames[lFlowNorm];
  // Norm 0 keeps this 1, so a mass flow passes through the density step unchanged.
  double dRho = 1;
  switch (lFlowNorm) {
    case 1:
      oFluid.GetDensityNormal(dRho);
      break;
    case 2:
      oFluid.GetDensityStandard(dRho);
      break;
    case kCustomNorm:
      oFluid.GetDensityCustom(dRho);
      break;
    default:
      break;
  }
  return dRho;
}

double Unit::DensityAtConditions(std::int32_t lFlowNorm, Fluid& oFluid) {
  // This must be constructed before the setters below overwrite the fluid's density conditions,
  // and it lives until the density in the return statement has been read.
  const SavedDensityConditions saved(oFluid);
  CheckConditions(lFlowNorm);
  oFluid.dDensityTemp(dTemperature_);
  oFluid.sDensityTempUnit(sTempUnit_);
  oFluid.dDensityPress(dPressure_);
  oFluid.sDensityPressUnit(sPressUnit_);
  return oFluid.bGasInstrument() ? oFluid.dGasDensity() : oFluid.dLiquidDensity();
}

std::string Unit::GetFlowNorm(const std::string& sUnit, std::int32_t& lFlowNorm) {
  std::int32_t lTypeCode = 0;
  std::string sText = WithRecord("GetFlowNorm", sUnit, [&](KVNUnit3::Component& record) {
    lTypeCode = UnitTypeCodeOf(record);
    return std::string();
  });
  // After a failed lookup the type code is still 0, which gives -70, a value outside the valid
  // norms; the returned text tells the caller why.
  lFlowNorm = FlowNormOf(lTypeCode);
  return sText;
}

}  // namespace Oxal3
