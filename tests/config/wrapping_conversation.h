/*
 * Forwards each call on a conversation to another one given at construction, and holds no state
 * beyond the reference to it. A derived class overrides a transfer, does its own work there and
 * calls this class's version to go on to the wrapped conversation. Results, error texts and
 * listeners pass through unchanged in both directions.
 */
#pragma once
// A conversation that wraps the engine's own, as a test's hook does: every member passes on to it,
// the watch of "InitReset" too, so that the program sees through the wrapper what it sees without.
// A hook overrides the transfers it looks at and passes them on as well.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "bus/messaging/i_conversation.h"

namespace KVNFluidConfigDLL::testing {

// Calls pass inwards only: a member that the wrapped conversation calls on itself does not come
// back through the wrapper, so an override sees just the calls made on the wrapper.
class WrappingConversation : public KVNBusComTalnetDLL::IConversation {
 public:
  // Keeps a reference and owns nothing, so oCom must outlive the wrapper.
  explicit WrappingConversation(KVNBusComTalnetDLL::IConversation& oCom) : oCom_(oCom) {}

  std::int32_t lAddress() const override { return oCom_.lAddress(); }
  automation::Variant ReadDataDirect(const std::string& sParameter, std::string& sError) override {
    return oCom_.ReadDataDirect(sParameter, sError);
  }
  // Hands the list on whole, not name by name, so a hook that overrides only ReadDataDirect does
  // not see these names and must override this member as well.
  std::vector<automation::Variant> ReadDataDirectMultiple(const std::vector<std::string>& asParameters,
                                                          std::string& sError) override {
    return oCom_.ReadDataDirectMultiple(asParameters, sError);
  }
  std::string WriteDataDirect(const std::string& sParameter, const automation::Variant& vntValue) override {
    return oCom_.WriteDataDirect(sParameter, vntValue);
  }
  automation::Variant ReadParameterDirect(std::int32_t lParameter, std::string& sError) override {
    return oCom_.ReadParameterDirect(lParameter, sError);
  }
  std::string WriteParameterDirect(std::int32_t lParameter, const automation::Variant& vntValue) override {
    return oCom_.WriteParameterDirect(lParameter, vntValue);
  }
  bool IsParameterAvailable(std::int32_t lParameter) override {
    return oCom_.IsParameterAvailable(lParameter);
  }
  void BeginAction() override { oCom_.BeginAction(); }
  void EndAction() override { oCom_.EndAction(); }
  void ListenAgain() override { oCom_.ListenAgain(); }
  void OnWaitingForInstrument(const KVNBusComTalnetDLL::InstrumentWaitListener& listener) override {
    oCom_.OnWaitingForInstrument(listener);
  }
  void TellWaitingForInstrument(KVNBusComTalnetDLL::InstrumentWait stage) override {
    oCom_.TellWaitingForInstrument(stage);
  }
  std::set<std::int32_t> alInitResetLeftOpen() const override { return oCom_.alInitResetLeftOpen(); }
  KVNBusComTalnetDLL::InitResetLeftOpenListener OnInitResetLeftOpen(
      const KVNBusComTalnetDLL::InitResetLeftOpenListener& listener) override {
    return oCom_.OnInitResetLeftOpen(listener);
  }
  void BeginInitResetWatch() override { oCom_.BeginInitResetWatch(); }
  void EndInitResetWatch() override { oCom_.EndInitResetWatch(); }
  std::optional<KVNBusComTalnetDLL::InitResetFoundOtherwise> FoundOtherwise() const override {
    return oCom_.FoundOtherwise();
  }
  void InstrumentChecked() override { oCom_.InstrumentChecked(); }

 private:
  KVNBusComTalnetDLL::IConversation& oCom_;
};

}  // namespace KVNFluidConfigDLL::testing
