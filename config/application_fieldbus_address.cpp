// The instrument's fieldbus address, baud rate and parity, each written only after the one before
// it was confirmed by its read-back, with "Initreset" at 64 meanwhile.
#include <optional>
#include <string>

#include "automation/conversions.h"
#include "config/application.h"
#include "config/required_object.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::Variant;
using KVNBusComTalnetDLL::IConversation;

constexpr const char* kApplicationFieldbusAddressModule = "Application";
// The instrument data's parity of an interface whose parity was not read.
constexpr std::int32_t kParityNotRead = -1;
constexpr std::int32_t kParityNr = 335;
constexpr std::int32_t kProtectedWrite = 64;
constexpr std::int32_t kNormalOperation = 0;

// Whether the parameter reads back as lValue; a failed read is sError.
bool ReadsBack(IConversation& oCom, const char* sParameter, std::int32_t lValue, std::string& sError) {
  const Variant vntRead = oCom.ReadDataDirect(sParameter, sError);
  return sError.empty() && automation::CLng(vntRead) == lValue;
}

// The setting written (when bWrite) and read back: the instrument data take the value once it is
// confirmed, else the warning is the refusal. The write's or the read's failure is the result.
std::string ConfirmSetting(IConversation& oCom, const char* sParameter, std::int32_t lValue, bool bWrite,
                           const char* sRefusal, std::string& sWarning, std::int32_t& lHeld) {
  std::string sError;
  if (bWrite) sError = oCom.WriteDataDirect(sParameter, Variant(lValue));
  if (sError.empty() && ReadsBack(oCom, sParameter, lValue, sError)) {
    lHeld = lValue;
  } else {
    sWarning = sRefusal;
  }
  return sError;
}

}  // namespace

std::string Application::ChangeFieldbusAddress(IConversation* oCom, std::int32_t lNewFieldbusAddress,
                                               std::string& sWarning, std::int32_t lNewFieldbusBaudrate,
                                               std::int32_t lNewFieldbusParity) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationFieldbusAddressModule,
                                           "ChangeFieldbusAddress");
  // Only a line that passed the gate writes into the instrument.
  if (line_.Writing(oCom) == nullptr) return InstrumentLine::kNotOnThisLine;
  fieldbusChosen_.Choose(lNewFieldbusAddress, lNewFieldbusBaudrate, lNewFieldbusParity);
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const bool bVerifyConnection = fieldbusChosen_.TakeOption(sWarning);
        const std::int32_t lActiveFluidNr = InstrData().lActiveFluidNr;
        sText = AsOneStory("ChangeFieldbusAddress", lActiveFluidNr, sWarning, [&] {
          return InstrumentAction_Internal(oCom, lActiveFluidNr, "ChangeFieldbusAddress", sWarning, false,
                                           bVerifyConnection);
        });
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// The instrument data keep every setting that its read-back did not confirm; a setting the
// instrument refuses stops the later ones.
std::string Application::ChangeFieldbusAddressAction(IConversation* oCom, std::string& sWarning) {
  sWarning.clear();
  auto& oConversation = Required(oCom);
  auto& oInstrData = InstrData();
  std::string sText = oConversation.WriteDataDirect("Initreset", Variant(kProtectedWrite));
  // The address is read back also when the safe-state word was refused, so the warning tells
  // whether it is the one asked for.
  const std::string sAddressError = ConfirmSetting(
      oConversation, "FieldbusAddress", fieldbusChosen_.lAddress(), sText.empty(),
      "Unable to change instrument fieldbus address. Possibly the instrument has rotary switches to set "
      "its fieldbus address which are in a fixed address position.",
      sWarning, oInstrData.lFieldbusAddress);
  std::string sBaudrateError;
  const std::optional<std::int32_t> lBaudrate = fieldbusChosen_.Baudrate();
  if (sText.empty() && sWarning.empty() && lBaudrate) {
    sBaudrateError = ConfirmSetting(
        oConversation, "FieldbusBaudrate", *lBaudrate, true,
        "Unable to change instrument fieldbus baudrate. Possibly the instrument has rotary switches to "
        "set its fieldbus baudrate which are in a fixed baudrate position.",
        sWarning, oInstrData.lFieldbusBaudrate);
  }
  std::string sParityError;
  const std::optional<std::int32_t> lParity = fieldbusChosen_.Parity();
  if (sText.empty() && sWarning.empty() && lParity) {
    std::int32_t& lHeldParity = Required(oInstrData.aoInterface(0).get()).lFieldbusParity;
    if (oConversation.WriteParameterDirect(kParityNr, Variant(*lParity)).empty()) {
      const Variant vntRead = oConversation.ReadParameterDirect(kParityNr, sParityError);
      if (!sParityError.empty() || automation::CLng(vntRead) != *lParity) {
        sWarning = "Unable to change instrument fieldbus parity.";
      } else {
        lHeldParity = *lParity;
      }
    } else {
      // An instrument that refuses the parity write keeps its parity; that is neither error nor
      // warning. The instrument data take the parity it holds, so that nobody takes the one asked
      // for as written; one it does not tell is not read (-1).
      std::string sReadError;
      const Variant vntHeld = oConversation.ReadParameterDirect(kParityNr, sReadError);
      lHeldParity = sReadError.empty() ? automation::CLng(vntHeld) : kParityNotRead;
    }
  }
  if (sText.empty()) sText = oConversation.WriteDataDirect("Initreset", Variant(kNormalOperation));
  for (const std::string& sError : {sAddressError, sBaudrateError, sParityError}) {
    if (sText.empty()) sText = sError;
  }
  return sText;
}

}  // namespace KVNFluidConfigDLL
