#pragma once
// What a system scan found on the bus: one entry per node address 1 to 125 with its module,
// neighbour addresses, channel count and device kind, and the channel numbers given to the
// modules' processes. Read by client threads while the scan thread fills it, so it is guarded.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace talnet32 {

struct NodeEntry {
  static constexpr std::size_t kModuleNumberLength = 20;

  int moduleType = -1;  // -1 = no module
  int primaryAddress = 0;
  int secondaryAddress = 0;
  int nextAddress = 0;
  int lastAddress = 0;
  int arbitrage = 0;
  std::string moduleNumber = std::string(kModuleNumberLength, ' ');
  std::array<std::uint8_t, 16> channelTable{};
  std::uint8_t channels = 0;
  std::uint8_t deviceKind = 0;

  bool HasModule() const { return moduleType != -1; }
};

struct NodeProcess {
  int node = 0;
  int process = 0;
};

class NodeTable {
 public:
  static constexpr int kFirstNode = 1;
  static constexpr int kLastNode = 125;

  void Clear();
  // Changes one node's entry under the table's lock; nodes outside 1 to 125 are ignored.
  template <class Change>
  void Update(int node, Change change) {
    std::lock_guard guard(lock_);
    if (node >= kFirstNode && node <= kLastNode) change(entries_[node - kFirstNode]);
  }
  NodeEntry Entry(int node) const;
  // Gives the modules of nodes 1 to the system's last node their consecutive channel numbers.
  void AssignChannels(int systemLastNode);

  int ModuleType(int node) const;
  int DeviceKind(int node) const;
  // The module number with characters from 0x80 up blanked; none without a module.
  std::optional<std::string> ModuleNumber(int node) const;
  int Channel(int node, int process) const;
  std::optional<NodeProcess> NodeProcessOf(int channel, int systemLastNode) const;
  int HighestChannel() const;
  int HighestNode(int ownNode) const;

 private:
  const NodeEntry* Find(int node) const;

  mutable std::mutex lock_;
  std::array<NodeEntry, kLastNode> entries_{};
};

}  // namespace talnet32
