// The physics layer's measured restriction: switching the restriction and flow-conversion models
// to the instrument's measured value, and fitting that value to a fluidset's look-up table.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "catalogues/records/component_data.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/measured_restriction_fit.h"
#include "conversion/required.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "diagnostics/application.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/sensor_type.h"
#include "fluidobject/interfaces/unit.h"
#include "framework/text_procedure.h"
#include "sensor/catalogue/component.h"

namespace KVNMultiFluidDLL {
namespace {

// The warning text in SetMeasuredRestriction spells this 4 out twice, so a change here has to be
// made there as well.
constexpr std::int32_t kMinimumPoints = 4;
// A table's measure value x stands for x * 60 mV of sensor signal.
constexpr double kSignalVPerMeasure = 60.0 / 1000;
constexpr const char* kLogKey = "Info";

// The sensor and its bypass as the physics layer answers them for the fit.
class PhysicsFitModel final : public RestrictionFitModel {
 public:
  using SignalOf = std::function<std::string(double dFlowKgs, double dRestriction, double& dSignalV)>;

  // The callables may refer to locals of the method that builds the model, as those in
  // SetMeasuredRestriction do, so the model must not outlive that call.
  PhysicsFitModel(std::function<double()> getS0, std::function<void(double)> setS0, SignalOf signal)
      : getS0_(std::move(getS0)), setS0_(std::move(setS0)), signal_(std::move(signal)) {}

  double dS0() const override { return getS0_(); }
  void dS0(double dValue) override { setS0_(dValue); }
  // Returns an error text, empty on success; dSignalV counts only when the text is empty.
  std::string SignalV(double dFlowKgs, double dRestriction, double& dSignalV) override {
    return signal_(dFlowKgs, dRestriction, dSignalV);
  }

 private:
  std::function<double()> getS0_;
  std::function<void(double)> setS0_;
  SignalOf signal_;
};

// The sensor record's item "dS0" (Oxal3) or the older component's sensor type.
struct SensorConstant {
  // At most one of the two is filled, depending on the sensor's generation. When both are set,
  // record wins.
  std::shared_ptr<KVNSensorDB::Component> record;
  std::shared_ptr<FluidObject::SensorType> type;

  double Get() const {
    if (record) return automation::CDbl(Item().vntValue());
    return Required(type).dS0();
  }
  // Writes through the shared pointer into the record or type itself, so a copy of this struct
  // sees the new value too and nothing here restores the old one.
  void Set(double dValue) const {
    if (record) {
      Item().vntValue(automation::Variant(dValue));
    } else {
      Required(type).dS0(dValue);
    }
  }
  // Looked up anew for each read and write, so no reference to the item is kept between calls.
  catalogues::ComponentData& Item() const { return Required(record->oData(automation::Variant("dS0"))); }
};

}  // namespace

// Sets both models to the same choice: the measured value if the instrument has one above 0,
// otherwise the nominal restriction. bForceNxP selects the nominal one whatever the instrument
// holds.
std::string Calculations::SetRestr(bool bForceNxP) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "SetRestr");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  // A measured value that cannot be read counts as none.
  double dMeasured = 0;
  framework::Step(
      sText,
      [&] { dMeasured = Required(Required(Required(oParent_).oData()).oInstrData()).dMeasuredRestriction; },
      onFailure);
  // Zero and negative values mean "not measured": 0 gives false, 95.5 gives true unless bForceNxP
  // is set.
  const bool bUseMeasured = !bForceNxP && dMeasured > 0;
  // A value the model already holds is kept.
  const auto apply = [&](auto& model) {
    // With 95.5 measured, a model holding 0 takes 95.5, while a model holding 97 stays at 97 and
    // uses that.
    if (bUseMeasured && model.dRestrMeas() == 0) model.dRestrMeas(dMeasured);
    // Written in both directions, so a forced call also switches off what an earlier call switched
    // on. The stored value itself stays in the model.
    model.bUseRestrMeas(bUseMeasured);
  };
  framework::Step(
      sText, [&] { apply(Required(oRestriction_)); }, onFailure);
  framework::Step(
      sText, [&] { apply(Required(oFlowConv_)); }, onFailure);
  return sText;
}

// Turns the fluidset's look-up table into pairs of flow and signal, lets MeasuredRestrictionFit
// find the restriction that suits them, and stores it in oInstrData if it lies close enough to the
// nominal lNxP. SetRestr reads that same field of the instrument data. The return value is the
// error text; sWarning tells why no value was accepted although nothing failed.
std::string Calculations::SetMeasuredRestriction(const std::shared_ptr<KVNDataClassic::InstrData>& oInstrData,
                                                 const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                                 std::string& sWarning, std::int32_t lAllowedDeviation) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "SetMeasuredRestriction");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  const auto log = [&](const std::string& sLine) { Required(oDebug_).LogMsg(kLogKey, sLine); };
  std::string sText;
  // Keeps the first error: a later step that succeeds does not clear it.
  const auto first = [&](auto&& statement) {
    std::string sStep;
    framework::Step(sStep, statement, onFailure);
    if (sText.empty()) sText = sStep;
  };
  sWarning.clear();
  std::int32_t lCount = 0;
  first([&] { lCount = Required(oFluidset).lLUTElementCount(); });
  // Tested only without an error: a failed count leaves lCount at 0 and would otherwise add a
  // misleading warning. Three points warn, four go on.
  if (sText.empty() && lCount < kMinimumPoints) {
    sWarning = "Insufficient LUT elements (minimum 4) to determine the measured restriction (" +
               std::to_string(lCount) + "<4).";
  }
  if (sText.empty() && sWarning.empty()) {
    SensorConstant s0;
    first([&] {
      if (IsOxal3()) {
        s0.record = Required(oSensor_).oSensorData();
      } else {
        s0.type = Required(oSensor_).oType();
      }
    });
    // The sensor needs its fluid before the fit starts, because the model's signal callback asks
    // this same sensor for each trial.
    first([&] { Required(oSensor_).oFluid(oFluid); });
    // Every point goes into the table; the first that does not convert is the error.
    std::vector<RestrictionFitPoint> points;
    for (std::int32_t k = 0; k < lCount; ++k) {
      double dX = 0;
      double dY = 0;
      // dX receives the measure value and dY the flow in the table's own unit.
      first([&] { oFluidset->GetLUTElement(k, dX, dY, sWarning); });
      std::string sConversion;
      // Two ways to fail: a raised error goes through first, a returned text through sConversion.
      // dY is converted in place.
      first([&] { sConversion = Required(oUnit_).ConvertFlowUnit(oFluidset->sLUTUnit, dY, true, oFluid); });
      if (sText.empty()) sText = sConversion;
      // The flow goes first although the table has it as y. A measure value of 50 becomes 50 *
      // 0.06 = 3 V.
      points.push_back({dY, dX * kSignalVPerMeasure});
    }
    PhysicsFitModel model([&] { return s0.Get(); }, [&](double dValue) { s0.Set(dValue); },
                          [&](double dFlowKgs, double dRestriction, double& dSignalV) {
                            double dSensorFlowKgs = 0;
                            double dElementFlowKgs = 0;
                            // Two stages: the trial restriction decides how much of the total flow
                            // passes the sensor, and the sensor turns that share into a signal. If
                            // the first stage reports an error, the second is skipped and dSignalV
                            // stays as it was.
                            std::string sModel =
                                CalculateSensorCapacity(oRestriction_, oFluid, dFlowKgs, dRestriction,
                                                        dSensorFlowKgs, dElementFlowKgs);
                            if (sModel.empty())
                              sModel = Required(oSensor_).GetSignal(dSensorFlowKgs, dSignalV);
                            return sModel;
                          });
    MeasuredRestrictionFit fit(model, onFailure, log);
    std::int32_t lNxP = 0;
    RestrictionFitResult result;
    bool bFitted = false;
    first([&] {
      lNxP = Required(oRestriction_).lNxP();
      // Run is given the error and warning so far, and its result replaces both below.
      result = fit.Run(points, lNxP, sText, sWarning);
      bFitted = true;
    });
    // If Run raised an error, result is still empty; copying it would wipe out the error text that
    // first has just kept.
    if (bFitted) {
      sText = result.sError;
      sWarning = result.sWarning;
    }
    if (sText.empty() && sWarning.empty()) {
      const double dMeasured = result.dRestriction;
      // With lNxP 100 and 10 percent allowed, 90 to 110 is accepted, limits included. The 100.0
      // keeps the arithmetic in double: 7 with 5 percent gives 6.65 as lower limit, not 6.
      if (dMeasured < lNxP * (100.0 - lAllowedDeviation) / 100 ||
          dMeasured > lNxP * (100.0 + lAllowedDeviation) / 100) {
        sWarning = "Determined measured restriction deviates more than " + std::to_string(lAllowedDeviation) +
                   "% from the instrument restriction.\r\nMeasured: " + automation::CStr(dMeasured) +
                   ", instrument: " + std::to_string(lNxP);
      } else {
        // Reached only without error or warning, so a rejected fit leaves the instrument's earlier
        // value in place.
        first([&] { Required(oInstrData).dMeasuredRestriction = dMeasured; });
        log("SetMeasuredRestriction: Measured: " + automation::CStr(dMeasured) +
            ", instrument: " + std::to_string(lNxP));
      }
    }
    // The sensor is left without a fluid; the next loading gives it one.
    first([&] { Required(oSensor_).oFluid(nullptr); });
  }
  // Both lines are logged on success too, then with an empty text.
  log("SetMeasuredRestriction: error: " + sText);
  log("SetMeasuredRestriction: warning: " + sWarning);
  return sText;
}

}  // namespace KVNMultiFluidDLL
