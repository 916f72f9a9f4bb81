#pragma once
// The parameters of a command (ADO's Parameters collection), in the order they were appended,
// addressed by position from 0.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ado/parameter.h"

namespace ado {

class Parameters {
 public:
  void Append(std::shared_ptr<Parameter> parameter);
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  // Raises 3265 for a position outside 0 to Count - 1.
  const std::shared_ptr<Parameter>& Item(std::int32_t index) const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::shared_ptr<Parameter>> items_;
};

}  // namespace ado
