#include "bus/instruments/qwzk.h"

#include <cstdint>
#include <utility>

namespace KVNBusInstruments {

namespace {

constexpr std::int16_t kSetpoint = 9;
constexpr double kFullScale = 32000.0;

}  // namespace

QWZK::QWZK() : ConversationHolder("QWZK", "QWZK") {}

void QWZK::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  Bind(oDebug);
  Debug().SetParentClass(lClassID());
  oQWZW_ = std::make_unique<QWZW>();
  oQWZW_->ClassInitialize(std::move(oDebug));
}

std::string QWZK::SetConversation(std::shared_ptr<IConversation> oConversation, std::string& sWarning) {
  return Traced("SetConversation", [&] {
    StoreConversation(oConversation);
    if (!oQWZW_) throw automation::RuntimeError(automation::error::kObjectNotSet, "QWZK");
    return oQWZW_->SetConversation(std::move(oConversation), sWarning);
  });
}

std::string QWZK::GetConversation(std::shared_ptr<IConversation>& oConversation) const {
  return HandOutConversation(oConversation);
}

std::string QWZK::WriteSetpoint(double dPercentage) {
  return Traced("WriteSetpoint", [&] {
    // Also refuses a percentage that is not a number.
    if (!(dPercentage >= 0)) return std::string("Negative setpoint send!");
    return ParameterConversation().PokeParameter(kSetpoint, dPercentage / 100 * kFullScale);
  });
}

}  // namespace KVNBusInstruments
