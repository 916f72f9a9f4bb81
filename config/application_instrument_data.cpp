// The engine's members at connect: the "InitReset" value, the capability word with its customer
// rule, and the instrument record.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/bindings.h"
#include "automation/conversions.h"
#include "automation/prompter.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "config/application.h"
#include "config/booting_wait.h"
#include "config/engine_numbers.h"
#include "config/init_reset_closing.h"
#include "config/owed/own_work_compare.h"
#include "config/owed/protected_group_texts.h"
#include "config/owed/unexplained_group_texts.h"
#include "config/required_object.h"
#include "fieldbus_io/capability_word.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kApplicationInstrumentDataModule = "Application";
constexpr std::int32_t kInitResetClosed = 82;
constexpr const char* kBootingWarning =
    "The instrument is booting or not in normal operating state. Please wait until the instrument has "
    "booted (green LED is continuously on) or set the instrument to its normal operating state.";
// The customer whose instruments tell their bit 4 in "InstrumentProperties" where they can.
constexpr const char* kPropertiesCustomer = "ZOQ";
constexpr std::int32_t kAnswersLUTUnitName = 4;
constexpr std::int32_t kAnswersInstrumentProperties = 8;
constexpr std::int32_t kCustomerPropertyBit = 16;

// What the records of the work owed at connect say of a group they do not explain: each was seen
// closed since, or one of them left other values open.
OwnRecordOfTheGroup RecordOfTheGroup(const std::optional<OwedRecords>& owed) {
  if (!owed) return OwnRecordOfTheGroup::kNone;
  const auto seenClosed = [](const auto& record) { return record.initReset.bSeenClosed; };
  return std::ranges::all_of(owed->lent, seenClosed) && std::ranges::all_of(owed->writes, seenClosed)
             ? OwnRecordOfTheGroup::kSeenClosedSince
             : OwnRecordOfTheGroup::kLeftOtherValues;
}

// A value the instrument gave as a 32-bit integer, an empty one as 0.
std::int32_t IntegerOf(const automation::Variant& vntValue) { return automation::CLng(vntValue); }

}  // namespace

std::string Application::DetermineInstrumentProperties(KVNBusComTalnetDLL::IConversation* oCom,
                                                       std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationInstrumentDataModule,
                                           "DetermineInstrumentProperties");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  initResetSeen_.BeginConnection();
  NoteOwedCutShortBefore();
  safeStateHold_.BeginConnection();
  action_.ForgetWritten();
  owed_.NewConnection();
  bInstrumentGone_ = false;
  capabilityWordTaken_ = CapabilityWordTaken::kWhole;
  sWarning.clear();
  // A new connection ends the one before and passes the gate before it writes anything, or goes no
  // further.
  std::string sText;
  framework::Step(
      sText, [&] { sText = OpenLine(oCom, sWarning); }, onFailure);
  if (!sWarning.empty() || !sText.empty()) return sText;
  // What follows writes only through the line that passed the gate.
  oCom = line_.Writing(oCom);
  framework::Step(
      sText, [&] { sText = ReadInitReset(Required(oCom), sWarning); }, onFailure);
  if (!sWarning.empty()) return sText;
  framework::GuardedStep(
      sText, [&] { sText = NoteOwedActiveAtConnect(Required(oCom)); }, onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        using TextProbe = KVNMultiFluidWriteFB::CapabilityWord::TextProbe;
        const TextProbe textProbe = capabilityWordTaken_ == CapabilityWordTaken::kWhole
                                        ? TextProbe::kWriteAndPutBack
                                        : TextProbe::kLeaveOut;
        sText = WriteFB().DetermineInstrumentProperties(oCom, lInstrProp_, sWarning, textProbe,
                                                        TextProbeNotesAtConnect());
      },
      onFailure);
  if (!sWarning.empty()) return sText;
  framework::GuardedStep(
      sText, [&] { sText = ApplyCustomerPropertiesRule(Required(oCom)); }, onFailure);
  return sText;
}

std::string Application::TakeInitReset(KVNBusComTalnetDLL::IConversation& oCom) {
  std::string sText;
  const automation::Variant vntValue = oCom.ReadDataDirect("InitReset", sText);
  if (sText.empty()) initResetSeen_.TakeAtConnect(IntegerOf(vntValue));
  return sText;
}

std::string Application::ReadInitReset(KVNBusComTalnetDLL::IConversation& oCom, std::string& sWarning) {
  std::string sText = TakeInitReset(oCom);
  if (!sText.empty() || !initResetSeen_.bBootingAtConnect()) return sText;
  // A write of the program's own that an instrument it gave up, in this run or an earlier one, was in
  // the middle of may have left the word open, until it was seen closed since; that instrument is not
  // booting, and the word is closed as the connection check closes it, on the same decision.
  const std::optional<OwedRecords> owed = WasGivenUpMidWork(oCom, sText);
  if (!sText.empty()) return sText;
  if (owed &&
      bInitResetLeftOpenByOwnWork(SerialNrOfWork(*owed), kInitResetBooting, oCom.alInitResetLeftOpen())) {
    sText = oCom.WriteDataDirect("InitReset", automation::Variant(kInitResetClosed));
    if (sText.empty()) {
      initResetSeen_.TakeAtConnect(kInitResetClosed);
      safeStateHold_.NoteWrittenBeforeSafeState(kGroupClosedByRecord);
    }
    return sText;
  }
  const RecordsNotUsed notUsed = RecordsNotUsedOf(oCom);
  if (!notUsed.asFiles.empty()) {
    return OfferToCloseTheGroup(
        oCom,
        {GroupLeftOpenQuestion(notUsed.sSerialNr, notUsed.asFiles), GroupLeftOpenWarning(notUsed.asFiles),
         kGroupClosedAtUsersWord, kEveryGroupWork},
        sWarning);
  }
  // An instrument that boots answers otherwise after a while. One that does not may have been left
  // so by a program, on this computer or another, whose record this one does not hold: without the
  // question, no home but that one would have a way on.
  WaitForBooting(oCom);
  sText = TakeInitReset(oCom);
  if (!sText.empty() || !initResetSeen_.bBootingAtConnect()) return sText;
  // Where it does not say who it is, it is not named.
  std::string sSerialNr;
  automation::Attempt([&] {
    std::string sError;
    const std::string sRead = automation::CStr(oCom.ReadDataDirect("SerialNr", sError));
    if (sError.empty()) sSerialNr = automation::TrimEnd(sRead);
  });
  return OfferToCloseTheGroup(oCom,
                              {UnexplainedGroupQuestion(sSerialNr, RecordOfTheGroup(owed)),
                               UnexplainedGroupWarning(RecordOfTheGroup(owed)),
                               kUnexplainedGroupClosed,
                               {}},
                              sWarning);
}

// A record is refused as the serial number is read, before this; one refused at an earlier
// connection or by an earlier run was moved aside then. Where no record was ever refused, the
// instrument is not asked who it is; where it does not say, nothing is named.
Application::RecordsNotUsed Application::RecordsNotUsedOf(KVNBusComTalnetDLL::IConversation& oCom) const {
  RecordsNotUsed notUsed;
  automation::Attempt([&] {
    if (!owed_.AnyRefused()) return;
    std::string sError;
    notUsed.sSerialNr = automation::TrimEnd(automation::CStr(oCom.ReadDataDirect("SerialNr", sError)));
    if (!sError.empty() || notUsed.sSerialNr.empty()) return;
    notUsed.asFiles = owed_.RefusedFiles(notUsed.sSerialNr);
  });
  return notUsed;
}

// The group is closed only where the user agreed: the instrument may be booting after all, and the
// fluidset that work wrote may be left partly written, which the user should check.
std::string Application::OfferToCloseTheGroup(KVNBusComTalnetDLL::IConversation& oCom,
                                              const GroupLeftOpen& why, std::string& sWarning) {
  const InitResetClosing closing =
      CloseInitResetWhereAgreed(oCom, why.sQuestion, kInitResetBooting, kInitResetClosed);
  if (!closing.bAgreed) {
    sWarning = framework::JoinWithNewLine(framework::JoinWithNewLine(kBootingWarning, TakeOwedNotUsed()),
                                          why.sWayOn);
    return {};
  }
  // The instrument is taken as it answered just before: the program that held the group open, or
  // the instrument that finished booting, may have closed it meanwhile.
  if (closing.lReadAgain) initResetSeen_.TakeAtConnect(*closing.lReadAgain);
  if (!closing.sText.empty()) return closing.sText;
  if (!initResetSeen_.bBootingAtConnect()) {
    owed_.TellWithTheNotUsed(GroupClosedMeanwhileText(*initResetSeen_.AtConnect()));
    return {};
  }
  initResetSeen_.TakeAtConnect(kInitResetClosed);
  safeStateHold_.NoteWrittenBeforeSafeState(why.sClosed);
  // Told with the records not used, at the connection's report or where the user declines the
  // safe state.
  std::string sReadError;
  const automation::Variant vntActive = oCom.ReadDataDirect("FluidNr", sReadError);
  owed_.TellWithTheNotUsed(GroupClosedActiveText(
      sReadError.empty() ? std::optional(IntegerOf(vntActive)) : std::nullopt, why.named));
  return {};
}

// Bit 4 from bit 0 of "InstrumentProperties" where the instrument has it, else set; a failed read
// leaves it clear.
std::string Application::ApplyCustomerPropertiesRule(KVNBusComTalnetDLL::IConversation& oCom) {
  if (automation::ToUpper(automation::Trim(sCustomer_)) != kPropertiesCustomer) return {};
  constexpr std::int32_t kBoth = kAnswersLUTUnitName | kAnswersInstrumentProperties;
  if ((lInstrProp_ & kBoth) != kBoth) {
    lInstrProp_ |= kCustomerPropertyBit;
    return {};
  }
  std::string sText;
  const automation::Variant vntValue = oCom.ReadDataDirect("InstrumentProperties", sText);
  const bool bSet = sText.empty() && (IntegerOf(vntValue) & 1) != 0;
  lInstrProp_ = bSet ? (lInstrProp_ | kCustomerPropertyBit) : (lInstrProp_ & ~kCustomerPropertyBit);
  return sText;
}

// The flags and the cleared read marks follow whatever the writer returned.
std::string Application::ReadInstrumentData(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationInstrumentDataModule,
                                           "ReadInstrumentData");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  framework::Step(
      sText,
      [&] {
        sText =
            WriteFB().ReadInstrData(oCom, lInstrProp_, Required(oData_.get()).oInstrData().get(), sWarning);
      },
      onFailure);
  framework::Step(
      sText,
      [&] {
        auto& oInstrData = Required(Required(oData_.get()).oInstrData().get());
        oInstrData.bGasInstrument = true;
        oInstrData.bIsMeasPressP1 = true;
      },
      onFailure);
  // The mode read settles a record of giving it back before the connection asks anything.
  if (sText.empty()) {
    framework::Step(
        sText, [&] { SettleControlModeReadGivenBack(Required(oCom)); }, onFailure);
  }
  reads_.ForgetAll();
  return sText;
}

}  // namespace KVNFluidConfigDLL
