#pragma once
// The exports of the talnet32 driver library that the component's Application calls itself: the
// driver's list of interfaces and whether the current port is open. The loaded library stands
// behind it in the program, a double in tests. Nothing here raises.

#include <cstdint>

namespace KVNBusComTalnetDLL {

class TalnetPorts {
 public:
  virtual ~TalnetPorts() = default;

  // 1 when the current port is open, else 0.
  virtual std::int16_t GetCommunication() = 0;
  // Rebuilds the driver's list of interfaces (serial ports first, the card last); its length.
  virtual std::int16_t GetNrPorts() = 0;
  // Entry `index` of the list into `name` (with its busy flag): 0; the size the name needs when
  // `capacity` is smaller; -1 for an index outside the list.
  virtual std::int16_t GetPort(std::int16_t index, std::int16_t capacity, std::uint8_t* busy, char* name) = 0;
};

}  // namespace KVNBusComTalnetDLL
