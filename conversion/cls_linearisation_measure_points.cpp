// Measure points recalculated from the raw samples of a calibration run, through the flow
// mathematics.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "automation/checked_arithmetic.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "conversion/cls_linearisation.h"
#include "conversion/common_numbers.h"
#include "conversion/library.h"
#include "conversion/mod_kvn_functions.h"
#include "conversion/required.h"
#include "fluidobject/interfaces/fluid.h"
#include "math/application.h"
#include "math/members_of.h"
#include "math/oxal2_fluid.h"
#include "math/record_members.h"

namespace KVNMultiFluidDLL {

namespace {

constexpr automation::CheckedArithmetic kMath(kDeliverable);

// A raw output of this value is 100 % of the full scale.
constexpr double kRawFullScale = 32000;

// A sample as the flow mathematics reaches a measurement: by member name.
class SampleMembers final : public KVNMath::RecordMembers {
 public:
  explicit SampleMembers(KVNDataClassic::MeasurePointSample& oSample) : oSample_(oSample) {}

  automation::Variant Get(std::string_view sName) const override { return oSample_.GetByName(sName); }
  void Let(std::string_view sName, const automation::Variant& value) override {
    oSample_.LetByName(sName, value);
  }

 private:
  KVNDataClassic::MeasurePointSample& oSample_;
};

struct OutputFractionInput {
  std::int32_t lPoint;
  const KVNDataClassic::MeasurePoint& oPoint;
  const KVNDataClassic::FluidSet& oSource;
  std::int32_t lCalibrationMethod;
  bool bIsCori;
  // The mean output of all samples.
  double dMeanOutput;

  bool IsJST() const { return modKVNFunctions::IsJSTCertificate(oSource.sCalCertNr); }
  // The mean output between the source's zero capacity and the given full scale.
  double Scaled(double dFullScale) const {
    return kMath.Divide(kMath.Subtract(dMeanOutput, oSource.dCapacity0),
                        kMath.Subtract(dFullScale, oSource.dCapacity0));
  }
};

struct OutputFractionRule {
  bool (*applies)(const OutputFractionInput&);
  double (*fraction)(const OutputFractionInput&);
};

// The first rule that applies gives the output fraction.
constexpr std::array<OutputFractionRule, 6> kOutputFractionRules{{
    // The first point is the calibration's own reference and keeps its fraction.
    {[](const OutputFractionInput& in) { return in.lPoint == 0; },
     [](const OutputFractionInput& in) { return in.oPoint.dOutputPercent; }},
    // Without an output unit the output was recorded as the raw value.
    {[](const OutputFractionInput& in) { return in.oPoint.sDutOutputUnit.empty(); },
     [](const OutputFractionInput& in) { return in.dMeanOutput / kRawFullScale; }},
    {[](const OutputFractionInput& in) { return in.IsJST() && in.bIsCori; },
     [](const OutputFractionInput& in) {
       return kMath.Divide(in.dMeanOutput, in.lCalibrationMethod == kMaximumCapacityMethod
                                               ? in.oSource.dCapMax
                                               : in.oSource.dCapacity);
     }},
    {[](const OutputFractionInput& in) { return in.IsJST(); },
     [](const OutputFractionInput& in) { return in.dMeanOutput; }},
    {[](const OutputFractionInput& in) { return in.lCalibrationMethod == kMaximumCapacityMethod; },
     [](const OutputFractionInput& in) { return in.Scaled(in.oSource.dCapMax); }},
    {[](const OutputFractionInput&) { return true; },
     [](const OutputFractionInput& in) { return in.Scaled(in.oSource.dCapacity); }},
}};

double OutputFraction(const OutputFractionInput& in) {
  for (const OutputFractionRule& rule : kOutputFractionRules) {
    if (rule.applies(in)) return rule.fraction(in);
  }
  return in.oPoint.dOutputPercent;
}

}  // namespace

std::string clsLinearisation::CalculateMeasurePoints(bool bRvAvalidation) {
  const auto procedure = Procedure("CalculateMeasurePoints");
  std::string sText;
  std::string sReport;
  // Made at the first point with samples; it takes each point's results in turn.
  std::shared_ptr<KVNDataClassic::MeasurePoint> oScratch;
  framework::Step(
      sText,
      [&] {
        Calculations().SetFullScaleCapacity(Required(oFluidsetDestination_).dCapacity);
        const auto& calData = Required(oCalDataFrom_);
        for (std::int32_t lPoint = 0; lPoint < calData.lMeasurePointElementCount(); ++lPoint) {
          const auto oPoint = calData.aoMeasurePoint(lPoint);
          if (Required(oPoint).lMeasurePointSampleElementCount() <= 0) continue;
          if (!oScratch) {
            sText = Required(oDataClassic_).CreateMeasurePoint(oScratch);
            if (!sText.empty()) return;
          }
          oScratch->Clear();
          sText = AverageSamples(lPoint, *oPoint, *oScratch);
          if (!sText.empty()) return;
          if (!bRvAvalidation) {
            sText = CopyMeasurePointCalculatedData(oScratch, oPoint);
            if (!sText.empty()) return;
            continue;
          }
          const std::string sDifferences = CompareMeasurePointCalculatedData(oPoint, oScratch);
          if (sDifferences.empty()) continue;
          if (!sReport.empty()) sReport += "\r\n";
          sReport += "Measure point " + std::to_string(lPoint) + ":\r\n" + sDifferences;
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  // The differences found so far stand for a later failure too: either stops the conversion.
  return sReport.empty() ? sText : sReport;
}

std::string clsLinearisation::AverageSamples(std::int32_t lPoint, const KVNDataClassic::MeasurePoint& oPoint,
                                             KVNDataClassic::MeasurePoint& oScratch) {
  auto& refData = Required(Required(oCalDataFrom_).aoRefData(oPoint.lRefDataIndex));
  refData.bVolumeFlow = true;
  const std::int32_t lCount = oPoint.lMeasurePointSampleElementCount();
  double dFlowSum = 0;
  double dTemperatureSum = 0;
  double dAtmPressureSum = 0;
  std::int32_t lUsed = 0;
  // A sample without atmospheric pressure ends the samples used for the averages.
  for (std::int32_t lSample = 0; lSample < lCount; ++lSample) {
    auto& sample = Required(oPoint.aoMeasurePointSample(lSample));
    refData.sFlowUnit = oPoint.sRefOutputUnit;
    sample.LetByName("lInstrumentType", automation::Variant(refData.lInstrumentType));
    if (automation::CDbl(sample.GetByName("dAtmPress")) == 0) break;
    ++lUsed;
    double dFlow = 0;
    std::string sText = CalculateCalibratedFlow(sample, refData, dFlow);
    if (!sText.empty()) return sText;
    dFlowSum += dFlow;
    dTemperatureSum += automation::CDbl(sample.GetByName("dTemperature"));
    dAtmPressureSum += automation::CDbl(sample.GetByName("dAtmPress"));
  }
  if (lPoint == 0) {
    oScratch.dTemp = oPoint.dTemp;
    oScratch.dAtmPressure = oPoint.dAtmPressure;
    oScratch.dReferenceFlow = oPoint.dReferenceFlow;
  } else {
    oScratch.dReferenceFlow = kMath.Divide(dFlowSum, lUsed);
    oScratch.dTemp = kMath.Divide(dTemperatureSum, lUsed);
    oScratch.dAtmPressure = kMath.Divide(dAtmPressureSum, lUsed);
  }
  // The output mean is taken over every sample, also those after one without atmospheric pressure.
  double dOutputSum = 0;
  for (std::int32_t lSample = 0; lSample < lCount; ++lSample) {
    dOutputSum += automation::CDbl(Required(oPoint.aoMeasurePointSample(lSample)).GetByName("dOutput"));
  }
  oScratch.dOutputPercent =
      OutputFraction({lPoint, oPoint, Required(oFluidsetSource_), Required(oCalDataFrom_).lCalibrationMethod,
                      bIsCori_, dOutputSum / lCount});
  return {};
}

std::string clsLinearisation::CalculateCalibratedFlow(KVNDataClassic::MeasurePointSample& oRefMeasure,
                                                      KVNDataClassic::RefData& oRefData, double& dFlow) {
  return Traced("CalculateCalibratedFlow", [&](std::string&) {
    const auto oMath = Calculations().oKVNMath();
    auto& math = KVNMultiFluidDLL::Required(oMath);
    SampleMembers measure(oRefMeasure);
    const KVNMath::MembersOf<KVNDataClassic::RefData> refData(oRefData);
    // Each calculation hands the unit of its result on to the next in sUnit.
    std::string sUnit;
    const double dAbsPress = math.CalculateAbsPressure(measure, sUnit);
    measure.Let("dAbsPress", automation::Variant(dAbsPress));
    measure.Let("sAbsPressUnit", automation::Variant(sUnit));
    const double dMassFlow = math.CalcRefFlow(measure, refData, sUnit);
    measure.Let("dMassFlow", automation::Variant(dMassFlow));
    measure.Let("sMassFlowUnit", automation::Variant(sUnit));
    // The flow mathematics exists only beside the older fluid-object component, whose fluids it takes.
    dFlow = math.Conv2MassFlow(measure, std::dynamic_pointer_cast<KVNMath::Oxal2Fluid>(oFluidFrom()), sUnit);
  });
}

}  // namespace KVNMultiFluidDLL
