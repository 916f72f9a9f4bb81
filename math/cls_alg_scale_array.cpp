#include "math/cls_alg_scale_array.h"

#include "automation/conversions.h"
#include "automation/resume_next.h"
#include "automation/runtime_error.h"
#include "math/library_source.h"

namespace KVNMath {

namespace {

constexpr const char* kClsAlgScaleArrayModule = "clsAlgScaleArray";
// The top of the scale the values are given on.
constexpr double kTop = 100.0;

// The element at the lower bound; an array without elements has none.
double FirstValue(const automation::VariantArray& adValues) {
  if (adValues.elements.empty()) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, std::string(kSource));
  }
  return automation::CDbl(adValues.elements.front());
}

}  // namespace

clsAlgScaleArray::~clsAlgScaleArray() {
  if (oDebug_) automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); });
}

KVNDebugDLL::Application& clsAlgScaleArray::Debug() const {
  if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, std::string(kSource));
  return *oDebug_;
}

std::string clsAlgScaleArray::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  std::string sText;
  std::int32_t lTraceID = 0;
  automation::ResumeNext steps([&](const automation::RuntimeError& failure) {
    // Without a diagnostics object the text is written here; there is nothing to trace it with.
    sText = oDebug_ ? oDebug_->Error(lTraceID, failure)
                    : std::string(kClsAlgScaleArrayModule) + ".ClassInitialize(Error " +
                          std::to_string(failure.Number()) + "): \r\n" + failure.Description();
  });
  steps.Run([&] { oDebug_ = std::move(oDebug); })
      .Run([&] { lTraceID = Debug().Push(kClsAlgScaleArrayModule, "ClassInitialize"); })
      .Run([&] { lClassID_ = Debug().LogClassInit("clsAlgScaArr"); })
      .Run([&] { Debug().Pop(lTraceID); })
      .Run([&] { dLowestMinimum_ = 0.0; });
  return sText;
}

std::string clsAlgScaleArray::Calculate(automation::VariantArray& adValues, double dFraction) {
  KVNDebugDLL::Application& debug = Debug();
  std::string sText;
  const std::int32_t lTraceID = debug.Push(kClsAlgScaleArrayModule, "Calculate");
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sText = debug.Error(lTraceID, failure); });
  // Read once, before any element changes: it decides for the whole series.
  double dFirst = 0.0;
  steps.Run([&] { dFirst = FirstValue(adValues); });
  // From the lower to the upper bound.
  for (automation::Variant& element : adValues.elements) {
    steps.Run([&] { element = automation::Variant(Scaled(dFirst, automation::CDbl(element), dFraction)); });
  }
  debug.Pop(lTraceID);
  return sText;
}

// Plain scaling while the scaled first value stays at or above the minimum; otherwise the line
// through (first value, minimum) and (100, 100 × fraction). The terms are evaluated in the order
// written, which fixes the last bits of the results.
double clsAlgScaleArray::Scaled(double dFirst, double dValue, double dFraction) const {
  const auto& vb = kArithmetic;
  const double dScaledFirst = vb.Multiply(dFraction, dFirst);
  if (dScaledFirst >= dLowestMinimum_) return vb.Multiply(dFraction, dValue);
  const double dSpanFirst = vb.Multiply(vb.Subtract(kTop, dFirst), dFraction);
  const double dSpanValue = vb.Multiply(vb.Subtract(kTop, dValue), dFraction);
  const double dOffset =
      vb.Multiply(vb.Subtract(dScaledFirst, dLowestMinimum_),
                  vb.Subtract(1.0, vb.Divide(vb.Subtract(dSpanFirst, dSpanValue), dSpanFirst)));
  return vb.Subtract(vb.Subtract(vb.Multiply(dFraction, kTop), dSpanValue), dOffset);
}

}  // namespace KVNMath
