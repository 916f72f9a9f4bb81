#include "fieldbus_io/mix_transfer.h"

#include "automation/conversions.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;

constexpr const char* kMixTransferModule = "clsFBFluidSet";
// The instrument keeps a fraction in single precision, which holds 0.8 only as 0.800000011920929:
// a fraction is taken as the decimal of the seven significant digits that precision carries, so the
// fractions of a mixture that made 100 % when written still make it when read back.
constexpr int kSingleSignificantDigits = 7;

double FractionOf(const Variant& fraction) {
  return framework::RoundToSignificantDigits(automation::CDbl(fraction), kSingleSignificantDigits);
}

// Selects component lIndex; false when the instrument does not take the index.
bool SelectComponent(BusSteps& steps, std::int32_t lIndex, std::string& sError) {
  std::string sIndexError;
  const bool bTaken = steps.Select(MixTransfer::kComponentIndex, lIndex, sIndexError);
  if (!bTaken && sError.empty()) {
    sError = "Mix index " + std::to_string(lIndex) +
             " is not accepted by firmware. Too many mix components specified.";
  }
  return bTaken;
}

}  // namespace

std::string MixTransfer::ReadMix(KVNBusComTalnetDLL::IConversation* oCommunication,
                                 KVNDataClassic::Mix& oMix) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kMixTransferModule, "ReadMix");
  BusSteps steps(oCommunication, frame);
  std::string sError;
  std::string sComponentError;
  if (!steps.IsAvailable(kFractionType)) return sError;
  steps.Run(sError, [&] { oMix.Clear(); });
  const Variant fractionType = steps.Read(kFractionType, sError);
  const Variant temperature = steps.Read(kVolumeTemperature, sError);
  const Variant pressure = steps.Read(kVolumePressure, sError);
  steps.Run(sError, [&] {
    oMix.lMixFractionType = automation::CLng(fractionType);
    oMix.dMixVolumeTemperature = automation::CDbl(temperature);
    oMix.dMixVolumePressure = automation::CDbl(pressure);
  });
  bool bFound = true;
  for (std::int32_t i = 0; sError.empty() && sComponentError.empty() && bFound && i < kMaxComponents; ++i) {
    steps.Write(kComponentIndex, Variant(i), sComponentError);
    const Variant indexRead = steps.Read(kComponentIndex, sComponentError);
    const Variant fraction = steps.Read(kComponentFraction, sComponentError);
    const Variant fluidName = steps.Read(kComponentFluidName, sComponentError);
    steps.Run(sComponentError, [&] {
      const double dFraction = FractionOf(fraction);
      bFound = dFraction > 0.0 && automation::CLng(indexRead) == i;
      if (!bFound) return;
      const auto component = oMix.aoMixComponent(oMix.AddMixComponent());
      component->lMixComponentIndex = i;
      component->sMixComponentFluidName = TrimEnd(automation::CStr(fluidName));
      component->dMixComponentFraction = dFraction;
    });
  }
  // Conditions without components are no mixture: the fluidset holds a pure fluid.
  if (sError.empty() && sComponentError.empty() && oMix.lMixComponentCount() == 0) oMix.Clear();
  return FirstOf({sError, sComponentError});
}

std::string MixTransfer::WriteMix(KVNBusComTalnetDLL::IConversation* oCommunication,
                                  const KVNDataClassic::Mix& oMix) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug_, kMixTransferModule, "WriteMix");
  BusSteps steps(oCommunication, frame);
  std::string sError;
  std::string sComponentError;
  if (!steps.IsAvailable(kFractionType)) return sError;
  const std::int32_t lCount = oMix.lMixComponentCount();
  const bool bMixture = lCount > 0;
  steps.Write(kFractionType, Variant(bMixture ? oMix.lMixFractionType : MixTransfer::kNoFractionType),
              sError);
  steps.Write(kVolumeTemperature, Variant(bMixture ? oMix.dMixVolumeTemperature : MixTransfer::kNoCondition),
              sError);
  steps.Write(kVolumePressure, Variant(bMixture ? oMix.dMixVolumePressure : MixTransfer::kNoCondition),
              sError);
  for (std::int32_t i = 0; sError.empty() && sComponentError.empty() && i < lCount; ++i) {
    const auto component = oMix.aoMixComponent(i);
    if (!SelectComponent(steps, component->lMixComponentIndex, sComponentError)) break;
    steps.Write(kComponentFraction, Variant(component->dMixComponentFraction), sComponentError);
    steps.Write(kComponentFluidName, Variant(component->sMixComponentFluidName), sComponentError);
  }
  // The rows after the last component hold none, as where no mixture was ever written, so that no
  // component of an earlier mixture stays behind; the first of them ends the instrument's list. An
  // instrument with less room than five rows has none to clear beyond it.
  for (std::int32_t i = lCount; sError.empty() && sComponentError.empty() && i < kMaxComponents; ++i) {
    std::string sNoRoom;
    if (!SelectComponent(steps, i, sNoRoom)) break;
    steps.Write(kComponentFraction, Variant(0.0), sComponentError);
    steps.Write(kComponentFluidName, Variant(std::string()), sComponentError);
  }
  return FirstOf({sError, sComponentError});
}

}  // namespace KVNMultiFluidWriteFB
