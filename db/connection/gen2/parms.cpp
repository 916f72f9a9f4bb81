#include "db/connection/gen2/parms.h"

#include "automation/conversions.h"
#include "db/connection/gen2/library.h"
#include "db/connection/parameter_types.h"
#include "framework/raising_procedure.h"

namespace KVNCommonDB2 {

using automation::VbVarType;

Parms::~Parms() {
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

void Parms::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) {
  framework::RaisingProcedure(oDebug.get(), "Parms.ClassInitialize", [&] {
    oDebug_ = std::move(oDebug);
    lClassID_ = oDebug_->LogClassInit2("Parms", lParentID);
    colParameters_.clear();
  });
}

automation::Variant Parms::avntOutputValue(std::int32_t lIndex) const {
  if (lIndex == -1) return automation::VariantArray{VbVarType::Variant, 0, avntOutputValue_};
  if (lIndex < 0 || lIndex >= lOutputValues()) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  }
  return avntOutputValue_[static_cast<std::size_t>(lIndex)];
}

void Parms::AddParameter(const automation::Variant& vntValue, std::int32_t lDirection) {
  framework::RaisingProcedure(oDebug_.get(), "Parms.AddParameter", [&] {
    const automation::VariantArray* array = vntValue.Array();
    const VbVarType type = array != nullptr ? array->elementType : vntValue.Type();
    const std::size_t count = array != nullptr ? array->elements.size() : 1;
    for (std::size_t i = 0; i < count; ++i) {
      const automation::Variant& value = array != nullptr ? array->elements[i] : vntValue;
      auto parameter = std::make_shared<ado::Parameter>();
      parameter->Direction(lDirection);
      const auto dataType = db_connection::ParameterTypeOf(type, ado::adDBTimeStamp);
      if (!dataType) {
        oDebug_->RaiseUserError(kErrParameterType, kProductName,
                                "Could not add parameter with varType '" + automation::TypeName(value) + "'" +
                                    (array != nullptr ? " from array." : ""));
      }
      parameter->Type(*dataType);
      automation::Variant bound = value;
      if (*dataType == ado::adDBTimeStamp && automation::CDate(value).Serial() == 0.0)
        bound = automation::Variant::Null();
      if (*dataType == ado::adVarChar) {
        std::string text = automation::CStr(value);
        if (text.empty()) text = " ";
        parameter->Size(ado::TextSize(text));
        bound = text;
      }
      parameter->Value(bound);
      colParameters_.push_back(std::move(parameter));
    }
  });
}

void Parms::AddInput(const automation::Variant& vntValue) {
  framework::RaisingProcedure(oDebug_.get(), "Parms.AddInput",
                              [&] { AddParameter(vntValue, ado::adParamInput); });
}

void Parms::AddEach(const char* sProcedure, const std::vector<automation::Variant>& avntParm,
                    std::int32_t lDirection) {
  framework::RaisingProcedure(oDebug_.get(), sProcedure, [&] {
    for (const auto& value : avntParm) AddParameter(value, lDirection);
  });
}

void Parms::AddInputs(const std::vector<automation::Variant>& avntParm) {
  AddEach("Parms.AddInputs", avntParm, ado::adParamInput);
}

void Parms::AddOutputs(const std::vector<automation::Variant>& avntParm) {
  AddEach("Parms.AddOutputs", avntParm, ado::adParamOutput);
}

}  // namespace KVNCommonDB2
