#include "fieldbus_io/bus_steps.h"

#include "automation/conversions.h"
#include "fieldbus_io/bound_conversation.h"

namespace KVNMultiFluidWriteFB {

using automation::Variant;

KVNBusComTalnetDLL::IConversation& BusSteps::Conversation() const { return Bound(oCommunication_); }

Variant BusSteps::Read(const std::string& sName, std::string& sError) {
  Variant value;
  Run(sError, [&] { value = Conversation().ReadDataDirect(sName, sError); });
  return sError.empty() ? value : Variant();
}

Variant BusSteps::Read(std::int32_t lNumber, std::string& sError) {
  Variant value;
  Run(sError, [&] { value = Conversation().ReadParameterDirect(lNumber, sError); });
  return sError.empty() ? value : Variant();
}

std::vector<Variant> BusSteps::ReadMultiple(const std::vector<std::string>& asNames, std::string& sError) {
  std::vector<Variant> values;
  Run(sError, [&] { values = Conversation().ReadDataDirectMultiple(asNames, sError); });
  // Answers collected before a failure are not handed on as if the group had been read.
  if (!sError.empty() || values.size() != asNames.size()) {
    if (sError.empty()) sError = "The instrument did not answer every parameter of the group.";
    values.assign(asNames.size(), Variant());
  }
  return values;
}

void BusSteps::Write(const std::string& sName, const Variant& value, std::string& sError) {
  Run(sError, [&] { sError = Conversation().WriteDataDirect(sName, value); });
}

void BusSteps::Write(std::int32_t lNumber, const Variant& value, std::string& sError) {
  Run(sError, [&] { sError = Conversation().WriteParameterDirect(lNumber, value); });
}

template <typename Key>
bool BusSteps::SelectBy(const Key& key, std::int32_t lIndex, std::string& sError) {
  Write(key, Variant(lIndex), sError);
  const Variant indexRead = Read(key, sError);
  bool bHeld = false;
  Run(sError, [&] { bHeld = automation::CLng(indexRead) == lIndex; });
  return bHeld;
}

bool BusSteps::Select(const std::string& sName, std::int32_t lIndex, std::string& sError) {
  return SelectBy(sName, lIndex, sError);
}

bool BusSteps::Select(std::int32_t lNumber, std::int32_t lIndex, std::string& sError) {
  return SelectBy(lNumber, lIndex, sError);
}

bool BusSteps::IsAvailable(std::int32_t lNumber) {
  bool bAvailable = false;
  std::string sError;
  Run(sError, [&] { bAvailable = Conversation().IsParameterAvailable(lNumber); });
  return bAvailable;
}

}  // namespace KVNMultiFluidWriteFB
