#pragma once
// How the last fluidset conversion ended, for its caller to tell the user: where its error came from,
// and what the instrument diagnosed on its calculation in one of the instrument's fluidsets.

#include <optional>
#include <string>
#include <utility>

#include "config/conversion_failure.h"

namespace KVNFluidConfigDLL {

class ConversionOutcome {
 public:
  // A conversion begins: nothing is known of how it ends.
  void Begin();
  // Its error came from there; a later step's failure is the one that counts.
  void Failed(ConversionFailure failure) { failure_ = failure; }
  // It ended; bFailed, with an error, which no step it took named is anything else.
  void End(bool bFailed);
  // What the instrument diagnosed on the calculation, read before it got its fluidset back: its
  // diagnostic words speak of what it holds since.
  void TakeDiagnostic(std::string sDiagnostic) { diagnostic_ = std::move(sDiagnostic); }

  // Where the error came from; kNone after a conversion without error.
  ConversionFailure Failure() const { return failure_; }
  // Nothing after a conversion that lent nothing.
  const std::optional<std::string>& Diagnostic() const { return diagnostic_; }

 private:
  ConversionFailure failure_ = ConversionFailure::kNone;
  std::optional<std::string> diagnostic_;
};

}  // namespace KVNFluidConfigDLL
