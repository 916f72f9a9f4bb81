#pragma once
// The rows a command yields, fetched whole on the client side (ADO's Recordset with client-side
// cursors): an exact RecordCount, MaxRecords, a current row moved with MoveNext, fields by name
// (without case) or by position, clones that share the rows, and the command that opened it.
// A command that yields no result (an INSERT) leaves the recordset closed. Using a closed
// recordset raises 3704, a field outside the current row 3021, an unknown field 3265.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "automation/variant.h"
#include "platform/ado/command.h"
#include "platform/ado/constants.h"
#include "platform/ado/row_set.h"

namespace ado {

class Recordset;

// One column of a recordset, read in its current row.
class Field {
 public:
  const std::string& Name() const;
  const automation::Variant& Value() const;

 private:
  friend class Fields;
  Field(const Recordset& recordset, std::size_t column) : recordset_(&recordset), column_(column) {}

  const Recordset* recordset_;
  std::size_t column_;
};

class Fields {
 public:
  std::int32_t Count() const;
  // By position from 0.
  Field Item(std::int32_t index) const;
  // By name, without case.
  Field Item(std::string_view sName) const;

 private:
  friend class Recordset;
  explicit Fields(const Recordset& recordset) : recordset_(recordset) {}

  const Recordset& recordset_;
};

class Recordset {
 public:
  Recordset() = default;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  std::int32_t MaxRecords() const { return lMaxRecords_; }
  // Raises 3705 while open.
  void MaxRecords(std::int32_t lMaxRecords);
  std::int32_t State() const { return rows_ ? adStateOpen : adStateClosed; }

  // Runs the command on its active connection and holds what it yields. Raises 3705 when open,
  // 3709 when the command has no open connection, else the provider's failure (also recorded in
  // the connection's Errors). The cursor type, lock type and options are accepted and not used.
  void Open(const std::shared_ptr<Command>& source, std::int32_t lCursorType = adOpenUnspecified,
            std::int32_t lLockType = adLockUnspecified, std::int32_t lOptions = adCmdUnspecified);
  void Close();

  std::int32_t RecordCount() const;
  // Past the last row (EOF, which the C library takes as a macro name).
  bool Eof() const;
  // Before the first row.
  bool Bof() const;
  void MoveNext();
  void MoveFirst();
  const ado::Fields& Fields() const { return fields_; }
  // A recordset of its own over the same rows, on the first row. The lock type is not used: the
  // rows are read only.
  std::shared_ptr<Recordset> Clone(std::int32_t lLockType = adLockUnspecified) const;
  const std::shared_ptr<Command>& ActiveCommand() const { return activeCommand_; }

 private:
  friend class Field;
  friend class Fields;

  const RowSet& OpenRows() const;
  std::optional<RowSet> Run(Command& command, Connection& connection) const;
  const automation::Variant& CurrentValue(std::size_t column) const;

  std::int32_t lMaxRecords_ = 0;
  std::shared_ptr<const RowSet> rows_;
  std::size_t position_ = 0;
  std::shared_ptr<Command> activeCommand_;
  ado::Fields fields_{*this};
};

}  // namespace ado
