#pragma once
// A reference to a component object of any class, as a Variant or CreateObject hands it out:
// shared ownership (the last reference released destroys the object) and the class name that
// TypeName reports. An empty reference is VB's Nothing.

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "automation/runtime_error.h"

namespace automation {

class ObjectRef {
 public:
  ObjectRef() = default;

  template <typename T>
  ObjectRef(std::shared_ptr<T> object, std::string className)
      : object_(std::move(object)),
        type_(typeid(T)),
        throwAs_(&ThrowAs<T>),
        className_(object_ ? std::move(className) : std::string()) {}

  bool IsNothing() const { return object_ == nullptr; }
  // The class name of the object ("Application"); empty for Nothing.
  const std::string& ClassName() const { return className_; }
  // VB's Is: both refer to the same object (two Nothings are the same).
  bool Is(const ObjectRef& other) const { return object_ == other.object_; }

  // The object as T: the class it was made as or any public base of it. Nothing gives an empty
  // pointer; an object of another class raises "Type mismatch".
  template <typename T>
  std::shared_ptr<T> As() const {
    if (!object_) return nullptr;
    if (type_ == typeid(T)) return std::static_pointer_cast<T>(object_);
    try {
      throwAs_(object_.get());
    } catch (T* base) {
      return std::shared_ptr<T>(object_, base);
    } catch (...) {
    }
    throw RuntimeError(error::kTypeMismatch, className_);
  }

 private:
  // Throwing the object's own pointer lets a catch clause convert it to any public base class.
  template <typename T>
  static void ThrowAs(void* object) {
    throw static_cast<T*>(object);
  }

  std::shared_ptr<void> object_;
  std::type_index type_ = typeid(void);
  void (*throwAs_)(void*) = nullptr;
  std::string className_;
};

}  // namespace automation
