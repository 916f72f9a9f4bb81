#include "platform/ado/errors.h"

#include "platform/ado/error_numbers.h"

namespace ado {

const Error& Errors::Item(std::int32_t index) const {
  if (index < 0 || index >= Count()) {
    throw automation::RuntimeError(
        error::kItemNotFound, source::kConnection,
        "No error at position " + std::to_string(index) + " of the Errors collection.");
  }
  return errors_[static_cast<std::size_t>(index)];
}

}  // namespace ado
