#pragma once
// Scales a series of values on a scale whose top is 100 by a fraction, in place, without letting
// the first value fall below a lowest minimum: when plain scaling would take the first value below
// it, the whole series is bent instead, so that the first value lands on the minimum while 100
// still maps to 100 times the fraction, and every value in between moves linearly. Created by name
// as "KVNMath.clsAlgScaleArray"; both functions return "" or the error text.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "diagnostics/application.h"

namespace KVNMath {

class clsAlgScaleArray {
 public:
  clsAlgScaleArray() = default;
  ~clsAlgScaleArray();
  clsAlgScaleArray(const clsAlgScaleArray&) = delete;
  clsAlgScaleArray& operator=(const clsAlgScaleArray&) = delete;

  // The lowest value the scaled first element may take; write-only, 0 after ClassInitialize.
  void dLowestMinimum(double value) { dLowestMinimum_ = value; }

  // Keeps the diagnostics object, registers this object in its object tree ("clsAlgScaArr") and
  // sets the lowest minimum to 0.
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);

  // Scales adValues (an array of Double) from its lower to its upper bound. A failing element
  // keeps its value and its error text replaces any earlier one; the other elements are still
  // scaled. A bent series whose first value is 100 cannot be bent (its slope divides by zero):
  // every element keeps its value and the division-by-zero text comes back. Without the
  // diagnostics object of ClassInitialize, error 91 is raised.
  std::string Calculate(automation::VariantArray& adValues, double dFraction);

 private:
  KVNDebugDLL::Application& Debug() const;
  // The scaled value of dValue in a series whose first value is dFirst.
  double Scaled(double dFirst, double dValue, double dFraction) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  double dLowestMinimum_ = 0.0;
};

}  // namespace KVNMath
