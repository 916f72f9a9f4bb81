#include "bus/driver/com_port_map.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "automation/text.h"
#include "bus/driver/driver_settings.h"

namespace talnet32 {

namespace {

constexpr std::string_view kComPrefix = "COM";
constexpr const char* kMapVariable = "MERVANE_SERIAL_PORTS";
// The section of port names in the driver's settings file ("COM1=/dev/ttyUSB0").
constexpr std::string_view kPortSection = "Serial Ports";
// Device families in the order their ports are numbered.
constexpr std::string_view kDeviceFamilies[] = {"ttyS", "ttyUSB", "ttyACM"};

std::optional<int> TrailingNumber(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

void MapFromVariable(ComPortMap& map, std::string_view entries) {
  while (!entries.empty()) {
    const std::size_t end = std::min(entries.find(';'), entries.size());
    const std::string_view entry = entries.substr(0, end);
    const std::size_t equals = entry.find('=');
    if (equals != std::string_view::npos && equals + 1 < entry.size())
      map.Set(entry.substr(0, equals), std::string(entry.substr(equals + 1)));
    entries.remove_prefix(std::min(end + 1, entries.size()));
  }
}

// True when the settings file names at least one port.
bool MapFromSettings(ComPortMap& map) {
  bool mapped = false;
  for (auto& [name, device] : DriverSettingsSection(kPortSection))
    if (map.Set(name, std::move(device))) mapped = true;
  return mapped;
}

void MapSystemDevices(ComPortMap& map) {
  int next = 1;
  std::error_code error;
  for (std::string_view family : kDeviceFamilies) {
    std::vector<std::pair<int, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(family, 0) != 0) continue;
      if (auto number = TrailingNumber(std::string_view(name).substr(family.size())))
        found.emplace_back(*number, entry.path().string());
    }
    std::sort(found.begin(), found.end());
    for (auto& [number, path] : found) {
      if (next > ComPortMap::kHighestPort) return;
      map.Set("COM" + std::to_string(next++), std::move(path));
    }
  }
}

}  // namespace

ComPortMap ComPortMap::FromSystem() {
  ComPortMap map;
  if (const char* entries = std::getenv(kMapVariable))
    MapFromVariable(map, entries);
  else if (!MapFromSettings(map))
    MapSystemDevices(map);
  return map;
}

ComPortMap::ComPortMap(const ComPortMap& other) : devices_(other.devices_) {}

ComPortMap& ComPortMap::operator=(const ComPortMap& other) {
  if (this == &other) return *this;
  std::scoped_lock guard(lock_, other.lock_);
  devices_ = other.devices_;
  return *this;
}

bool ComPortMap::Set(std::string_view comName, std::string devicePath) {
  const auto number = PortNumber(comName);
  if (!number) return false;
  std::lock_guard guard(lock_);
  devices_[*number] = std::move(devicePath);
  return true;
}

void ComPortMap::Clear() {
  std::lock_guard guard(lock_);
  devices_.clear();
}

std::optional<std::string> ComPortMap::DeviceFor(std::string_view comName) const {
  const auto number = PortNumber(comName);
  if (!number) return std::nullopt;
  std::lock_guard guard(lock_);
  const auto found = devices_.find(*number);
  if (found == devices_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> ComPortMap::Names() const {
  std::lock_guard guard(lock_);
  std::vector<std::string> names;
  names.reserve(devices_.size());
  for (const auto& [number, path] : devices_) names.push_back("COM" + std::to_string(number));
  return names;
}

std::optional<int> ComPortMap::PortNumber(std::string_view comName) {
  if (comName.size() <= kComPrefix.size() ||
      !automation::EqualsNoCase(comName.substr(0, kComPrefix.size()), kComPrefix))
    return std::nullopt;
  const auto number = TrailingNumber(comName.substr(kComPrefix.size()));
  if (!number || *number < 1 || *number > kHighestPort) return std::nullopt;
  return number;
}

}  // namespace talnet32
