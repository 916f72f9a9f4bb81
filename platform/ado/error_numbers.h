#pragma once
// The error numbers of the data-access layer: the HRESULT-like numbers a provider's failure
// carries (as signed 32-bit values) and the layer's own numbers for misuse of its objects.

#include <cstdint>

namespace ado::error {

constexpr std::int32_t Hresult(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// Provider failures.
constexpr std::int32_t kErrorsInCommand = Hresult(0x80040E14u);   // a statement the database refuses
constexpr std::int32_t kParameterMissing = Hresult(0x80040E10u);  // fewer values than placeholders
constexpr std::int32_t kTimeout = Hresult(0x80040E31u);           // the time-out ran out
constexpr std::int32_t kProviderFailure = Hresult(0x80004005u);   // any other failure
constexpr std::int32_t kTransactionExists = Hresult(0x8004D013u);
constexpr std::int32_t kNoTransaction = Hresult(0x8004D00Eu);

// Misuse of the layer's objects.
constexpr std::int32_t kInvalidArgument = 3001;
constexpr std::int32_t kNoCurrentRecord = 3021;
constexpr std::int32_t kItemNotFound = 3265;
constexpr std::int32_t kObjectClosed = 3704;
constexpr std::int32_t kObjectOpen = 3705;
constexpr std::int32_t kInvalidConnection = 3709;

}  // namespace ado::error

namespace ado::source {

// The Source of an error raised by the layer's objects or by a provider.
constexpr const char* kConnection = "ado.Connection";
constexpr const char* kCommand = "ado.Command";
constexpr const char* kParameters = "ado.Parameters";
constexpr const char* kRecordset = "ado.Recordset";
constexpr const char* kFields = "ado.Fields";
constexpr const char* kProperties = "ado.Properties";
constexpr const char* kSQLite = "ado.SQLite";
constexpr const char* kODBC = "ado.ODBC";

}  // namespace ado::source
