#pragma once
// Which device each logical serial port name ("COM1" to "COM256") stands for. Taken from the
// environment variable MERVANE_SERIAL_PORTS ("COM1=/dev/ttyUSB0;COM2=/dev/pts/4") when set, else
// from section "Serial Ports" of the driver's settings file ./Talnet32.ini (COM1=/dev/ttyUSB0)
// when it names any port, else the system's serial devices in a stable order; tests map a name
// to a pseudo-terminal.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talnet32 {

class ComPortMap {
 public:
  static constexpr int kHighestPort = 256;

  static ComPortMap FromSystem();

  ComPortMap() = default;
  ComPortMap(const ComPortMap& other);
  ComPortMap& operator=(const ComPortMap& other);

  // Maps a name such as "COM3" (any letter case); false for a name that is no COM port name.
  bool Set(std::string_view comName, std::string devicePath);
  void Clear();
  std::optional<std::string> DeviceFor(std::string_view comName) const;
  // The mapped names ("COM1", ...) in number order.
  std::vector<std::string> Names() const;

  // The number of a name "COM1" to "COM256", matched without case.
  static std::optional<int> PortNumber(std::string_view comName);

 private:
  mutable std::mutex lock_;
  std::map<int, std::string> devices_;
};

}  // namespace talnet32
