#include "sensor/sensor2/cls_nxp_model.h"

#include <cmath>
#include <utility>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/cls_flow_conversion_model.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

constexpr const char* kClsNxpModelModule = "NxP_Model.";
// One normal litre of air a minute, in kg/s.
constexpr double kLnMinAirKgs = 2.15503750646196E-05;
constexpr double kSameFlowKgs = 2.15503750646196E-11;
constexpr std::int16_t kMaxNxpPasses = 200;
constexpr double kLongMax = 2147483647.0;

std::string NxpModelSource(const char* sProcedure) { return std::string(kClsNxpModelModule) + sProcedure; }

}  // namespace

clsNxP_Model::~clsNxP_Model() {
  oSensRestr_.reset();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
}

void clsNxP_Model::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                                   std::shared_ptr<const SensorRecord> oSensRestr) {
  framework::RaisingProcedure(oDebug.get(), NxpModelSource("ClassInitialize"), [&] {
    if (!oDebug) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
    oDebug_ = std::move(oDebug);
    oSensRestr_ = std::move(oSensRestr);
    lClassID_ = oDebug_->LogClassInit2("NxP", lParentID);
  });
}

double clsNxP_Model::Item(const char* sKey) const {
  if (!oSensRestr_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return automation::CDbl(ItemValue(*oSensRestr_, sKey));
}

double clsNxP_Model::Calculate(const clsMedium& oMediumFluid, double dFlowKgs, double dMaxFlowFluidKgs,
                               const clsMedium& oMediumStandard, double dMaxFlowStandardKgs,
                               double dHeavyGasCorrection, std::int32_t lFormulaType,
                               double dSpecifiedMassFactor) {
  return framework::RaisingProcedure(oDebug_.get(), NxpModelSource("Calculate"), [&] {
    dStandardFluidEquivalentFlowKgS_ = -1.0;
    lNrOfDisks_ = -1;
    clsFlowConversionModel conversion;
    conversion.ClassInitialize(oDebug_, lClassID_, oSensRestr_);
    const auto toStandard = [&](double dFlow, double dNxP, std::int32_t lType, double dFactor) {
      return conversion.Convert(oMediumFluid, dFlow, oMediumStandard, "g", dNxP, lType, dFactor);
    };
    double qStd = toStandard(dFlowKgs, 0, 0, 0);
    double qMax = toStandard(dMaxFlowFluidKgs, 0, 0, 0);
    if (qMax > dMaxFlowStandardKgs) qMax = dMaxFlowStandardKgs;
    double qPrev = -1000.0;
    const double dPerElement = kVb.Divide(Item("dRestrictionMax"), Item("dR4"));
    double n = 0.0;
    double e = 0.0;
    std::int16_t iPass = 0;
    bool bDone = false;
    while (!bDone) {
      if (std::abs(kVb.Subtract(qPrev, qStd)) > kSameFlowKgs) {
        e = kVb.Subtract(qStd, qMax);
        n = CeilLong(kVb.Divide(kVb.Multiply(dHeavyGasCorrection, e), dPerElement));
        qPrev = qStd;
      } else {
        bDone = true;
      }
      qStd = toStandard(dFlowKgs, n, lFormulaType, dSpecifiedMassFactor);
      if (iPass < kMaxNxpPasses) {
        ++iPass;
      } else {
        bDone = true;
      }
    }
    if (IsLFE_Spindle()) {
      n = automation::CLng(automation::Variant(CalculateNxP_LFE_Spindle(e, dHeavyGasCorrection)));
      qStd = toStandard(dFlowKgs, n, lFormulaType, dSpecifiedMassFactor);
    }
    dStandardFluidEquivalentFlowKgS_ = qStd;
    lNrOfDisks_ = CalculateNrOfDisks(qStd, n);
    return n;
  });
}

double clsNxP_Model::CalculateNxP_LFE_Spindle(double dExcessFlowKgs, double dHeavyGasCorrection) const {
  return framework::RaisingProcedure(oDebug_.get(), NxpModelSource("CalculateNxP_LFE_Spindle"), [&] {
    const double x = kVb.Divide(dExcessFlowKgs, kLnMinAirKgs);
    const double R4 = Item("dR4");
    const double x2 = kVb.Multiply(x, x);
    const double x3 = kVb.Multiply(x2, x);
    const double x4 = kVb.Multiply(x3, x);
    // The expanded form of R4·(18x² + 99x − 175000)² − 9·96250000·x².
    const double D =
        kVb.Add(kVb.Subtract(kVb.Subtract(kVb.Add(kVb.Multiply(kVb.Multiply(324.0, R4), x4),
                                                  kVb.Multiply(kVb.Multiply(3564.0, R4), x3)),
                                          kVb.Multiply(kVb.Multiply(9.0, x2),
                                                       kVb.Add(kVb.Multiply(698911.0, R4), 96250000.0))),
                             kVb.Multiply(kVb.Multiply(34650000.0, x), R4)),
                kVb.Multiply(30625000000.0, R4));
    if (D < 0.0) oDebug_->RaiseUserError(724, kProductName, "Flow too high for selected disktype.");
    const double dRootR4 = kVb.Sqr(R4);
    const double dQuadratic = kVb.Subtract(kVb.Add(kVb.Multiply(18.0, x2), kVb.Multiply(99.0, x)), 175000.0);
    const double y = kVb.Divide(kVb.Multiply(-4.0, kVb.Add(kVb.Multiply(dQuadratic, dRootR4), kVb.Sqr(D))),
                                kVb.Multiply(kVb.Multiply(99.0, x), dRootR4));
    if (y < 0.0) {
      oDebug_->RaiseUserError(725, kProductName,
                              "Cannot determine number of disks required. Please select proper restriction.");
    }
    return kVb.Multiply(kVb.Multiply(dHeavyGasCorrection, R4), y);
  });
}

bool clsNxP_Model::IsLFE_Spindle() const {
  return framework::RaisingProcedure(oDebug_.get(), NxpModelSource("IsLFE_Spindle"), [&] {
    if (automation::CLng(RelatedItemValue(*oSensRestr_, "aoRestriction", "lCompRevCode")) != 2) return false;
    const std::int32_t lCode = automation::CLng(RelatedItemValue(*oSensRestr_, "aoRestriction", "lCompCode"));
    return lCode == 63 || lCode == 64 || lCode == 65;
  });
}

std::int32_t clsNxP_Model::CeilLong(double dValue) {
  if (!(dValue >= -kLongMax && dValue <= kLongMax)) {
    throw automation::RuntimeError(automation::error::kOverflow, kProductName);
  }
  const std::int32_t k = automation::CLng(automation::Variant(dValue));
  return static_cast<double>(k) < dValue ? k + 1 : k;
}

std::int32_t clsNxP_Model::CalculateNrOfDisks(double dStandardFlowKgs, double& dNxP) const {
  return framework::RaisingProcedure(
      oDebug_.get(), NxpModelSource("CalculateNrOfDisks"), [&]() -> std::int32_t {
        const double R4 = Item("dR4");
        if (!IsLFE_Spindle()) return CeilLong(kVb.Divide(dNxP, R4));
        if (kVb.Subtract(dStandardFlowKgs, Item("dSensorMax")) < 0.0) return 0;
        const std::int16_t k = automation::CInt(automation::Variant(kVb.Divide(dNxP, R4)));
        if (k != 0) return k;
        if (dNxP == 0.0) dNxP = 1.0;
        return 1;
      });
}

}  // namespace KVNSensor2
