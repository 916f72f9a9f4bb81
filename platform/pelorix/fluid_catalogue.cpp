#include "platform/pelorix/fluid_catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/pelorix/version_text.h"

namespace pelorix {
namespace {

using Json = nlohmann::json;

// The longest texts the name table's fixed fields can carry.
constexpr std::size_t kMaxNameLength = 15;
constexpr std::size_t kMaxLongNameLength = 49;
constexpr std::size_t kMaxComponents = 16;

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one data file, carrying the place it is at for the error texts.
class Reader {
 public:
  Reader(const Json& root, std::string path) : root_(root), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw DataError(path_ + ": " + where + ": " + what);
  }

  const Json& Member(const Json& object, const char* key, const std::string& where) const {
    if (!object.is_object() || !object.contains(key)) Fail(where, std::string("'") + key + "' is missing");
    return object.at(key);
  }

  double Number(const Json& value, const std::string& where) const {
    if (!value.is_number()) Fail(where, "a number is expected");
    return value.get<double>();
  }

  std::string Text(const Json& value, const std::string& where) const {
    if (!value.is_string()) Fail(where, "a text is expected");
    return value.get<std::string>();
  }

  void CheckSource(const Json& object, const std::string& where) const {
    const std::string source = Text(Member(object, "source", where), where + ".source");
    const Json& references = Member(root_, "references", "file");
    if (!references.contains(source)) Fail(where, "source '" + source + "' is not among the references");
  }

  // A constant written as {"value": number, "source": reference}.
  double Constant(const Json& fluid, const char* key, const std::string& where) const {
    const Json& entry = Member(fluid, key, where);
    CheckSource(entry, where + "." + key);
    return Number(Member(entry, "value", where + "." + key), where + "." + key);
  }

  std::optional<double> OptionalConstant(const Json& fluid, const char* key, const std::string& where) const {
    if (!fluid.contains(key)) return std::nullopt;
    return Constant(fluid, key, where);
  }

  std::optional<Correlation> OptionalCorrelation(const Json& fluid, const char* key, double molarMass,
                                                 const std::string& where) const {
    if (!fluid.contains(key)) return std::nullopt;
    const std::string place = where + "." + key;
    const Json& entry = fluid.at(key);
    CheckSource(entry, place);
    const std::string form = Text(Member(entry, "form", place), place + ".form");
    const Json& coefficients = Member(entry, "coefficients", place);
    if (!coefficients.is_array() || coefficients.size() > Correlation::kMaxCoefficients) {
      Fail(place, "'coefficients' must be a list of at most " +
                      std::to_string(Correlation::kMaxCoefficients) + " numbers");
    }
    double values[Correlation::kMaxCoefficients] = {};
    for (std::size_t i = 0; i < coefficients.size(); ++i) values[i] = Number(coefficients[i], place);
    const std::string unit = Text(Member(entry, "unit", place), place + ".unit");
    const auto factor = SiFactor(unit, molarMass);
    if (!factor) Fail(place, "unit '" + unit + "' is not known");
    const Json& range = Member(entry, "rangeK", place);
    if (!range.is_array() || range.size() != 2) Fail(place, "'rangeK' must be two temperatures");
    try {
      return Correlation(form, values, coefficients.size(), *factor, Number(range[0], place),
                         Number(range[1], place));
    } catch (const std::invalid_argument& error) {
      Fail(place, error.what());
    }
  }

 private:
  const Json& root_;
  std::string path_;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> LongNames(const Reader& reader, const Json& fluid, const std::string& where) {
  std::vector<std::string> names;
  if (!fluid.contains("longNames")) return names;
  const Json& list = fluid.at("longNames");
  if (!list.is_array()) reader.Fail(where, "'longNames' must be a list of texts");
  for (const auto& entry : list) {
    names.push_back(reader.Text(entry, where + ".longNames"));
    if (names.back().size() > kMaxLongNameLength)
      reader.Fail(where, "long name '" + names.back() + "' is too long");
  }
  return names;
}

PureFluid ReadPure(const Reader& reader, const Json& fluid, const std::string& name) {
  const std::string where = "fluid '" + name + "'";
  PureFluid pure;
  pure.name = name;
  pure.casNumber = reader.Text(reader.Member(fluid, "cas", where), where + ".cas");
  pure.longNames = LongNames(reader, fluid, where);
  pure.molarMassKgMol = reader.Constant(fluid, "molarMassGMol", where) / 1000.0;
  pure.criticalTemperatureK = reader.Constant(fluid, "criticalTemperatureK", where);
  pure.criticalPressurePa = reader.Constant(fluid, "criticalPressureBar", where) * 1e5;
  pure.criticalVolumeM3Mol = reader.Constant(fluid, "criticalVolumeCm3Mol", where) * 1e-6;
  pure.acentricFactor = reader.Constant(fluid, "acentricFactor", where);
  pure.normalBoilingPointK = reader.Constant(fluid, "normalBoilingPointK", where);
  pure.dipoleMomentDebye = reader.Constant(fluid, "dipoleMomentDebye", where);
  pure.associationFactor = reader.OptionalConstant(fluid, "associationFactor", where).value_or(0.0);
  pure.epsilonOverKK = reader.OptionalConstant(fluid, "lennardJonesEpsilonOverKK", where).value_or(0.0);
  pure.sigmaAngstrom = reader.OptionalConstant(fluid, "lennardJonesSigmaAngstrom", where).value_or(0.0);
  pure.tripleK = reader.OptionalConstant(fluid, "tripleTemperatureK", where).value_or(0.0);
  if (pure.molarMassKgMol <= 0.0 || pure.criticalTemperatureK <= 0.0 || pure.criticalPressurePa <= 0.0 ||
      pure.criticalVolumeM3Mol <= 0.0) {
    reader.Fail(where, "molar mass and critical data must be above 0");
  }
  if (fluid.contains("rangeK")) {
    const Json& range = fluid.at("rangeK");
    if (!range.is_array() || range.size() != 2) reader.Fail(where, "'rangeK' must be two temperatures");
    pure.lowestK = reader.Number(range[0], where + ".rangeK");
    pure.highestK = reader.Number(range[1], where + ".rangeK");
  }
  if (fluid.contains("gerg")) pure.gergComponent = reader.Text(fluid.at("gerg"), where + ".gerg");
  const double m = pure.molarMassKgMol;
  pure.idealGasCp = reader.OptionalCorrelation(fluid, "idealGasCp", m, where);
  if (!pure.idealGasCp) reader.Fail(where, "'idealGasCp' is missing");
  pure.vapourPressure = reader.OptionalCorrelation(fluid, "vapourPressure", m, where);
  pure.liquidDensity = reader.OptionalCorrelation(fluid, "liquidDensity", m, where);
  pure.liquidCp = reader.OptionalCorrelation(fluid, "liquidCp", m, where);
  pure.gasViscosity = reader.OptionalCorrelation(fluid, "gasViscosity", m, where);
  pure.gasConductivity = reader.OptionalCorrelation(fluid, "gasConductivity", m, where);
  pure.liquidViscosity = reader.OptionalCorrelation(fluid, "liquidViscosity", m, where);
  pure.liquidConductivity = reader.OptionalCorrelation(fluid, "liquidConductivity", m, where);
  if (fluid.contains("criticalEnhancement")) {
    const std::string place = where + ".criticalEnhancement";
    const Json& entry = fluid.at("criticalEnhancement");
    reader.CheckSource(entry, place);
    CriticalEnhancement enhancement;
    enhancement.inverseCutoffM = reader.Number(reader.Member(entry, "inverseCutoffNm", place), place) * 1e-9;
    enhancement.correlationLengthM =
        reader.Number(reader.Member(entry, "correlationLengthNm", place), place) * 1e-9;
    enhancement.amplitude = reader.Number(reader.Member(entry, "amplitude", place), place);
    enhancement.universalRatio = reader.Number(reader.Member(entry, "universalRatio", place), place);
    enhancement.exponentGamma = reader.Number(reader.Member(entry, "exponentGamma", place), place);
    if (entry.contains("referenceTemperatureK")) {
      enhancement.referenceTemperatureK = reader.Number(entry.at("referenceTemperatureK"), place);
    }
    if (!(enhancement.inverseCutoffM > 0.0 && enhancement.correlationLengthM > 0.0 &&
          enhancement.amplitude > 0.0)) {
      reader.Fail(place, "the cutoff, correlation length and amplitude must be above 0");
    }
    pure.criticalEnhancement = enhancement;
  }
  return pure;
}

// Merges shares of the same pure fluid, so a mixture names each pure fluid once.
void AddShare(std::vector<ComponentShare>& composition, std::size_t pure, double moleFraction) {
  for (auto& share : composition) {
    if (share.pure == pure) {
      share.moleFraction += moleFraction;
      return;
    }
  }
  composition.push_back({pure, moleFraction});
}

}  // namespace

FluidCatalogue FluidCatalogue::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": the fluid data file cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

FluidCatalogue FluidCatalogue::Parse(const std::string& text, const std::string& path) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) throw std::runtime_error(path + ": the fluid data file is not valid JSON");
  const Reader reader(root, path);
  if (!reader.Member(root, "references", "file").is_object())
    reader.Fail("file", "'references' must be an object");

  FluidCatalogue catalogue;
  catalogue.version_ = reader.Text(reader.Member(root, "version", "file"), "version");
  if (catalogue.version_.size() > kMaxVersionLength) reader.Fail("version", "longer than 9 characters");
  const Json& pressures = reader.Member(root, "pressureRangeBar", "file");
  if (!pressures.is_array() || pressures.size() != 2)
    reader.Fail("pressureRangeBar", "two pressures are expected");
  catalogue.lowestPressurePa_ = reader.Number(pressures[0], "pressureRangeBar") * 1e5;
  catalogue.highestPressurePa_ = reader.Number(pressures[1], "pressureRangeBar") * 1e5;
  if (!(catalogue.lowestPressurePa_ > 0.0 && catalogue.lowestPressurePa_ < catalogue.highestPressurePa_)) {
    reader.Fail("pressureRangeBar", "the range is empty");
  }

  const Json& fluids = reader.Member(root, "fluids", "file");
  if (!fluids.is_array()) reader.Fail("fluids", "a list is expected");
  std::map<std::string, std::size_t> byName;
  std::vector<bool> isPure;
  // Pure fluids first, so the built-in mixtures can name any of them.
  for (const auto& fluid : fluids) {
    const std::string name = reader.Text(reader.Member(fluid, "name", "fluids"), "fluids.name");
    if (name.empty() || name.size() > kMaxNameLength)
      reader.Fail("fluid '" + name + "'", "the name must have 1 to 15 characters");
    if (!byName.emplace(name, catalogue.fluids_.size()).second)
      reader.Fail("fluid '" + name + "'", "listed twice");
    NamedFluid named;
    named.name = name;
    named.longNames = LongNames(reader, fluid, "fluid '" + name + "'");
    isPure.push_back(!fluid.contains("components"));
    if (isPure.back()) {
      named.composition.push_back({catalogue.pures_.size(), 1.0});
      catalogue.pures_.push_back(ReadPure(reader, fluid, name));
    }
    catalogue.fluids_.push_back(std::move(named));
  }
  for (const auto& fluid : fluids) {
    if (!fluid.contains("components")) continue;
    const std::string name = fluid.at("name").get<std::string>();
    const std::string where = "fluid '" + name + "'";
    reader.CheckSource(fluid, where);
    const Json& components = fluid.at("components");
    if (!components.is_array() || components.empty() || components.size() > kMaxComponents) {
      reader.Fail(where, "'components' must list 1 to 16 components");
    }
    NamedFluid& named = catalogue.fluids_[byName.at(name)];
    double sum = 0.0;
    for (const auto& component : components) {
      const std::string part = reader.Text(reader.Member(component, "name", where), where + ".components");
      const double fraction =
          reader.Number(reader.Member(component, "moleFraction", where), where + ".components");
      const auto found = byName.find(part);
      if (found == byName.end() || !isPure[found->second]) {
        reader.Fail(where, "component '" + part + "' is not a pure fluid of the file");
      }
      const NamedFluid& inner = catalogue.fluids_[found->second];
      if (!(fraction > 0.0 && fraction <= 1.0))
        reader.Fail(where, "mole fractions must be above 0 and at most 1");
      AddShare(named.composition, inner.composition.front().pure, fraction);
      sum += fraction;
    }
    if (std::abs(sum - 1.0) > 1e-9) reader.Fail(where, "the mole fractions do not sum to 1");
  }

  for (const auto& fluid : catalogue.fluids_) {
    if (fluid.longNames.empty()) catalogue.nameTable_.push_back({fluid.name, ""});
    for (const auto& longName : fluid.longNames) catalogue.nameTable_.push_back({fluid.name, longName});
  }
  return catalogue;
}

const NamedFluid* FluidCatalogue::Find(std::string_view name) const {
  const NamedFluid* caseMatch = nullptr;
  int caseMatches = 0;
  for (const auto& fluid : fluids_) {
    if (fluid.name == name) return &fluid;
    if (EqualIgnoringCase(fluid.name, name)) {
      caseMatch = &fluid;
      ++caseMatches;
    }
  }
  return caseMatches == 1 ? caseMatch : nullptr;
}

}  // namespace pelorix
