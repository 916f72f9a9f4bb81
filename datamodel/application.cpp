#include "datamodel/application.h"

#include <exception>

#include "automation/runtime_error.h"
#include "datamodel/fluid_set_copy.h"
#include "framework/library.h"

namespace KVNDataClassic {

namespace {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library("KVNDataClassic");
  return *library;
}

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "KVNDatC") {}

std::string Application::Traced(const char* sMember, const std::function<void()>& step) {
  const auto& debug = oDebug();
  if (!debug)
    throw automation::RuntimeError(automation::error::kObjectNotSet, std::string("Application.") + sMember);
  const std::int32_t lTraceID = debug->Push("Application", sMember);
  std::string sText;
  if (const auto failure = automation::Attempt(step)) sText = debug->Error(lTraceID, *failure);
  debug->Pop(lTraceID);
  return sText;
}

std::string Application::CreateData(std::shared_ptr<Data>& oData) {
  return Traced("CreateData", [&] { oData = std::make_shared<Data>(); });
}

std::string Application::CreateMeasurePoint(std::shared_ptr<MeasurePoint>& oMeasurePoint) {
  return Traced("CreateMeasurePoint", [&] { oMeasurePoint = std::make_shared<MeasurePoint>(); });
}

void Application::TerminateData(std::shared_ptr<Data>& oData) {
  Traced("TerminateData", [&] { oData.reset(); });
}

void Application::CopyFluidSetData(const std::shared_ptr<Data>& oDataFrom, std::int32_t lFluidNrFrom,
                                   const std::shared_ptr<Data>& oDataTo, std::int32_t lFluidNrTo,
                                   std::string& sWarning) {
  KVNDataClassic::CopyFluidSetData(oDataFrom, lFluidNrFrom, oDataTo, lFluidNrTo, sWarning);
}

}  // namespace KVNDataClassic
