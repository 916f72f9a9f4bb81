#pragma once
// The interface's own place on the bus: its node addresses, arbitrage, two card settings and
// the card's device name. One per driver, read and changed by client threads and the engine.

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace talnet32 {

class NetworkConfiguration {
 public:
  using Bytes = std::array<std::uint8_t, 7>;

  enum Index : std::size_t {
    kOwnNode = 0,  // 0 = still to be found
    kSecondaryNode = 1,
    kNextNode = 2,
    kLastNode = 3,
    kArbitrage = 4,
    kCardSetting5 = 5,
    kCardSetting6 = 6,
  };
  static constexpr std::size_t kMaxDeviceName = 24;

  NetworkConfiguration();

  Bytes bytes() const;
  std::uint8_t Byte(Index index) const;
  void SetByte(Index index, std::uint8_t value);
  std::string deviceName() const;
  // Stores the bytes and the name (cut to 24 characters).
  void Configure(const Bytes& bytes, std::string_view deviceName);

  // Clients give and take the bytes with the two card settings trading places.
  static Bytes FromArgumentOrder(const Bytes& arguments);
  static Bytes ToArgumentOrder(const Bytes& bytes);

 private:
  mutable std::mutex lock_;
  Bytes bytes_;
  std::string deviceName_;
};

}  // namespace talnet32
