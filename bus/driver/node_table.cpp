#include "bus/driver/node_table.h"

#include <algorithm>
#include <vector>

namespace talnet32 {

namespace {

struct DeviceRow {
  std::uint8_t channels;
  std::uint8_t kind;
};

// Channels and device kind by module type code.
constexpr DeviceRow kDeviceTable[] = {
    {0, 0}, {0, 1}, {0, 1}, {4, 2}, {0, 3}, {16, 4}, {1, 2},  {1, 5}, {1, 6}, {1, 5}, {1, 6}, {1, 5}, {1, 5},
    {1, 6}, {1, 2}, {0, 3}, {1, 6}, {1, 6}, {1, 6},  {16, 7}, {1, 5}, {0, 3}, {2, 2}, {0, 3}, {0, 1},
};

constexpr int kSplitTableModule = 3;
constexpr int kSplitTableNode = 4;
constexpr int kWideModules[] = {5, 19};
constexpr int kKindList = 3;
constexpr int kKindCard = 1;
constexpr std::size_t kEvenPlaces = 8;

int ChannelCount(const NodeEntry& entry) { return std::max<int>(entry.channels, 1); }

bool IsWideModule(int type) {
  return std::find(std::begin(kWideModules), std::end(kWideModules), type) != std::end(kWideModules);
}

// Numbers the channels of one module into its table, from the counter on.
void NumberChannels(NodeEntry& entry, int& counter, bool evenPlacesOnly) {
  const int channels = ChannelCount(entry);
  entry.channelTable.fill(0);
  if (channels > 8 && !evenPlacesOnly) {
    for (std::size_t i = 0; i < std::min<std::size_t>(channels, entry.channelTable.size()); ++i)
      entry.channelTable[i] = static_cast<std::uint8_t>(++counter);
    return;
  }
  for (std::size_t i = 0; i < std::min<std::size_t>(channels, kEvenPlaces); ++i)
    entry.channelTable[2 * i] = static_cast<std::uint8_t>(++counter);
}

// The places of a module's channel numbers: every byte above 8 channels, else the even bytes.
template <class Visit>
void ForEachChannelPlace(const NodeEntry& entry, Visit visit) {
  const int channels = ChannelCount(entry);
  if (channels > 8) {
    for (std::size_t i = 0; i < std::min<std::size_t>(channels, entry.channelTable.size()); ++i)
      visit(entry.channelTable[i], static_cast<int>(i + 1));
    return;
  }
  for (std::size_t i = 0; i < entry.channelTable.size(); i += 2)
    visit(entry.channelTable[i], static_cast<int>(i / 2 + 1));
}

}  // namespace

void NodeTable::Clear() {
  std::lock_guard guard(lock_);
  entries_.fill(NodeEntry{});
}

NodeEntry NodeTable::Entry(int node) const {
  std::lock_guard guard(lock_);
  const NodeEntry* entry = Find(node);
  return entry ? *entry : NodeEntry{};
}

void NodeTable::AssignChannels(int systemLastNode) {
  std::lock_guard guard(lock_);
  int counter = 0;
  std::vector<NodeEntry*> lists, cards;
  const int last = std::min(systemLastNode, kLastNode);
  for (int node = kFirstNode; node <= last; ++node) {
    NodeEntry& entry = entries_[node - kFirstNode];
    if (!entry.HasModule()) continue;
    if (entry.deviceKind == 0) {
      if (entry.moduleType >= 0 && entry.moduleType < static_cast<int>(std::size(kDeviceTable))) {
        entry.deviceKind = kDeviceTable[entry.moduleType].kind;
        entry.channels = kDeviceTable[entry.moduleType].channels;
      } else {
        entry.channels = 1;
      }
    }
    if (entry.deviceKind == kKindList) {
      lists.push_back(&entry);
    } else if (entry.deviceKind == kKindCard) {
      if ((entry.moduleType == 1 || entry.moduleType == 2) && entry.channels < 1) entry.channels = 4;
      cards.push_back(&entry);
    } else {
      NumberChannels(entry, counter, false);
    }
  }
  for (NodeEntry* entry : lists) NumberChannels(*entry, counter, true);
  for (NodeEntry* entry : cards) NumberChannels(*entry, counter, true);
}

int NodeTable::ModuleType(int node) const {
  std::lock_guard guard(lock_);
  const NodeEntry* entry = Find(node);
  return entry ? entry->moduleType : -1;
}

int NodeTable::DeviceKind(int node) const {
  std::lock_guard guard(lock_);
  const NodeEntry* entry = Find(node);
  return entry && entry->HasModule() ? entry->deviceKind : 0;
}

std::optional<std::string> NodeTable::ModuleNumber(int node) const {
  std::lock_guard guard(lock_);
  const NodeEntry* entry = Find(node);
  if (entry == nullptr || !entry->HasModule()) return std::nullopt;
  std::string text = entry->moduleNumber;
  for (char& c : text)
    if (static_cast<unsigned char>(c) >= 0x80) c = ' ';
  return text;
}

int NodeTable::Channel(int node, int process) const {
  std::lock_guard guard(lock_);
  const NodeEntry* entry = Find(node);
  if (entry == nullptr) return 0;
  const int channels = ChannelCount(*entry);
  const int type = entry->moduleType;
  if (type == kSplitTableModule && node == kSplitTableNode && entry->moduleNumber.rfind('V', 0) != 0 &&
      process > 4)
    process -= 4;
  if (IsWideModule(type)) {
    if (process >= 11 && process <= 18)
      process -= 10;
    else if (process >= 21 && process <= 28)
      process -= 12;
    else
      return 0;
  }
  // A node may report more channels than its table has places for: those have no number.
  const int places =
      channels > 8 ? static_cast<int>(entry->channelTable.size()) : static_cast<int>(kEvenPlaces);
  if (process < 1 || process > std::min(channels, places) || type == -1) return 0;
  return channels > 8 ? entry->channelTable[process - 1] : entry->channelTable[2 * process - 2];
}

std::optional<NodeProcess> NodeTable::NodeProcessOf(int channel, int systemLastNode) const {
  std::lock_guard guard(lock_);
  const int last = std::min(systemLastNode, kLastNode);
  for (int node = kFirstNode; node <= last; ++node) {
    const NodeEntry& entry = entries_[node - kFirstNode];
    if (!entry.HasModule()) continue;
    std::optional<int> process;
    ForEachChannelPlace(entry, [&](int value, int place) {
      if (!process && value == channel) process = place;
    });
    if (!process) continue;
    NodeProcess found{entry.primaryAddress, *process};
    if (found.node == kSplitTableNode && entry.moduleType == kSplitTableModule &&
        entry.moduleNumber.rfind('<', 0) == 0)
      found.process += 4;
    if (IsWideModule(entry.moduleType)) found.process += found.process < 9 ? 10 : 12;
    return found;
  }
  return std::nullopt;
}

int NodeTable::HighestChannel() const {
  std::lock_guard guard(lock_);
  int highest = 0;
  for (const NodeEntry& entry : entries_)
    if (entry.HasModule())
      ForEachChannelPlace(entry, [&](int value, int) { highest = std::max(highest, value); });
  return highest;
}

int NodeTable::HighestNode(int ownNode) const {
  std::lock_guard guard(lock_);
  int highest = ownNode;
  for (const NodeEntry& entry : entries_)
    if (entry.HasModule()) highest = std::max(highest, entry.primaryAddress);
  return highest;
}

const NodeEntry* NodeTable::Find(int node) const {
  if (node < kFirstNode || node > kLastNode) return nullptr;
  return &entries_[node - kFirstNode];
}

}  // namespace talnet32
