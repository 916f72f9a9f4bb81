#include "fluid/engine/user_values.h"

#include <cmath>

#include "automation/conversions.h"
#include "fluid/engine/engine_numbers.h"
#include "fluid/engine/library.h"

namespace KVNFluid2 {

namespace {

std::string RoundedText(double value) {
  constexpr double kScale = 1e5;
  return automation::CStr(automation::RoundHalfEven(value * kScale) / kScale);
}

const framework::modMain& UserValuesMain() { return ThisLibrary().Main(); }

}  // namespace

std::string SpecifiedValues::GetSpecifiedKey(double dTempK, double dPressPa) {
  return RoundedText(dTempK) + ";" + RoundedText(dPressPa);
}

SpecifiedValues::Store* SpecifiedValues::StoreOf(std::int32_t lProperty) {
  const auto found = stores_.find(lProperty);
  return found == stores_.end() ? nullptr : &found->second;
}

const SpecifiedValues::Store* SpecifiedValues::StoreOf(std::int32_t lProperty) const {
  const auto found = stores_.find(lProperty);
  return found == stores_.end() ? nullptr : &found->second;
}

void SpecifiedValues::SetSpecifiedProp(std::int32_t lProperty, double dTempK, double dPressPa,
                                       const std::string& sPhase, double dValue, bool bIgnoreConditions) {
  Store* store = StoreOf(lProperty);
  if (store == nullptr) return;
  if (bIgnoreConditions) dTempK = dPressPa = kAnyConditions;
  const std::string sKey = GetSpecifiedKey(dTempK, dPressPa);
  if (store->Contains(sKey)) {
    store->Item(sKey)->dValue(dValue);
    return;
  }
  auto entry = std::make_shared<clsSpecifiedProperty>();
  entry->dTempK(dTempK);
  entry->dPressPa(dPressPa);
  entry->sPhase(sPhase);
  entry->dValue(dValue);
  store->Add(std::move(entry), sKey);
}

void SpecifiedValues::Reset(std::int32_t lProperty) {
  if (Store* store = StoreOf(lProperty)) store->Clear();
}

double SpecifiedValues::GetSpecifiedProp(std::int32_t lProperty, double dTempK, double dPressPa,
                                         std::string& sPhase, std::string& sMethod) const {
  sMethod = "N";
  const Store* store = StoreOf(lProperty);
  std::shared_ptr<clsSpecifiedProperty> entry;
  if (store != nullptr) {
    for (const std::string& sKey :
         {GetSpecifiedKey(dTempK, dPressPa), GetSpecifiedKey(kAnyConditions, kAnyConditions)}) {
      if (store->Contains(sKey)) {
        entry = store->Item(sKey);
        break;
      }
    }
  }
  if (!entry) {
    sPhase = "#N/A";
    return -1.0;
  }
  if (!sPhase.empty() && entry->sPhase() != sPhase) return -1.0;
  sMethod = "S";
  sPhase = entry->sPhase();
  return entry->dValue();
}

double SpecifiedValues::CalcApproxProp(std::int32_t lProperty, double dTempK, double dPressPa,
                                       std::string& sPhase, std::string& sMethod) const {
  sMethod = "N";
  const Store* store = StoreOf(lProperty);
  if (store == nullptr || store->Count() == 0) {
    sPhase = "#N/A";
    return -1.0;
  }
  std::shared_ptr<clsSpecifiedProperty> nearest;
  for (const auto& held : *store) {
    if (!nearest || std::abs(held.item->dPressPa() - dPressPa) < std::abs(nearest->dPressPa() - dPressPa)) {
      nearest = held.item;
    }
  }
  if (sPhase.empty()) sPhase = nearest->sPhase();
  if (UserValuesMain().IsDoubleEqual(dTempK, nearest->dTempK()) &&
      UserValuesMain().IsDoubleEqual(dPressPa, nearest->dPressPa()) && sPhase == nearest->sPhase()) {
    sMethod = "S";
    return nearest->dValue();
  }
  const auto contains = [](const std::string& text, char c) { return text.find(c) != std::string::npos; };
  double dValue = -1.0;
  if (contains(sPhase, 'g') && contains(nearest->sPhase(), 'g')) {
    dValue = nearest->dValue();
    if (lProperty == kDensity && nearest->dTempK() != kAnyConditions) {
      // The ideal-gas law from the conditions of the value to the ones asked for.
      dValue = nearest->dValue() * nearest->dTempK() / nearest->dPressPa() * dPressPa / dTempK;
    }
  } else if (contains(sPhase, 'l') && contains(nearest->sPhase(), 'l')) {
    dValue = nearest->dValue();
  } else {
    return -1.0;
  }
  sMethod = "A";
  sPhase = nearest->sPhase();
  return dValue;
}

}  // namespace KVNFluid2
