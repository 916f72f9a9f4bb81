// Logical serial port names and the devices they stand for.
#include "bus/driver/com_port_map.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace talnet32 {
namespace {

TEST(ComPortMap, NamesMatchWithoutCaseWithinCom1ToCom256) {
  ComPortMap map;
  EXPECT_TRUE(map.Set("com3", "/dev/pts/9"));
  EXPECT_EQ(map.DeviceFor("COM3"), "/dev/pts/9");
  EXPECT_EQ(map.DeviceFor("Com3"), "/dev/pts/9");
  EXPECT_FALSE(map.DeviceFor("COM4"));
  for (const char* bad : {"COM0", "COM257", "COM", "COMX", "LPT1", "COM3 ", ""})
    EXPECT_FALSE(map.Set(bad, "/x")) << bad;
  map.Set("COM10", "/dev/ttyUSB0");
  EXPECT_EQ(map.Names(), (std::vector<std::string>{"COM3", "COM10"})) << "in number order";
}

TEST(ComPortMap, EnvironmentMapsNamesToDevices) {
  ::setenv("MERVANE_SERIAL_PORTS", "COM1=/dev/pts/4;com2=/dev/ttyUSB1;bad;COM9=", 1);
  const ComPortMap map = ComPortMap::FromSystem();
  ::unsetenv("MERVANE_SERIAL_PORTS");
  EXPECT_EQ(map.DeviceFor("COM1"), "/dev/pts/4");
  EXPECT_EQ(map.DeviceFor("COM2"), "/dev/ttyUSB1");
  EXPECT_FALSE(map.DeviceFor("COM9")) << "a name without a device is left out";
  EXPECT_EQ(map.Names().size(), 2u);
}

TEST(ComPortMap, DriverSettingsFileMapsNamesWhenNoVariableIsSet) {
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / ("com_port_map_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "Talnet32.ini") << "[log settings]\nenable=false\n"
                                         << "[serial ports]\nCOM2 = /dev/pts/7\nLPT1=/dev/lp0\nCOM3=\n";
  ::unsetenv("MERVANE_SERIAL_PORTS");
  fs::current_path(folder);
  const ComPortMap map = ComPortMap::FromSystem();
  fs::current_path(previous);
  fs::remove_all(folder);

  EXPECT_EQ(map.Names(), (std::vector<std::string>{"COM2"})) << "only valid names with a device";
  EXPECT_EQ(map.DeviceFor("com2"), "/dev/pts/7");
}

}  // namespace
}  // namespace talnet32
