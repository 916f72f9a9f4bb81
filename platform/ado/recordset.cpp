#include "platform/ado/recordset.h"

#include "automation/text.h"
#include "platform/ado/error_numbers.h"
#include "platform/ado/stored_procedures.h"

namespace ado {

namespace {

[[noreturn]] void Raise(std::int32_t number, const char* sSource, const std::string& description) {
  throw automation::RuntimeError(number, sSource, description);
}

}  // namespace

const std::string& Field::Name() const { return recordset_->OpenRows().asNames[column_]; }

const automation::Variant& Field::Value() const { return recordset_->CurrentValue(column_); }

std::int32_t Fields::Count() const { return static_cast<std::int32_t>(recordset_.OpenRows().asNames.size()); }

Field Fields::Item(std::int32_t index) const {
  if (index < 0 || index >= Count()) {
    Raise(error::kItemNotFound, source::kFields,
          "No field at position " + std::to_string(index) + " of the recordset.");
  }
  return Field(recordset_, static_cast<std::size_t>(index));
}

Field Fields::Item(std::string_view sName) const {
  const auto& names = recordset_.OpenRows().asNames;
  for (std::size_t column = 0; column < names.size(); ++column) {
    if (automation::EqualsNoCase(names[column], sName)) return Field(recordset_, column);
  }
  Raise(error::kItemNotFound, source::kFields,
        "No field named '" + std::string(sName) + "' in the recordset.");
}

void Recordset::MaxRecords(std::int32_t lMaxRecords) {
  if (rows_)
    Raise(error::kObjectOpen, source::kRecordset,
          "MaxRecords cannot be changed while the recordset is open.");
  lMaxRecords_ = lMaxRecords;
}

std::optional<RowSet> Recordset::Run(Command& command, Connection& connection) const {
  if (command.CommandType() != adCmdStoredProc) {
    std::vector<BoundValue> values;
    for (const auto& parameter : command.Parameters()) {
      if (parameter->IsSent()) values.push_back(parameter->Bound());
    }
    return connection.Execute(command.CommandText(), values, lMaxRecords_, command.CommandTimeout());
  }
  connection.OpenSessionFor(source::kRecordset);
  connection.Errors().Clear();
  return RecordingFailure(connection.Errors(), [&] {
    const StoredProcedure procedure = StoredProcedures::Find(command.CommandText());
    if (!procedure) {
      Raise(error::kErrorsInCommand, source::kRecordset,
            "Could not find stored procedure '" + command.CommandText() + "'.");
    }
    auto rows = procedure(command.Parameters());
    if (rows && lMaxRecords_ > 0 && rows->rows.size() > static_cast<std::size_t>(lMaxRecords_)) {
      rows->rows.resize(static_cast<std::size_t>(lMaxRecords_));
    }
    return rows;
  });
}

void Recordset::Open(const std::shared_ptr<Command>& source, std::int32_t /*lCursorType*/,
                     std::int32_t /*lLockType*/, std::int32_t /*lOptions*/) {
  if (rows_) Raise(error::kObjectOpen, source::kRecordset, "The recordset is already open.");
  if (!source) Raise(error::kInvalidArgument, source::kRecordset, "No command to open the recordset with.");
  const auto& connection = source->ActiveConnection();
  if (!connection) {
    Raise(error::kInvalidConnection, source::kRecordset, "The command has no connection to run on.");
  }
  auto rows = Run(*source, *connection);
  activeCommand_ = source;
  position_ = 0;
  if (rows) rows_ = std::make_shared<const RowSet>(std::move(*rows));
}

void Recordset::Close() {
  OpenRows();
  rows_.reset();
  position_ = 0;
}

const RowSet& Recordset::OpenRows() const {
  if (!rows_)
    Raise(error::kObjectClosed, source::kRecordset, "Operation is not allowed: the recordset is closed.");
  return *rows_;
}

std::int32_t Recordset::RecordCount() const { return static_cast<std::int32_t>(OpenRows().rows.size()); }

bool Recordset::Eof() const { return position_ >= OpenRows().rows.size(); }

bool Recordset::Bof() const { return OpenRows().rows.empty(); }

void Recordset::MoveNext() {
  if (Eof())
    Raise(error::kNoCurrentRecord, source::kRecordset, "No current record: the recordset is at its end.");
  ++position_;
}

void Recordset::MoveFirst() {
  OpenRows();
  position_ = 0;
}

const automation::Variant& Recordset::CurrentValue(std::size_t column) const {
  if (Eof())
    Raise(error::kNoCurrentRecord, source::kFields, "No current record: the recordset is at its end.");
  return rows_->rows[position_][column];
}

std::shared_ptr<Recordset> Recordset::Clone(std::int32_t /*lLockType*/) const {
  OpenRows();
  auto clone = std::make_shared<Recordset>();
  clone->lMaxRecords_ = lMaxRecords_;
  clone->rows_ = rows_;
  clone->activeCommand_ = activeCommand_;
  return clone;
}

}  // namespace ado
