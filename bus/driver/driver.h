#pragma once
// The driver as one object: its stores, ports, engine and searches, and the operations behind
// the library's exports. Every operation that writes into a caller's buffer is given the
// buffer's size here; the exports pass the sizes their callers guarantee.

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bus/driver/card_device_map.h"
#include "bus/driver/com_port_map.h"
#include "bus/driver/driver_core.h"
#include "bus/driver/engine.h"
#include "bus/driver/free_node_search.h"
#include "bus/driver/kernel_device_port.h"
#include "bus/driver/line_timing.h"
#include "bus/driver/node_table.h"
#include "bus/driver/serial_port.h"
#include "bus/driver/system_scan.h"

namespace talnet32 {

struct ReceivedMessage {
  std::uint8_t node = 0;
  std::uint8_t process = 0;
  std::uint8_t parameter = 0;
  std::uint8_t kind = 0;
  std::uint8_t type = 0;
  std::int16_t messageId = 0;
};

struct RealTimeValue {
  std::int32_t value = 0;
  std::int32_t timeStamp = 0;
};

struct InterfaceEntry {
  bool busy = false;
  std::string name;  // "RS232: \t" followed by the COM name, or "PC_ISA: \t" and the card device
};

// Where a message goes and whose it is.
struct Address {
  std::uint16_t applicationId = 0;
  int window = 0;
  std::uint8_t node = 0;
  std::uint8_t process = 0;
  std::uint8_t parameter = 0;
  std::int16_t messageId = 0;
};

class Driver {
 public:
  static constexpr std::string_view kVersion = "V6.38.0.11";
  // A string value the driver stores: at most this many bytes behind the length byte.
  static constexpr int kMaxWrittenString = 127;

  // The driver of this library, made on first use and living until the library unloads.
  static Driver& Instance();

  Driver(Clock& clock, const ComPortMap& ports, const CardDeviceMap& cards, CardDeviceOpener openCard,
         LineTiming timing = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Registers a client: starts the main task and reads the log switch; the client's id.
  std::int16_t OpenDLL();
  std::int16_t CloseDLL();
  int OpenCommunication(std::string_view interfaceName);
  int CloseCommunication();
  bool IsCommunicationOpen() const;
  std::string InterfaceType() const;
  int TakeError();

  void ConfigureChaining(bool process, bool parameter);
  void GetRS232Config(std::string& name, std::uint16_t& baudCode) const;
  int ConfigureRS232(std::string_view name, std::uint16_t baudCode);
  // The network configuration in the clients' argument order (card settings swapped).
  NetworkConfiguration::Bytes GetVornConfig(std::string& deviceName) const;
  int ConfigureVorn(const NetworkConfiguration::Bytes& arguments, std::string_view deviceName);

  int QueueRead(const Address& to, ParameterType type, std::uint8_t expectedLength = 0);
  int QueueWrite(const Address& to, ParameterType type, std::int32_t value);
  int QueueWriteString(const Address& to, std::uint8_t length, std::string_view text);
  int QueueCommand(const Address& to, MessageKind kind, std::uint8_t value = 0);

  int CheckReceivedMsg(std::uint16_t applicationId, ReceivedMessage& received);
  int GetStatus(const Address& at, std::uint8_t& status, std::int16_t& messageId);
  int GetCommandStatus(const Address& at, MessageKind kind, std::uint8_t& status, std::int16_t& messageId);
  // The value of a finished message: 30 when there is none, its status when not 0.
  int GetValue(const Address& at, std::int32_t& value, std::int16_t& messageId);
  // Copies the text with its NUL into `text` and gives its length byte (the length + 1 for a
  // zero-terminated text); 16 when the buffer is too small.
  int GetString(const Address& at, std::int16_t& messageId, std::span<char> text, std::uint8_t& length);
  int GetRealTime(const Address& at, ParameterType type, RealTimeValue& value, std::int16_t& messageId);
  bool RemoveMsg(const Address& at);
  std::uint16_t PendingCount(std::uint16_t applicationId) const;

  std::uint8_t FindFirstFreeNode(std::uint8_t start);
  // Scans nodes 1 to `nodes` and waits for the scan: its exit code.
  int ReadSystemConfig(int nodes);
  // Percentage of the running or last scan or search.
  int Progress() const;
  const NodeTable& nodeTable() const { return nodeTable_; }
  std::uint8_t SystemLastNode() const;
  void SetSystemLastNode(std::uint8_t node);

  // The serial ports, then the card devices "TalnetDev1" to "TalnetDev4" that are there.
  std::vector<InterfaceEntry> InterfaceList();
  // 1 when the card is open or a card device is there, else 0.
  int CheckPCISA() const;

  DriverCore& core() { return core_; }
  Engine& engine() { return engine_; }
  ComPortMap& ports() { return ports_; }
  CardDeviceMap& cards() { return cards_; }

 private:
  int Queue(std::uint8_t node, Message message, bool counted);
  int RunReconfiguration(bool wasOpen, int result);

  Clock& clock_;
  ComPortMap ports_;
  CardDeviceMap cards_;
  SerialPort serial_;
  DriverCore core_;
  KernelDevicePort card_;
  Engine engine_;
  FreeNodeSearch search_;
  NodeTable nodeTable_;
  SystemScan scan_;
  std::atomic<bool> scannedLast_{false};
  std::atomic<std::int16_t> clients_{0};
};

}  // namespace talnet32
