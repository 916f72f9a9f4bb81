#pragma once
// clsLinearisation, the conversion orchestrator and its working set: the instrument data object of
// the current call, the source and destination fluidsets and calibration records inside it (the
// data object's own records, never copies, so a step changes the caller's data at once), the
// physics layer, the linearisation method objects, the pressure and Coriolis flags and the capacity
// results of the last calculation. Every entry of the service binds it to two slots with SetData
// and hands the records back with GetData. Procedures return "" or the error text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/keyed_collection.h"
#include "conversion/cls_calculations.h"
#include "conversion/linearisation_method.h"
#include "conversion/traced.h"
#include "datamodel/application.h"
#include "datamodel/data.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNMultiFluidDLL {

class clsLinearisation : public std::enable_shared_from_this<clsLinearisation> {
 public:
  using MethodCollection = automation::KeyedCollection<std::shared_ptr<LinearisationMethod>>;

  clsLinearisation() = default;
  ~clsLinearisation();
  clsLinearisation(const clsLinearisation&) = delete;
  clsLinearisation& operator=(const clsLinearisation&) = delete;

  // Life cycle: registers as "clsLin" and makes the method objects and the physics layer.
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  std::string CreateObjects();
  // Makes the method objects "1", "2", "3" in this order, each registered under this object and
  // holding it as oParent. A second call fails at the first key with error 457.
  std::string CreateLinearisationTypes();
  // UnloadMe on every method object, then the collection goes.
  std::string TerminateLinearisationTypes();
  // Releases the method objects, the physics layer and the working set's references; a second
  // call finds nothing to release.
  std::string TerminateObjects();

  // The physics layer's CreateOxalObjects; "" without a physics layer.
  std::string SetCalculationType(const std::string& sInfo);
  // Binds the working set to the two slots of oData; with bCheck also checks the data and loads
  // it into the physics layer. A slot outside 0 to 9 has no record: its first use fails with
  // error 91.
  std::string SetData(std::int32_t lIndexSource, std::int32_t lIndexDestination,
                      const std::shared_ptr<KVNDataClassic::Data>& oData, std::string& sWarning, bool bCheck,
                      bool bCalculateFluidSetBoundariesOnly);
  // Gives the caller the bound data object and puts the four records into their slots, the
  // destination's last.
  std::string GetData(std::int32_t lIndexSource, std::int32_t lIndexDestination,
                      std::shared_ptr<KVNDataClassic::Data>& oData, std::string& sWarning);

  // Appends one line per finding about the instrument record and the source fluidset.
  std::string CheckData(std::string& sWarning, bool bCalculateFluidSetBoundariesOnly);
  // "" for a valid reference measure point (flow >= 0, temperature >= 0 °C, pressure > 0 bar (a)),
  // else the lines that describe it.
  std::string CheckMeasurePoint(std::int32_t lMeasurePoint, double dRefFlow, const std::string& sRefFlowUnit,
                                double dTemperature, double dPressure);

  // Copies: the whole source fluidset into the cleared destination (fluid number lFluidNrTo); the
  // first refused table point or capacity unit type stops those two lists, the polynomial
  // constants and the mixture follow all the same. A run-time error ends the copy and reaches the
  // caller. A slot copied onto itself stays unchanged.
  void CopyFluidSetData(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo, std::string& sWarning);
  // The measure-point values of oCalDataFrom into the emptied record of slot lFluidNrTo; goes on
  // after a failure and hands the last error text back in sWarning.
  void CopyCalData(const std::shared_ptr<KVNDataClassic::Data>& oData, std::int32_t lFluidNrFrom,
                   std::int32_t lFluidNrTo, std::string& sWarning);
  // The unit texts of the measure points both records hold; stops at the first failure.
  std::string CopyMeasurePointUnitData(const std::shared_ptr<KVNDataClassic::CalData>& oCalDataSrc,
                                       const std::shared_ptr<KVNDataClassic::CalData>& oCalDataDst);
  // The four calculated values; every copy runs, the last failure is the result.
  std::string CopyMeasurePointCalculatedData(
      const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePointSrc,
      const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePointDst);
  // The physical properties of the source ("FROM") or destination ("TO", exact case) fluid object
  // into its fluidset; any other text does nothing.
  std::string CopyPhysicalPropertiesFluid2Fluidset(const std::string& sFluidSet, std::string& sWarning);

  // The destination's curve by its calibration-method code: a method object or the identity table.
  // The calibration record's unit texts go over first in any case, the measure-point units last
  // whenever nothing failed; a warning on entry leaves the curve untouched.
  std::string PerformLinearisation(std::string& sWarning, std::string& sIgnorableWarning);
  // As PerformLinearisation, but into an emptied table and with the identity table where a
  // polynomial or a relative table would be made.
  std::string DefaultLinearisation(std::string& sWarning, std::string& sIgnorableWarning);

  // Point lIndex of the source's calibration, for the method objects: measure point lIndex of
  // oCalData in a calibration run (at bar (a) and °C, checked unless on a pressure instrument), else
  // point lIndex of oFluidset's table; its reference output dY converted to the destination fluid.
  std::string ConvertRef2Lut(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidset,
                             const std::shared_ptr<KVNDataClassic::CalData>& oCalData, std::int32_t lIndex,
                             double& dX, double& dY, double& dLutFlowCustFlowCond, double& dCustFlow,
                             double& dMassFactor);

  // The raw samples of every source measure point (a calibration run's) into the point's mean
  // reference flow, temperature and atmospheric pressure (over the samples up to the first without
  // atmospheric pressure) and its output fraction (over all samples); point 0 keeps its values.
  // Normally written back into the point; in validation mode (bRvAvalidation) only compared with
  // it, the result then being the differences, "Measure point " i ":" CR LF and its lines for each
  // point that differs, joined by CR LF. The samples and their reference records are written in
  // both modes. The physics layer's full scale becomes the destination's capacity first.
  std::string CalculateMeasurePoints(bool bRvAvalidation);

  // One difference line for each of the four calculated values in which the recalculated point B
  // differs from the stored point A at 14 significant digits; "" when they agree.
  std::string CompareMeasurePointCalculatedData(
      const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePointA,
      const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePointB) const;

  // The capacity range of the destination against the sensor (lRangeFlags 2), its calibration
  // curve (1, never with bCalculateFluidSetBoundariesOnly) and the control valve (4), kept in base
  // units (kg/s, bar (a) on a pressure instrument, as sMinMaxFlowUnit says); the running range
  // stored as the destination's dCapMin and dCapMax in its capacity unit and its capacity checked
  // against it; then the normalised mass flow and the reference densities. Conflicts are warning
  // lines. The measured restriction is off during the computation and on again at its end.
  std::string CalcCapMinMax(std::string& sWarning, std::int32_t lRangeFlags, std::string& sIgnorableWarning,
                            bool bCalculateFluidSetBoundariesOnly);
  // The fluidset is in the instrument's last slot: 8, or 7 on a Coriolis instrument.
  bool IsLastFluidset(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidset) const;
  // The full-scale deviation of every destination measure point; a destination record without a
  // calibration method takes the source's first.
  std::string CalculateFullscaleDeviations(std::string& sWarning);
  // Into the destination record: the reference fluid's density at the conditions of the reference
  // flow unit (a missing Normal Volume Flow record meaning 0 °C and 1.01325 bar (a)) and of the
  // destination's capacity unit, and for a real calibration at every measure point.
  std::string CalculateReferenceDensities(std::string& sWarning);

  // The destination's controller gain and speed factor: the gain recomputed for the valves that
  // have one, 0 where no valve-based gain applies; untouched on a pressure instrument and for the
  // calibration method 998. sWarning is not used.
  std::string CalcControllerSettings(std::string& sWarning);
  // The physics layer's pre-pressure of the destination; "" without a physics layer.
  std::string CalculatePrePressureForControllerOptimization(std::int32_t lFluidNrFrom,
                                                            std::int32_t lFluidNrTo, std::string& sWarning,
                                                            std::string& sIgnorableWarning);
  // The physics layer's temperature compensation, kept as the source's dTempPotM when it succeeded.
  std::string CalculateTemperatureCompensation(std::string& sWarning);

  void oDataClassic(std::shared_ptr<KVNDataClassic::Application> oDataClassic) {
    oDataClassic_ = std::move(oDataClassic);
  }
  bool bIsPressure() const { return bIsPressure_; }
  bool bIsCori() const { return bIsCori_; }
  const std::shared_ptr<KVNDataClassic::Data>& oData() const { return oData_; }
  const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetSource() const { return oFluidsetSource_; }
  const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidsetDestination() const {
    return oFluidsetDestination_;
  }
  const std::shared_ptr<KVNDataClassic::CalData>& oCalDataFrom() const { return oCalDataFrom_; }
  const std::shared_ptr<KVNDataClassic::CalData>& oCalDataTo() const { return oCalDataTo_; }

  // Asked of the physics layer at each call; error 91 without one.
  clsCalculations::FluidRef oFluidFrom() const { return Calculations().oFluidFrom(); }
  clsCalculations::FluidRef oFluidTo() const { return Calculations().oFluidTo(); }
  clsCalculations::KVNFluidRef oKVNFluidFrom() const { return Calculations().oKVNFluidFrom(); }
  clsCalculations::KVNFluidRef oKVNFluidTo() const { return Calculations().oKVNFluidTo(); }
  clsCalculations::SensorRef oSensor() const { return Calculations().oSensor(); }
  clsCalculations::RestrictionRef oRestriction() const { return Calculations().oRestriction(); }
  clsCalculations::UnitRef oUnit() const { return Calculations().oUnit(); }
  clsCalculations::FlowConversionRef oFlowConv() const { return Calculations().oFlowConv(); }

  // The physics layer, for the classes of this library.
  const std::shared_ptr<clsCalculations>& oCalculations() const { return clsCalculations_; }
  // The method objects; none before CreateLinearisationTypes and after TerminateLinearisationTypes.
  const MethodCollection* colLinearisationTypes() const {
    return colLinearisationTypes_ ? &*colLinearisationTypes_ : nullptr;
  }

  double dMinFlowFluidKgs() const { return dMinFlowFluidKgs_; }
  void dMinFlowFluidKgs(double dValue) { dMinFlowFluidKgs_ = dValue; }
  double dMaxFlowFluidKgs() const { return dMaxFlowFluidKgs_; }
  void dMaxFlowFluidKgs(double dValue) { dMaxFlowFluidKgs_ = dValue; }
  double dMinFlowLUTKgs() const { return dMinFlowLUTKgs_; }
  void dMinFlowLUTKgs(double dValue) { dMinFlowLUTKgs_ = dValue; }
  double dMaxFlowLUTKgs() const { return dMaxFlowLUTKgs_; }
  void dMaxFlowLUTKgs(double dValue) { dMaxFlowLUTKgs_ = dValue; }
  double dMinFlowValveKgs() const { return dMinFlowValveKgs_; }
  void dMinFlowValveKgs(double dValue) { dMinFlowValveKgs_ = dValue; }
  double dMaxFlowValveKgs() const { return dMaxFlowValveKgs_; }
  void dMaxFlowValveKgs(double dValue) { dMaxFlowValveKgs_ = dValue; }
  const std::string& sMinMaxFlowUnit() const { return sMinMaxFlowUnit_; }
  double dMaxSensorFluidToSignalV() const { return dMaxSensorFluidToSignalV_; }
  void dMaxSensorFluidToSignalV(double dValue) { dMaxSensorFluidToSignalV_ = dValue; }
  double dMinSensorFluidToSignalV() const { return dMinSensorFluidToSignalV_; }
  void dMinSensorFluidToSignalV(double dValue) { dMinSensorFluidToSignalV_ = dValue; }
  double dMaxSensorFluidFromSignalV() const { return dMaxSensorFluidFromSignalV_; }
  void dMaxSensorFluidFromSignalV(double dValue) { dMaxSensorFluidFromSignalV_ = dValue; }
  double dMinSensorFluidFromSignalV() const { return dMinSensorFluidFromSignalV_; }
  void dMinSensorFluidFromSignalV(double dValue) { dMinSensorFluidFromSignalV_ = dValue; }

 private:
  friend class CapacityRangeCalculation;
  static constexpr const char* kModule = "clsLinearisation";

  clsCalculations& Calculations() const;
  // A procedure's frame in the call trace, under this class's module name.
  framework::TextProcedure Procedure(const char* sSubName) const;
  // A procedure that stops at its first failure (see traced.h).
  template <typename Body>
  std::string Traced(const char* sSubName, Body&& body) const {
    return KVNMultiFluidDLL::Traced(oDebug_.get(), kModule, sSubName, std::forward<Body>(body));
  }
  std::string Linearise(const char* sSubName, bool bDefault, std::string& sWarning,
                        std::string& sIgnorableWarning);
  // The sums over the samples of one measure point, its averages and output fraction put into
  // oScratch; "" or the text of a failed flow calculation, other failures raised.
  std::string AverageSamples(std::int32_t lPoint, const KVNDataClassic::MeasurePoint& oPoint,
                             KVNDataClassic::MeasurePoint& oScratch);
  // The calibrated mass flow of one sample through the flow mathematics, which writes the
  // sample's absolute pressure, reference mass flow and their units on the way.
  std::string CalculateCalibratedFlow(KVNDataClassic::MeasurePointSample& oRefMeasure,
                                      KVNDataClassic::RefData& oRefData, double& dFlow);
  // Step 3 of SetData: a new destination outside a calibration run gets the look-up table.
  void DefaultNewDestination() const;
  std::string DensityAtUnitConditions(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidset,
                                      const std::string& sUnit, bool bNormalFallback, std::string& sWarning,
                                      double& dDensityKgm3) const;
  std::string MeasurePointDensities(bool& bStandardDensity) const;
  void CheckCertificateCurve(std::string& sWarning) const;
  // The pressure of every named capacity unit type.
  void CheckCapUnitTypes(const std::vector<std::string>& asNames, std::string& sWarning,
                         std::string& sPropertyList) const;

  std::int32_t lClassID_ = 0;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<KVNDataClassic::Application> oDataClassic_;
  std::optional<MethodCollection> colLinearisationTypes_;
  std::shared_ptr<KVNDataClassic::Data> oData_;
  std::shared_ptr<KVNDataClassic::FluidSet> oFluidsetSource_;
  std::shared_ptr<KVNDataClassic::FluidSet> oFluidsetDestination_;
  std::shared_ptr<KVNDataClassic::CalData> oCalDataFrom_;
  std::shared_ptr<KVNDataClassic::CalData> oCalDataTo_;
  std::shared_ptr<clsCalculations> clsCalculations_;
  bool bIsPressure_ = false;
  bool bIsCori_ = false;
  std::string sMinMaxFlowUnit_;
  double dMinFlowFluidKgs_ = 0;
  double dMaxFlowFluidKgs_ = 0;
  double dMinFlowLUTKgs_ = 0;
  double dMaxFlowLUTKgs_ = 0;
  double dMinFlowValveKgs_ = 0;
  double dMaxFlowValveKgs_ = 0;
  double dMinSensorFluidFromSignalV_ = 0;
  double dMaxSensorFluidFromSignalV_ = 0;
  double dMinSensorFluidToSignalV_ = 0;
  double dMaxSensorFluidToSignalV_ = 0;
};

}  // namespace KVNMultiFluidDLL
