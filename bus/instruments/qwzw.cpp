#include "bus/instruments/qwzw.h"

#include <utility>

namespace KVNBusInstruments {

// One read of the meter: the member that makes it, the parameter number and the item named
// when it fails.
struct QWZW::Reading {
  const char* sMember;
  std::int16_t iParameter;
  const char* sItem;
};

namespace {

constexpr std::int16_t kCapacity = 21;
constexpr std::int16_t kFluidName = 25;
constexpr std::int16_t kCapUnitName = 129;
constexpr std::int16_t kCapacityMaximum = 248;

void CutTrailingBlanks(std::string& sValue) { sValue.erase(sValue.find_last_not_of(' ') + 1); }
void CutTrailingBlanks(double& /*dValue*/) {}

}  // namespace

QWZW::QWZW() : ConversationHolder("QWZW", "QWZW") {}

void QWZW::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) { Bind(std::move(oDebug)); }

std::string QWZW::SetConversation(std::shared_ptr<IConversation> oConversation, std::string& /*sWarning*/) {
  return KeepConversation(std::move(oConversation));
}

std::string QWZW::GetConversation(std::shared_ptr<IConversation>& oConversation) const {
  return HandOutConversation(oConversation);
}

template <typename Value>
std::string QWZW::Read(const Reading& reading, Value& value) {
  return Traced(reading.sMember, [&] {
    if (!ParameterConversation().RequestParameter(reading.iParameter, value).empty()) {
      return std::string("Cannot read ") + reading.sItem;
    }
    CutTrailingBlanks(value);
    return std::string();
  });
}

std::string QWZW::GetCapacityUnitName(std::string& sUnit) {
  return Read({"GetCapacityUnitName", kCapUnitName, "CapacityUnitName"}, sUnit);
}

std::string QWZW::GetCapacityMax(double& dValue) {
  return Read({"GetCapacityMax", kCapacityMaximum, "CapacityMax"}, dValue);
}

std::string QWZW::GetCapacity(double& dValue) { return Read({"GetCapacity", kCapacity, "Capacity"}, dValue); }

std::string QWZW::GetFluidName(std::string& sValue) {
  return Read({"GetFluidName", kFluidName, "FluidName"}, sValue);
}

}  // namespace KVNBusInstruments
