#include "platform/ado/parameters.h"

#include "automation/runtime_error.h"
#include "platform/ado/error_numbers.h"

namespace ado {

void Parameters::Append(std::shared_ptr<Parameter> parameter) {
  if (!parameter) {
    throw automation::RuntimeError(error::kInvalidArgument, source::kParameters,
                                   "No parameter object to append.");
  }
  items_.push_back(std::move(parameter));
}

const std::shared_ptr<Parameter>& Parameters::Item(std::int32_t index) const {
  if (index < 0 || index >= Count()) {
    throw automation::RuntimeError(error::kItemNotFound, source::kParameters,
                                   "No parameter at position " + std::to_string(index) + " of the command.");
  }
  return items_[static_cast<std::size_t>(index)];
}

}  // namespace ado
