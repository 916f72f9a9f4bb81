// The configuration engine behind the main window's interface to it.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/editor_engine_port.h"
#include "app/fluid_config_port.h"
#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "config/application.h"
#include "config/register_classes.h"

namespace Mervane {

namespace {

const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);

// The fluidset editor reaches the same engine through its own interface, which the main window
// hands over as this object.
class FluidConfigAdapter final : public FluidConfigPort, public EditorEnginePort {
 public:
  explicit FluidConfigAdapter(std::shared_ptr<KVNFluidConfigDLL::Application> engine)
      : engine_(std::move(engine)) {}

  void lApp(std::int32_t lValue) override { engine_->lApp(lValue); }
  void sCalCertString(const std::string& sValue) override { engine_->sCalCertString(sValue); }
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    return engine_->ClassInitialize(std::move(oDebug));
  }
  std::shared_ptr<KVNDataClassic::Data> oData() override { return engine_->oData(); }
  std::shared_ptr<KVNFluid::Component> oKVNFluid() override { return engine_->oKVNFluid(); }

  std::string DetermineInstrumentProperties(KVNBusComTalnetDLL::IConversation* oCom,
                                            std::string& sWarning) override {
    return engine_->DetermineInstrumentProperties(oCom, sWarning);
  }
  std::string ReadInstrumentData(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) override {
    return engine_->ReadInstrumentData(oCom, sWarning);
  }
  std::string ValidateInstrumentForApplication(KVNBusComTalnetDLL::IConversation* oCom,
                                               bool& bSupportedInstrument, std::string& sWarning) override {
    return engine_->ValidateInstrumentForApplication(oCom, bSupportedInstrument, sWarning);
  }
  std::string ValidateFluidsetsForApplication(KVNBusComTalnetDLL::IConversation* oCom, bool& bMRMF,
                                              std::string& sWarning) override {
    return engine_->ValidateFluidsetsForApplication(oCom, bMRMF, sWarning);
  }
  std::string ReadFluidsetsBasic(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) override {
    return engine_->ReadFluidsetsBasic(oCom, sWarning);
  }
  void SetProgressObserver(KVNFluidConfigDLL::ProgressObserver* observer) override {
    engine_->SetProgressObserver(observer);
  }
  void SetStepObserver(KVNFluidConfigDLL::StepObserver* observer) override {
    engine_->SetStepObserver(observer);
  }
  std::string VerifyConnectionBySerialNr(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                         bool& bCancelled, std::string& sWarning) override {
    return engine_->VerifyConnectionBySerialNr(oCom, bRetried, bCancelled, sWarning);
  }
  std::string VerifyConnectionAtPoll(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                     bool& bCancelled, std::string& sWarning) override {
    return engine_->VerifyConnectionAtPoll(oCom, bRetried, bCancelled, sWarning);
  }
  std::string VerifyConnectionAtLeave(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                      bool& bCancelled, std::string& sWarning) override {
    return engine_->VerifyConnectionAtLeave(oCom, bRetried, bCancelled, sWarning);
  }
  bool bInstrumentGone() override { return engine_->bInstrumentGone(); }
  bool bHeldInSafeState() override { return engine_->bHeldInSafeState(); }
  bool bRefusedWriteReadBack() override { return engine_->bRefusedWriteReadBack(); }
  std::string GiveBackLentFluidsets(KVNBusComTalnetDLL::IConversation* oCom, std::string& sReport) override {
    return engine_->GiveBackLentFluidsets(oCom, sReport);
  }
  std::optional<KVNFluidConfigDLL::ControlModeLeft> ControlModeLeftInSafeState() override {
    return engine_->ControlModeLeftInSafeState();
  }
  KVNFluidConfigDLL::ControllerRead ReadControllerAtLeave(KVNBusComTalnetDLL::IConversation* oCom) override {
    return engine_->ReadControllerAtLeave(oCom);
  }
  KVNFluidConfigDLL::ControllerRead UserKeptControllerIdle(KVNBusComTalnetDLL::IConversation* oCom) override {
    return engine_->UserKeptControllerIdle(oCom);
  }
  bool bControlModeKept() override { return engine_->bControlModeKept(); }
  std::optional<KVNFluidConfigDLL::ControlModeLeaveResult> LastControlModeLeave() override {
    return engine_->LastControlModeLeave();
  }
  void EndConnection() override { engine_->EndConnection(); }
  std::string OpenLine(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) override {
    return engine_->OpenLine(oCom, sWarning);
  }
  std::vector<std::string> OwedInstruments() override { return engine_->OwedInstruments(); }
  std::vector<std::string> OwedWork(const std::string& sSerialNr) override {
    return engine_->OwedWork(sSerialNr);
  }
  std::vector<KVNFluidConfigDLL::WorkOwed> WorkOwedToEachInstrument() override {
    return engine_->WorkOwedToEachInstrument();
  }
  std::string TakeOwedNotUsed() override { return engine_->TakeOwedNotUsed(); }
  std::vector<std::string> WrittenBeforeSafeState() override { return engine_->WrittenBeforeSafeState(); }
  std::string EnterInstrumentSafeState(KVNBusComTalnetDLL::IConversation* oCom,
                                       std::string& sWarning) override {
    return engine_->EnterInstrumentSafeState(oCom, sWarning);
  }
  std::string LeaveInstrumentSafeState(KVNBusComTalnetDLL::IConversation* oCom,
                                       std::string& sWarning) override {
    return engine_->LeaveInstrumentSafeState(oCom, sWarning);
  }

  std::string ActivateFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                               std::string& sWarning) override {
    return engine_->ActivateFluidset(oCom, lFluidNr, sWarning);
  }
  std::string ClearFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                            std::string& sWarning) override {
    return engine_->ClearFluidset(oCom, lFluidNr, sWarning);
  }
  std::string ReadDiagnostic(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                             std::string& sWarning, std::string& sDiagnostic) override {
    return engine_->ReadDiagnostic(oCom, lFluidNr, sWarning, sDiagnostic);
  }
  std::string ChangeFieldbusAddress(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lNewFieldbusAddress,
                                    std::string& sWarning, std::int32_t lNewFieldbusBaudrate,
                                    std::int32_t lNewFieldbusParity) override {
    return engine_->ChangeFieldbusAddress(oCom, lNewFieldbusAddress, sWarning, lNewFieldbusBaudrate,
                                          lNewFieldbusParity);
  }
  std::string GetListFluid(std::int32_t lSensorType, std::vector<std::string>& asFluids,
                           std::string& sWarning, std::vector<std::string>& sRemovedFluids) override {
    return automation::CStr(engine_->GetListFluid(lSensorType, asFluids, sWarning, sRemovedFluids));
  }
  std::string CheckSealingMaterialCompatibility(const std::string& sFluid, double dTemperatureC,
                                                double dPressureBara, std::string& sWarning,
                                                bool& bKnownFluid,
                                                KVNFluidConfigDLL::SealedFluid sealed) override {
    return engine_->CheckSealingMaterialCompatibility(sFluid, dTemperatureC, dPressureBara, sWarning,
                                                      bKnownFluid, sealed);
  }
  std::optional<KVNFluidConfigDLL::SealingAdvice> SealingAdviceOf(const std::string& sFluid,
                                                                  double dTemperatureC,
                                                                  double dPressureBara) override {
    return engine_->SealingAdviceOf(sFluid, dTemperatureC, dPressureBara);
  }
  std::vector<std::string> SealedFluidsOf(const KVNDataClassic::FluidSet& oFluidSet) override {
    return engine_->SealedFluids(oFluidSet);
  }
  std::string GetFluidTemperatureEnds(std::int32_t lFluidNr, double dPupBara,
                                      Oxal3::FluidTemperatureEnds& ends) override {
    return engine_->GetFluidTemperatureEnds(lFluidNr, dPupBara, ends);
  }
  std::string FluidTemperatureEndsOf(const KVNDataClassic::FluidSet& oFluidSet, double dPupBara,
                                     Oxal3::FluidTemperatureEnds& ends) override {
    return engine_->GetFluidTemperatureEnds(oFluidSet, dPupBara, ends);
  }
  std::string WriteFluidsetBasic(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                 std::string& sWarning) override {
    return engine_->WriteFluidsetBasic(oCom, lFluidNr, sWarning);
  }
  std::string WriteFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                            std::string& sWarning) override {
    return engine_->WriteFluidset(oCom, lFluidNr, sWarning);
  }
  std::string WriteControllerSpeed(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                   std::string& sWarning) override {
    return engine_->WriteControllerSpeed(oCom, lFluidNr, sWarning);
  }
  std::string ConvertFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNrFrom,
                              std::int32_t lFluidNrTo, const std::string& sFluidTo,
                              const std::string& sCapUnitTo, std::string& sWarning) override {
    return engine_->ConvertFluidset(oCom, lFluidNrFrom, lFluidNrTo, sFluidTo, sCapUnitTo, sWarning);
  }
  std::optional<std::string> CalculationDiagnostic() override { return engine_->CalculationDiagnostic(); }
  KVNFluidConfigDLL::ConversionFailure LastConversionFailure() override {
    return engine_->LastConversionFailure();
  }
  std::string GetSensorValveCapacities(std::int32_t lFluidNr, const std::string& sUnit,
                                       double& dMinFlowSensor, double& dMaxFlowSensor, double& dMinFlowValve,
                                       double& dMaxFlowValve, std::string& sWarning) override {
    return engine_->GetSensorValveCapacities(lFluidNr, sUnit, dMinFlowSensor, dMaxFlowSensor, dMinFlowValve,
                                             dMaxFlowValve, sWarning);
  }
  std::string ConvertCapacity(double dValueFrom, const std::string& sUnitFrom, const std::string& sUnitTo,
                              double& dValueTo, std::string& sWarning, std::int32_t lFluidNr) override {
    return engine_->ConvertCapacity(dValueFrom, sUnitFrom, sUnitTo, dValueTo, sWarning, lFluidNr);
  }
  std::optional<double> ReExpressedCapacity(double dValueFrom, const std::string& sUnitFrom,
                                            const std::string& sUnitTo, std::int32_t lFluidNr) override {
    return engine_->ReExpressedCapacity(dValueFrom, sUnitFrom, sUnitTo, lFluidNr);
  }

  std::string InitializeConversion(const std::string& sInfo) override {
    return engine_->InitializeConversion(sInfo);
  }
  std::string DetermineSourceFluidset(std::int32_t lFluidNr, std::int32_t& lFluidNrSource,
                                      bool& bRequiresReadSourceFluidset, std::string& sWarning) override {
    return engine_->DetermineSourceFluidset(lFluidNr, lFluidNrSource, bRequiresReadSourceFluidset, sWarning);
  }
  std::string ReadFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                           std::string& sWarning) override {
    return engine_->ReadFluidset(oCom, lFluidNr, sWarning);
  }
  std::string ReadFluidsetWithoutLUT(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                     std::string& sWarning) override {
    return engine_->ReadFluidsetWithoutLUT(oCom, lFluidNr, sWarning);
  }
  void CopyFluidSetData(std::int32_t lFluidNrFrom, std::int32_t lFluidNrTo, std::string& sWarning) override {
    engine_->CopyFluidSetData(lFluidNrFrom, lFluidNrTo, sWarning);
  }
  bool ApplyInstrumentConversionRule(KVNDataClassic::FluidSet& oFluidSet) override {
    return engine_->ApplyInstrumentConversionRule(oFluidSet);
  }
  bool IsInFluidList(const std::string& sFluid) override { return engine_->IsInFluidList(sFluid); }
  std::string AdjustCapMinMax(std::int32_t lFluidNr, double dCapMin, double dCapMax, const std::string& sUnit,
                              std::string& sWarning) override {
    return engine_->AdjustCapMinMax(lFluidNr, dCapMin, dCapMax, sUnit, sWarning);
  }
  std::string GetListUnitType(std::int32_t lSensorType, std::vector<std::string>& asUnitTypes,
                              std::string& sWarning) override {
    return engine_->GetListUnitType(lSensorType, asUnitTypes, sWarning);
  }
  std::string GetUnitType(const std::string& sUnit, std::string& sUnitType) override {
    return engine_->GetUnitType(automation::Variant(sUnit), sUnitType);
  }
  std::string GetListFBUnit(const std::string& sUnitType, std::vector<std::string>& asFBUnits,
                            std::string& sWarning) override {
    return engine_->GetListFBUnit(sUnitType, asFBUnits, sWarning);
  }

 private:
  std::shared_ptr<KVNFluidConfigDLL::Application> engine_;
};

}  // namespace

std::shared_ptr<FluidConfigPort> CreateFluidConfig() {
  return FluidConfigOf(
      automation::CreateObject<KVNFluidConfigDLL::Application>(KVNFluidConfigDLL::Application::kName));
}

std::shared_ptr<FluidConfigPort> FluidConfigOf(std::shared_ptr<KVNFluidConfigDLL::Application> engine) {
  return std::make_shared<FluidConfigAdapter>(std::move(engine));
}

}  // namespace Mervane
