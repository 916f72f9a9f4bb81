#pragma once
// Which device each name of the interface card's kernel device ("TalnetDev1" to "TalnetDev4")
// stands for: section "Card Devices" of the driver's settings file (TalnetDev1=/dev/talnet1).
// A name without a device has no card behind it; tests map a name to a simulated card.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace talnet32 {

class CardDeviceMap {
 public:
  static CardDeviceMap FromSettings();

  CardDeviceMap() = default;
  CardDeviceMap(const CardDeviceMap& other);
  CardDeviceMap& operator=(const CardDeviceMap& other);

  // Names are matched without case.
  void Set(std::string_view deviceName, std::string devicePath);
  std::optional<std::string> DeviceFor(std::string_view deviceName) const;

 private:
  mutable std::mutex lock_;
  std::map<std::string, std::string> devices_;
};

}  // namespace talnet32
