#include "db/lookup/component_data.h"

#include <algorithm>

#include "automation/runtime_error.h"
#include "db/lookup/component.h"
#include "db/lookup/library.h"

namespace KVNLookupDB {

namespace {

const automation::VariantArray& ArrayOf(const automation::Variant& value) {
  const auto* array = value.Array();
  if (array == nullptr) throw automation::RuntimeError(automation::error::kTypeMismatch, kProductName);
  return *array;
}

const automation::Variant& ElementAt(const automation::VariantArray& array, std::int32_t lIndex) {
  if (lIndex < array.lowerBound || lIndex > array.UpperBound()) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  }
  return array.elements[static_cast<std::size_t>(lIndex - array.lowerBound)];
}

std::size_t PositionOf(const automation::VariantArray& array, std::int32_t lIndex) {
  return static_cast<std::size_t>(lIndex - array.lowerBound);
}

// The component a value refers to; nothing for any other value or object.
std::shared_ptr<Component> ComponentIn(const automation::Variant& value) {
  const auto* object = value.If<automation::ObjectRef>();
  if (object == nullptr) return nullptr;
  std::shared_ptr<Component> component;
  automation::Attempt([&] { component = object->As<Component>(); });
  return component;
}

}  // namespace

ComponentData::ComponentData(std::string sDataKey, const automation::Variant& vntValue,
                             const std::function<bool(const Component&)>& holdsOwner)
    : sDataKey_(std::move(sDataKey)), bArray_(sDataKey_.starts_with('a')) {
  if (!bArray_) {
    value_ = WithoutBackReferences(vntValue, holdsOwner);
    return;
  }
  const automation::VariantArray& source = ArrayOf(vntValue);
  automation::VariantArray copy;
  for (std::int32_t i = 0; i <= source.UpperBound(); ++i) copy.elements.push_back(ElementAt(source, i));
  value_ = WithoutBackReferences(automation::Variant(std::move(copy)), holdsOwner);
}

automation::Variant ComponentData::vntValue(std::int32_t lIndex) const {
  if (lIndex < 0) return WithBackReferences();
  const automation::VariantArray& array = ArrayOf(value_);
  const automation::Variant& element = ElementAt(array, lIndex);
  return BackReferenceAt(PositionOf(array, lIndex)).value_or(element);
}

std::vector<std::shared_ptr<Component>> ComponentData::HeldComponents() const {
  std::vector<std::shared_ptr<Component>> held;
  if (auto component = ComponentIn(value_)) held.push_back(std::move(component));
  if (const auto* array = value_.Array()) {
    for (const auto& element : array->elements) {
      if (auto component = ComponentIn(element)) held.push_back(std::move(component));
    }
  }
  return held;
}

automation::Variant ComponentData::WithoutBackReferences(
    const automation::Variant& value, const std::function<bool(const Component&)>& holdsOwner) {
  const auto isBackReference = [&](const automation::Variant& candidate) {
    const auto component = ComponentIn(candidate);
    return component && holdsOwner(*component);
  };
  if (isBackReference(value)) {
    backReferences_.emplace_back(kWholeValue, ComponentIn(value));
    return automation::ObjectRef();
  }
  const auto* array = value.Array();
  if (array == nullptr) return value;
  automation::VariantArray kept = *array;
  for (std::size_t i = 0; i < kept.elements.size(); ++i) {
    if (!isBackReference(kept.elements[i])) continue;
    backReferences_.emplace_back(i, ComponentIn(kept.elements[i]));
    kept.elements[i] = automation::ObjectRef();
  }
  return backReferences_.empty() ? value : automation::Variant(std::move(kept));
}

automation::Variant ComponentData::WithBackReferences() const {
  if (backReferences_.empty()) return value_;
  if (auto whole = BackReferenceAt(kWholeValue)) return *whole;
  automation::VariantArray array = *value_.Array();
  for (const auto& [position, component] : backReferences_) {
    array.elements[position] = Component::AsObject(component.lock());
  }
  return automation::Variant(std::move(array));
}

std::optional<automation::Variant> ComponentData::BackReferenceAt(std::size_t position) const {
  for (const auto& [at, component] : backReferences_) {
    if (at == position) return automation::Variant(Component::AsObject(component.lock()));
  }
  return std::nullopt;
}

}  // namespace KVNLookupDB
