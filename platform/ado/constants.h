#pragma once
// The numbers of the data-access layer's enumerations, under the names the libraries use for them.
// Properties and arguments are plain 32-bit numbers, as the libraries pass them.

#include <cstdint>

namespace ado {

enum CommandTypeEnum : std::int32_t {
  adCmdUnspecified = -1,
  adCmdText = 1,
  adCmdStoredProc = 4,
};

enum ParameterDirectionEnum : std::int32_t {
  adParamUnknown = 0,
  adParamInput = 1,
  adParamOutput = 2,
  adParamInputOutput = 3,
  adParamReturnValue = 4,
};

enum DataTypeEnum : std::int32_t {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBoolean = 11,
  adDBTimeStamp = 135,
  adVarChar = 200,
};

enum ObjectStateEnum : std::int32_t {
  adStateClosed = 0,
  adStateOpen = 1,
};

enum CursorLocationEnum : std::int32_t {
  adUseServer = 2,
  adUseClient = 3,
};

enum CursorTypeEnum : std::int32_t {
  adOpenUnspecified = -1,
};

enum LockTypeEnum : std::int32_t {
  adLockUnspecified = -1,
  adLockReadOnly = 1,
};

// What an event handler is told and may answer.
enum EventStatusEnum : std::int32_t {
  adStatusOK = 1,
  adStatusErrorsOccurred = 2,
  adStatusUnwantedEvent = 5,
};

// The values of the connection property "Transaction DDL": which statements a transaction covers.
enum TransactionDdlEnum : std::int32_t {
  kTransactionsNone = 0,
  kTransactionsDml = 1,
  kTransactionsDdlCommit = 2,
  kTransactionsDdlIgnore = 4,
  kTransactionsAll = 8,
};

// A command's time-out and a new command's default, in seconds; 0 waits without limit.
constexpr std::int32_t kDefaultCommandTimeoutSec = 30;
// How long opening a connection waits for a database another user has locked.
constexpr std::int32_t kConnectionTimeoutSec = 15;

}  // namespace ado
