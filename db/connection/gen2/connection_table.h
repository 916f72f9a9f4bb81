#pragma once
// The library's connections, one slot per division 0 to 90, shared by every Application object
// of the library. A slot is ready once its connection was made and given its connection string
// without errors; it keeps the data source it was made for, so that a division whose data source
// changes is made again. The slots are closed and emptied when the last Application object ends.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ado/connection.h"

namespace KVNCommonDB2 {

struct ConnectionSlot {
  std::shared_ptr<ado::Connection> connection;
  bool bReady = false;
  std::string sDataSource;
};

class ConnectionTable {
 public:
  static constexpr std::int32_t kDivisions = 91;

  // The slot of a division; raises error 9 for a number outside 0 to 90.
  ConnectionSlot& At(std::int32_t lDIV);
  // Closes every ready slot's connection and empties the slots.
  void CloseAll();

 private:
  std::array<ConnectionSlot, kDivisions> slots_;
};

// The one table of the library.
ConnectionTable& Connections();

}  // namespace KVNCommonDB2
