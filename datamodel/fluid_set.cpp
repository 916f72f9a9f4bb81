#include "datamodel/fluid_set.h"

#include <cstddef>
#include <new>
#include <string>

#include "automation/number_text.h"
#include "automation/prompter.h"
#include "automation/regional_settings.h"
#include "automation/runtime_error.h"

namespace KVNDataClassic {

namespace {

constexpr std::size_t kLutPointsMax = 21;
constexpr double kDefaultPolUs[] = {0, 1, 0, 0, 0, 1, 0, 0};

// A number as the look-up table's warning shows it to the user.
std::string NumberText(double value) {
  return automation::FormatGeneralNumber(value, 15, automation::RegionalSettings::User());
}

// A failed access to the polynomial constants is shown to the user, never raised.
void ShowPolUsFailure(std::int32_t errorNumber) {
  automation::MsgBox(automation::StandardDescription(errorNumber), automation::msgbox::kOkOnly,
                     "KVNDataClassic");
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

// -1 marks a potentiometer value nobody read: the writer leaves the instrument's alone.
FluidSet::FluidSet() {
  dTempPotM = -1;
  ClearMix();
  ClearLUTElements();
  ClearCapUnitTypes();
  ClearPolUs();
  ClearDocumentTypes();
}

void FluidSet::Clear() {
  const std::int32_t fluidNr = lFluidNr;
  const double custPressure = dCustPressure;
  const double custTemperature = dCustTemperature;
  std::string custPressureUnit = std::move(sCustPressureUnit);
  std::string custTemperatureUnit = std::move(sCustTemperatureUnit);
  std::string custCapUnit = std::move(sCustCapUnit);

  KVN_DATA_FLUID_SET_PROPERTIES(KVN_DATA_RESET_PROPERTY)
  dTempPotM = -1;

  lFluidNr = fluidNr;
  dCustPressure = custPressure;
  dCustTemperature = custTemperature;
  sCustPressureUnit = std::move(custPressureUnit);
  sCustTemperatureUnit = std::move(custTemperatureUnit);
  sCustCapUnit = std::move(custCapUnit);

  ClearMix();
  ClearLUTElements();
  ClearCapUnitTypes();
  ClearPolUs();
  ClearDocumentTypes();
}

std::int32_t FluidSet::lLUTElementCount() const { return static_cast<std::int32_t>(lut_.size()); }

void FluidSet::GetLUTElement(std::int32_t lIndex, double& dX, double& dY, std::string& sWarning) const {
  sWarning.clear();
  if (lIndex < 0 || lIndex >= lLUTElementCount()) {
    sWarning = "Element not present in LUT (index " + std::to_string(lIndex) + ").";
    return;
  }
  dX = lut_[static_cast<std::size_t>(lIndex)].x;
  dY = lut_[static_cast<std::size_t>(lIndex)].y;
}

void FluidSet::AddLUTElement(double dX, double dY, std::string& sWarning) {
  sWarning.clear();
  if (lut_.empty()) {
    lut_.push_back({dX, dY});
    return;
  }
  if (lut_.size() >= kLutPointsMax) {
    sWarning = "Maximum number of elements already in LUT.";
    return;
  }
  const LutPoint last = lut_.back();
  if (dX > last.x && dY > last.y) {
    lut_.push_back({dX, dY});
    return;
  }
  sWarning =
      "Sensor signal and/or reference output are not higher than highest element already in LUT "
      "(sensor signal (x): " +
      NumberText(dX) + "<=" + NumberText(last.x) + " and/or reference output (y): " + NumberText(dY) +
      "<=" + NumberText(last.y) + ").";
}

void FluidSet::ClearLUTElements() { lut_.clear(); }

std::vector<std::string> FluidSet::GetListCapUnitType() const {
  if (capUnitTypes_.empty()) return {std::string()};
  std::vector<std::string> names;
  names.reserve(capUnitTypes_.size());
  for (const CapUnitType& record : capUnitTypes_) names.push_back(record.name);
  return names;
}

FluidSet::CapUnitType* FluidSet::FindCapUnitType(std::string_view name) {
  for (CapUnitType& record : capUnitTypes_) {
    if (record.name == name) return &record;
  }
  return nullptr;
}

void FluidSet::GetCapUnitType(std::string_view sName, double& dDensity, double& dTemperature,
                              double& dPressure, std::string& sWarning) const {
  sWarning.clear();
  const std::string_view name = WithoutTrailingBlanks(sName);
  if (capUnitTypes_.empty()) {
    sWarning = "No capacity unit types present.";
    return;
  }
  for (const CapUnitType& record : capUnitTypes_) {
    if (record.name == name) {
      dDensity = record.density;
      dTemperature = record.temperature;
      dPressure = record.pressure;
      return;
    }
  }
  sWarning = "Element not present in capacity unit types: " + std::string(name) + ".";
}

void FluidSet::SetCapUnitType(std::string_view sName, double dDensity, double dTemperature,
                              double dPressure) {
  const std::string_view name = WithoutTrailingBlanks(sName);
  if (name.empty()) return;
  if (CapUnitType* record = FindCapUnitType(name)) {
    *record = {std::string(name), dDensity, dPressure, dTemperature};
    return;
  }
  capUnitTypes_.push_back({std::string(name), dDensity, dPressure, dTemperature});
}

void FluidSet::ClearCapUnitTypes() { capUnitTypes_.clear(); }

std::int32_t FluidSet::lPolUsCount() const { return static_cast<std::int32_t>(polUs_.size()); }

void FluidSet::SetPolUs(std::int32_t lIndex, double dPolConst) {
  if (lIndex < 0) {
    ShowPolUsFailure(automation::error::kSubscriptOutOfRange);
    return;
  }
  const auto index = static_cast<std::size_t>(lIndex);
  try {
    if (index >= polUs_.size()) polUs_.resize(index + 1, 0.0);
  } catch (const std::bad_alloc&) {
    ShowPolUsFailure(automation::error::kOutOfMemory);
    return;
  }
  polUs_[index] = dPolConst;
}

void FluidSet::GetPolUs(std::int32_t lIndex, double& dPolConst) const {
  if (lIndex < 0) {
    ShowPolUsFailure(automation::error::kSubscriptOutOfRange);
    return;
  }
  if (lIndex < lPolUsCount()) dPolConst = polUs_[static_cast<std::size_t>(lIndex)];
}

void FluidSet::ClearPolUs() { polUs_.assign(std::begin(kDefaultPolUs), std::end(kDefaultPolUs)); }

std::shared_ptr<Mix> FluidSet::oMix() const { return mix_; }

void FluidSet::ClearMix() {
  if (!mix_) mix_ = std::make_shared<Mix>();
  mix_->Clear();
}

std::shared_ptr<DocumentType> FluidSet::NewDocumentType() {
  auto documentType = std::make_shared<DocumentType>();
  documentType->Clear();
  return documentType;
}

void FluidSet::ClearDocumentTypes() { documentTypes_.Clear(NewDocumentType()); }

std::shared_ptr<DocumentType> FluidSet::aoDocumentType(std::int32_t lIndex) const {
  return documentTypes_.Item(lIndex);
}

ObjectList<DocumentType>::Slots FluidSet::aoDocumentTypes() const { return documentTypes_.AllSlots(); }

void FluidSet::aoDocumentTypes(ObjectList<DocumentType>::Slots documentTypes) {
  documentTypes_.ReplaceSlots(std::move(documentTypes));
}

std::int32_t FluidSet::lDocumentTypeElementCount() const { return documentTypes_.Count(); }

std::int32_t FluidSet::AddDocumentTypeElement() { return documentTypes_.Add(NewDocumentType()); }

const PropertyTable<FluidSet>& FluidSet::Properties() {
  using Record = FluidSet;
  static const PropertyTable<Record> table{{KVN_DATA_FLUID_SET_PROPERTIES(KVN_DATA_PROPERTY_ROW)},
                                           {{"lPolUsCount", &Record::lPolUsCount}}};
  return table;
}

}  // namespace KVNDataClassic
