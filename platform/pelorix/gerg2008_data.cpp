#include "platform/pelorix/gerg2008_data.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace pelorix {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw std::runtime_error(path + ": " + what);
}

std::vector<double> Numbers(const Json& list, std::size_t count, const std::string& path,
                            const std::string& where) {
  if (!list.is_array() || list.size() != count)
    Fail(path, where + ": " + std::to_string(count) + " numbers expected");
  std::vector<double> numbers;
  for (const auto& value : list) {
    if (!value.is_number()) Fail(path, where + ": a number is expected");
    numbers.push_back(value.get<double>());
  }
  return numbers;
}

double Number(const Json& object, const char* key, const std::string& path, const std::string& where) {
  if (!object.is_object() || !object.contains(key) || !object.at(key).is_number()) {
    Fail(path, where + ": the number '" + key + "' is missing");
  }
  return object.at(key).get<double>();
}

const Json& Member(const Json& object, const char* key, const std::string& path, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) Fail(path, where + ": '" + key + "' is missing");
  return object.at(key);
}

}  // namespace

Gerg2008Data Gerg2008Data::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": the GERG-2008 data file cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

Gerg2008Data Gerg2008Data::Parse(const std::string& text, const std::string& path) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) Fail(path, "the GERG-2008 data file is not valid JSON");
  Gerg2008Data data;
  data.gasConstant_ = Number(root, "gasConstant", path, "file");
  data.idealGasConstantRatio_ = Number(root, "idealGasConstant", path, "file") / data.gasConstant_;

  const Json& departures = Member(root, "departures", path, "file");
  if (!departures.is_object()) Fail(path, "'departures' must be an object");
  std::map<std::string, int> departureIndex;
  for (const auto& [name, terms] : departures.items()) {
    if (!terms.is_array()) Fail(path, "departure '" + name + "' must be a list of terms");
    std::vector<GergDepartureTerm> function;
    for (const auto& term : terms) {
      const auto v = Numbers(term, 7, path, "departure '" + name + "'");
      function.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
    departureIndex[name] = static_cast<int>(data.departures_.size());
    data.departures_.push_back(std::move(function));
  }

  const Json& components = Member(root, "components", path, "file");
  if (!components.is_array()) Fail(path, "'components' must be a list");
  for (const auto& entry : components) {
    GergComponent component;
    const Json& name = Member(entry, "name", path, "component");
    if (!name.is_string()) Fail(path, "a component name must be a text");
    component.name = name.get<std::string>();
    const std::string where = "component '" + component.name + "'";
    component.molarMassKgMol = Number(entry, "molarMassGMol", path, where) / 1000.0;
    component.criticalTemperatureK = Number(entry, "criticalTemperatureK", path, where);
    component.criticalDensityMolM3 = Number(entry, "criticalDensityMolDm3", path, where) * 1000.0;
    if (!(component.molarMassKgMol > 0.0 && component.criticalTemperatureK > 0.0 &&
          component.criticalDensityMolM3 > 0.0)) {
      Fail(path, where + ": molar mass and critical data must be above 0");
    }
    const Json& ideal = Member(entry, "idealCp", path, where);
    const auto n = Numbers(Member(ideal, "n", path, where), 5, path, where + ".idealCp.n");
    const auto theta = Numbers(Member(ideal, "theta", path, where), 4, path, where + ".idealCp.theta");
    std::copy(n.begin(), n.end(), component.idealN.begin());
    std::copy(theta.begin(), theta.end(), component.idealTheta.begin());
    const Json& terms = Member(entry, "terms", path, where);
    if (!terms.is_array() || terms.empty()) Fail(path, where + ": 'terms' must list the terms");
    for (const auto& term : terms) {
      const auto v = Numbers(term, 4, path, where + ".terms");
      component.terms.push_back({v[0], v[1], v[2], v[3]});
    }
    if (data.Find(component.name) >= 0) Fail(path, where + ": listed twice");
    data.components_.push_back(std::move(component));
  }

  const Json& binaries = Member(root, "binaries", path, "file");
  if (!binaries.is_array()) Fail(path, "'binaries' must be a list");
  for (const auto& entry : binaries) {
    const Json& pair = Member(entry, "pair", path, "binary");
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      Fail(path, "a binary's 'pair' must be two component names");
    }
    const std::string where = "binary " + pair[0].get<std::string>() + "-" + pair[1].get<std::string>();
    const int first = data.Find(pair[0].get<std::string>());
    const int second = data.Find(pair[1].get<std::string>());
    if (first < 0 || second < 0 || first == second) Fail(path, where + ": not two components of the file");
    GergBinary binary;
    binary.first = static_cast<std::size_t>(first);
    binary.second = static_cast<std::size_t>(second);
    binary.betaV = Number(entry, "betaV", path, where);
    binary.gammaV = Number(entry, "gammaV", path, where);
    binary.betaT = Number(entry, "betaT", path, where);
    binary.gammaT = Number(entry, "gammaT", path, where);
    if (entry.contains("departure")) {
      const Json& name = entry.at("departure");
      if (!name.is_string() || !departureIndex.contains(name.get<std::string>())) {
        Fail(path, where + ": its departure function is not among the departures");
      }
      binary.departure = departureIndex.at(name.get<std::string>());
      binary.factor = Number(entry, "F", path, where);
    }
    data.binaries_.push_back(binary);
  }
  return data;
}

int Gerg2008Data::Find(std::string_view name) const {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const GergBinary* Gerg2008Data::Binary(std::size_t i, std::size_t j) const {
  for (const auto& binary : binaries_) {
    if ((binary.first == i && binary.second == j) || (binary.first == j && binary.second == i))
      return &binary;
  }
  return nullptr;
}

}  // namespace pelorix
