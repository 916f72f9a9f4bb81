#include "db/connection/gen1/cls_parms_for_cdb.h"

#include "automation/conversions.h"
#include "db/connection/parameter_types.h"
#include "framework/text_procedure.h"

namespace KVNCommonDB {

// Removing position 1 while the count is above 0 cannot raise.
clsParmsForCDB::~clsParmsForCDB() {  // NOLINT(bugprone-exception-escape)
  while (colParameters_.Count() > 0) colParameters_.Remove(1);
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

void clsParmsForCDB::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  lClassID_ = oDebug_->LogClassInit("parmsForCDB");
  colParameters_.Clear();
}

void clsParmsForCDB::AddInput(const automation::Variant& vntValue) {
  const framework::TextProcedure frame(oDebug_.get(), "clsParmsForCDB", "AddInput");
  std::string sText;
  std::shared_ptr<ado::Parameter> parameter;
  // The first failure of the call makes its text; nothing is added after it.
  const auto onFailure = [&](const automation::RuntimeError& failure) { return frame.Error(failure); };
  framework::GuardedStep(
      sText,
      [&] {
        parameter = std::make_shared<ado::Parameter>();
        parameter->Direction(ado::adParamInput);
      },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        const auto dataType = db_connection::ParameterTypeOf(vntValue.Type(), ado::adDate);
        if (!dataType) {
          sText = "Could not add input parameter with varType '" + automation::TypeName(vntValue) + "'";
          return;
        }
        parameter->Type(*dataType);
        parameter->Value(vntValue);
        if (*dataType == ado::adVarChar) parameter->Size(ado::TextSize(automation::CStr(vntValue)));
      },
      onFailure);
  framework::GuardedStep(
      sText, [&] { colParameters_.Add(parameter); }, onFailure);
  if (sText.empty()) return;
  sText += ". Caused by parameter " + std::to_string(colParameters_.Count());
  if (!sErrors_.empty()) sErrors_ += "\r\n";
  sErrors_ += sText;
}

std::string clsParmsForCDB::GetAndClearErrors() { return std::exchange(sErrors_, std::string()); }

}  // namespace KVNCommonDB
