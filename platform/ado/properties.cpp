#include "platform/ado/properties.h"

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "platform/ado/error_numbers.h"

namespace ado {

const Property& Properties::Item(std::string_view sName) const {
  for (const auto& item : items_) {
    if (automation::EqualsNoCase(item.Name(), sName)) return item;
  }
  throw automation::RuntimeError(error::kItemNotFound, source::kProperties,
                                 "No property named '" + std::string(sName) + "' in the collection.");
}

}  // namespace ado
