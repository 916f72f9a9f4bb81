#include "db/lookup/recordset_reading.h"

#include "automation/conversions.h"
#include "automation/text.h"

namespace KVNLookupDB {

std::string FieldAsText(const ado::Field& field) {
  const automation::Variant& value = field.Value();
  if (value.IsNull()) return {};
  return std::string(automation::Trim(automation::CStr(value, automation::InvariantSeparators())));
}

std::int32_t FieldAsLong(const ado::Field& field) {
  const automation::Variant& value = field.Value();
  if (value.IsNull()) return 0;
  return automation::CLng(value, automation::InvariantSeparators());
}

void ForEachRow(ado::Recordset& recordset, const std::function<void(const ado::Fields&)>& row) {
  if (recordset.State() != ado::adStateOpen) return;
  for (; !recordset.Eof(); recordset.MoveNext()) row(recordset.Fields());
}

ScopedRecordset::~ScopedRecordset() {
  try {
    if (recordset_ && recordset_->State() == ado::adStateOpen) recordset_->Close();
  } catch (...) {
    // The close cannot change the outcome of the procedure that read the rows.
  }
}

}  // namespace KVNLookupDB
