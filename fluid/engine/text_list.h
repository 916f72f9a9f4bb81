#pragma once
// Lists of texts as the engine hands them between a Variant holding a String array and a vector.

#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/variant.h"

namespace KVNFluid2 {

// The elements of the array a value holds as texts (an Empty element as ""); none for no array.
inline std::vector<std::string> Texts(const automation::Variant& value) {
  std::vector<std::string> texts;
  if (const automation::VariantArray* array = value.Array()) {
    for (const auto& element : array->elements)
      texts.push_back(element.IsEmpty() ? std::string() : automation::CStr(element));
  }
  return texts;
}

// The texts as a String array indexed from 0.
inline automation::Variant TextList(const std::vector<std::string>& texts) {
  automation::VariantArray list{automation::VbVarType::String, 0, {}};
  for (const auto& text : texts) list.elements.emplace_back(text);
  return automation::Variant(std::move(list));
}

}  // namespace KVNFluid2
