#pragma once
// One fluid as the rest of the system sees it (KVNFluid2.Component): a pure fluid of the
// catalogue, the custom fluid or a mixture. It answers densities, heat capacities, viscosities,
// thermal conductivities, vapour data, the molar mass and the phase at a temperature in K and an
// absolute pressure in Pa (in bar when the method carries "bar" behind its letter), each with the
// letter of its source: "S" a user-specified value, "A" an approximation from those, "F" the
// fluid-property library, "D" the formula records of the look-up database, "N" none (the value is
// then -1). "Q" tries S, A, F and D in turn. Failures are raised through the diagnostics object
// with "CompFluid." and the procedure in front of their source. Only KVNFluid2.Application makes
// components; the library's fluid handle is made on first need and freed with the component.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "diagnostics/application.h"
#include "diagnostics/fluid_component.h"
#include "fluid/engine/component_data.h"
#include "fluid/engine/intrinsic_properties.h"
#include "fluid/engine/mixture_definition.h"
#include "fluid/engine/thermal_fluid.h"
#include "fluid/engine/user_values.h"
#include "framework/raising_procedure.h"

namespace KVNLookupDB {
class Component;
}

namespace KVNFluid2 {

class Application;
class PelorixModule;

// The temperatures (K) a property's look-up records hold between at a pressure.
struct TemperatureSpanK {
  double dLowest = 0;
  double dHighest = 0;
};

class Component : public KVNDebugDLL::FluidComponent, public ThermalFluid {
 public:
  Component();
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // For the creator: registers ("oFluid" under lParentID), keeps the diagnostics object and the
  // creator, whose fluid-property library the component uses.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                       std::shared_ptr<Application> oApplication);
  void AddData(const std::string& sKey, const automation::Variant& vntValue);
  // Copies the item "asLongName" into the long-name list, once.
  void InitializeLongName();
  bool bCustom() const { return bCustom_; }
  void bCustom(bool value) { bCustom_ = value; }
  void bPelorixLibLoaded(bool value) { bPelorixLibLoaded_ = value; }
  // Stores and checks a mixture (warnings 603 to 605); type 0 makes the component a pure fluid.
  void SetMixData(std::int32_t lMixType, const std::vector<std::string>& asFluid,
                  const std::vector<double>& adFraction, double dTempK, double dPressPa, bool bNewLayout);

  double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override;
  double CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override;
  double CalculateHeatCapVolumeJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                    std::string& sPhase);
  double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override;
  double CalculateViscosityKinematicm2s(double dTempK, double dPressPa, std::string& sMethod,
                                        std::string& sPhase);
  double CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override;
  double CalculateVaporEnthalpyJkg(double dTempK, double dPressPa, std::string& sMethod);
  double CalculateVaporTempK(double dVaporPressPa, std::string& sMethod);
  double CalculateVaporPressPa(double dVaporTempK, std::string& sMethod);
  double CalculateMolMassKgMol(std::string& sMethod);
  // Where the look-up records (method "D") calculate the property lProperty at the absolute
  // pressure, as their range check judges: from the lowest start to the highest end of the records
  // whose pressure range holds it; a temperature beyond is refused by the record's limit. None where
  // the records bound no temperature: a custom fluid or a mixture (the records give neither), the
  // molar mass, a property without records or with one that holds at every temperature, or a
  // pressure that no record holds (refused as a pressure, not as a temperature).
  std::optional<TemperatureSpanK> RecordTemperatureSpanK(std::int32_t lProperty, double dPressPa);
  std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) override;
  // Why the fluid is not gas at the temperature and absolute pressure with its condensing margin,
  // by the library's phase (a pure fluid with its vapour pressure there, a mixture at or below its
  // dew point, either within the margin of it), its values tagged; "" where it is gas with the
  // margin, also above its critical point, or where the library cannot tell.
  std::string NotGasReason(double dTempK, double dPressPa);
  // The share below where the fluid condenses that its look-up records end, the least one where
  // the fluid has none.
  double CondensingMargin() const;
  // True for a mixture, false for a pure fluid.
  bool bMixture() const { return mixture_.has_value(); }
  double GetUnitTypeConvValue(std::int32_t lUnitTypeCode, double dTempK, double dPressPa,
                              std::string& sCalcInfo, const std::string& sPhase) override;

  std::string sName() const override;
  // The whole list (a String array) for a negative index, else its element lIndex.
  automation::Variant asLongName(std::int32_t lIndex = -1) const;
  // The data item of the key; a missing one raises "Property '<key>' is missing: ...".
  std::shared_ptr<ComponentData> oData(const std::string& sKey) const;
  // Made and filled from the library on the first request, then kept.
  std::shared_ptr<IntrinsicProperties> oOxal23IntrinsicProperties();
  std::int32_t lOxal23LastPelorixError() const { return lOxal23LastPelorixError_; }

  void SetSpecifiedDensityKgm3(double dTempK, double dPressPa, const std::string& sPhase, double dDensityKgm3,
                               bool bIgnoreConditions = false);
  void SetSpecifiedHeatCapJkgK(double dTempK, double dPressPa, const std::string& sPhase, double dHeatCapJkgK,
                               bool bIgnoreConditions = false);
  void SetSpecifiedViscosityPas(double dTempK, double dPressPa, const std::string& sPhase,
                                double dViscosityPas, bool bIgnoreConditions = false);
  void SetSpecifiedThermCondWmK(double dTempK, double dPressPa, const std::string& sPhase,
                                double dThermCondWmK, bool bIgnoreConditions = false);
  void ResetSpecifiedDensities();
  void ResetSpecifiedHeatCaps();
  void ResetSpecifiedViscosities();
  void ResetSpecifiedThermConds();

  void GetMixData(std::int32_t& lMixType, std::vector<std::string>& asFluid, std::vector<double>& adFraction,
                  double& dTempK, double& dPressPa) const;
  // The library's text of the mixture ("" for a pure fluid); user error 612 when it fails.
  std::string GetMixInfoLine();

 private:
  KVNDebugDLL::Application& Debug() const;
  const PelorixModule* Pelorix() const;
  // A public member's failure handler: raised again with "CompFluid." and the procedure.
  template <typename Body>
  auto Procedure(const char* sProcedure, Body&& body) const -> decltype(body()) {
    return framework::RaisingProcedure(oDebug_.get(), std::string("CompFluid.") + sProcedure,
                                       std::forward<Body>(body));
  }

  // The common body of the Calculate members and its dispatcher.
  double CalculateProperty(std::int32_t lProperty, double dTempK, double dPressPa, std::string& sPhase,
                           std::string& sMethod);
  double CalcProp(std::int32_t lProperty, double dTempK, double dPressPa, std::string& sPhase,
                  std::string& sMethod);
  double CalcPropByLetter(char cLetter, bool bBar, std::int32_t lProperty, double dTempK, double dPressPa,
                          std::string& sPhase, std::string& sMethod, std::string& sActualPhase);
  void CheckPhase(double dTempK, double dPressPaAbs, const std::string& sActualPhase,
                  const std::string& sPhase);
  // Drops what a failed library pass of a "Q" search left behind: this component's warning 601.
  void ClearOwnHandleWarning();
  // A formula's range or vapour error held by an earlier calculation of this component.
  void ClearHeldFormulaError();
  void StartCalculation();

  // The fluid-property library.
  double CalcPelorixProp(std::int32_t lProperty, double dTempK, double dPressPa, std::string& sPhase,
                         std::string& sMethod, bool bBar);
  void CreateFluidHandle();
  std::string HandleWarningText() const;
  std::string GetPelorixErrorText(std::int32_t lCode) const;
  void CheckMixtureProperty(std::int32_t lProperty);

  // The phase.
  std::string CalcPhase(double dTempK, double dPressPa, std::string& sMethod);
  std::string CalcPhaseByLetter(char cLetter, bool bBar, double dTempK, double dPressPa,
                                std::string& sMethod);

  // The look-up database's formula records.
  double CalcDBProp(std::int32_t lProperty, double dTempK, double dPressPa, std::string& sPhase,
                    std::string& sMethod);
  double RunFormula(const KVNLookupDB::Component& record, double dTempK, double dPressPa);
  double CalcDBFormula1(const KVNLookupDB::Component& record, double dTempK, double dPressPa);
  double CalcDBFormula2(const KVNLookupDB::Component& record, double dTempK, double dPressPa);
  double CalcDBFormula3(const KVNLookupDB::Component& record, double dTempK, double dPressPa);
  double CalcDBFormula4Or5(const KVNLookupDB::Component& record, std::int32_t lFormula, double dTempK,
                           double dPressPa);
  void CheckRange(const KVNLookupDB::Component& record, double dTempK, double dPressPa);
  double DoubleItem(const std::string& sKey) const;

  // The mixture's molar mass from its components.
  double CalculateMixMolMass(std::string& sMethod);

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<Application> oApplication_;
  std::int32_t lClassID_ = 0;
  automation::KeyedCollection<std::shared_ptr<ComponentData>> data_;
  std::optional<MixtureDefinition> mixture_;
  bool bCustom_ = false;
  std::vector<std::string> asLongName_;
  std::int32_t lHandle_ = -1;
  bool bNewLayout_ = false;
  SpecifiedValues specified_;
  bool bPelorixLibLoaded_ = false;
  std::int32_t lOxal23LastPelorixError_ = 0;
  std::shared_ptr<IntrinsicProperties> intrinsic_;
  std::optional<std::int32_t> lHeldFormulaError_;
};

}  // namespace KVNFluid2
