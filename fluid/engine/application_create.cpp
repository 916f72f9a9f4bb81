// Making a fluid or mixture component by name: a mixture text read back, the custom fluid, the
// name's casing fixed against the name table, the fluid's record of the look-up database.
#include <algorithm>

#include "automation/conversions.h"
#include "automation/text.h"
#include "db/lookup/application.h"
#include "db/lookup/component.h"
#include "fluid/engine/application.h"
#include "fluid/engine/library.h"
#include "fluid/engine/mixture_text.h"
#include "fluid/engine/text_list.h"
#include "framework/raising_procedure.h"

namespace KVNFluid2 {

namespace {

constexpr const char* kNotFoundMarker = "Can not load data for component (CompTypeCode=100 and CompName=";

}  // namespace

std::shared_ptr<Component> Application::CreateName(std::string& sFluid, const std::string& sCustomName) {
  std::int32_t lMixType = 0;
  std::vector<std::string> asFluid;
  std::vector<double> adFraction;
  double dTempK = 0.0;
  double dPressPa = 0.0;
  return CreateName(sFluid, lMixType, asFluid, adFraction, dTempK, dPressPa, sCustomName);
}

std::shared_ptr<Component> Application::CreateFluid(std::string& sFluid, std::int32_t& lMixType,
                                                    std::vector<std::string>& asFluid,
                                                    std::vector<double>& adFraction, double& dTempK,
                                                    double& dPressPa, const std::string& sCustomName) {
  return CreateName(sFluid, lMixType, asFluid, adFraction, dTempK, dPressPa,
                    sCustomName.empty() ? std::string("Mixture") : sCustomName);
}

std::shared_ptr<Component> Application::CreateName(std::string& sFluid, std::int32_t& lMixType,
                                                   std::vector<std::string>& asFluid,
                                                   std::vector<double>& adFraction, double& dTempK,
                                                   double& dPressPa, const std::string& sCustomName) {
  return Procedure("CreateName", [&] {
    auto component = std::make_shared<Component>();
    component->ClassInitialize(oDebug(), lClassID(), shared_from_this());
    if (const auto mixture = ExamineMixInfo(sFluid)) {
      lMixType = mixture->lMixType;
      asFluid = mixture->asFluid;
      adFraction = mixture->adFraction;
      if (mixture->lMixType == 1) {
        dTempK = mixture->dTempK;
        dPressPa = mixture->dPressPa;
      }
    }
    const bool bCustom = automation::ToLower(automation::Trim(sFluid)) == "custom";
    std::vector<std::string> asLongName;
    bool bInTable = false;
    std::shared_ptr<KVNLookupDB::Component> record;
    if (lMixType == 0 && !bCustom) {
      bInTable = FixPelorixFluidCasingAndGetLongNames(sFluid, asLongName);
      record = TryCreateName(sFluid);
    }
    if (record) {
      for (const auto& item : record->NewEnum()) {
        if (automation::EqualsNoCase(item->sDataKey(), "sName") ||
            automation::EqualsNoCase(item->sDataKey(), "asLongName")) {
          continue;
        }
        component->AddData(item->sDataKey(), item->vntValue());
      }
    }
    if (!bInTable && !record) asLongName.assign(1, sCustomName);
    if (lMixType != 0) {
      sFluid = "Mix";
    } else if (!bCustom && !bInTable) {
      if (!record) {
        Debug().RaiseUserError(kErrFluidNotInDatabase, kProductName,
                               "Fluid '" + sFluid + "' is not in local database.");
      }
      const auto longNames = record->oData("asLongName");
      asLongName = longNames ? Texts(longNames->vntValue()) : std::vector<std::string>{};
      sFluid = automation::CStr(record->oData("sName")->vntValue());
    }
    component->AddData("sName", sFluid);
    component->AddData("asLongName", TextList(asLongName));
    if (lMixType != 0) component->SetMixData(lMixType, asFluid, adFraction, dTempK, dPressPa, bNewLayout_);
    component->bCustom(bCustom);
    component->InitializeLongName();
    component->bPelorixLibLoaded(pelorix_ != nullptr);
    return component;
  });
}

bool Application::FixPelorixFluidCasingAndGetLongNames(std::string& sFluid,
                                                       std::vector<std::string>& asLongName) {
  if (names_.Count() <= 1) return false;
  std::vector<std::string> asFound;
  std::vector<std::string> asUnused;
  names_.FindExact(sFluid, false, false, asFound, asUnused);
  std::erase(asFound, std::string());
  // A name found again among the extra long names at the table's end is the same fluid.
  std::vector<std::string> asDistinct;
  for (const auto& sName : asFound) {
    if (std::find(asDistinct.begin(), asDistinct.end(), sName) == asDistinct.end())
      asDistinct.push_back(sName);
  }
  asFound = std::move(asDistinct);
  if (asFound.empty()) return false;
  if (std::find(asFound.begin(), asFound.end(), sFluid) == asFound.end()) {
    if (asFound.size() > 1) {
      std::string sNames;
      for (const auto& sName : asFound) sNames += (sNames.empty() ? "" : " or ") + sName;
      Debug().RaiseUserError(
          kErrMultipleFluids, kProductName,
          "Multiple fluids found for " + sFluid + ", please specify fluid " + sNames + ".");
    }
    sFluid = asFound.front();
  }
  asLongName.clear();
  for (const auto& entry : names_.Entries()) {
    if (entry.sName == sFluid) asLongName.push_back(entry.sLongName);
  }
  return true;
}

std::shared_ptr<KVNLookupDB::Component> Application::TryCreateName(const std::string& sFluid) {
  return Procedure("TryCreateName", [&]() -> std::shared_ptr<KVNLookupDB::Component> {
    try {
      return LookupDB().CreateName(kCompTypeFluid, sFluid, {kCompTypeFluidProperty});
    } catch (const automation::RuntimeError& failure) {
      if (failure.Description().find(kNotFoundMarker) == std::string::npos) throw;
      // Not in the database: the fluid has no record. The look-up database held its error.
      Debug().ClearError();
      return nullptr;
    }
  });
}

}  // namespace KVNFluid2
