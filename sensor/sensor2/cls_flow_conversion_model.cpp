#include "sensor/sensor2/cls_flow_conversion_model.h"

#include <array>
#include <cmath>
#include <utility>

#include "automation/conversions.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

constexpr const char* kClsFlowConversionModelModule = "FlowConversionModel.";
constexpr std::int32_t kConversionErrorBase = 734;
constexpr std::int16_t kNoConvertedFlow = 3;

// A formula that models the sensor's signal as a quadratic of the flow has no inverse beyond the
// signal's peak: there a positive flow comes out as a negative or endless one, which is no
// conversion.
bool IsConverted(double dFlowKgs, double dNewFlowKgs) {
  return !(dFlowKgs > 0.0) || (std::isfinite(dNewFlowKgs) && dNewFlowKgs > 0.0);
}

// The properties named by letters 2 to 8 of a calculation-method string.
constexpr std::array<const char*, 7> kPropertyNames{
    "heat capacity",  "viscosity",      "thermal conductivity", "actual density",
    "custom density", "normal density", "standard density"};

std::string FlowConversionSource(const char* sProcedure) {
  return std::string(kClsFlowConversionModelModule) + sProcedure;
}

bool Contains(const std::string& sText, char cLetter) { return sText.find(cLetter) != std::string::npos; }

}  // namespace

clsFlowConversionModel::~clsFlowConversionModel() {
  oSensRestr_.reset();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
}

void clsFlowConversionModel::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                                             std::int32_t lParentID,
                                             std::shared_ptr<const SensorRecord> oSensRestr) {
  framework::RaisingProcedure(oDebug.get(), FlowConversionSource("ClassInitialize"), [&] {
    if (!oDebug) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
    oDebug_ = std::move(oDebug);
    lClassID_ = oDebug_->LogClassInit2("FlowConvM", lParentID);
    oSensRestr_ = std::move(oSensRestr);
  });
}

double clsFlowConversionModel::Convert(const clsMedium& oMediumFrom, double dFlowKgs,
                                       const clsMedium& oMediumTo, const std::string& sFluidPhase,
                                       double dNxP, std::int32_t lFormulaType, double dSpecifiedMassFactor) {
  return framework::RaisingProcedure(oDebug_.get(), FlowConversionSource("Convert"), [&] {
    dConversionFactor_ = -1.0;
    dMassFactor_ = -1.0;
    lUsedFormulaType_ = -1.0;
    sRuntimeError_.clear();
    double dNewFlowKgs = 0.0;
    std::int16_t iError = 0;
    if (dFlowKgs < 0.0) {
      iError = kNegativeFlow;
    } else {
      FluidProperties3FOK(lFormulaType, oMediumFrom.sName(), sFluidPhase, oMediumFrom.sCalcInfo(),
                          dSpecifiedMassFactor);
      FluidProperties3FOK(lFormulaType, oMediumTo.sName(), sFluidPhase, oMediumTo.sCalcInfo(),
                          dSpecifiedMassFactor);
      iError = ConvertByFormulaType(automation::CInt(automation::Variant(lFormulaType)), dNxP, oMediumFrom,
                                    oMediumTo, dSpecifiedMassFactor, dFlowKgs, dNewFlowKgs);
      lUsedFormulaType_ = lFormulaType;
      if (iError == 0 && !IsConverted(dFlowKgs, dNewFlowKgs)) iError = kNoConvertedFlow;
      if (iError == 0 && dFlowKgs > 0.0) {
        dMassFactor_ = kVb.Divide(dNewFlowKgs, dFlowKgs);
        if (!Contains(sFluidPhase, 'g')) {
          dConversionFactor_ = dMassFactor_;
        } else if (oMediumFrom.dDensityNormalKgm3() > 0.0 && oMediumTo.dDensityNormalKgm3() > 0.0) {
          // Without both normal densities the volume ratio stays undetermined.
          dConversionFactor_ = kVb.Divide(kVb.Divide(dNewFlowKgs, oMediumTo.dDensityNormalKgm3()),
                                          kVb.Divide(dFlowKgs, oMediumFrom.dDensityNormalKgm3()));
        }
      } else if (iError == 0) {
        dMassFactor_ = kVb.Divide(oMediumTo.dHeatCapJkgK(), oMediumFrom.dHeatCapJkgK());
      }
    }
    if (iError != 0) {
      oDebug_->RaiseUserError(kConversionErrorBase + iError, kProductName, GetErrorText(iError));
    }
    return dNewFlowKgs;
  });
}

void clsFlowConversionModel::FluidProperties3FOK(std::int32_t lFormulaType, const std::string& sName,
                                                 const std::string& sFluidPhase, const std::string& sCalcInfo,
                                                 double dSpecifiedMassFactor) const {
  framework::RaisingProcedure(oDebug_.get(), FlowConversionSource("FluidProperties3FOK"), [&] {
    std::array<bool, 9> abMissing{};
    const auto missing = [&](std::size_t i) { return sCalcInfo.size() >= i && sCalcInfo[i - 1] == 'N'; };
    std::string sMessage;
    if (lFormulaType != 16) {
      // Every density of a gas, the actual and custom one of a liquid, follow letter 5.
      if (Contains(sFluidPhase, 'g')) {
        abMissing[5] = abMissing[6] = abMissing[7] = abMissing[8] = missing(5);
      } else if (Contains(sFluidPhase, 'l')) {
        abMissing[5] = abMissing[6] = missing(5);
      } else {
        sMessage = "Invalid phase: " + sFluidPhase;
      }
    }
    if (sMessage.empty()) {
      switch (lFormulaType) {
        case 0:
        case 7:
        case 18:
          abMissing[2] = missing(2);
          break;
        case 1:
          abMissing[2] = missing(2);
          abMissing[3] = missing(3);
          break;
        case 2:
        case 6:
        case 8:
          abMissing[2] = missing(2);
          abMissing[4] = missing(4);
          break;
        case 3:
        case 4:
        case 5:
        case 9:
        case 10:
        case 11:
        case 13:
        case 14:
        case 15:
        case 17:
        case 19:
          abMissing[2] = missing(2);
          abMissing[3] = missing(3);
          abMissing[4] = missing(4);
          break;
        case 12:
          if (dSpecifiedMassFactor <= 0.0)
            sMessage = "The specified factor should have a value greater then zero";
          break;
        default:
          break;
      }
    }
    int iListed = 0;
    if (sMessage.empty()) {
      std::size_t lLast = 0;
      for (std::size_t i = 0; i < abMissing.size(); ++i) {
        if (abMissing[i]) lLast = i;
      }
      for (std::size_t i = 0; i < abMissing.size(); ++i) {
        if (!abMissing[i]) continue;
        sMessage += sMessage.empty() ? "The " : (i == lLast ? " and the " : ", ");
        sMessage += kPropertyNames.at(i - 2);
        ++iListed;
      }
    }
    if (!sMessage.empty()) {
      oDebug_->RaiseUserError(733, kProductName,
                              sMessage + " " + (iListed == 1 ? "is" : "are") + " needed (" + sName + ").");
    }
  });
}

std::string clsFlowConversionModel::GetErrorText(std::int16_t n) const {
  std::string sText = "Flow conversion error " + std::to_string(n);
  switch (n) {
    case 0:
      return sText + ": succesfull";
    case 1:
      return sText + ": fluid data not OK";
    case 2:
      return sText + ": dFlowKgs <= 0";
    case 3:
      return sText + ": dNewFlowKgS <= 0";
    case 4:
      return sText + ": dFlowSens2 <= 0";
    case 5:
      return sText + ": dRoot <= 0";
    case 6:
      return sText + ": dNxP or dRestrMeas <= 0";
    case 7:
      return sText + ": m.dSpecifiedFactor <= 0";
    case 8:
      return sText + ": m.dNormFlow <= 0";
    case 9:
      return sText + ": reserved";
    case 10:
      return sText + ": unexpected (runtime) error: " + sRuntimeError_;
    case 11:
      return sText + ": dR1";
    case 12:
      return sText + ": dR2";
    case 13:
      return sText + ": dR3";
    case 14:
      return sText + ": dR4";
    case 15:
      return sText + ": dMaxFlow";
    case 20:
      return sText + ": dS0";
    case 21:
      return sText + ": dS1";
    case 22:
      return sText + ": dS2";
    case 23:
      return sText + ": dS3";
    case 24:
      return sText + ": dMaxFlow";
    case 30:
      return sText + ": Iteration: no changes on values detected";
    case 31:
      return sText + ": Iteration: discontinuity encountered";
    case 32:
      return sText + ": Iteration: maximum number of iterations reached";
    default:
      return sText;
  }
}

bool clsFlowConversionModel::DataKeyExists(const std::string& sKey, const SensorRecord& oRecord) const {
  if (oRecord.oData(sKey)) return true;
  // The record may have held the failure of the look-up; asking is not an error.
  oDebug_->ClearError();
  return false;
}

double clsFlowConversionModel::Item(const char* sKey) const {
  if (!oSensRestr_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return automation::CDbl(ItemValue(*oSensRestr_, sKey));
}

}  // namespace KVNSensor2
