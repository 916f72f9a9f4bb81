#include "tools/lookup-fluids/condensing_margin.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "fluid/engine/condensing_margin.h"

namespace lookup_fluids {

CondensingMargins CondensingMargins::FromValidationList(const std::string& sPath) {
  std::ifstream file(sPath);
  if (!file) throw std::runtime_error("The validation list '" + sPath + "' cannot be read.");
  const std::regex row(R"(^\| ([^|]+?) \| vapour pressure \| ([0-9]+(\.[0-9]+)?) % \|.*)");
  CondensingMargins margins;
  std::string sLine;
  std::smatch match;
  while (std::getline(file, sLine)) {
    if (std::regex_match(sLine, match, row))
      margins.vapourPressureBounds_[match[1]] = std::stod(match[2]) / 100;
  }
  return margins;
}

double CondensingMargins::VapourPressureBound(const std::string& sFluid) const {
  const auto bound = vapourPressureBounds_.find(sFluid);
  return bound == vapourPressureBounds_.end() ? 0.0 : bound->second;
}

double CondensingMargins::Of(const std::string& sFluid) const {
  return std::max(KVNFluid2::kLeastCondensingMargin, VapourPressureBound(sFluid));
}

}  // namespace lookup_fluids
