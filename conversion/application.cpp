/*
 * Builds and tears down the two objects the service rests on, the orchestrator and the data-model
 * application, and answers the members that need no converting sequence. Initialisation comes
 * first: the entries that use a stored object go through Required, whereas the getters give a
 * neutral value while there is no orchestrator. Work that can fail runs as a lambda inside Traced
 * and leaves its error text in the string the lambda is given. SetDeltaTBooleans and
 * GetSensorHeating each build a calculations object for the one call, so neither touches the
 * orchestrator's own.
 */
#include "conversion/application.h"

#include <utility>

#include "automation/class_registry.h"
#include "conversion/internal_creators.h"
#include "conversion/library.h"
#include "conversion/required.h"
#include "conversion/traced.h"
#include "datamodel/instr_data.h"
#include "datamodel/register_classes.h"
#include "fluidobject/interfaces/fluid.h"

namespace KVNMultiFluidDLL {

namespace {

// Hands the data model's RegisterClasses to the class registry, because CreateDependencies creates
// KVNDataClassic.Application by its name and not by its type alone.
const automation::LinkedLibrary kDataModelClasses(&KVNDataClassic::RegisterClasses);

constexpr const char* kApplicationModule = "Application";

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "MFDLL") {}

// The orchestrator drops its reference to the data model and ends its objects while both are still
// held here; only then are the two references released. The test is needed because initialisation
// may not have got as far as making the orchestrator.
Application::~Application() {
  if (oLinearisation_) {
    oLinearisation_->oDataClassic(nullptr);
    oLinearisation_->TerminateObjects();
  }
  oLinearisation_.reset();
  oDataClassic_.reset();
}

// Runs after the object entered the object tree as "MFDLL"; each step only while no text came back.
std::string Application::CreateDependencies() {
  auto& debug = Required(oDebug());
  debug.SetParentClass(lClassID());
  // Stored before it is initialised, so when ClassInitialize fails the member stays set: the
  // getters then ask this object, and the destructor still terminates it.
  oLinearisation_ = std::make_shared<clsLinearisation>();
  std::string sText = oLinearisation_->ClassInitialize(oDebug());
  if (!sText.empty()) return sText;
  // The orchestrator made itself the parent of its physics layer.
  debug.SetParentClass(lClassID());
  // The orchestrator receives the data model only after ClassInitialize returned no text; a
  // failure leaves it without one.
  oDataClassic_ = automation::CreateObject<KVNDataClassic::Application>("KVNDataClassic.Application");
  sText = oDataClassic_->ClassInitialize(oDebug());
  if (!sText.empty()) return sText;
  oLinearisation_->oDataClassic(oDataClassic_);
  return sText;
}

// Result is deduced from the fallback, so 0.0 makes the capacity getters return double and an
// empty component pointer makes oKVNFluid return that pointer type. The getter runs only when
// there is an orchestrator to pass it.
template <typename Result, typename Getter>
Result Application::FromOrchestrator(Getter getter, Result none) const {
  return oLinearisation_ ? getter(*oLinearisation_) : std::move(none);
}

double Application::dMinFlowFluidKgs() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMinFlowFluidKgs(); }, 0.0);
}
double Application::dMaxFlowFluidKgs() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMaxFlowFluidKgs(); }, 0.0);
}
double Application::dMinFlowLUTKgs() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMinFlowLUTKgs(); }, 0.0);
}
double Application::dMaxFlowLUTKgs() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMaxFlowLUTKgs(); }, 0.0);
}
double Application::dMinFlowValveKgs() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMinFlowValveKgs(); }, 0.0);
}
double Application::dMaxFlowValveKgs() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMaxFlowValveKgs(); }, 0.0);
}
std::string Application::sMinMaxFlowUnit() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.sMinMaxFlowUnit(); }, std::string());
}
double Application::dMaxSensorFluidToSignalV() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMaxSensorFluidToSignalV(); }, 0.0);
}
double Application::dMinSensorFluidToSignalV() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMinSensorFluidToSignalV(); }, 0.0);
}
double Application::dMaxSensorFluidFromSignalV() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMaxSensorFluidFromSignalV(); }, 0.0);
}
double Application::dMinSensorFluidFromSignalV() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.dMinSensorFluidFromSignalV(); }, 0.0);
}

std::shared_ptr<KVNFluid::Component> Application::oKVNFluid() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.oKVNFluidTo(); },
                          std::shared_ptr<KVNFluid::Component>());
}
clsCalculations::UnitRef Application::oUnit() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.oUnit(); }, clsCalculations::UnitRef());
}
clsCalculations::RestrictionRef Application::oRestriction() const {
  return FromOrchestrator([](const clsLinearisation& o) { return o.oRestriction(); },
                          clsCalculations::RestrictionRef());
}

// The empty text covers a missing orchestrator only. With an orchestrator but no source fluid,
// Required raises, and the error goes to the caller because no Traced surrounds it.
std::string Application::sPelorixVersion() const {
  return FromOrchestrator(
      [](const clsLinearisation& o) { return Required(o.oFluidFrom()).sPelorixVersion(); }, std::string());
}
std::string Application::sPelorixDatabaseVersion() const {
  return FromOrchestrator(
      [](const clsLinearisation& o) { return Required(o.oFluidFrom()).sPelorixDatabaseVersion(); },
      std::string());
}

// Required stands inside the lambda so that a missing data model is raised within Traced, as a
// failure of CreateData itself would be.
std::string Application::CreateData(std::shared_ptr<KVNDataClassic::Data>& oData) {
  return Traced(oDebug().get(), kApplicationModule, "CreateData",
                [&](std::string& sText) { sText = Required(oDataClassic_).CreateData(oData); });
}

void Application::TerminateData(std::shared_ptr<KVNDataClassic::Data>& oData) {
  Traced(oDebug().get(), kApplicationModule, "TerminateData",
         [&](std::string&) { Required(oDataClassic_).TerminateData(oData); });
}

std::string Application::CreateOxalObjects(const std::string& sInfo) {
  return Traced(oDebug().get(), kApplicationModule, "CreateOxalObjects",
                [&](std::string& sText) { sText = Required(oLinearisation_).SetCalculationType(sInfo); });
}

std::string Application::SetDeltaTBooleans(std::shared_ptr<KVNDataClassic::Data>& oData) {
  return Traced(oDebug().get(), kApplicationModule, "SetDeltaTBooleans", [&](std::string& sText) {
    const auto oCalculations = CalculationsCreator().Create();
    // The debug object keeps one current parent class, which other initialisations change too; it
    // is set right before ClassInitialize so that the new object is entered under this one.
    Required(oDebug()).SetParentClass(lClassID());
    sText = oCalculations->ClassInitialize(oDebug());
    if (sText.empty()) sText = oCalculations->SetDeltaTBooleans(oData);
  });
}

std::string Application::GetSensorHeating(const KVNDataClassic::InstrData& oInstrument,
                                          Oxal3::SensorHeating& heating) {
  return Traced(oDebug().get(), kApplicationModule, "GetSensorHeating", [&](std::string& sText) {
    const auto oCalculations = CalculationsCreator().Create();
    Required(oDebug()).SetParentClass(lClassID());
    sText = oCalculations->ClassInitialize(oDebug());
    // The calculations object also gives the sensor's name, which this entry does not pass on; the
    // local only receives it.
    std::string sSensorName;
    if (sText.empty())
      sText = oCalculations->GetSensorHeating(oInstrument.lSensorCode, oInstrument.lSensorRev, heating,
                                              sSensorName);
  });
}

}  // namespace KVNMultiFluidDLL
