#pragma once
// A command (ADO's Command): an SQL text with "?" placeholders or the name of a stored procedure,
// its parameters, its time-out and the connection it runs on. A recordset runs it.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "platform/ado/connection.h"
#include "platform/ado/constants.h"
#include "platform/ado/parameters.h"

namespace ado {

class Command {
 public:
  const std::string& CommandText() const { return sCommandText_; }
  void CommandText(std::string sCommandText) { sCommandText_ = std::move(sCommandText); }
  std::int32_t CommandType() const { return lCommandType_; }
  void CommandType(std::int32_t lCommandType) { lCommandType_ = lCommandType; }
  std::int32_t CommandTimeout() const { return lCommandTimeout_; }
  void CommandTimeout(std::int32_t lCommandTimeout) { lCommandTimeout_ = lCommandTimeout; }
  const std::shared_ptr<Connection>& ActiveConnection() const { return activeConnection_; }
  void ActiveConnection(std::shared_ptr<Connection> connection) { activeConnection_ = std::move(connection); }
  ado::Parameters& Parameters() { return parameters_; }
  const ado::Parameters& Parameters() const { return parameters_; }

  static std::shared_ptr<Parameter> CreateParameter(std::string sName, std::int32_t lType,
                                                    std::int32_t lDirection, std::int32_t lSize,
                                                    automation::Variant value = {});

 private:
  std::string sCommandText_;
  std::int32_t lCommandType_ = adCmdUnspecified;
  std::int32_t lCommandTimeout_ = kDefaultCommandTimeoutSec;
  std::shared_ptr<Connection> activeConnection_;
  ado::Parameters parameters_;
};

}  // namespace ado
