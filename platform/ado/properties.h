#pragma once
// The dynamic properties of an open connection (ADO's Properties collection), looked up by name
// without case. The layer offers the one the libraries ask for: "Transaction DDL".

#include <string>
#include <string_view>
#include <vector>

#include "automation/variant.h"

namespace ado {

class Property {
 public:
  Property(std::string sName, automation::Variant value)
      : sName_(std::move(sName)), value_(std::move(value)) {}
  const std::string& Name() const { return sName_; }
  const automation::Variant& Value() const { return value_; }

 private:
  std::string sName_;
  automation::Variant value_;
};

class Properties {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  // Raises 3265 for a name the collection does not hold.
  const Property& Item(std::string_view sName) const;
  void Set(std::vector<Property> items) { items_ = std::move(items); }

 private:
  std::vector<Property> items_;
};

}  // namespace ado
