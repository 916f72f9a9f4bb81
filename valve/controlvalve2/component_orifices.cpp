// The orifices of the valve: those with a maximum-pressure-difference record, listed for a phase
// within the valve's diameter limits in ascending order, and the orifice advised for a diameter.
#include <algorithm>

#include "automation/keyed_collection.h"
#include "framework/raising_procedure.h"
#include "valve/common/tagged_text.h"
#include "valve/controlvalve2/component.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/record_items.h"

namespace KVNControlValve2 {

namespace {

// A computed diameter may exceed a listed orifice by this much and still be advised that orifice.
constexpr double kAdviceExcessM = 1e-8;

struct ListedOrifice {
  double dDiameterM;
  std::string sName;
};

}  // namespace

bool Component::HasDeltaPmax(const std::shared_ptr<const Record>& orifice) {
  if (!orifice) return false;
  bool bHas = false;
  automation::Attempt([&] {
    const auto maxima = RecordsOf(*orifice, "aoDeltaPmax");
    if (maxima.empty() || !maxima.front()) return;
    TextOf(*maxima.front(), "sName");
    bHas = true;
  });
  return bHas;
}

bool Component::IsDataItemAvailable(const std::string& sKey, std::int32_t lPhaseIndex) const {
  return !automation::Attempt([&] { PhaseDouble(ValveRecord(), sKey, lPhaseIndex); });
}

std::vector<std::shared_ptr<const Component::Record>> Component::GetOrificesRelatedToDeltaPmax() {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.GetOrificesRelatedToDeltaPmax", [&] {
    if (!orificeCache_) {
      std::vector<std::shared_ptr<const Record>> kept;
      for (const auto& orifice : RecordsOf(ValveRecord(), "aoOrifice")) {
        if (HasDeltaPmax(orifice)) kept.push_back(orifice);
      }
      orificeCache_ = std::move(kept);
    }
    return *orificeCache_;
  });
}

void Component::GetListOrifice(std::int32_t lPhaseIndex, std::vector<std::string>& asName,
                               std::vector<double>& adOrificeM) {
  framework::RaisingProcedure(oDebug_.get(), "CompCV.GetListOrifice", [&] {
    double dMinM = 0;
    double dMaxM = 0;
    if (IsDataItemAvailable("adD1Min", lPhaseIndex)) {
      dMinM = PhaseDouble(ValveRecord(), "adD1Min", lPhaseIndex);
      dMaxM = PhaseDouble(ValveRecord(), "adD1Max", lPhaseIndex);
    }
    // Keyed by the diameter's text: two orifices of one diameter collide (error 457).
    automation::KeyedCollection<bool> keys;
    std::vector<ListedOrifice> listed;
    for (const auto& orifice : GetOrificesRelatedToDeltaPmax()) {
      const double dDiameterM = DoubleOf(*orifice, "dDiameter");
      const std::string sName = TextOf(*orifice, "sName");
      if (dDiameterM >= 0 && (dDiameterM < dMinM || dDiameterM > dMaxM)) continue;
      keys.Add(true, "SO" + valve::NumberText(dDiameterM));
      const auto place = std::upper_bound(
          listed.begin(), listed.end(), dDiameterM,
          [](double dDiameter, const ListedOrifice& entry) { return dDiameter < entry.dDiameterM; });
      listed.insert(place, ListedOrifice{dDiameterM, sName});
    }
    if (listed.empty()) {
      Debug().RaiseUserError(kErrNoOrifices, kProductName,
                             "No orifices available for " + TextOf(ValveRecord(), "sName"));
    }
    asName.clear();
    adOrificeM.clear();
    for (const auto& entry : listed) {
      asName.push_back(entry.sName);
      adOrificeM.push_back(entry.dDiameterM);
    }
  });
}

double Component::GetAdvisedOrifice_internal(double dOrificeM, std::int32_t lPhaseIndex) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.GetAdvisedOrifice_internal", [&] {
    std::vector<std::string> asName;
    std::vector<double> adOrificeM;
    GetListOrifice(lPhaseIndex, asName, adOrificeM);
    for (const double dListedM : adOrificeM) {
      if (Compare().IsDoubleLessOrEqual(dOrificeM - kAdviceExcessM, dListedM)) return dListedM;
    }
    return adOrificeM.back();
  });
}

double Component::GetAdvisedOrifice(double dOrificeM, const std::string& sPhase) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.GetAdvisedOrifice", [&] {
    return GetAdvisedOrifice_internal(dOrificeM, GetPhaseIndex(sPhase));
  });
}

}  // namespace KVNControlValve2
