#pragma once
// How the library reads the rows the connection library returns: fields as trimmed text or as
// whole numbers (a Null field reads as "" and 0), every row in turn, and a recordset closed on
// every way out of the procedure that holds it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ado/recordset.h"

namespace KVNLookupDB {

// The field's value as text without blanks around it; "" for Null.
std::string FieldAsText(const ado::Field& field);
// The field's value as a 32-bit whole number (halves to even); 0 for Null. A value that is no
// number raises "Type mismatch".
std::int32_t FieldAsLong(const ado::Field& field);

// Calls `row` for each row from the current one to the last; a closed recordset (a result
// without rows) has none.
void ForEachRow(ado::Recordset& recordset, const std::function<void(const ado::Fields&)>& row);

// Holds a recordset and closes it when it goes out of scope. An error of the close itself is
// ignored, so a procedure that fails raises the error that happened first.
class ScopedRecordset {
 public:
  explicit ScopedRecordset(std::shared_ptr<ado::Recordset> recordset) : recordset_(std::move(recordset)) {}
  ~ScopedRecordset();
  ScopedRecordset(const ScopedRecordset&) = delete;
  ScopedRecordset& operator=(const ScopedRecordset&) = delete;

  ado::Recordset& operator*() const { return *recordset_; }
  ado::Recordset* operator->() const { return recordset_.get(); }
  const std::shared_ptr<ado::Recordset>& Get() const { return recordset_; }

 private:
  std::shared_ptr<ado::Recordset> recordset_;
};

}  // namespace KVNLookupDB
