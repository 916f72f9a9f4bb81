#pragma once
// One IO channel of the instrument: the parameter it carries, its filter, the parameter's
// values at the ends of its range, the selected configuration (-1: none, after Clear) and
// its nine configurations.

#include <array>
#include <cstdint>
#include <memory>

#include "datamodel/io_configuration.h"
#include "datamodel/property_table.h"

#define KVN_DATA_IO_PROPERTIES(P)         \
  P(std::int32_t, lParameter)             \
  P(std::int32_t, lSelectedConfiguration) \
  P(double, dFilter)                      \
  P(double, dParameterCapacity0)          \
  P(double, dParameterCapacity)

namespace KVNDataClassic {

class IO {
 public:
  IO();

  void Clear();

  KVN_DATA_IO_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  // Configuration 0 to 8; a null reference outside.
  std::shared_ptr<IOConfiguration> aoConfiguration(std::int32_t lIndex) const;

  static const PropertyTable<IO>& Properties();

 private:
  std::array<std::shared_ptr<IOConfiguration>, 9> configurations_;
};

}  // namespace KVNDataClassic
