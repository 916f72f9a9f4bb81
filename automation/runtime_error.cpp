#include "automation/runtime_error.h"

#include <array>
#include <new>
#include <utility>

namespace automation {

namespace {

struct Standard {
  std::int32_t number;
  const char* description;
};

constexpr std::array kStandardDescriptions{
    Standard{error::kInvalidProcedureCall, "Invalid procedure call or argument"},
    Standard{error::kOverflow, "Overflow"},
    Standard{error::kOutOfMemory, "Out of memory"},
    Standard{error::kSubscriptOutOfRange, "Subscript out of range"},
    Standard{error::kDivisionByZero, "Division by zero"},
    Standard{error::kTypeMismatch, "Type mismatch"},
    Standard{error::kInternalError, "Internal error"},
    Standard{error::kFileNotFound, "File not found"},
    Standard{error::kPathNotFound, "Path not found"},
    Standard{error::kObjectNotSet, "Object variable or With block variable not set"},
    Standard{error::kInvalidUseOfNull, "Invalid use of Null"},
    Standard{error::kCannotCreateObject, "ActiveX component can't create object"},
    Standard{error::kMemberNotFound, "Object doesn't support this property or method"},
    Standard{error::kDuplicateKey, "This key is already associated with an element of this collection"},
};

}  // namespace

std::string StandardDescription(std::int32_t number) {
  for (const auto& standard : kStandardDescriptions) {
    if (standard.number == number) return standard.description;
  }
  return "Application-defined or object-defined error";
}

RuntimeError::RuntimeError(std::int32_t number, std::string source, std::string description)
    : number_(number), source_(std::move(source)), description_(std::move(description)) {}

RuntimeError::RuntimeError(std::int32_t number, std::string source)
    : RuntimeError(number, std::move(source), StandardDescription(number)) {}

RuntimeError ToRuntimeError(const std::exception_ptr& caught) {
  try {
    std::rethrow_exception(caught);
  } catch (const RuntimeError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return RuntimeError(error::kOutOfMemory, "");
  } catch (const std::exception& e) {
    return RuntimeError(error::kInternalError, "", e.what());
  } catch (...) {
    return RuntimeError(error::kInternalError, "");
  }
}

}  // namespace automation
