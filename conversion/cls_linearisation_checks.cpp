// The data checks before a calculation: the instrument record and the source fluidset, and one
// reference measure point of the look-up-table conversion.
#include <array>
#include <string_view>
#include <vector>

#include "automation/conversions.h"
#include "conversion/cls_linearisation.h"
#include "conversion/mod_main.h"
#include "conversion/required.h"

namespace KVNMultiFluidDLL {

namespace {

constexpr std::int32_t kNoValveCheckMethod = 998;
// Certificates of a calibration on the customer's own fluid carry one of these, in this case.
constexpr std::array<std::string_view, 3> kCurveCertificateMarkers{"/ACTUAL", "/CL", "/JST"};

bool HasCurveCertificateMarker(const std::string& sCertNr) {
  for (const auto marker : kCurveCertificateMarkers) {
    if (sCertNr.find(marker) != std::string::npos) return true;
  }
  return false;
}

void AddLineTo(std::string& sText, std::string_view sLine) { sText = AddLine(sText, sLine); }

}  // namespace

void clsLinearisation::CheckCertificateCurve(std::string& sWarning) const {
  const auto& calibration = Required(oCalDataFrom_);
  if (!HasCurveCertificateMarker(calibration.sCalCertNr)) return;
  const std::int32_t lPoints = Required(oData_).bCalibration ? calibration.lMeasurePointElementCount()
                                                             : Required(oFluidsetSource_).lLUTElementCount();
  if (lPoints < 2) AddLineTo(sWarning, "Lookup table has too few elements (must be at least 2).");
}

void clsLinearisation::CheckCapUnitTypes(const std::vector<std::string>& asNames, std::string& sWarning,
                                         std::string& sPropertyList) const {
  const auto& fluidset = Required(oFluidsetSource_);
  for (const auto& sName : asNames) {
    double dDensity = 0;
    double dTemperature = 0;
    double dPressure = 0;
    std::string sTypeWarning;
    fluidset.GetCapUnitType(sName, dDensity, dTemperature, dPressure, sTypeWarning);
    if (dPressure == 0) AddLineTo(sPropertyList, "- Pressure for " + sName + " (cannot be 0).");
    if (!sTypeWarning.empty()) AddLineTo(sWarning, sTypeWarning);
  }
}

std::string clsLinearisation::CheckData(std::string& sWarning, bool bCalculateFluidSetBoundariesOnly) {
  return Traced("CheckData", [&](std::string&) {
    const bool bFull = !bCalculateFluidSetBoundariesOnly;
    const auto& instrument = Required(Required(oData_).oInstrData());
    const auto& fluidset = Required(oFluidsetSource_);
    if (bFull && instrument.lIdentNr == 0) AddLineTo(sWarning, "Invalid identnr.");
    if (bFull && instrument.sSeals.empty()) AddLineTo(sWarning, "Seals information is missing.");
    if (instrument.lRestrictionCode == 0) AddLineTo(sWarning, "Restriction code is missing.");
    if (instrument.lSensorCode == 0) AddLineTo(sWarning, "Sensor code is missing.");
    if (Required(oFluidsetDestination_).lCalibrationMethod != kNoValveCheckMethod &&
        instrument.lValveCode == 0 && instrument.dOrifice > 0) {
      AddLineTo(sWarning, "Valve code is missing.");
    }
    std::string sPropertyList;
    if (fluidset.sFluid.empty()) AddLineTo(sPropertyList, "- Fluidname (cannot be empty)");
    if (fluidset.sCapUnit.empty()) AddLineTo(sPropertyList, "- Capacity unit (cannot be empty)");
    if (bFull && fluidset.sLUTUnit.empty()) AddLineTo(sPropertyList, "- LUT unit (cannot be empty)");
    if (bFull) CheckCertificateCurve(sWarning);
    const auto asCapUnitTypes = fluidset.GetListCapUnitType();
    const bool bNoCapUnitTypes = asCapUnitTypes.empty() || asCapUnitTypes.front().empty();
    if (!bNoCapUnitTypes) CheckCapUnitTypes(asCapUnitTypes, sWarning, sPropertyList);
    if (fluidset.dHeatCap == 0) AddLineTo(sPropertyList, "- Heat capacity (cannot be 0)");
    if (fluidset.dVisco == 0) AddLineTo(sPropertyList, "- Viscosity (cannot be 0)");
    if (fluidset.dThermCond == 0) AddLineTo(sPropertyList, "- Thermal conductivity (cannot be 0)");
    if (!sPropertyList.empty()) {
      AddLineTo(sWarning, "The following properties for fluidset " +
                              std::to_string(std::int64_t{fluidset.lFluidNr} + 1) +
                              " are incorrectly set:\r\n" + sPropertyList);
    }
    if (bNoCapUnitTypes) AddLineTo(sWarning, "No capacity unit types present.");
  });
}

std::string clsLinearisation::CheckMeasurePoint(std::int32_t lMeasurePoint, double dRefFlow,
                                                const std::string& sRefFlowUnit, double dTemperature,
                                                double dPressure) {
  return Traced("CheckMeasurePoint", [&](std::string& sText) {
    // Written so that a value that is not a number fails.
    if (dRefFlow >= 0 && dTemperature >= 0 && dPressure > 0) return;
    const auto text = [](double dValue) { return automation::CStr(automation::Variant(dValue)); };
    AddLineTo(sText, "Measurepoint: " + std::to_string(lMeasurePoint) + " not valid!");
    AddLineTo(sText, "RefFlow: " + text(dRefFlow) + " " + sRefFlowUnit);
    AddLineTo(sText, "Temperature: " + text(dTemperature) + " [°C]");
    AddLineTo(sText, "Pressure: " + text(dPressure) + " bar (a)");
    AddLineTo(sText, "(RefFlow >= 0, Temperature >= 0, Pressure > 0)");
  });
}

}  // namespace KVNMultiFluidDLL
