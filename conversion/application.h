#pragma once
// KVNMultiFluidDLL.Application, the multi-fluid conversion service: it works on fluidsets inside
// the instrument data object its host owns and passes in, through its one orchestrator. Here the
// frame and the small members: the capacity and version getters, the data object's creation and
// release, the choice of the fluid-object component and the temperature-offset flags. Members
// return "" or the error text; the getters have no handler of their own and raise.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/object_ref.h"
#include "conversion/cls_linearisation.h"
#include "datamodel/application.h"
#include "datamodel/data.h"
#include "framework/application_base.h"

namespace Oxal3 {
struct SensorHeating;
}  // namespace Oxal3

namespace KVNMultiFluidDLL {

class Application : public framework::TextApplication {
 public:
  static constexpr const char* kName = "KVNMultiFluidDLL.Application";

  Application();
  ~Application() override;

  // The capacity ranges of the last capacity calculation in base units and their unit text, and
  // the sensor-signal limits in V; 0 and "" while there is no orchestrator.
  double dMinFlowFluidKgs() const;
  double dMaxFlowFluidKgs() const;
  double dMinFlowLUTKgs() const;
  double dMaxFlowLUTKgs() const;
  double dMinFlowValveKgs() const;
  double dMaxFlowValveKgs() const;
  std::string sMinMaxFlowUnit() const;
  double dMaxSensorFluidToSignalV() const;
  double dMinSensorFluidToSignalV() const;
  double dMaxSensorFluidFromSignalV() const;
  double dMinSensorFluidFromSignalV() const;

  // The destination fluid's component, the unit object and the first restriction of the
  // fluid-object component; none while there is no orchestrator or before CreateOxalObjects.
  std::shared_ptr<KVNFluid::Component> oKVNFluid() const;
  clsCalculations::UnitRef oUnit() const;
  clsCalculations::RestrictionRef oRestriction() const;

  // The source fluid's version texts of the fluid-property library and its database; before
  // CreateOxalObjects made the fluids they raise error 91.
  std::string sPelorixVersion() const;
  std::string sPelorixDatabaseVersion() const;

  // Gives oData a new, empty data object.
  std::string CreateData(std::shared_ptr<KVNDataClassic::Data>& oData);
  // Releases the caller's reference to the data object; a failure is only logged.
  void TerminateData(std::shared_ptr<KVNDataClassic::Data>& oData);
  // Makes the fluid-object component that the method letters select, and its objects.
  std::string CreateOxalObjects(const std::string& sInfo);
  // The temperature-offset flags of oData, set by a physics object of its own that ends with the
  // call.
  std::string SetDeltaTBooleans(std::shared_ptr<KVNDataClassic::Data>& oData);
  // How the instrument's sensor heats the fluid, from its sensor record, by a physics object of its
  // own that ends with the call.
  std::string GetSensorHeating(const KVNDataClassic::InstrData& oInstrument, Oxal3::SensorHeating& heating);

  // The converting entries. Each binds the orchestrator to a source and a destination slot of oData
  // (0 to 8 the instrument's fluidsets, 9 the scratch slot), runs its steps while the result and
  // sWarning are both empty and hands the records back at its end; a step that stops one leaves in
  // oData what the earlier steps changed. sIgnorableWarning collects warnings that stop nothing.
  // The fluidset of slot lFluidNrFrom converted into slot lFluidNrTo: measure points, curve,
  // capacity range, controller settings, full-scale deviations and the new fluid's properties; in
  // validation mode the comparison report with the source is the result.
  std::string Conversion(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                         std::shared_ptr<KVNDataClassic::Data>& oData, std::string& sWarning,
                         std::string& sIgnorableWarning);
  // The calibration held in the scratch slot converted into fluidset lFluidNr.
  std::string ConvertCert2Lut(std::int32_t lFluidNr, std::string& sWarning,
                              std::shared_ptr<KVNDataClassic::Data>& oData, std::string& sIgnorableWarning);
  // The default curve of fluidset lFluidNr's calibration method, the scratch slot as the checked
  // source; sIgnorableWarning is kept.
  std::string LoadDefaultLutTable(std::int32_t lFluidNr, std::string& sWarning,
                                  std::shared_ptr<KVNDataClassic::Data>& oData,
                                  std::string& sIgnorableWarning);
  // Without a control valve the destination takes the source's dPup.
  std::string CalculatePrePressureForControllerOptimization(std::int32_t lFluidNrFrom,
                                                            std::int32_t lFluidNrTo,
                                                            std::shared_ptr<KVNDataClassic::Data>& oData,
                                                            std::string& sWarning,
                                                            std::string& sIgnorableWarning);
  // Clears neither text: a caller's warning lets no step run.
  std::string CalculateTemperatureCompensation(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                               std::shared_ptr<KVNDataClassic::Data>& oData,
                                               std::string& sWarning, std::string& sIgnorableWarning);
  // The sensor and valve ranges (the curve's stays 0), or the valve's alone, into the capacity
  // getters; nothing for a destination whose lFluidSetProp is 0.
  std::string CalculateFluidSetBoundaries(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                          std::shared_ptr<KVNDataClassic::Data>& oData, std::string& sWarning,
                                          std::string& sIgnorableWarning);
  std::string CalculateControlValveBoundaries(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo,
                                              std::shared_ptr<KVNDataClassic::Data>& oData,
                                              std::string& sWarning, std::string& sIgnorableWarning);
  // The copies, without checks and without the fluid-object component. A failure comes back as a
  // line of sWarning, so the caller never takes a half-made copy for a good one.
  void CopyFluidSetData(std::shared_ptr<KVNDataClassic::Data>& oData, std::int32_t lFluidNrFrom,
                        std::int32_t lFluidNrTo, std::string& sWarning);
  void CopyCalData(std::shared_ptr<KVNDataClassic::Data>& oData, std::int32_t lFluidNrFrom,
                   std::int32_t lFluidNrTo, std::string& sWarning);
  // dValueFrom from sUnitFrom to sUnitTo through their base unit, or with a slot's fluid
  // (lFluidNr not -1) through kg/s; 1E+99, the no-value marker, passes untouched.
  std::string ConvertUnit(std::shared_ptr<KVNDataClassic::Data>& oData, double dValueFrom,
                          const std::string& sUnitFrom, const std::string& sUnitTo, double& dValueTo,
                          std::string& sWarning, std::int32_t lFluidNr = -1);
  std::string ConvertTemp2Temp(double dTempFrom, const std::string& sTempUnitFrom, double& dTempTo,
                               const std::string& sTempUnitTo);

  // The validation report of a conversion: the lines in which the destination slot's fluidset
  // (properties, look-up table, polynomial), calibration record and measure points from 1 on
  // differ from the source slot's, under one heading per record ("Compare fluidset 1 to 10:",
  // slots shown from 1); "" when nothing differs. Each routine ends at its first run-time error
  // with its error text, which the routine calling it takes into the report like a difference.
  std::string CompareConversionData(const std::shared_ptr<KVNDataClassic::Data>& oData,
                                    std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo);
  // The fixed texts for a missing object or two objects of different types, else the differing
  // compared properties.
  std::string CompareObjects(const automation::ObjectRef& oA, const automation::ObjectRef& oB);
  // One line per compared property in which B differs from A.
  std::string CompareObjectProperties(const automation::ObjectRef& oA, const automation::ObjectRef& oB);
  // The table points both fluidsets hold, up to A's count; a point missing in either ends it.
  std::string CompareLUT_Table(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetA,
                               const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetB);
  // Polynomial constants 0 to 3.
  std::string ComparePolynomial(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetA,
                                const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetB);

 private:
  std::string CreateDependencies() override;
  // The two boundary entries; lRangeFlags as CalcCapMinMax takes them.
  std::string Boundaries(const char* sSubName, std::int32_t lRangeFlags, std::int32_t lFluidNrFrom,
                         std::int32_t lFluidNrTo, std::shared_ptr<KVNDataClassic::Data>& oData,
                         std::string& sWarning, std::string& sIgnorableWarning);
  // The two copy entries around one orchestrator copy.
  template <typename Copy>
  void CopyEntry(const char* sSubName, std::shared_ptr<KVNDataClassic::Data>& oData,
                 std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo, std::string& sWarning, Copy&& copy);
  // The orchestrator's value, or the given one while there is no orchestrator.
  template <typename Result, typename Getter>
  Result FromOrchestrator(Getter getter, Result none) const;

  std::shared_ptr<KVNDataClassic::Application> oDataClassic_;
  std::shared_ptr<clsLinearisation> oLinearisation_;
};

}  // namespace KVNMultiFluidDLL
