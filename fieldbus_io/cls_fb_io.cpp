#include "fieldbus_io/cls_fb_io.h"

#include <optional>
#include <vector>

#include "automation/conversions.h"
#include "automation/text.h"
#include "fieldbus_io/bus_steps.h"
#include "fieldbus_io/safe_state.h"
#include "fieldbus_io/safe_state_word.h"
#include "fieldbus_io/text_values.h"

namespace KVNMultiFluidWriteFB {

namespace {

using automation::Variant;
using KVNBusComTalnetDLL::IConversation;
using KVNDataClassic::IO;
using KVNDataClassic::IOCapacitySet;
using KVNDataClassic::IOConfiguration;

constexpr const char* kClsFbIoModule = "clsFBIO";
constexpr std::int32_t kCapacitySets[] = {0, 1};

// The configurations each channel has, in transfer order.
std::vector<std::int32_t> ConfigurationsOf(std::int32_t lIOChannelIndex) {
  switch (lIOChannelIndex) {
    case 0:
      return {6, 7};
    case 1:
      return {0, 1};
    case 2:
      return {0, 1, 6, 7};
    default:
      return {};
  }
}

// The selection the instrument holds now: its text without trailing blanks, or nothing when
// the instrument (or the conversation's table) does not have the selection parameter.
std::optional<std::string> Probe(BusSteps& steps, const std::string& sName) {
  std::string sIgnored;  // a failed read only means the selection is absent
  std::string sText = TrimEnd(automation::CStr(steps.Read(sName, sIgnored)));
  if (sText.empty() || automation::EqualsNoCase(sText, sName)) return std::nullopt;
  return sText;
}

// One level of the transfer: its steps and its error text.
struct Level {
  BusSteps& steps;
  std::string& sError;

  std::vector<Variant> ReadGroup(const std::vector<std::string>& asNames) const {
    return steps.ReadMultiple(asNames, sError);
  }
  void Write(const std::string& sName, const Variant& value) const { steps.Write(sName, value, sError); }
  // The selection found, as a whole number: written back, and stored even after an error.
  void PutBack(const std::string& sName, const std::string& sSelected, std::int32_t& lField) const {
    steps.Run(sError, [&] { steps.Write(sName, Variant(automation::CLng(Variant(sSelected))), sError); });
    std::string sStoreError;
    steps.Run(sStoreError, [&] { lField = automation::CLng(Variant(sSelected)); });
    if (sError.empty()) sError = sStoreError;
  }
};

void ReadCapacitySet(const Level& level, std::int32_t lSet, IOCapacitySet& oSet) {
  level.Write("PIOCapSel", Variant(lSet));
  const auto values = level.ReadGroup({"PIOHwCap0", "PIOHwCap"});
  level.steps.Run(level.sError, [&] {
    oSet.dHardwareCapacity0 = automation::CDbl(values[0]);
    oSet.dHardwareCapacity = automation::CDbl(values[1]);
  });
}

void ReadConfiguration(const Level& level, std::int32_t lConfiguration, IOConfiguration& oConfiguration,
                       const std::string& sWarning) {
  level.Write("PIOCfgSel", Variant(lConfiguration));
  const auto values = level.ReadGroup({"PIOAnZA", "PIOAnSA", "PIOHwCapMx"});
  level.steps.Run(level.sError, [&] {
    oConfiguration.dZeroAdjust = automation::CDbl(values[0]);
    oConfiguration.dSpanAdjust = automation::CDbl(values[1]);
    oConfiguration.dHardwareCapacityMax = automation::CDbl(values[2]);
  });
  const auto selected = Probe(level.steps, "PIOCapSel");
  if (!selected || !level.sError.empty()) return;
  for (std::int32_t lSet : kCapacitySets) {
    if (!level.sError.empty() || !sWarning.empty()) break;
    ReadCapacitySet(level, lSet, *oConfiguration.aoCapacitySet(lSet));
  }
  level.PutBack("PIOCapSel", *selected, oConfiguration.lSelectedCapacitySet);
}

void WriteConfiguration(const Level& level, std::int32_t lConfiguration,
                        const IOConfiguration& oConfiguration, const std::string& sWarning) {
  level.Write("PIOCfgSel", Variant(lConfiguration));
  level.Write("PIOAnZA", Variant(oConfiguration.dZeroAdjust));
  level.Write("PIOAnSA", Variant(oConfiguration.dSpanAdjust));
  level.Write("PIOHwCapMx", Variant(oConfiguration.dHardwareCapacityMax));
  const bool bSets = level.sError.empty() && Probe(level.steps, "PIOCapSel").has_value();
  for (std::int32_t lSet : kCapacitySets) {
    if (!bSets || !level.sError.empty() || !sWarning.empty()) break;
    const IOCapacitySet& oSet = *oConfiguration.aoCapacitySet(lSet);
    level.Write("PIOCapSel", Variant(lSet));
    level.Write("PIOHwCap0", Variant(oSet.dHardwareCapacity0));
    level.Write("PIOHwCap", Variant(oSet.dHardwareCapacity));
  }
  level.Write("PIOCapSel", Variant(oConfiguration.lSelectedCapacitySet));
}

}  // namespace

std::string clsFBIO::ReadIOChannelPars(IConversation* oCommunication, std::int32_t lIOChannelIndex,
                                       IO* oIOChannel, std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kClsFbIoModule, "ReadIOChannelPars");
  BusSteps steps(oCommunication, frame);
  std::string sError;
  const Level level{steps, sError};
  if (!Probe(steps, "PIOChSel")) return sError;
  steps.Run(sError, [&] {
    if (!oIOChannel) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsFbIoModule);
  });
  level.Write("PIOChSel", Variant(lIOChannelIndex));
  const auto values = level.ReadGroup({"PIOParm", "PIOFilter", "PIOPrmCap0", "PIOPrmCap"});
  steps.Run(sError, [&] {
    oIOChannel->lParameter = automation::CLng(values[0]);
    oIOChannel->dFilter = automation::CDbl(values[1]);
    oIOChannel->dParameterCapacity0 = automation::CDbl(values[2]);
    oIOChannel->dParameterCapacity = automation::CDbl(values[3]);
  });
  const auto selected = Probe(steps, "PIOCfgSel");
  if (!selected || !sError.empty()) return sError;
  for (std::int32_t lConfiguration : ConfigurationsOf(lIOChannelIndex)) {
    if (!sError.empty() || !sWarning.empty()) break;
    ReadConfiguration(level, lConfiguration, *oIOChannel->aoConfiguration(lConfiguration), sWarning);
  }
  level.PutBack("PIOCfgSel", *selected, oIOChannel->lSelectedConfiguration);
  return sError;
}

std::string clsFBIO::WriteIOChannelPars(IConversation* oCommunication, std::int32_t lIOChannelIndex,
                                        const IO* oIOChannel, std::string& sWarning) const {
  KVNBusComTalnetDLL::TraceFrame frame(oDebug(), kClsFbIoModule, "WriteIOChannelPars");
  BusSteps steps(oCommunication, frame);
  std::string sError;
  const Level level{steps, sError};
  if (!Probe(steps, "PIOChSel")) return sError;
  SafeState safeState(steps);
  std::string sResetError;
  safeState.Enter(kSafeState, sResetError);
  if (sResetError.empty()) {
    steps.Run(sError, [&] {
      if (!oIOChannel) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsFbIoModule);
    });
    level.Write("PIOChSel", Variant(lIOChannelIndex));
    if (sError.empty()) {
      level.Write("PIOParm", Variant(oIOChannel->lParameter));
      level.Write("PIOFilter", Variant(oIOChannel->dFilter));
      level.Write("PIOPrmCap0", Variant(oIOChannel->dParameterCapacity0));
      level.Write("PIOPrmCap", Variant(oIOChannel->dParameterCapacity));
    }
    const bool bConfigurations = Probe(steps, "PIOCfgSel").has_value() && sError.empty();
    for (std::int32_t lConfiguration : ConfigurationsOf(lIOChannelIndex)) {
      if (!bConfigurations || !sError.empty() || !sWarning.empty()) break;
      WriteConfiguration(level, lConfiguration, *oIOChannel->aoConfiguration(lConfiguration), sWarning);
    }
    if (sError.empty()) level.Write("PIOCfgSel", Variant(oIOChannel->lSelectedConfiguration));
  }
  safeState.RestoreFound(sResetError);
  return FirstOf({sError, sResetError});
}

}  // namespace KVNMultiFluidWriteFB
