#include "bus/driver/network_configuration.h"

#include <utility>

namespace talnet32 {

namespace {

constexpr NetworkConfiguration::Bytes kStartBytes = {0, 127, 1, 125, 3, 6, 5};
constexpr std::string_view kStartDeviceName = "TalnetDev1";

}  // namespace

NetworkConfiguration::NetworkConfiguration() : bytes_(kStartBytes), deviceName_(kStartDeviceName) {}

NetworkConfiguration::Bytes NetworkConfiguration::bytes() const {
  std::lock_guard guard(lock_);
  return bytes_;
}

std::uint8_t NetworkConfiguration::Byte(Index index) const {
  std::lock_guard guard(lock_);
  return bytes_[index];
}

void NetworkConfiguration::SetByte(Index index, std::uint8_t value) {
  std::lock_guard guard(lock_);
  bytes_[index] = value;
}

std::string NetworkConfiguration::deviceName() const {
  std::lock_guard guard(lock_);
  return deviceName_;
}

void NetworkConfiguration::Configure(const Bytes& bytes, std::string_view deviceName) {
  std::lock_guard guard(lock_);
  bytes_ = bytes;
  deviceName_ = std::string(deviceName.substr(0, kMaxDeviceName));
}

NetworkConfiguration::Bytes NetworkConfiguration::FromArgumentOrder(const Bytes& arguments) {
  Bytes bytes = arguments;
  std::swap(bytes[kCardSetting5], bytes[kCardSetting6]);
  return bytes;
}

NetworkConfiguration::Bytes NetworkConfiguration::ToArgumentOrder(const Bytes& bytes) {
  return FromArgumentOrder(bytes);
}

}  // namespace talnet32
