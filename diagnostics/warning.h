#pragma once
// The warning renderer: warning texts carry their numbers between "<value>" and "</value>" and
// their units between "<unit>" and "</unit>"; the renderer writes each value in the display unit
// of its unit family, with a number format that follows its magnitude, and removes the tags. It
// needs a unit catalogue, and for volume flows a fluid and the actual conditions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "diagnostics/fluid_component.h"
#include "diagnostics/tagged_text.h"
#include "diagnostics/unit_catalogue.h"

namespace KVNDebugDLL {

class Warning {
 public:
  // The error numbers the renderer raises.
  enum ErrorNumber : std::int32_t {
    kNoPressureCondition = 1501,
    kNoTemperatureCondition = 1502,
    kVacuumCondition = 1503,
    kAbsoluteZeroCondition = 1504,
    kNoFluid = 1505,
    kNoDensity = 1506,
    kInvalidPressureUnit = 1507,
  };

  Warning() = default;
  Warning(const Warning&) = delete;
  Warning& operator=(const Warning&) = delete;

  const std::string& sCalcInfo() const { return sCalcInfo_; }
  void sCalcInfo(std::string value) { sCalcInfo_ = std::move(value); }
  const std::shared_ptr<FluidComponent>& oFluid() const { return oFluid_; }
  void oFluid(std::shared_ptr<FluidComponent> value) { oFluid_ = std::move(value); }
  const std::shared_ptr<UnitCatalogue>& oUnit4App() const { return oUnit4App_; }
  void oUnit4App(std::shared_ptr<UnitCatalogue> value) { oUnit4App_ = std::move(value); }
  // The actual conditions, in sPressUnit and sTempUnit; -1 means not given.
  double dPress() const { return dPress_; }
  void dPress(double value) { dPress_ = value; }
  double dTemp() const { return dTemp_; }
  void dTemp(double value) { dTemp_ = value; }
  // The display units of the unit families.
  const std::string& sOrificeUnit() const { return sOrificeUnit_; }
  void sOrificeUnit(std::string value) { sOrificeUnit_ = std::move(value); }
  const std::string& sDensityUnit() const { return sDensityUnit_; }
  void sDensityUnit(std::string value) { sDensityUnit_ = std::move(value); }
  const std::string& sThermalCondUnit() const { return sThermalCondUnit_; }
  void sThermalCondUnit(std::string value) { sThermalCondUnit_ = std::move(value); }
  const std::string& sViscosityUnit() const { return sViscosityUnit_; }
  void sViscosityUnit(std::string value) { sViscosityUnit_ = std::move(value); }
  const std::string& sHeatCapUnit() const { return sHeatCapUnit_; }
  void sHeatCapUnit(std::string value) { sHeatCapUnit_ = std::move(value); }
  const std::string& sPressUnit() const { return sPressUnit_; }
  void sPressUnit(std::string value) { sPressUnit_ = std::move(value); }
  const std::string& sTempUnit() const { return sTempUnit_; }
  void sTempUnit(std::string value) { sTempUnit_ = std::move(value); }
  const std::string& sFlowUnit() const { return sFlowUnit_; }
  void sFlowUnit(std::string value) { sFlowUnit_ = std::move(value); }
  const std::string& sPhase() const { return sPhase_; }
  void sPhase(std::string value) { sPhase_ = std::move(value); }

  // Renders the text in place. Every item is rendered that can be; the first failure is raised
  // afterwards, its description holding one line per procedure it came through. An item whose
  // value is no number, whose unit is not known or that cannot be converted stays as written.
  void ProcessWarning(std::string& sText);

  // A number as the renderer writes it, in the user's decimal separator: scientific from 10000
  // up and below 0.01, whole numbers plain, else at most four significant decimals.
  static std::string Var2Str4GUI(double dNumber);

 private:
  static std::string ProcessItem(std::size_t& position, const std::string& sText, std::string_view tag);
  void ReplaceItems(std::size_t valueAt, std::size_t unitAt, const std::string& sValue,
                    const std::string& sUnit, std::string& sText, PairEdits& edits);
  double ConvertNumber(double number, const std::string& sUnit, const std::string& sDisplayUnit,
                       std::int32_t fromType);
  std::string DisplayUnitOf(std::int32_t unitTypeCode) const;
  void ConvertConditions(const std::string& sDirection, std::int32_t unitTypeCode);
  double GetConvValue(std::int32_t unitTypeCode);

  std::shared_ptr<UnitCatalogue> oUnit4App_;
  std::shared_ptr<FluidComponent> oFluid_;
  std::string sCalcInfo_;
  std::string sPhase_;
  double dPress_ = 0;
  double dTemp_ = 0;
  std::string sFlowUnit_ = "kg/s";
  std::string sPressUnit_ = "Pa (a)";
  std::string sTempUnit_ = "K";
  std::string sHeatCapUnit_ = "J/kg.K";
  std::string sViscosityUnit_ = "Pa.s";
  std::string sThermalCondUnit_ = "W/m.K";
  std::string sDensityUnit_ = "kg/m3";
  std::string sOrificeUnit_ = "m";
  // The actual conditions in K and Pa, as the last check of volume-flow conditions found them.
  double dActualTempK_ = 0;
  double dActualPressPa_ = 0;
};

}  // namespace KVNDebugDLL
