#include "db/connection/gen1/cls_connection.h"

#include "automation/conversions.h"
#include "automation/text.h"
#include "framework/text_procedure.h"

namespace KVNCommonDB {

namespace {

constexpr const char* kClsConnectionModule = "clsConnection";
using automation::kCrLf;

// One provider error as the log shows it: number, description and source on lines of their own.
std::string ErrorBlock(std::int32_t lNumber, const std::string& sDescription, const std::string& sSource) {
  return std::string("   ADO Error Nr : ") + std::to_string(lNumber) + kCrLf +
         "   Description  : " + sDescription + kCrLf + "   Source       : " + sSource;
}

// Every error of the collection, numbered from 1, each after a separator.
std::string NumberedErrors(std::string sMessage, const ado::Errors& errors) {
  std::int32_t lCounter = 0;
  for (const auto& error : errors) {
    ++lCounter;
    sMessage = clsConnection::AddSeparator(sMessage) + "ADO Error # " + std::to_string(lCounter) + ":" +
               kCrLf + ErrorBlock(error.Number(), error.Description(), error.Source());
  }
  return sMessage;
}

}  // namespace

clsConnection::~clsConnection() {
  if (mcnn_) {
    mcnn_->OnConnectComplete(nullptr);
    // Ending cannot report anything: a connection that is not open stays as it is.
    automation::Attempt([&] { mcnn_->Close(); });
  }
  mcnn_.reset();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

void clsConnection::InitConn(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  if (!oDebug) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsConnectionModule);
  oDebug_ = std::move(oDebug);
  lClassID_ = oDebug_->LogClassInit("clsConn");
  mcnn_ = std::make_shared<ado::Connection>();
  mcnn_->OnConnectComplete(
      [this](const ado::Error* pError, std::int32_t& adStatus, ado::Connection& pConnection) {
        mcnn_ConnectComplete(pError, adStatus, pConnection);
      });
  bInTransaction_ = false;
}

ado::Connection& clsConnection::Mcnn() const {
  if (!mcnn_) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsConnectionModule);
  return *mcnn_;
}

std::string clsConnection::AddSeparator(const std::string& sText) {
  return sText.empty() ? std::string() : sText + ":" + kCrLf;
}

std::string clsConnection::OpenConn() {
  const framework::TextProcedure frame(oDebug_.get(), kClsConnectionModule, "OpenConn");
  std::string sText;
  if (Mcnn().State() == ado::adStateOpen) return sText;
  if (const auto failure = automation::Attempt([&] { mcnn_->Open("", "", "", -1); })) {
    sText = frame.Error(*failure);
    automation::Attempt([&] { oDebug_->LogMsg("Error", NumberedErrors("", mcnn_->Errors())); });
  }
  return sText;
}

void clsConnection::CloseConn() {
  if (Mcnn().State() != ado::adStateClosed) mcnn_->Close();
}

void clsConnection::mcnn_ConnectComplete(const ado::Error* pError, std::int32_t& adStatus,
                                         ado::Connection& pConnection) {
  const framework::TextProcedure frame(oDebug_.get(), kClsConnectionModule, "mcnn_ConnectComplete");
  // A failing step is handed to the diagnostics object and the event goes on.
  const auto step = [&](auto&& statement) {
    if (const auto failure = automation::Attempt(statement)) frame.Error(*failure);
  };
  std::string sMessage;
  std::string sCategory = "Error";
  step([&] {
    if (adStatus == ado::adStatusErrorsOccurred && pError != nullptr) {
      sMessage = std::string("ADO Error in connection:") + kCrLf + kCrLf +
                 ErrorBlock(pError->Number(), pError->Description(), pError->Source());
    }
  });
  step([&] {
    if (adStatus == ado::adStatusOK) {
      sCategory = "Event";
      sMessage = "Connection succeeded for database '" + pConnection.DefaultDatabase() + "'";
    } else {
      sMessage = NumberedErrors(sMessage, pConnection.Errors());
    }
  });
  step([&] { oDebug_->LogMsg(sCategory, sMessage); });
  // Only the first connection attempt of a wrapper is reported.
  adStatus = ado::adStatusUnwantedEvent;
}

std::string clsConnection::BeginTrans() {
  const framework::TextProcedure frame(oDebug_.get(), kClsConnectionModule, "BeginTrans");
  std::string sText;
  if (Mcnn().State() != ado::adStateOpen) return "Database is closed";
  framework::Step(
      sText,
      [&] {
        const auto& support = mcnn_->Properties().Item("Transaction DDL").Value();
        if (support.IsEmpty() || support.IsNull() || !automation::CBool(support)) {
          sText = "Database can't start Transaction because it doesn't support it";
          return;
        }
        mcnn_->BeginTrans();
        bInTransaction_ = true;
      },
      [&](const automation::RuntimeError& failure) { return frame.Error(failure); });
  return sText;
}

std::string clsConnection::EndTransaction(const char* sProcedure, bool bCommit,
                                          const char* sWithoutTransaction) {
  const framework::TextProcedure frame(oDebug_.get(), kClsConnectionModule, sProcedure);
  std::string sText;
  if (Mcnn().State() != ado::adStateOpen) return "Database is closed";
  if (!bInTransaction_) return sWithoutTransaction;
  framework::Step(
      sText,
      [&] {
        if (bCommit) {
          mcnn_->CommitTrans();
        } else {
          mcnn_->RollbackTrans();
        }
        bInTransaction_ = false;
      },
      [&](const automation::RuntimeError& failure) { return frame.Error(failure); });
  return sText;
}

std::string clsConnection::CommitTrans() {
  return EndTransaction("CommitTrans", true,
                        "Database can't do CommitTrans because it doesn't support transactions");
}

std::string clsConnection::RollBack() {
  return EndTransaction("RollBack", false,
                        "Database can't do RollBackTrans because it doesn't support transactions");
}

}  // namespace KVNCommonDB
