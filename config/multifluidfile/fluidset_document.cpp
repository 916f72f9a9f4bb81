#include "config/multifluidfile/fluidset_document.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <variant>

#include "automation/text.h"
#include "config/multifluidfile/json_reading.h"
#include "config/multifluidfile/required_object.h"

namespace KVNMultiFluidFile {

namespace {

constexpr std::string_view kFormat = "Mervane fluidset file";
constexpr std::int64_t kVersion = 1;
// The document nests objects and arrays five deep (a look-up table point in its fluidset); a much
// deeper text is refused while it is parsed, before it can exhaust the stack.
constexpr int kDepthMax = 8;
// A JSON number cannot be infinite or not a number; such a Double is written as one of these.
constexpr std::string_view kNotANumber = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";

using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;
using KVNDataClassic::InstrData;
using KVNDataClassic::Mix;
using KVNDataClassic::MixComponent;

// ---- writing

Json ValueOf(const std::string& sValue) { return sValue; }
Json ValueOf(double dValue) {
  if (std::isnan(dValue)) return kNotANumber;
  if (std::isinf(dValue)) return dValue > 0 ? kInfinity : kMinusInfinity;
  return dValue;
}
Json ValueOf(std::int32_t lValue) { return lValue; }
Json ValueOf(std::int16_t iValue) { return iValue; }
Json ValueOf(std::uint8_t bytValue) { return bytValue; }
Json ValueOf(bool bValue) { return bValue; }

template <typename Record>
Json PropertiesOf(const Record& record) {
  Json object = Json::object();
  for (const auto& property : Record::Properties().Properties()) {
    std::visit([&](auto member) { object[std::string(property.name)] = ValueOf(record.*member); },
               property.member);
  }
  return object;
}

Json MixtureOf(const Mix& mix) {
  Json components = Json::array();
  for (std::int32_t index = 0; index < mix.lMixComponentCount(); ++index) {
    components.push_back(PropertiesOf(Required(mix.aoMixComponent(index))));
  }
  return {{"properties", PropertiesOf(mix)}, {"components", std::move(components)}};
}

}  // namespace

Json FluidSetOf(const FluidSet& fluidSet) {
  std::string sWarning;
  Json lookUpTable = Json::array();
  for (std::int32_t index = 0; index < fluidSet.lLUTElementCount(); ++index) {
    double dX = 0;
    double dY = 0;
    fluidSet.GetLUTElement(index, dX, dY, sWarning);
    lookUpTable.push_back(Json::array({ValueOf(dX), ValueOf(dY)}));
  }
  Json capUnitTypes = Json::array();
  for (const std::string& sName : fluidSet.GetListCapUnitType()) {
    if (sName.empty()) continue;  // the name the empty list gives
    double dDensity = 0;
    double dTemperature = 0;
    double dPressure = 0;
    fluidSet.GetCapUnitType(sName, dDensity, dTemperature, dPressure, sWarning);
    capUnitTypes.push_back(Json{{"name", sName},
                                {"density", ValueOf(dDensity)},
                                {"temperature", ValueOf(dTemperature)},
                                {"pressure", ValueOf(dPressure)}});
  }
  Json polynomial = Json::array();
  for (std::int32_t index = 0; index < fluidSet.lPolUsCount(); ++index) {
    double dConstant = 0;
    fluidSet.GetPolUs(index, dConstant);
    polynomial.push_back(ValueOf(dConstant));
  }
  return {{"properties", PropertiesOf(fluidSet)},
          {"lookUpTable", std::move(lookUpTable)},
          {"capacityUnitTypes", std::move(capUnitTypes)},
          {"polynomial", std::move(polynomial)},
          {"mixture", MixtureOf(Required(fluidSet.oMix()))}};
}

namespace {

// ---- reading

[[noreturn]] void Refuse(const std::string& sReason) { throw Refusal(sReason); }

void Read(const Json& value, std::string& sTarget, const std::string& sWhere) {
  if (!value.is_string()) Refuse(sWhere + " is not a text");
  sTarget = value.get<std::string>();
}

void Read(const Json& value, double& dTarget, const std::string& sWhere) {
  if (value.is_number()) {
    dTarget = value.get<double>();
    return;
  }
  const std::string_view sText = value.is_string() ? value.get_ref<const std::string&>() : std::string_view();
  if (sText == kNotANumber) {
    dTarget = std::numeric_limits<double>::quiet_NaN();
  } else if (sText == kInfinity) {
    dTarget = std::numeric_limits<double>::infinity();
  } else if (sText == kMinusInfinity) {
    dTarget = -std::numeric_limits<double>::infinity();
  } else {
    Refuse(sWhere + " is not a number");
  }
}

template <typename Integer>
void ReadInteger(const Json& value, Integer& target, const std::string& sWhere) {
  if (!value.is_number_integer()) Refuse(sWhere + " is not a whole number");
  const bool bInRange =
      value.is_number_unsigned()
          ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<Integer>::max()}
          : value.get<std::int64_t>() >= std::int64_t{std::numeric_limits<Integer>::min()} &&
                value.get<std::int64_t>() <= std::int64_t{std::numeric_limits<Integer>::max()};
  if (!bInRange) Refuse(sWhere + " is out of range");
  target = static_cast<Integer>(value.get<std::int64_t>());
}

void Read(const Json& value, std::int32_t& lTarget, const std::string& sWhere) {
  ReadInteger(value, lTarget, sWhere);
}
void Read(const Json& value, std::int16_t& iTarget, const std::string& sWhere) {
  ReadInteger(value, iTarget, sWhere);
}
void Read(const Json& value, std::uint8_t& bytTarget, const std::string& sWhere) {
  ReadInteger(value, bytTarget, sWhere);
}

void Read(const Json& value, bool& bTarget, const std::string& sWhere) {
  if (!value.is_boolean()) Refuse(sWhere + " is not true or false");
  bTarget = value.get<bool>();
}

template <typename Record>
void ReadProperties(const Json& object, Record& record, const std::string& sWhere) {
  for (const auto& property : Record::Properties().Properties()) {
    const Json& value = Member(object, property.name, sWhere);
    std::visit([&](auto member) { Read(value, record.*member, Path(sWhere, property.name)); },
               property.member);
  }
}

double NumberAt(const Json& object, std::string_view sName, const std::string& sWhere) {
  double dValue = 0;
  Read(Member(object, sName, sWhere), dValue, Path(sWhere, sName));
  return dValue;
}

void ReadLookUpTable(const Json& points, FluidSet& fluidSet, const std::string& sWhere) {
  fluidSet.ClearLUTElements();
  for (std::size_t index = 0; index < points.size(); ++index) {
    const Json& point = points[index];
    const std::string sPoint = Path(sWhere, index);
    if (!point.is_array() || point.size() != 2) Refuse(sPoint + " is not a pair of numbers");
    double dX = 0;
    double dY = 0;
    Read(point[0], dX, sPoint);
    Read(point[1], dY, sPoint);
    std::string sWarning;
    fluidSet.AddLUTElement(dX, dY, sWarning);
    if (!sWarning.empty()) Refuse(sPoint + " is refused by the look-up table: " += sWarning);
  }
}

void ReadCapUnitTypes(const Json& types, FluidSet& fluidSet, const std::string& sWhere) {
  fluidSet.ClearCapUnitTypes();
  for (std::size_t index = 0; index < types.size(); ++index) {
    const Json& type = types[index];
    const std::string sType = Path(sWhere, index);
    std::string sName;
    Read(Member(type, "name", sType), sName, Path(sType, "name"));
    if (automation::Trim(sName).empty()) Refuse(Path(sType, "name") + " is blank");
    fluidSet.SetCapUnitType(sName, NumberAt(type, "density", sType), NumberAt(type, "temperature", sType),
                            NumberAt(type, "pressure", sType));
  }
}

void ReadPolynomial(const Json& constants, FluidSet& fluidSet, const std::string& sWhere) {
  fluidSet.ClearPolUs();
  for (std::size_t index = 0; index < constants.size(); ++index) {
    double dConstant = 0;
    Read(constants[index], dConstant, Path(sWhere, index));
    fluidSet.SetPolUs(static_cast<std::int32_t>(index), dConstant);
  }
}

void ReadMixture(const Json& object, Mix& mix, const std::string& sWhere) {
  mix.Clear();
  ReadProperties(Member(object, "properties", sWhere), mix, Path(sWhere, "properties"));
  const Json& components = ArrayAt(object, "components", sWhere);
  for (std::size_t index = 0; index < components.size(); ++index) {
    MixComponent& component = Required(mix.aoMixComponent(mix.AddMixComponent()));
    ReadProperties(components[index], component, Path(Path(sWhere, "components"), index));
  }
}

}  // namespace

void ReadFluidSet(const Json& object, FluidSet& fluidSet, const std::string& sWhere) {
  ReadProperties(Member(object, "properties", sWhere), fluidSet, Path(sWhere, "properties"));
  ReadLookUpTable(ArrayAt(object, "lookUpTable", sWhere), fluidSet, Path(sWhere, "lookUpTable"));
  ReadCapUnitTypes(ArrayAt(object, "capacityUnitTypes", sWhere), fluidSet, Path(sWhere, "capacityUnitTypes"));
  ReadPolynomial(ArrayAt(object, "polynomial", sWhere), fluidSet, Path(sWhere, "polynomial"));
  ReadMixture(Member(object, "mixture", sWhere), Required(fluidSet.oMix()), Path(sWhere, "mixture"));
}

namespace {

Json Parsed(std::string_view sText) {
  return ParsedDocument(sText, kDepthMax, "it nests deeper than a fluidset file does");
}

void CheckHeader(const Json& document, std::string_view sKey) {
  std::string sFormat;
  Read(Member(document, "format", ""), sFormat, "format");
  if (sFormat != kFormat) Refuse("it is not a fluidset file");
  std::int32_t lVersion = 0;
  Read(Member(document, "version", ""), lVersion, "version");
  if (lVersion != kVersion) {
    Refuse("its format version " + std::to_string(lVersion) + " is not known (this program reads version " +
           std::to_string(kVersion) + ")");
  }
  std::string sFileKey;
  Read(Member(document, "key", ""), sFileKey, "key");
  if (!automation::EqualsNoCase(sFileKey, sKey)) Refuse("it was made for another key");
}

}  // namespace

std::string WriteDocument(const Data& oData, std::string_view sKey) {
  Json fluidSets = Json::array();
  for (std::int32_t lSlot = 0; lSlot <= Data::kFluidsetIndexTmp; ++lSlot) {
    fluidSets.push_back(FluidSetOf(Required(oData.aoFluidSets(lSlot))));
  }
  const Json document = {{"format", kFormat},
                         {"version", kVersion},
                         {"key", sKey},
                         {"instrument", PropertiesOf(Required(oData.oInstrData()))},
                         {"fluidsets", std::move(fluidSets)}};
  try {
    return document.dump(2) + "\n";
  } catch (const Json::type_error& failure) {
    throw Refusal(std::string("a text in the data is not UTF-8 (") + failure.what() + ")");
  }
}

void ReadDocument(std::string_view sText, std::string_view sKey, Data& oData) {
  const Json document = Parsed(sText);
  CheckHeader(document, sKey);
  ReadProperties(Member(document, "instrument", ""), Required(oData.oInstrData()), "instrument");
  const Json& fluidSets = ArrayAt(document, "fluidsets", "");
  constexpr std::size_t kSlots = Data::kFluidsetIndexTmp + 1;
  if (fluidSets.size() != kSlots) {
    Refuse("it holds " + std::to_string(fluidSets.size()) + " fluidsets instead of " +
           std::to_string(kSlots));
  }
  for (std::size_t index = 0; index < kSlots; ++index) {
    ReadFluidSet(fluidSets[index], Required(oData.aoFluidSets(static_cast<std::int32_t>(index))),
                 Path("fluidsets", index));
  }
}

}  // namespace KVNMultiFluidFile
