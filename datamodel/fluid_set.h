#pragma once
// One fluidset of the instrument: fluid or mixture, capacity and unit, process conditions,
// controller settings, fluid properties, capacity limits, and its calibration curve (a
// look-up table of at most 21 rising points and the polynomial constants), plus the
// reference conditions per capacity-unit kind, its mixture and its document types.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datamodel/document_type.h"
#include "datamodel/mix.h"
#include "datamodel/object_list.h"
#include "datamodel/property_table.h"

// The stored properties in dispatch order, dTi placed by meaning.
#define KVN_DATA_FLUID_SET_PROPERTIES(P)        \
  P(std::string, sCalCertNr)                    \
  P(std::string, sCalDate)                      \
  P(std::string, sCapUnit)                      \
  P(std::string, sLUTUnit)                      \
  P(std::string, sFluid)                        \
  P(std::string, sMixInfo)                      \
  P(std::string, sInfo)                         \
  P(std::string, sRatedAccuracyZeroStabUnit)    \
  P(double, dPup)                               \
  P(double, dPdown)                             \
  P(double, dPressureCalibratedForBara)         \
  P(double, dKp)                                \
  P(double, dTi)                                \
  P(double, dKspeed)                            \
  P(double, dNormMassFlow)                      \
  P(double, dCapacity)                          \
  P(double, dCapacity0)                         \
  P(double, dCapMin)                            \
  P(double, dCapMax)                            \
  P(double, dCapMinSensRestr)                   \
  P(double, dCapMaxSensRestr)                   \
  P(double, dCapMinValve)                       \
  P(double, dCapMaxValve)                       \
  P(double, dFluidTemp)                         \
  P(double, dTemperatureCalibratedForC)         \
  P(double, dThermCond)                         \
  P(double, dVisco)                             \
  P(double, dHeatCap)                           \
  P(double, dSpecifiedFactor)                   \
  P(std::int32_t, lFluidNr)                     \
  P(std::int32_t, lFluidSetProp)                \
  P(std::int32_t, lFormulaType)                 \
  P(std::int32_t, lRangeMethod)                 \
  P(std::int32_t, lCalibrationMethod)           \
  P(std::int32_t, lFluidPhase)                  \
  P(bool, bUseZeroPoint)                        \
  P(bool, bShowCertificate)                     \
  P(bool, bDiagnosticBitPresent)                \
  P(double, dTempPotM)                          \
  P(double, dRatedAccuracyRd)                   \
  P(double, dRatedAccuracyFS)                   \
  P(double, dRatedAccuracyZeroStab)             \
  P(double, dConversionUncertainty)             \
  P(double, dFlowUnitTemperature)               \
  P(double, dFlowUnitPressure)                  \
  P(double, dCustPressure)                      \
  P(double, dCustTemperature)                   \
  P(double, dTemperatureCalibratedForLo)        \
  P(double, dTemperatureCalibratedForHi)        \
  P(double, dPressureCalibratedForLo)           \
  P(double, dPressureCalibratedForHi)           \
  P(double, dPressureInletLo)                   \
  P(double, dPressureInletHi)                   \
  P(double, dPressureOutletLo)                  \
  P(double, dPressureOutletHi)                  \
  P(double, dTemperatureLo)                     \
  P(double, dTemperatureHi)                     \
  P(std::string, sFlowUnitTemperatureUnit)      \
  P(std::string, sFlowUnitPressureUnit)         \
  P(std::string, sCustPressureUnit)             \
  P(std::string, sCustTemperatureUnit)          \
  P(std::string, sTemperatureCalibratedForUnit) \
  P(std::string, sPressureCalibratedForUnit)    \
  P(std::string, sCustCapUnit)                  \
  P(std::int32_t, lFullScale)                   \
  P(std::int32_t, lZeroScale)                   \
  P(std::int32_t, lFluidNrPrimary)

namespace KVNDataClassic {

class FluidSet {
 public:
  // The class name a run-time type query reports.
  static constexpr const char* kTypeName = "FluidSet";

  FluidSet();

  KVN_DATA_FLUID_SET_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  std::int32_t lLUTElementCount() const;
  std::int32_t lPolUsCount() const;
  std::shared_ptr<Mix> oMix() const;

  // Look-up table: point lIndex into dX, dY, or a warning with dX, dY unchanged.
  void GetLUTElement(std::int32_t lIndex, double& dX, double& dY, std::string& sWarning) const;
  // Appends a point rising in both x and y, or warns and leaves the table unchanged.
  void AddLUTElement(double dX, double dY, std::string& sWarning);

  // Capacity unit types: the names of all records; the empty list gives one name, "".
  std::vector<std::string> GetListCapUnitType() const;
  void GetCapUnitType(std::string_view sName, double& dDensity, double& dTemperature, double& dPressure,
                      std::string& sWarning) const;
  // Adds or replaces the record of that name (trailing blanks dropped); a blank name changes
  // nothing. It reports nothing, so it takes no warning text.
  void SetCapUnitType(std::string_view sName, double dDensity, double dTemperature, double dPressure);

  // Polynomial constants. A negative index changes nothing; the failure is shown in a message
  // box through the prompt seam, so it never blocks a run without a user.
  void SetPolUs(std::int32_t lIndex, double dPolConst);
  void GetPolUs(std::int32_t lIndex, double& dPolConst) const;
  void ClearPolUs();

  void Clear();
  void ClearDocumentTypes();
  void ClearLUTElements();
  void ClearCapUnitTypes();
  void ClearMix();

  std::shared_ptr<DocumentType> aoDocumentType(std::int32_t lIndex) const;
  // The whole document-type array, placeholder slot 0 included (the same objects).
  ObjectList<DocumentType>::Slots aoDocumentTypes() const;
  // Takes a copy of the given array: its slot 0 becomes the placeholder.
  void aoDocumentTypes(ObjectList<DocumentType>::Slots documentTypes);
  std::int32_t lDocumentTypeElementCount() const;
  // Appends a cleared document type and returns its public index.
  std::int32_t AddDocumentTypeElement();

  static const PropertyTable<FluidSet>& Properties();

 private:
  struct LutPoint {
    double x;
    double y;
  };
  struct CapUnitType {
    std::string name;
    double density;
    double pressure;
    double temperature;
  };

  static std::shared_ptr<DocumentType> NewDocumentType();
  CapUnitType* FindCapUnitType(std::string_view name);

  std::vector<LutPoint> lut_;
  std::vector<CapUnitType> capUnitTypes_;
  std::vector<double> polUs_;
  std::shared_ptr<Mix> mix_;
  ObjectList<DocumentType> documentTypes_;
};

}  // namespace KVNDataClassic
