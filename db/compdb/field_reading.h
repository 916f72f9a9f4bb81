#pragma once
// How the database object reads the fields of a row: as trimmed text, whole number, Boolean or
// date. Null reads as "", 0 and False; a date field must hold a date.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/date.h"
#include "platform/ado/recordset.h"

namespace KVNCompDB {

std::string FieldAsText(const ado::Field& oField);
// "NULL" for Null, else FieldAsText.
std::string FieldAsTextOrNull(const ado::Field& oField);
// The value rounded to a whole number, halves away from zero.
std::int32_t FieldAsLong(const ado::Field& oField);
bool FieldAsBoolean(const ado::Field& oField);
// Raises a run-time error for Null or a text that is no date.
automation::Date FieldAsDate(const ado::Field& oField);

// A recordset closed when the procedure that holds it ends, whatever way it ends.
class ClosedAtTheEnd {
 public:
  explicit ClosedAtTheEnd(std::shared_ptr<ado::Recordset>& rs) : rs_(rs) {}
  ~ClosedAtTheEnd();
  ClosedAtTheEnd(const ClosedAtTheEnd&) = delete;
  ClosedAtTheEnd& operator=(const ClosedAtTheEnd&) = delete;

 private:
  std::shared_ptr<ado::Recordset>& rs_;
};

}  // namespace KVNCompDB
