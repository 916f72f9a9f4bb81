// The orifice members of the catalogue: the orifice list, the advised orifice and the maximum
// pressure drop of a valve assembly with it, read through the relation "DeltaPMax".

#include <algorithm>
#include <set>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "db/compdb/component.h"
#include "db/compdb/components.h"
#include "db/compdb/relations/application.h"
#include "db/compdb/relations/relation_child.h"
#include "framework/text_procedure.h"
#include "valve/valveassy/application.h"
#include "valve/valveassy/catalogue_items.h"
#include "valve/valveassy/library.h"

namespace KVNValveAssy {
namespace {

constexpr const char* kApplicationOrificesModule = "Application";
constexpr int kWarning = 1;
constexpr int kIgnorableWarning = 2;

// A stored orifice as the relations see a child.
class StoredChild : public KVNRelations::RelationChild {
 public:
  explicit StoredChild(const KVNCompDB::Component& oComp) : oComp_(oComp) {}
  std::string sKey() const override { return oComp_.sKey(); }
  std::string sCompTypeName() const override { return automation::CStr(ItemValue(oComp_, "sCompTypeName")); }

 private:
  const KVNCompDB::Component& oComp_;
};

std::string MetreText(double dValue) {
  return "<value>" + automation::CStr(automation::Variant(dValue)) + "</value> <unit>m</unit>";
}

}  // namespace

// Diameters listed under the same text are one: the later is left out and the list comes back
// with the duplicate's error.
std::string Application::GetListOrifice(std::vector<double>& adOrifices,
                                        const std::shared_ptr<Component>& oValveAssy) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationOrificesModule, "GetListOrifice");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::vector<double> adListed;
  framework::Step(
      sText,
      [&] {
        const Catalogue& catalogue = LoadedCatalogue();
        double dMin = 0.0;
        double dMax = 0.0;
        if (oValveAssy) {
          dMin = automation::CDbl(ItemValue(*oValveAssy, "dD1Min"));
          dMax = automation::CDbl(ItemValue(*oValveAssy, "dD1Max"));
        }
        std::set<std::string> sortKeys;
        for (const auto& entry : *catalogue.colOrifices) {
          const double d = automation::CDbl(ItemValue(*entry.item, "dDiameter"));
          if (oValveAssy && (d < dMin || d > dMax)) continue;
          if (!sortKeys.insert("SO" + automation::CStr(automation::Variant(d))).second) {
            sText = onFailure(
                automation::RuntimeError(automation::error::kDuplicateKey, kApplicationOrificesModule));
            continue;
          }
          adListed.insert(std::upper_bound(adListed.begin(), adListed.end(), d), d);
        }
      },
      onFailure);
  if (adListed.empty()) {
    if (sText.empty())
      sText = onFailure(
          automation::RuntimeError(automation::error::kSubscriptOutOfRange, kApplicationOrificesModule));
    return sText;
  }
  adOrifices = std::move(adListed);
  return sText;
}

std::string Application::GetAdvisedOrifice(double dOrificeMtr, const std::shared_ptr<Component>& oValveAssy,
                                           double& dAdvisedOrificeMtr) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationOrificesModule, "GetAdvisedOrifice");
  std::vector<double> adOrifices;
  std::string sText = GetListOrifice(adOrifices, oValveAssy);
  if (!sText.empty()) {
    dAdvisedOrificeMtr = -1.0;
    return sText;
  }
  const auto advised =
      std::find_if(adOrifices.begin(), adOrifices.end(), [&](double d) { return dOrificeMtr <= d; });
  dAdvisedOrificeMtr = advised != adOrifices.end() ? *advised : adOrifices.back();
  return sText;
}

std::string Application::GetDeltaPMax(double dOrificeMtr, const std::shared_ptr<Component>& oValveAssy,
                                      double& dDeltaPMaxPa, std::string& sWarning,
                                      std::string& sIgnorableWarning) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationOrificesModule, "GetDeltaPMax");
  double dAdvised = 0.0;
  std::string sText = GetAdvisedOrifice(dOrificeMtr, oValveAssy, dAdvised);
  if (sText.empty() && dOrificeMtr > dAdvised) {
    StoreWarning(kIgnorableWarning, sWarning, sIgnorableWarning,
                 "Given orifice diameter (" + MetreText(dOrificeMtr) + ") is greater than maximum allowed (" +
                     MetreText(dAdvised) + ") for this valve assy.");
    // The advice among every orifice of the database.
    sText = GetAdvisedOrifice(dOrificeMtr, nullptr, dAdvised);
  }
  if (sText.empty() && dOrificeMtr > dAdvised) {
    sText = GetAdvisedOrifice(dOrificeMtr, oValveAssy, dAdvised);
    StoreWarning(kIgnorableWarning, sWarning, sIgnorableWarning,
                 "Cannot find an advised orifice diameter for this valve assy, so maximum allowed orifice "
                 "diameter (" +
                     MetreText(dAdvised) + ") is used for calculating maximum pressure drop.");
  }
  if (sText.empty() && dAdvised > 0.0) {
    framework::Step(
        sText,
        [&] {
          const Catalogue& catalogue = LoadedCatalogue();
          const auto orifice = std::find_if(
              catalogue.colOrifices->begin(), catalogue.colOrifices->end(), [&](const auto& entry) {
                return automation::CDbl(ItemValue(*entry.item, "dDiameter")) == dAdvised;
              });
          if (orifice == catalogue.colOrifices->end() || !oRelations_ || !oValveAssy)
            throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationOrificesModule);
          const StoredChild oOrifice(*orifice->item);
          std::string sParentKey;
          sText = oRelations_->GetParentKey("DeltaPMax", sParentKey, oOrifice, {oValveAssy.get()});
          if (!sText.empty()) return;
          if (sParentKey.empty()) {
            StoreWarning(kWarning, sWarning, sIgnorableWarning,
                         "Cannot find maximum pressure drop for this valve assy and orifice.");
            return;
          }
          const auto oDeltaPMax = catalogue.colDeltaPMax->oComponent(automation::Variant(sParentKey));
          if (!oDeltaPMax) {
            throw automation::RuntimeError(
                automation::error::kObjectNotSet, kApplicationOrificesModule,
                "The catalogue holds no maximum pressure drop " + sParentKey + ".");
          }
          dDeltaPMaxPa = automation::CDbl(ItemValue(*oDeltaPMax, "dValue"));
        },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  }
  if (!sText.empty()) dDeltaPMaxPa = -1.0;
  return sText;
}

void Application::StoreWarning(int lLevel, std::string& sWarning, std::string& sIgnorableWarning,
                               const std::string& sText) const {
  if (lLevel == kWarning) {
    sWarning = sText;
    if (oDebug()) oDebug()->LogMsg("Warning", sWarning);
  }
  if (!sWarning.empty() || lLevel != kIgnorableWarning) return;
  if (sIgnorableWarning.empty()) {
    sIgnorableWarning = sText;
    if (oDebug()) oDebug()->LogMsg("Warning", "(Ignorable) " + sText);
  } else {
    sIgnorableWarning += "\r\n" + sText;
  }
}

}  // namespace KVNValveAssy
