#pragma once
// The restriction type only the older fluid-object component's restrictions have: the bypass
// constants of the loaded restriction record.

namespace FluidObject {

class RestrictionType {
 public:
  virtual ~RestrictionType() = default;

  virtual double dR1() const = 0;
  virtual double dR2() const = 0;
  virtual double dR3() const = 0;
};

}  // namespace FluidObject
