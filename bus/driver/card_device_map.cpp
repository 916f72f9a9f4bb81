#include "bus/driver/card_device_map.h"

#include "automation/text.h"
#include "bus/driver/driver_settings.h"

namespace talnet32 {

namespace {

constexpr std::string_view kCardSection = "Card Devices";

}  // namespace

CardDeviceMap CardDeviceMap::FromSettings() {
  CardDeviceMap map;
  for (auto& [name, device] : DriverSettingsSection(kCardSection)) map.Set(name, std::move(device));
  return map;
}

CardDeviceMap::CardDeviceMap(const CardDeviceMap& other) {
  std::lock_guard guard(other.lock_);
  devices_ = other.devices_;
}

CardDeviceMap& CardDeviceMap::operator=(const CardDeviceMap& other) {
  if (this == &other) return *this;
  std::scoped_lock guard(lock_, other.lock_);
  devices_ = other.devices_;
  return *this;
}

void CardDeviceMap::Set(std::string_view deviceName, std::string devicePath) {
  std::lock_guard guard(lock_);
  devices_[automation::ToUpper(deviceName)] = std::move(devicePath);
}

std::optional<std::string> CardDeviceMap::DeviceFor(std::string_view deviceName) const {
  std::lock_guard guard(lock_);
  const auto found = devices_.find(automation::ToUpper(deviceName));
  if (found == devices_.end()) return std::nullopt;
  return found->second;
}

}  // namespace talnet32
