#include "diagnostics/error.h"

#include <utility>

namespace KVNDebugDLL {

Error::Error(std::int32_t number, std::string source, std::string description)
    : number_(number), description_(std::move(description)), source_(std::move(source)) {}

Error::Error(const automation::RuntimeError& failure)
    : Error(failure.Number(), failure.Source(), failure.Description()) {}

void Error::Clear() {
  number_ = 0;
  description_.clear();
  source_.clear();
}

automation::RuntimeError Error::ToRuntimeError() const { return {number_, source_, description_}; }

}  // namespace KVNDebugDLL
