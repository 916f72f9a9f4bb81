#pragma once
// KVNValveAssy.Component: the record of one valve assembly, a copy of the items of its model
// database component. Items copied with a data type code above 0 are read-only, and no other
// component can add or replace items: WriteData is not offered.

#include "catalogues/records/component.h"

namespace KVNValveAssy {

class Component : public catalogues::Component {
 public:
  Component();

 private:
  using catalogues::Component::WriteData;
};

}  // namespace KVNValveAssy
