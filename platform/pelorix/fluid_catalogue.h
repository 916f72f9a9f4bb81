#pragma once
// The fluid data file: the pure fluids with their constants and correlations, the built-in
// mixtures made of them, and the name table the library hands out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pelorix/pure_fluid.h"

namespace pelorix {

// A share of one pure fluid of the catalogue in a composition.
struct ComponentShare {
  std::size_t pure = 0;  // index into FluidCatalogue::Pures()
  double moleFraction = 0.0;
};

// A fluid by its name: a pure fluid, or a built-in mixture such as air or "H2+10%HCl".
struct NamedFluid {
  std::string name;
  std::vector<std::string> longNames;
  std::vector<ComponentShare> composition;  // one share of 1 for a pure fluid
};

struct NameTableEntry {
  std::string name;
  std::string longName;
};

class FluidCatalogue {
 public:
  static constexpr const char* kFileName = "pelorix-fluids.json";

  // Reads and checks the data file; throws std::runtime_error naming the file and what is wrong.
  static FluidCatalogue Load(const std::string& path);
  // The same from the text of a data file (the path only names it in errors).
  static FluidCatalogue Parse(const std::string& text, const std::string& path);

  const std::string& Version() const { return version_; }
  double LowestPressurePa() const { return lowestPressurePa_; }
  double HighestPressurePa() const { return highestPressurePa_; }
  const std::vector<PureFluid>& Pures() const { return pures_; }
  const std::vector<NamedFluid>& Fluids() const { return fluids_; }
  const std::vector<NameTableEntry>& NameTable() const { return nameTable_; }

  // The fluid of that name: the one spelled exactly so, else the only one that differs from it in
  // letter case alone; nullptr when there is none or the case leaves several.
  const NamedFluid* Find(std::string_view name) const;

 private:
  std::string version_;
  double lowestPressurePa_ = 0.0;
  double highestPressurePa_ = 0.0;
  std::vector<PureFluid> pures_;
  std::vector<NamedFluid> fluids_;
  std::vector<NameTableEntry> nameTable_;
};

}  // namespace pelorix
