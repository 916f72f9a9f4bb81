#include "db/compdb/field_reading.h"

#include <cmath>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "platform/ado/constants.h"

namespace KVNCompDB {

std::string FieldAsText(const ado::Field& oField) {
  const automation::Variant& value = oField.Value();
  if (value.IsNull()) return "";
  return std::string(automation::Trim(automation::CStr(value)));
}

std::string FieldAsTextOrNull(const ado::Field& oField) {
  return oField.Value().IsNull() ? std::string("NULL") : FieldAsText(oField);
}

std::int32_t FieldAsLong(const ado::Field& oField) {
  const automation::Variant& value = oField.Value();
  if (value.IsNull()) return 0;
  // A number format of whole digits rounds halves away from zero.
  return automation::CLng(automation::Variant(std::round(automation::CDbl(value))));
}

bool FieldAsBoolean(const ado::Field& oField) { return FieldAsLong(oField) != 0; }

automation::Date FieldAsDate(const ado::Field& oField) {
  const automation::Variant& value = oField.Value();
  const std::string sText = value.IsNull() ? std::string() : automation::CStr(value);
  return automation::CDate(automation::Variant(sText));
}

ClosedAtTheEnd::~ClosedAtTheEnd() {
  if (rs_ && rs_->State() == ado::adStateOpen) (void)automation::Attempt([&] { rs_->Close(); });
}

}  // namespace KVNCompDB
